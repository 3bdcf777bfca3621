#pragma once
#include "core/colours.h"

#include <QColor>
#include <QPalette>
#include <QWidget>
#include <cstdint>

inline QColor BgrColor(std::uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

inline std::uint32_t ColorBgr(const QColor& c)
{
    return std::uint32_t(c.red()) | (std::uint32_t(c.green()) << 8) | (std::uint32_t(c.blue()) << 16);
}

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

// Keeps a label's text colour, repainting only on a change.
inline void ShowTextColour(QWidget* w, std::uint32_t bgr)
{
    if (TextColour(w) != bgr)
        SetTextColour(w, bgr);
}

// Background of a panel or window.
inline void SetGround(QWidget* w, std::uint32_t bgr)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, BgrColor(bgr));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// The same, repainting only on a change (the clock panels change every tick).
inline void ShowGround(QWidget* w, std::uint32_t bgr)
{
    if (w->palette().color(QPalette::Window) != BgrColor(bgr) || !w->autoFillBackground())
        SetGround(w, bgr);
}
