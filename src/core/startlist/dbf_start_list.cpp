#include "core/startlist/dbf_start_list.h"

#include "core/text/code_page.h"
#include "core/text/windows1252.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr qsizetype kHeaderSize = 32;
constexpr qsizetype kLanguageDriver = 29;
constexpr qsizetype kDescriptorSize = 32;
constexpr unsigned char kDescriptorEnd = 0x0D;
constexpr qsizetype kMaxValueLength = 255;

// Where one of our fields lies within a record, counted after the deletion flag.
struct FieldPlace {
    quint64 offset = 0;
    quint64 length = 0; // 0 for a field the table does not have
};

enum FieldIndex { KopfNr, PfNam, Name, VName, FieldCount };
constexpr std::array<const char*, FieldCount> kFieldNames = {"KOPFNR", "PFNAM", "NAME", "VNAME"};

// A table without a known code page: the DOS umlauts read as such, every
// other byte as Windows-1252.
constexpr ByteChars MakeDosUmlautChars()
{
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = static_cast<unsigned char>(i);
    t[0x81] = 0xFC; // ü
    t[0x84] = 0xE4; // ä
    t[0x8E] = 0xC4; // Ä
    t[0x94] = 0xF6; // ö
    t[0x99] = 0xD6; // Ö
    t[0x9A] = 0xDC; // Ü
    t[0xE1] = 0xDF; // ß
    ByteChars chars{};
    for (int i = 0; i < 256; ++i)
        chars[i] = Windows1252ToUnicode(t[i]);
    return chars;
}
constexpr ByteChars kDosUmlautChars = MakeDosUmlautChars();

// The characters of the table's bytes, by the code page its header names.
ByteChars TableChars(unsigned char languageDriver)
{
    const std::optional<int> codePage = DbaseCodePage(languageDriver);
    const std::optional<ByteChars> chars = codePage ? CodePageChars(*codePage) : std::nullopt;
    return chars.value_or(kDosUmlautChars);
}

// TAB, CR and LF become spaces, as they would split the line into fields or
// entries; in NAME a comma becomes a space as well (after trimming, so
// "Weber, Anna" keeps both blanks).
ByteChars FieldChars(ByteChars chars, bool isName)
{
    chars['\t'] = chars['\r'] = chars['\n'] = u' ';
    if (isName)
        chars[','] = u' ';
    return chars;
}

bool IsBlank(unsigned char b)
{
    return b == ' ' || b == '\t' || b == '\r' || b == '\n';
}

// The bytes of a value that are shown, or none for a value shown as "?".
struct Shown {
    const unsigned char* begin;
    const unsigned char* end;

    qsizetype Length() const { return begin == end ? 1 : end - begin; }
};

// Up to the first NUL, without outer blanks, at most 255 characters. Blank
// values (in NAME also commas only, which would become blanks) give "?", so
// that no field slips into the next box.
Shown ShownPart(const unsigned char* begin, const unsigned char* end, bool isName)
{
    if (const void* nul = std::memchr(begin, 0, static_cast<std::size_t>(end - begin)))
        end = static_cast<const unsigned char*>(nul);
    while (begin < end && IsBlank(*begin))
        ++begin;
    while (end > begin && IsBlank(end[-1]))
        --end;
    if (isName && std::all_of(begin, end, [](unsigned char b) { return IsBlank(b) || b == ','; }))
        end = begin;
    return {begin, begin + std::min<qsizetype>(end - begin, kMaxValueLength)};
}

char16_t* Put(char16_t* out, const Shown& value, const ByteChars& chars)
{
    if (value.begin == value.end) {
        *out++ = u'?';
        return out;
    }
    for (const unsigned char* p = value.begin; p != value.end; ++p)
        *out++ = chars[*p];
    return out;
}

quint16 U16(const unsigned char* p)
{
    return static_cast<quint16>(p[0] | (p[1] << 8));
}

quint32 U32(const unsigned char* p)
{
    return static_cast<quint32>(U16(p)) | (static_cast<quint32>(U16(p + 2)) << 16);
}

// Character fields may be longer than 255 bytes; they then keep the high byte
// of their length where other types keep their decimal count.
quint64 FieldLength(const unsigned char* descriptor)
{
    return descriptor[11] == 'C' ? U16(descriptor + 16) : descriptor[16];
}

std::array<FieldPlace, FieldCount> FindFields(const unsigned char* data, quint64 end)
{
    std::array<FieldPlace, FieldCount> places{};
    quint64 offset = 0;
    for (quint64 at = kHeaderSize; at + kDescriptorSize <= end && data[at] != kDescriptorEnd;
         at += kDescriptorSize) {
        const unsigned char* d = data + at;
        const auto nameLength = static_cast<std::size_t>(std::find(d, d + 11, 0) - d);
        const quint64 length = FieldLength(d);
        for (int f = 0; f < FieldCount; ++f) {
            if (nameLength == std::strlen(kFieldNames[f]) && std::memcmp(d, kFieldNames[f], nameLength) == 0)
                places[f] = {offset, length}; // a later duplicate wins
        }
        offset += length;
    }
    return places;
}

} // namespace

QString NotDbfMessage()
{
    return QStringLiteral("This is not DBF file.");
}

StartListRead ReadDbfStartList(const QByteArray& file)
{
    const auto size = static_cast<quint64>(file.size());
    if (size < kHeaderSize)
        return {{}, NotDbfMessage()};
    const auto* data = reinterpret_cast<const unsigned char*>(file.constData());
    const quint64 records = U32(data + 4);
    const quint64 headerLength = U16(data + 8);
    const quint64 recordLength = U16(data + 10);
    if (records * recordLength + headerLength + 1 != size || (records > 0 && recordLength == 0))
        return {{}, NotDbfMessage()};
    if (records > static_cast<quint64>(kMaxStartListEntries))
        return {{}, TooManyEntriesMessage()};

    const auto places = FindFields(data, std::min(headerLength, size));
    const ByteChars tableChars = TableChars(data[kLanguageDriver]);
    const ByteChars chars = FieldChars(tableChars, false);
    const ByteChars nameChars = FieldChars(tableChars, true);
    StartListRead read;
    read.entries.reserve(static_cast<qsizetype>(records));
    for (quint64 r = 0; r < records; ++r) {
        // The size check keeps every record before the end-of-file byte.
        const unsigned char* values = data + headerLength + r * recordLength + 1;
        const quint64 room = recordLength - 1;
        std::array<Shown, FieldCount> shown;
        qsizetype length = FieldCount - 1;
        for (int f = 0; f < FieldCount; ++f) {
            // A field reaching past its record reads only what lies inside it.
            const quint64 begin = std::min(places[f].offset, room);
            const quint64 end = std::min(places[f].offset + places[f].length, room);
            shown[f] = ShownPart(values + begin, values + end, f == Name);
            length += shown[f].Length();
        }
        QString line(length, Qt::Uninitialized);
        auto* out = reinterpret_cast<char16_t*>(line.data());
        for (int f = 0; f < FieldCount; ++f) {
            if (f > 0)
                *out++ = u'\t';
            out = Put(out, shown[f], f == Name ? nameChars : chars);
        }
        read.entries.append(std::move(line));
    }
    return read;
}
