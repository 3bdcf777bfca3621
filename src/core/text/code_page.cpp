/*
 * Maps a dBase language-driver byte to a code-page number through a fixed table, and turns a code
 * page into a 256-entry character table. The table starts as Windows-1252 for every byte. It is
 * returned as is for 1252. For other code pages, Qt's decoder is asked for each byte from 0x80 to
 * 0xFF, and each usable result replaces the default.
 */
#include "core/text/code_page.h"

#include "core/text/windows1252.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <iterator>

namespace {

// One row of the driver table; the lookup takes the first row whose driver matches.
struct DriverCodePage {
    unsigned char driver;
    int codePage;
};

// The single-byte code pages of the dBase language drivers (the national
// DOS drivers name the code page their letters come from).
constexpr DriverCodePage kDrivers[] = {
    {0x01, 437},  {0x02, 850},  {0x03, 1252}, {0x04, 10000}, {0x08, 865},  {0x09, 437},
    {0x0A, 850},  {0x0B, 437},  {0x0D, 437},  {0x0E, 850},   {0x0F, 437},  {0x10, 850},
    {0x11, 437},  {0x12, 850},  {0x14, 850},  {0x15, 437},   {0x16, 850},  {0x17, 865},
    {0x18, 437},  {0x19, 437},  {0x1A, 850},  {0x1B, 437},   {0x1C, 863},  {0x1D, 850},
    {0x1F, 852},  {0x22, 852},  {0x23, 852},  {0x24, 860},   {0x25, 850},  {0x26, 866},
    {0x37, 850},  {0x40, 852},  {0x57, 1252}, {0x58, 1252},  {0x59, 1252}, {0x64, 852},
    {0x65, 866},  {0x66, 865},  {0x67, 861},  {0x6A, 737},   {0x6B, 857},  {0x7D, 1255},
    {0x7E, 1256}, {0xC8, 1250}, {0xC9, 1251}, {0xCA, 1254},  {0xCB, 1253}, {0xCC, 1257},
};

QByteArray DecoderName(int codePage)
{
    // Code page 10000 is the one number that does not follow the name pattern below.
    if (codePage == 10000)
        return QByteArrayLiteral("macintosh");
    // The table's Windows code pages are 1250 and up; the others go by their IBM name, so 850
    // gives "IBM850".
    if (codePage >= 1250)
        return "windows-" + QByteArray::number(codePage);
    return "IBM" + QByteArray::number(codePage);
}

} // namespace

std::optional<int> DbaseCodePage(unsigned char languageDriver)
{
    const auto* found = std::find_if(std::begin(kDrivers), std::end(kDrivers),
                                     [&](const DriverCodePage& d) { return d.driver == languageDriver; });
    // A byte missing from the table, 0 included, gives none, and the caller picks its own
    // fallback.
    if (found == std::end(kDrivers))
        return std::nullopt;
    return found->codePage;
}

std::optional<ByteChars> CodePageChars(int codePage)
{
    ByteChars chars{};
    for (int b = 0; b < 256; ++b)
        chars[b] = Windows1252ToUnicode(static_cast<unsigned char>(b));
    if (codePage == 1252)
        return chars; // our own table, whatever the system knows
    // Only the upper half: the system's IBM tables also move control bytes.
    QStringDecoder decoder(DecoderName(codePage).constData(), QStringConverter::Flag::Stateless);
    // An unknown decoder name refuses the whole code page instead of returning a half-filled
    // table.
    if (!decoder.isValid())
        return std::nullopt;
    for (int b = 0x80; b < 256; ++b) {
        // Each byte is decoded alone by a stateless decoder, so no result depends on the byte
        // before.
        const QString c = decoder(QByteArray(1, static_cast<char>(b)));
        // A result that is not one character, lies below 0x80 or is the replacement character
        // leaves the byte at its Windows-1252 value.
        if (c.size() == 1 && c[0] >= QChar(0x80) && c[0] != QChar::ReplacementCharacter)
            chars[b] = c[0].unicode();
    }
    return chars;
}
