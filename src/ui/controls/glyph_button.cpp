#include "ui/controls/glyph_button.h"

TLbSpeedButton::TLbSpeedButton(const QIcon& glyph, QWidget* parent)
    : QToolButton(parent)
{
    setIcon(glyph);
    setAutoRaise(true);
    // A click must leave the focus where the operator is typing.
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    resize(sizeHint());
}
