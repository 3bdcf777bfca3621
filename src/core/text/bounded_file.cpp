/*
 * Reads a regular file whole within a byte limit, or returns a German clause giving the reason.
 * Checks on the file info come first. The file is then read in 64 KiB pieces until end of file or
 * until more than the limit is held. So a file that grows after the size check is still refused.
 */
#include "core/text/bounded_file.h"

#include "core/text/file_error_text.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

BoundedFileRead Refused(const QString& reason)
{
    return {{}, reason};
}

QString TooLarge(qint64 maxBytes)
{
    // Megabytes of 1024 * 1024 bytes, so a limit of 256 MiB shows as 256.
    return QStringLiteral("Die Datei ist größer als %1 MB").arg(double(maxBytes) / (1024 * 1024));
}

// The German cause as a clause: the caller's sentence adds the full stop.
QString Unreadable(const QFile& file, int systemError)
{
    QString reason = FileErrorText(file.error(), systemError);
    if (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    return reason;
}

} // namespace

BoundedFileRead ReadBoundedFile(const QString& path, qint64 maxBytes)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return Refused(QStringLiteral("Die Datei gibt es nicht"));
    if (info.isDir())
        return Refused(QStringLiteral("Das ist ein Ordner, keine Datei"));
    if (!info.isFile())
        return Refused(QStringLiteral("Das ist keine gewöhnliche Datei"));
    if (info.size() > maxBytes)
        return Refused(TooLarge(maxBytes));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Refused(Unreadable(file, LastSystemError()));
    QByteArray bytes;
    bytes.reserve(std::min(info.size(), maxBytes) + 1);
    char piece[64 * 1024];
    // The loop stops once the bytes exceed maxBytes, so at most one piece is read past the limit.
    while (bytes.size() <= maxBytes) {
        const qint64 n = file.read(piece, sizeof piece);
        if (n < 0)
            return Refused(Unreadable(file, LastSystemError()));
        // A read of 0 bytes is end of file.
        if (n == 0)
            break;
        bytes.append(piece, static_cast<qsizetype>(n));
    }
    // Catches a file that grew past the limit after the size check.
    if (bytes.size() > maxBytes)
        return Refused(TooLarge(maxBytes));
    return {bytes, {}};
}
