/*
 * Decodes Windows-1252 bytes one character per byte, and finds the byte for a character, searching
 * the table only for 0x80 to 0x9F.
 */
#include "core/text/windows1252.h"

#include <QByteArray>

QString FromWindows1252(const QByteArray& bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* dest = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        dest[i] = QChar(Windows1252ToUnicode(static_cast<unsigned char>(bytes[i])));
    return out;
}

std::optional<char> Windows1252Byte(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    // A linear search of the 32 entries; a character matching none gets nothing.
    for (int b = 0x80; b < 0xA0; ++b) {
        if (Windows1252ToUnicode(static_cast<unsigned char>(b)) == u)
            return char(b);
    }
    return std::nullopt;
}
