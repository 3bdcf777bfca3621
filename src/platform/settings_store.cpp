#include "platform/settings_store.h"

#include "core/protocol/atomic_write.h"
#include "core/settings/settings_io.h"
#include "core/text/bounded_file.h"
#include "core/text/file_error_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryFile>

namespace {

QString NotSaved(const QString& reason)
{
    return QStringLiteral("Die Einstellungen konnten nicht gespeichert werden; sie gelten bis zum Ende "
                          "des Programms. %1")
        .arg(reason);
}

#ifndef Q_OS_WIN
QString NotWritten(const QString& path, const QString& reason)
{
    return QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden: %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

// QSettings says only that its write failed: a disk without room is the
// likeliest cause, the one the operator can mend.
QString WriteFailure(const QString& folder)
{
    const QStorageInfo disk(folder);
    const bool full = disk.isValid() && disk.bytesAvailable() < 64 * 1024;
    return FileErrorText(full ? QFileDevice::ResourceError : QFileDevice::WriteError);
}

// A settings file is a few kilobytes.
constexpr qint64 kMaxSettingsBytes = 1024 * 1024;

// Every value QSettings was given stands on a line of its own, and the last
// line is complete: a file cut by a full disk fails one or the other.
bool HoldsEveryValue(const QByteArray& bytes, const QStringList& keys)
{
    if (!bytes.endsWith('\n'))
        return false;
    for (const QString& key : keys) {
        const QByteArray line = key.toUtf8() + '=';
        if (!bytes.startsWith(line) && !bytes.contains('\n' + line))
            return false;
    }
    return true;
}
#endif

} // namespace

std::unique_ptr<QSettings> OpenSettingsStore()
{
#ifdef Q_OS_WIN
    // Organization-only names land in "...\OrganizationDefaults" on Windows;
    // the values belong directly under Software\<title>.
    return std::make_unique<QSettings>(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\") + SettingsTitle(), QSettings::NativeFormat);
#else
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       SettingsTitle());
#endif
}

QString SaveSettingsStore(const SettingsRecord& record)
{
#ifdef Q_OS_WIN
    const auto store = OpenSettingsStore();
    if (!SaveSettings(*store, record))
        return NotSaved(QStringLiteral("In die Registrierung darf nicht geschrieben werden."));
    return {};
#else
    const QString path = OpenSettingsStore()->fileName();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return NotSaved(QStringLiteral("Den Ordner „%1“ gibt es nicht, und er lässt sich nicht anlegen.")
                            .arg(QDir::toNativeSeparators(folder)));
    // QSettings writes a file of a fresh name beside the store (a name of its
    // own, so QSettings' cache of files cannot stand in for the disk); it is
    // checked and then put in place by the atomic writer.
    QTemporaryFile staging(path + QStringLiteral(".XXXXXX"));
    if (!staging.open())
        return NotSaved(NotWritten(path, FileErrorText(staging.error(), LastSystemError())));
    staging.close();
    QStringList keys;
    {
        QSettings written(staging.fileName(), QSettings::IniFormat);
        if (!SaveSettings(written, record))
            return NotSaved(NotWritten(path, WriteFailure(folder)));
        keys = written.allKeys();
    }
    // What QSettings does not say: the disk may have taken only a part.
    const BoundedFileRead bytes = ReadBoundedFile(staging.fileName(), kMaxSettingsBytes);
    if (!bytes.ok() || !HoldsEveryValue(bytes.bytes, keys))
        return NotSaved(NotWritten(path, WriteFailure(folder)));
    const QString error = WriteFileAtomically(path, bytes.bytes);
    return error.isEmpty() ? QString() : NotSaved(error);
#endif
}
