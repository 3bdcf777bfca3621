// Any bytes as a dBase start list: no crash, no hang, no read outside the
// file, and every entry made of four fields that reach their boxes unchanged.
#include "core/startlist/dbf_start_list.h"
#include "core/startlist/start_entry.h"

#include "fuzz_require.h"

#include <cstdint>
#include <cstdlib>

namespace {

// The boxes drop a field's leading spaces (a NAME may begin with a comma).
QString WithoutLeadingSpaces(const QString& field)
{
    qsizetype i = 0;
    while (i < field.size() && field[i] == u' ')
        ++i;
    return field.mid(i);
}

// Random bytes rarely pass the size check: this copy is cut and its record
// count set so that they do, which takes the fuzzer into the descriptors and
// records.
QByteArray WithMatchingSize(QByteArray bytes)
{
    if (bytes.size() < 32)
        return bytes;
    const auto u16 = [&](int at) { return quint8(bytes[at]) | (quint8(bytes[at + 1]) << 8); };
    const qsizetype header = u16(8), record = u16(10);
    if (record == 0 || bytes.size() < header + 1)
        return bytes;
    const qsizetype records = (bytes.size() - header - 1) / record;
    bytes.truncate(header + records * record + 1);
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = char((records >> (8 * i)) & 0xFF);
    return bytes;
}

void Check(const QByteArray& bytes)
{
    const StartListRead read = ReadDbfStartList(bytes);
    Require(read.Ok() || read.entries.isEmpty());
    for (const QString& line : read.entries) {
        const QStringList fields = line.split(u'\t');
        Require(fields.size() == 4);
        QStringList shown;
        for (const QString& field : fields) {
            Require(field.size() <= 255);
            Require(!field.contains(u'\r') && !field.contains(u'\n'));
            shown << WithoutLeadingSpaces(field);
            Require(!shown.last().isEmpty());
        }
        const StartEntry entry = StartEntryFromLine(line);
        Require(QStringList({entry.startNo, entry.horse, entry.rider, entry.club}) == shown);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Copies of exactly their size, so that ASan sees any read past the end.
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Check(bytes);
    Check(WithMatchingSize(bytes));
    return 0;
}
