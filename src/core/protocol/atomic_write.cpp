#include "core/protocol/atomic_write.h"

#include "core/text/file_error_text.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The likeliest cause in the operator's words: what can be seen of the path
// first, then what the system reported.
QString FailureReason(const QString& path, const QString& systemReason)
{
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    const QString folderName = QDir::toNativeSeparators(folder.absoluteFilePath());
    if (info.isDir())
        return QStringLiteral("Unter diesem Namen gibt es bereits einen Ordner.");
    if (!folder.isDir())
        return QStringLiteral("Den Ordner „%1“ gibt es nicht.").arg(folderName);
    if (!folder.isWritable())
        return QStringLiteral("Im Ordner „%1“ darf nicht geschrieben werden.").arg(folderName);
    if (info.exists() && !info.isWritable())
        return QStringLiteral("Die Datei ist schreibgeschützt.");
    return systemReason;
}

QString Failure(const QString& path, const QString& systemReason)
{
    return QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden: %2")
        .arg(QDir::toNativeSeparators(path), FailureReason(path, systemReason));
}

} // namespace

QString OpenForAtomicWrite(QSaveFile& file)
{
    const QString path = file.fileName();
    if (path.isEmpty())
        return QStringLiteral("Die Datei konnte nicht gespeichert werden: Es ist kein Dateiname angegeben.");
    if (QFileInfo(path).isDir())
        return Failure(path, {});
    if (!file.open(QIODevice::WriteOnly)) {
        const int code = LastSystemError();
        return Failure(path, FileErrorText(file.error(), code));
    }
    return {};
}

QString FinishAtomicWrite(QSaveFile& file, const QByteArray& bytes)
{
    // Qt keeps small writes in its buffer, and when flushing that buffer
    // fails on a full disk, commit() still puts the cut file in place and
    // says it succeeded. So everything is flushed and checked first.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const int code = LastSystemError();
        const QString reason = FileErrorText(file.error(), code);
        file.cancelWriting();
        return Failure(file.fileName(), reason);
    }
    if (!file.commit()) {
        const int code = LastSystemError();
        return Failure(file.fileName(), FileErrorText(file.error(), code));
    }
    return {};
}

QString WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    const QString error = OpenForAtomicWrite(file);
    return error.isEmpty() ? FinishAtomicWrite(file, bytes) : error;
}
