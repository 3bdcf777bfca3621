// Any bytes as a text start list: no crash, no hang, and lines that the
// starter boxes can show.
#include "core/startlist/start_entry.h"
#include "core/startlist/text_start_list.h"

#include "fuzz_require.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const StartListRead read = ReadTextStartList(bytes);
    Require(read.Ok());
    for (qsizetype i = 0; i < read.entries.size(); ++i) {
        const QString& line = read.entries[i];
        Require(!line.contains(u'\r') && !line.contains(u'\n'));
        Require(i == 0 || !line.isEmpty()); // only the first line may be empty
        const StartEntry entry = StartEntryFromLine(line);
        for (const QString* field : {&entry.startNo, &entry.horse, &entry.rider, &entry.club})
            Require(!field->contains(u'\t') && !field->startsWith(u' '));
        Require(StartNumberChoice(line).size() <= 255);
    }
    return 0;
}
