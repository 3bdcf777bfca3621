/*
 * Turns a failed file operation into a German sentence for the user. FileErrorText tries the
 * system error code first through SystemErrorText, which knows a small set of Windows or POSIX
 * codes depending on the platform. It then falls back to Qt's coarser file-error category, and
 * finally to the raw code number or an unknown-cause sentence. LastSystemError reads the
 * platform's last error, so it belongs right after the failing call.
 */
#include "core/text/file_error_text.h"

#include <cerrno>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// Shared texts, used for system codes and Qt categories alike, so both paths word the same cause
// the same way.
QString DiskFull() { return QStringLiteral("Der Datenträger ist voll."); }
QString NoPermission() { return QStringLiteral("Dafür fehlt die Berechtigung."); }
QString Missing() { return QStringLiteral("Die Datei oder ihr Ordner ist nicht vorhanden."); }
QString InUse() { return QStringLiteral("Die Datei wird gerade von einem anderen Programm benutzt."); }

} // namespace

QString SystemErrorText(int systemError)
{
#ifdef Q_OS_WIN
    // Codes as GetLastError reports them on Windows.
    switch (systemError) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return DiskFull();
    case ERROR_ACCESS_DENIED:
        return NoPermission();
    case ERROR_WRITE_PROTECT:
        return QStringLiteral("Der Datenträger ist schreibgeschützt.");
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return Missing();
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return InUse();
    default:
        // An empty string means the code is not known here, and FileErrorText then falls back to
        // Qt's category.
        return QString();
    }
#else
    switch (systemError) {
    // A used-up quota and a file over the size limit read as a full disk too.
    case ENOSPC:
#ifdef EDQUOT
    // Some codes are not defined on every POSIX system, hence the guards around them.
    case EDQUOT:
#endif
    case EFBIG:
        return DiskFull();
    case EACCES:
    case EPERM:
        return NoPermission();
#ifdef EROFS
    case EROFS:
        return QStringLiteral("Der Datenträger ist schreibgeschützt.");
#endif
    case ENOENT:
    // A part of the path that is not a folder counts as missing.
    case ENOTDIR:
        return Missing();
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
        return InUse();
    case EISDIR:
        return QStringLiteral("Unter diesem Namen gibt es einen Ordner.");
    case EIO:
        return QStringLiteral("Der Datenträger meldet einen Lese- oder Schreibfehler.");
    case EMFILE:
    case ENFILE:
    case ENOMEM:
        return QStringLiteral("Das System hat gerade keine Mittel mehr frei.");
    case ENAMETOOLONG:
        return QStringLiteral("Der Dateiname ist zu lang.");
    default:
        return QString();
    }
#endif
}

int LastSystemError()
{
#ifdef Q_OS_WIN
    // GetLastError and errno both hold the calling thread's most recent failure, and any later
    // system call may overwrite it.
    return int(GetLastError());
#else
    return errno;
#endif
}

QString FileErrorText(QFileDevice::FileError error, int systemError)
{
    const QString known = SystemErrorText(systemError);
    // The system code is more precise than Qt's category, so a known code wins over it.
    if (!known.isEmpty())
        return known;
    switch (error) {
    case QFileDevice::ResourceError:
        return DiskFull();
    case QFileDevice::PermissionsError:
        return NoPermission();
    case QFileDevice::OpenError:
        return QStringLiteral("Die Datei lässt sich nicht öffnen.");
    case QFileDevice::ReadError:
        return QStringLiteral("Die Datei lässt sich nicht lesen.");
    case QFileDevice::WriteError:
        return QStringLiteral("Beim Schreiben ist ein Fehler aufgetreten.");
    case QFileDevice::RenameError:
    case QFileDevice::RemoveError:
    case QFileDevice::CopyError:
        return QStringLiteral("Die alte Datei ließ sich nicht ersetzen; vielleicht ist sie gerade in "
                              "einem anderen Programm geöffnet.");
    default:
        // A nonzero code that neither switch knows is shown by its number; only zero, meaning no
        // code, gives the unknown-cause sentence.
        return systemError ? QStringLiteral("Das Betriebssystem meldet den Fehler Nr. %1.").arg(systemError)
                           : QStringLiteral("Der Grund ist nicht bekannt.");
    }
}
