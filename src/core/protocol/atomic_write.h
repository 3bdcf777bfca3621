#pragma once
#include <QByteArray>
#include <QString>

// Writes the bytes to the path through a temporary file that replaces the
// old file only when everything was written: a failure (or a kill) in the
// middle leaves the old file as it was. Empty on success; otherwise a German
// message naming the file and the reason, ready for a message box:
// "Die Datei „…“ konnte nicht gespeichert werden: …".
QString WriteFileAtomically(const QString& path, const QByteArray& bytes);
