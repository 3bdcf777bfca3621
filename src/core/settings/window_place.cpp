/*
 * Fits a stored main-window place to the screens present now. It picks the screen that holds the
 * stored top-left, or the first screen if there is none. It clamps the client size between the
 * minimum and that screen less the frame. Then it pulls the framed window back onto that screen.
 */
#include "core/settings/window_place.h"

#include <algorithm>

namespace {

int ClampLength(int length, int minimum, int available)
{
    // The upper bound never drops below the minimum, so std::clamp keeps lo <= hi; length 900,
    // minimum 400, available 300 gives 400.
    return std::clamp(length, minimum, std::max(minimum, available));
}

} // namespace

WindowPlace PlaceMainWindow(std::optional<QPoint> storedTopLeft, QSize storedSize, QSize minimum,
                            const QList<QRect>& screens, QMargins frame)
{
    WindowPlace place{storedTopLeft, storedSize};
    if (screens.isEmpty()) {
        place.size = storedSize.expandedTo(minimum);
        return place;
    }
    QRect screen = screens.front();
    if (storedTopLeft) {
        const auto holding = std::find_if(screens.begin(), screens.end(),
                                          [&](const QRect& s) { return s.contains(*storedTopLeft); });
        // A stored corner on no current screen moves to the first screen's corner, and that screen
        // is the one the window is fitted to.
        if (holding != screens.end())
            screen = *holding;
        else
            place.topLeft = screen.topLeft();
    }
    const int frameWidth = frame.left() + frame.right(), frameHeight = frame.top() + frame.bottom();
    place.size = QSize(ClampLength(storedSize.width(), minimum.width(), screen.width() - frameWidth),
                       ClampLength(storedSize.height(), minimum.height(), screen.height() - frameHeight));
    if (place.topLeft) {
        // Pulled back so that the whole window, frame included, lies on its screen.
        const QSize outer = place.size.grownBy(frame);
        QPoint p = *place.topLeft;
        // QRect::right() is left + width - 1, hence the +1. On a screen spanning x 0..1919, a
        // window 1000 wide outside may start at x 920 at most. The max with left wins when the
        // window is wider than the screen.
        p.setX(std::max(screen.left(), std::min(p.x(), screen.right() + 1 - outer.width())));
        p.setY(std::max(screen.top(), std::min(p.y(), screen.bottom() + 1 - outer.height())));
        place.topLeft = p;
    }
    return place;
}
