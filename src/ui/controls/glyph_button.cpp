#include "ui/controls/glyph_button.h"

#include <QResizeEvent>

#include <algorithm>

namespace {
// Border kept free around the picture on each side for the raised frame.
constexpr int kFrame = 3;
} // namespace

TLbSpeedButton::TLbSpeedButton(const QIcon& glyph, QWidget* parent) : QToolButton(parent)
{
    setIcon(glyph);
    setAutoRaise(true);
    // A click must leave the focus where the operator is typing.
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    resize(sizeHint());
}

void TLbSpeedButton::resizeEvent(QResizeEvent* event)
{
    const int side = std::max(0, std::min(event->size().width(), event->size().height()) - 2 * kFrame);
    setIconSize({side, side});
    QToolButton::resizeEvent(event);
}
