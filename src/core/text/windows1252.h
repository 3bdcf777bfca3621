#pragma once
#include <QString>
#include <optional>

// The character of a Windows-1252 byte. The five bytes the code page leaves
// undefined become the control characters of the same number, as Windows
// itself decodes them.
constexpr char16_t Windows1252ToUnicode(unsigned char b)
{
    // 0x80 to 0x9F; every other byte is the Latin-1 character of the same number.
    // clang-format off
    constexpr char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    // clang-format on
    return (b >= 0x80 && b < 0xA0) ? high[b - 0x80] : char16_t(b);
}

QString FromWindows1252(const QByteArray& bytes);

// Windows-1252 of one character, or nothing when it has no byte there.
std::optional<char> Windows1252Byte(QChar c);
