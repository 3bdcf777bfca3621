#include "ui/controls/oval_button.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

TOvalButton::TOvalButton(QWidget* parent)
    : QAbstractButton(parent)
{
    // Like a speed button it never takes the focus from the operator's
    // entry fields; it is worked with the mouse and the menu keys.
    setFocusPolicy(Qt::NoFocus);
    resize(sizeHint());
}

void TOvalButton::SetDown(bool down)
{
    if (down == down_)
        return;
    down_ = down;
    update();
}

bool TOvalButton::hitButton(const QPoint& pos) const
{
    const qreal rx = width() / 2.0;
    const qreal ry = height() / 2.0;
    if (rx <= 0 || ry <= 0)
        return false;
    const qreal dx = (pos.x() + 0.5 - rx) / rx;
    const qreal dy = (pos.y() + 0.5 - ry) / ry;
    return dx * dx + dy * dy <= 1.0;
}

void TOvalButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QColor face = palette().color(group, QPalette::Button);
    const QColor light = face.lighter(160);
    const QColor dark = face.darker(200);

    // Outer ring: lit from the top left when up, from the bottom right when
    // pressed, so the button looks sunken.
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient bevel(outer.topLeft(), outer.bottomRight());
    bevel.setColorAt(0, down_ ? dark : light);
    bevel.setColorAt(1, down_ ? light : dark);
    p.setPen(QPen(palette().color(group, QPalette::Shadow), 1));
    p.setBrush(bevel);
    p.drawEllipse(outer);

    const QRectF inner = outer.adjusted(3, 3, -3, -3);
    p.setPen(Qt::NoPen);
    p.setBrush(down_ ? face.darker(175) : face);
    p.drawEllipse(inner);

    // The content moves one pixel down and right while pressed.
    const QPoint shift = down_ ? QPoint(1, 1) : QPoint();
    if (!icon().isNull()) {
        const QSize size = iconSize();
        QRect iconRect(QPoint(), size);
        iconRect.moveCenter(rect().center() + shift);
        icon().paint(&p, iconRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled,
                     down_ ? QIcon::On : QIcon::Off);
    }
    if (!text().isEmpty()) {
        p.setPen(palette().color(group, QPalette::ButtonText));
        p.drawText(rect().translated(shift), Qt::AlignCenter, text());
    }
    if (hasFocus()) {
        p.setPen(QPen(palette().color(group, QPalette::ButtonText), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(inner.adjusted(2, 2, -2, -2));
    }
}

void TOvalButton::mousePressEvent(QMouseEvent* event)
{
    // The press is only reported; the owner decides whether it changes the
    // down state.
    if (event->button() == Qt::LeftButton && isEnabled() && hitButton(event->position().toPoint())) {
        event->accept();
        emit MouseDown();
        return;
    }
    event->ignore();
}

void TOvalButton::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void TOvalButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Select:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->ignore();
        return;
    default:
        QAbstractButton::keyPressEvent(event);
    }
}
