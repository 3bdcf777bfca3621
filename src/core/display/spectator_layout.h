#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>
#include <optional>

// Where the main window's clock panel draws its pieces, in the panel's own
// coordinates. The spectator scales this picture to its monitor.
struct MainClockGeometry {
    QSize panel{433, 208};         // WM x HM
    std::array<QRect, 5> row1{};   // Digit4..Digit8
    int row2Height = 0;            // height of Digit14 (two phases)
    std::array<QRect, 5> row2{};   // Digit14..Digit18 (two phases)
    int segmentThickness = 7;
    QRect comma;                   // LabSec
    QRect comma2;                  // LabSec2 (two phases)
    QPoint sek, hundredths;        // top left of Lab_sek and Lab_100
    int commaFontPx = 75;
    int labelFontPx = 19;
};

// The main window's clock while the given phase is timed: row 1 105 high
// in two-phase mode (row 2 65), 190 in one-phase mode, 40 lower in phase 2
// (row 2 grows by as much); digits 55 % as wide as high but at most 75, a
// gap of 4 and the comma after the units digit.
MainClockGeometry MainClockLayout(int phaseCount, int currentPhase = 1);

// Every size of the spectator window, from the monitor's size and the main
// window's clock. Rectangles of the clock are relative to their parents:
// `clock` (Panel1) to the window, `timer` (PanelTimer) to `clock`, digits to
// `timer`. The row of digits stands in the middle of `timer`. The labels
// stand on the bottom edge of `timer`, sized to their text, so only their
// left edge and font are given.
struct SpectatorLayout {
    double scaleX = 1, scaleY = 1;
    int barHeight = 0;   // each of the five upper bars and the bottom bar
    int fontPoints = 0;  // bars' font
    QRect clock;
    QRect timer;
    std::array<QRect, 5> digits{};
    int segmentThickness = 0;
    int commaLeft = 0, sekLeft = 0, hundredthsLeft = 0;
    int commaFontPx = 0, labelFontPx = 0;
};

// To the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int RoundHalfEven(double value);

// A main-window rectangle in spectator coordinates. The spectator shows one
// row where the main window shows two of half height: vertical values are
// multiplied by the phase count.
QRect ScaleRect(const QRect& r, double scaleX, double scaleY, int phaseCount);

SpectatorLayout LayoutSpectator(const MainClockGeometry& main, QSize client, int phaseCount);

// The monitor the spectator window covers, or none when it stays hidden.
// With fewer than two monitors or the first one chosen, it appears only
// while the menu entry "Monitor1" carries its check mark. A chosen monitor
// that is not there (unplugged) counts as the first.
std::optional<int> SpectatorMonitor(int monitorIndex, int monitorCount, bool checked);

// "TV-Modus" serves only where a second monitor exists.
bool TvModeAvailable(int monitorCount);
