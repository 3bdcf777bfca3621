#include "core/protocol/journal_append.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

bool SyncToDisk(QFile& file)
{
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fdatasync(file.handle()) == 0;
#endif
}

} // namespace

QString AppendSynced(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Unbuffered: a write that does not reach the system is seen at once.
    // A file that is gone is not made anew: what it held would be missing.
    const bool written = file.exists() && file.open(QIODevice::Append | QIODevice::Unbuffered)
                         && file.write(bytes) == bytes.size() && SyncToDisk(file);
    if (written)
        return QString();
    return QStringLiteral("Die Datei „%1“ konnte nicht ergänzt werden.").arg(QDir::toNativeSeparators(path));
}
