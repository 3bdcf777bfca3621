#include "core/startlist/start_list_file.h"

#include "core/startlist/dbf_start_list.h"
#include "core/startlist/text_start_list.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

QStringList StartListFileFilters()
{
    return {QStringLiteral("Text file (*.txt)"), QStringLiteral("dBase file (*.dbf)")};
}

StartListFormat StartListFormatForFilter(int selectedFilterIndex)
{
    return selectedFilterIndex == 1 ? StartListFormat::Dbase : StartListFormat::Text;
}

StartListRead ReadStartList(const QByteArray& bytes, StartListFormat format)
{
    return format == StartListFormat::Dbase ? ReadDbfStartList(bytes) : ReadTextStartList(bytes);
}

StartListRead ReadStartListFile(const QString& path, StartListFormat format, qint64 maxBytes)
{
    const QString name = QDir::toNativeSeparators(path);
    auto failed = [&](const QString& reason) {
        return StartListRead{
            {}, QStringLiteral("Die Starterliste „%1“ lässt sich nicht lesen: %2.").arg(name, reason)};
    };
    const QFileInfo info(path);
    if (!info.exists())
        return failed(QStringLiteral("Die Datei gibt es nicht"));
    if (info.isDir())
        return failed(QStringLiteral("Das ist ein Ordner"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("Die Datei lässt sich nicht öffnen (%1)").arg(file.errorString()));
    // Read in pieces up to one byte past the limit, so that a device without
    // a size (a pipe, /dev/zero) ends too.
    QByteArray bytes;
    bytes.reserve(std::min(file.size(), maxBytes) + 1);
    char piece[64 * 1024];
    while (bytes.size() <= maxBytes) {
        const qint64 n = file.read(piece, sizeof piece);
        if (n < 0)
            return failed(QStringLiteral("Lesefehler (%1)").arg(file.errorString()));
        if (n == 0)
            break;
        bytes.append(piece, static_cast<qsizetype>(n));
    }
    if (bytes.size() > maxBytes)
        return failed(QStringLiteral("Die Datei ist größer als %1 MB").arg(double(maxBytes) / (1024 * 1024)));
    return ReadStartList(bytes, format);
}
