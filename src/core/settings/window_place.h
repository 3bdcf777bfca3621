#pragma once
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

// Where the main window opens: the stored place and size, kept within the
// screens there are now. A damaged store or a monitor that is gone must not
// put the window off every screen or make it larger than a screen.
struct WindowPlace {
    std::optional<QPoint> topLeft; // none: the system places the window
    QSize size;
};

// screens: the available areas of the monitors, the primary one first.
// frame: the window frame around the client area (none before the window is
// shown); the top-left is the frame's, the size the client area's.
WindowPlace PlaceMainWindow(std::optional<QPoint> storedTopLeft, QSize storedSize, QSize minimum,
                            const QList<QRect>& screens, QMargins frame = {});
