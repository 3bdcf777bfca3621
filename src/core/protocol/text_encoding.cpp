#include "core/protocol/text_encoding.h"

#include <QStringDecoder>
#include <array>

namespace {

// Windows-1252 bytes 0x80 to 0x9F. The five bytes Windows-1252 leaves
// unassigned map to the control character of the same number, as Windows
// itself decodes them, so every byte reads back as it was written.
constexpr std::array<char16_t, 32> kHighControls = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020,
    0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C,
    0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

const QByteArray kUtf8Bom("\xEF\xBB\xBF");
const QByteArray kUtf16LeBom("\xFF\xFE");
const QByteArray kUtf16BeBom("\xFE\xFF");

QChar Windows1252Char(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(kHighControls[byte - 0x80]);
    return QChar(byte);
}

std::optional<QString> DecodeStrictly(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

std::optional<char> Windows1252Byte(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == u)
            return char(0x80 + i);
    }
    return std::nullopt;
}

bool FitsWindows1252(const QString& text)
{
    for (QChar c : text) {
        if (!Windows1252Byte(c))
            return false;
    }
    return true;
}

QByteArray EncodeTextFile(const QString& text)
{
    if (!FitsWindows1252(text))
        return kUtf8Bom + text.toUtf8();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text)
        bytes.append(*Windows1252Byte(c));
    return bytes;
}

std::optional<QString> DecodeTextFile(const QByteArray& bytes)
{
    if (bytes.startsWith(kUtf8Bom))
        return DecodeStrictly(QStringConverter::Utf8, QByteArrayView(bytes).sliced(kUtf8Bom.size()));
    if (bytes.startsWith(kUtf16LeBom))
        return DecodeStrictly(QStringConverter::Utf16LE, QByteArrayView(bytes).sliced(2));
    if (bytes.startsWith(kUtf16BeBom))
        return DecodeStrictly(QStringConverter::Utf16BE, QByteArrayView(bytes).sliced(2));

    bool ascii = true;
    for (char b : bytes) {
        if (static_cast<unsigned char>(b) >= 0x80) {
            ascii = false;
            break;
        }
    }
    // Real Windows-1252 text is almost never valid UTF-8 as well ("Ã¼" would
    // have to follow one another), so a valid non-ASCII UTF-8 file is taken
    // as UTF-8: a spreadsheet's export without a byte-order mark reads right.
    if (!ascii) {
        if (auto utf8 = DecodeStrictly(QStringConverter::Utf8, bytes))
            return utf8;
    }
    QString text;
    text.reserve(bytes.size());
    for (char b : bytes)
        text.append(Windows1252Char(static_cast<unsigned char>(b)));
    return text;
}
