/*
 * Gives the program's folder and the folder of default signal sounds; on Windows the latter is
 * taken from the Windows directory.
 */
#include "platform/system_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

QString ProgramFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString SystemMediaFolder()
{
#ifdef Q_OS_WIN
    wchar_t dir[256] = {};
    const UINT n = ::GetWindowsDirectoryW(dir, 255);
    return QDir::toNativeSeparators(QString::fromWCharArray(dir, int(n)) + QStringLiteral("\\media"));
#else
    return QDir(ProgramFolder()).filePath(QStringLiteral("media"));
#endif
}
