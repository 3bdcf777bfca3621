/*
 * Starts the same executable in the current working directory with the original arguments after
 * the program path.
 */
#include "platform/restart_program.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStringList>

bool RestartProgram()
{
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments, QDir::currentPath());
}
