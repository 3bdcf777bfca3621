#include "core/protocol/atomic_write.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

enum class Stage { Open, Write };

// The likeliest cause in the operator's words. Where only the system knows,
// its own text follows in brackets for whoever has to dig further.
QString FailureReason(const QString& path, Stage stage, const QString& systemText)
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
    const QString reason = stage == Stage::Open ? QStringLiteral("Die Datei lässt sich dort nicht anlegen.")
                                                : QStringLiteral("Beim Schreiben ist ein Fehler aufgetreten "
                                                                 "(Datenträger voll?).");
    return systemText.isEmpty() ? reason : reason + QStringLiteral(" (%1)").arg(systemText);
}

QString Failure(const QString& path, Stage stage, const QString& systemText = QString())
{
    return QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden: %2")
        .arg(QDir::toNativeSeparators(path), FailureReason(path, stage, systemText));
}

} // namespace

QString WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return QStringLiteral("Die Datei konnte nicht gespeichert werden: Es ist kein Dateiname angegeben.");
    if (QFileInfo(path).isDir())
        return Failure(path, Stage::Open);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Failure(path, Stage::Open, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString text = file.errorString();
        file.cancelWriting();
        return Failure(path, Stage::Write, text);
    }
    if (!file.commit())
        return Failure(path, Stage::Write, file.errorString());
    return QString();
}
