#pragma once
#include <QByteArray>
#include <QString>

// The bytes of one of our own files (start list, protocol, journal), or why
// there are none. `reason` is a German clause without a full stop, for the
// caller's sentence that names the file.
struct BoundedFileRead {
    QByteArray bytes;
    QString reason;

    bool ok() const { return reason.isEmpty(); }
};

// Reads `path` whole if it is a regular file of at most `maxBytes`. A pipe or
// a device is refused before it is opened, so neither can hang the program
// or fill its memory; the read stops one byte past the limit even when the
// file grows while it is read.
BoundedFileRead ReadBoundedFile(const QString& path, qint64 maxBytes);
