#include "core/display/spectator_layout.h"

#include <algorithm>
#include <cmath>

namespace {

int Phases(int phaseCount)
{
    return phaseCount == 1 ? 1 : 2;
}

// One row of five digits with the comma after the units digit.
void LayoutRow(std::array<QRect, 5>& digits, QRect& comma, int top, int height)
{
    const int width = std::min(height * 55 / 100, 75);
    const int commaWidth = 24, gap = 4;
    int x = 12;
    for (std::size_t i = 0; i < 5; ++i) {
        digits[i] = QRect(x, top, width, height);
        x += width + gap;
        if (i == 2) {
            comma = QRect(x - gap, top + height - 70, commaWidth, 70);
            x += commaWidth;
        }
    }
}

} // namespace

MainClockGeometry MainClockLayout(int phaseCount, int currentPhase)
{
    MainClockGeometry m;
    const int top = 5;
    const bool twoPhases = Phases(phaseCount) == 2;
    const int height = (twoPhases ? 105 : 190) - 40 * (currentPhase - 1);
    LayoutRow(m.row1, m.comma, top, height);
    if (twoPhases) {
        m.row2Height = 170 - height;
        LayoutRow(m.row2, m.comma2, top + height + 27, m.row2Height);
    }
    m.sek = QPoint(m.row1[1].x(), top + height + 6);
    m.hundredths = QPoint(m.row1[3].x(), top + height + 6);
    return m;
}

int RoundHalfEven(double value)
{
    // nearbyint follows the current rounding mode, which is to nearest-even
    // unless someone changed it; remainder-based rounding does not depend on it.
    const double down = std::floor(value);
    const double fraction = value - down;
    if (fraction > 0.5)
        return int(down) + 1;
    if (fraction < 0.5)
        return int(down);
    return std::fmod(down, 2.0) == 0 ? int(down) : int(down) + 1;
}

QRect ScaleRect(const QRect& r, double scaleX, double scaleY, int phaseCount)
{
    const int p = Phases(phaseCount);
    const int left = RoundHalfEven(r.left() * scaleX);
    const int top = RoundHalfEven(r.top() * scaleY) * p;
    const int right = RoundHalfEven((r.left() + r.width()) * scaleX);
    const int bottom = RoundHalfEven((r.top() + r.height()) * scaleY) * p;
    return QRect(left, top, right - left, bottom - top);
}

SpectatorLayout LayoutSpectator(const MainClockGeometry& m, QSize client, int phaseCount)
{
    SpectatorLayout s;
    const int p = Phases(phaseCount);
    const int hm = std::max(1, m.panel.height());
    const int wm = std::max(1, m.panel.width());
    const int w = std::max(0, client.width());
    const int h = std::max(0, client.height());

    // One twelfth of the monitor's height per bar; the font fills six tenths.
    s.barHeight = RoundHalfEven(hm * (double(h) / hm) / 12);
    s.fontPoints = s.barHeight * 6 / 10;

    const int clockHeight = std::max(0, h - 6 * s.barHeight);
    s.clock = QRect(0, 5 * s.barHeight, w, clockHeight);

    // The clock keeps the main panel's proportions at the clock's height,
    // then stretches sideways to the window's width.
    s.scaleY = double(clockHeight) / hm;
    s.scaleX = s.scaleY;
    int timerWidth = clockHeight * wm / hm;
    if (timerWidth > 0) {
        const double k = double(w) / timerWidth;
        s.scaleX *= k;
        timerWidth = RoundHalfEven(timerWidth * k);
    }
    s.timer = QRect((w - timerWidth) / 2, 0, timerWidth, clockHeight);

    // One row of the height the main window's rows share. With one phase
    // the main window shows row 1 alone: its own height counts.
    const double rowHeight = p == 2 ? (m.row1[0].height() + m.row2Height) / 2.0 : m.row1[0].height();
    const int digitHeight = RoundHalfEven(rowHeight * s.scaleY) * p;
    for (std::size_t i = 0; i < s.digits.size(); ++i) {
        QRect r = ScaleRect(m.row1[i], s.scaleX, s.scaleY, p);
        r.setHeight(digitHeight);
        s.digits[i] = r;
    }
    s.segmentThickness = std::max(1, RoundHalfEven(m.segmentThickness * s.scaleX * 1.3));

    s.commaLeft = ScaleRect(m.comma, s.scaleX, s.scaleY, p).left();
    s.sekLeft = RoundHalfEven(m.sek.x() * s.scaleX);
    s.hundredthsLeft = RoundHalfEven(m.hundredths.x() * s.scaleX);

    // The main window's row need not fill its panel (two short rows leave
    // room on the right); the spectator's single row stands in the middle.
    const int shift = (s.timer.width() - (s.digits[4].left() + s.digits[4].width()) - s.digits[0].left()) / 2;
    for (QRect& digit : s.digits)
        digit.translate(shift, 0);
    s.commaLeft += shift;
    s.sekLeft += shift;
    s.hundredthsLeft += shift;
    s.commaFontPx = std::max(1, RoundHalfEven(m.commaFontPx * s.scaleX));
    s.labelFontPx = std::max(1, RoundHalfEven(m.labelFontPx * s.scaleX));
    return s;
}

std::optional<int> SpectatorMonitor(int monitorIndex, int monitorCount, bool checked)
{
    const int monitor = monitorIndex > 0 && monitorIndex < monitorCount ? monitorIndex : 0;
    if (monitor == 0 && !checked)
        return std::nullopt;
    if (monitorCount < 1)
        return std::nullopt;
    return monitor;
}

bool TvModeAvailable(int monitorCount)
{
    return monitorCount > 1;
}
