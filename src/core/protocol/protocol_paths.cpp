/*
 * Builds the paths of the protocol's files inside the user's writable application data folder,
 * which is created on every lookup; each path is empty when that folder cannot be had.
 */
#include "core/protocol/protocol_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString FileInDataFolder(const QString& name)
{
    const QString folder = ProtocolDataFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
}

} // namespace

QString ProtocolDataFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return QString();
    return folder;
}

QString JournalPath()
{
    return FileInDataFolder(QStringLiteral("Zeitenprotokoll.journal"));
}

QString ResultsPagePath()
{
    QString name;
    // applicationFilePath needs a live application object, so without one the fallback name is
    // used.
    if (QCoreApplication::instance())
        name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (name.isEmpty())
        name = QStringLiteral("chronalis");
    return FileInDataFolder(name + QStringLiteral(".html"));
}

QString UnusedFilePath(const QString& stem, const QString& suffix)
{
    QString path = stem + QLatin1Char('.') + suffix;
    // With stem.csv and stem-2.csv present, the loop tries stem-3.csv next and returns it if free.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = stem + QStringLiteral("-%1.").arg(n) + suffix;
    return path;
}
