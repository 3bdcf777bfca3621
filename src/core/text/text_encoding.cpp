#include "core/text/text_encoding.h"

#include "core/text/windows1252.h"

#include <QStringDecoder>
#include <algorithm>

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");
const QByteArray kUtf16LeBom("\xFF\xFE");
const QByteArray kUtf16BeBom("\xFE\xFF");

std::optional<QString> Decode(QStringConverter::Encoding encoding, QByteArrayView bytes, TextDecoding mode)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError() && mode == TextDecoding::Strict)
        return std::nullopt;
    return text;
}

bool IsAscii(const QByteArray& bytes)
{
    return std::none_of(bytes.cbegin(), bytes.cend(), [](char b) { return static_cast<unsigned char>(b) >= 0x80; });
}

} // namespace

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
    if (FitsWindows1252(text)) {
        QByteArray bytes;
        bytes.reserve(text.size());
        for (QChar c : text)
            bytes.append(*Windows1252Byte(c));
        // The reader takes valid non-ASCII UTF-8 for UTF-8, so such bytes
        // (a text holding "Ã¼") would come back changed: they go as UTF-8.
        if (IsAscii(bytes) || !Decode(QStringConverter::Utf8, bytes, TextDecoding::Strict))
            return bytes;
    }
    return kUtf8Bom + text.toUtf8();
}

std::optional<QString> DecodeTextFile(const QByteArray& bytes, TextDecoding mode)
{
    const QByteArrayView view(bytes);
    if (bytes.startsWith(kUtf8Bom))
        return Decode(QStringConverter::Utf8, view.sliced(kUtf8Bom.size()), mode);
    if (bytes.startsWith(kUtf16LeBom))
        return Decode(QStringConverter::Utf16LE, view.sliced(2), mode);
    if (bytes.startsWith(kUtf16BeBom))
        return Decode(QStringConverter::Utf16BE, view.sliced(2), mode);

    const bool ascii = IsAscii(bytes);
    // Real Windows-1252 text is almost never valid UTF-8 as well ("Ã¼" would
    // have to follow one another), so a valid non-ASCII UTF-8 file is taken
    // as UTF-8: a spreadsheet's export without a byte-order mark reads right.
    if (!ascii) {
        if (auto utf8 = Decode(QStringConverter::Utf8, view, TextDecoding::Strict))
            return utf8;
    }
    return FromWindows1252(bytes);
}
