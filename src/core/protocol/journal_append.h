#pragma once
#include <QByteArray>
#include <QString>

// Appends the bytes to the end of an existing file and waits until the
// system has them on the disk. Empty on success; otherwise a German message
// naming the file. A failure may leave part of the bytes at the end.
QString AppendSynced(const QString& path, const QByteArray& bytes);
