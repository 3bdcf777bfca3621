#pragma once
#include <QByteArray>
#include <QSaveFile>
#include <QString>

// Writes the bytes to the path through a temporary file that replaces the
// old file only when everything was written and flushed: a failure (a full
// disk, or a kill) in the middle leaves the old file as it was and no
// temporary file behind. Empty on success; otherwise a German message naming
// the file and the reason, ready for a message box:
// "Die Datei „…“ konnte nicht gespeichert werden: …".
QString WriteFileAtomically(const QString& path, const QByteArray& bytes);

// The same in two steps, for a writer that has to know whether the target
// can be written before it starts long work: open `file` (a QSaveFile on the
// target) first, then finish it with the bytes. Both give the message above.
QString OpenForAtomicWrite(QSaveFile& file);
QString FinishAtomicWrite(QSaveFile& file, const QByteArray& bytes);
