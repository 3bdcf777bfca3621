/*
 * Links the open dialog's file types to the two start-list readers. The selected filter index
 * picks the format. ReadStartListFile reads the file within a byte limit, then hands the bytes to
 * the chosen reader.
 */
#include "core/startlist/start_list_file.h"

#include "core/startlist/dbf_start_list.h"
#include "core/startlist/text_start_list.h"

#include "core/text/bounded_file.h"

#include <QDir>

QStringList StartListFileFilters()
{
    return {QStringLiteral("Text file (*.txt)"), QStringLiteral("dBase file (*.dbf)")};
}

StartListFormat StartListFormatForFilter(int selectedFilterIndex)
{
    // Index 1 is the dBase entry of StartListFileFilters; any other index, -1 included, means
    // text.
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
    const BoundedFileRead read = ReadBoundedFile(path, maxBytes);
    // Only file-read failures are wrapped in the sentence naming the path; a reader's own error
    // comes back unwrapped.
    if (!read.ok())
        return failed(read.reason);
    return ReadStartList(read.bytes, format);
}
