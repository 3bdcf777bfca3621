#include "core/protocol/atomic_write.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The likeliest cause in the operator's words; the system's own text stays
// in brackets for whoever has to dig further.
QString FailureReason(const QString& path, const QString& systemText)
{
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    QString reason;
    if (info.isDir())
        reason = QStringLiteral("Unter diesem Namen gibt es bereits einen Ordner.");
    else if (!folder.isDir())
        reason = QStringLiteral("Den Ordner „%1“ gibt es nicht.")
                     .arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    else if (!folder.isWritable())
        reason = QStringLiteral("Im Ordner „%1“ darf nicht geschrieben werden.")
                     .arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    else if (info.exists() && !info.isWritable())
        reason = QStringLiteral("Die Datei ist schreibgeschützt.");
    else
        reason = QStringLiteral("Schreibfehler.");
    if (!systemText.isEmpty())
        reason += QStringLiteral(" (%1)").arg(systemText);
    return reason;
}

QString Failure(const QString& path, const QString& systemText)
{
    return QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden: %2")
        .arg(QDir::toNativeSeparators(path), FailureReason(path, systemText));
}

} // namespace

QString WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return QStringLiteral("Die Datei konnte nicht gespeichert werden: Es ist kein Dateiname angegeben.");
    if (QFileInfo(path).isDir())
        return Failure(path, QString());

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Failure(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString text = file.errorString();
        file.cancelWriting();
        return Failure(path, text);
    }
    if (!file.commit())
        return Failure(path, file.errorString());
    return QString();
}
