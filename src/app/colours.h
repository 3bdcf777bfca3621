#pragma once
#include <QColor>
#include <cstdint>

// Colours are kept as 0x00BBGGRR values, the form the settings store them in.
inline QColor BgrColor(std::uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

inline std::uint32_t ColorBgr(const QColor& c)
{
    return std::uint32_t(c.red()) | (std::uint32_t(c.green()) << 8) | (std::uint32_t(c.blue()) << 16);
}

// The named colours the window uses, as 0x00BBGGRR.
namespace Colours {
constexpr std::uint32_t Black = 0x000000;
constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Red = 0x0000FF;
constexpr std::uint32_t Green = 0x008000;
constexpr std::uint32_t Yellow = 0x00FFFF;
constexpr std::uint32_t Gray = 0x808080;
constexpr std::uint32_t SkyBlue = 0xF0CAA6;
constexpr std::uint32_t BtnFace = 0xF0F0F0;
constexpr std::uint32_t BtnShadow = 0xA0A0A0;
constexpr std::uint32_t EntryBlue = 0xFF8000; // 16744448
} // namespace Colours

#include <QPalette>
#include <QWidget>

// Text colour of a label or similar control.
inline void SetTextColour(QWidget* w, std::uint32_t bgr)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, BgrColor(bgr));
    w->setPalette(pal);
}

inline std::uint32_t TextColour(const QWidget* w)
{
    return ColorBgr(w->palette().color(QPalette::WindowText));
}
