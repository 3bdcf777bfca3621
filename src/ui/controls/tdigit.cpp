/*
 * Draws one seven-segment digit as seven pointed bars. The bar polygons are rebuilt only when the
 * size, thickness or separation changes, and a paint just fills them. Each setter returns early
 * when nothing changes and otherwise calls update(), so an unchanged digit is not repainted. A
 * paint fills the ground with Color, then gives each bar the on or off brush from the bit pattern
 * of the current value.
 */
#include "ui/controls/tdigit.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>

namespace {

// Lit segments per digit, bit 0 = a (top) ... bit 6 = g (middle).
constexpr std::array<std::uint8_t, 10> kPattern = {
    0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F,
};

// A horizontal bar along y = y from x1 to x2, pointed at both ends.
QPolygonF HorizontalSegment(qreal x1, qreal x2, qreal y, qreal half)
{
    // Both inner points are clamped to the midpoint, so a bar shorter than its thickness becomes a
    // diamond rather than folding over itself: for x1 = 10, x2 = 14 and half = 3, inner1 = min(13,
    // 12) = 12 and inner2 = max(11, 12) = 12.
    const qreal inner1 = std::min(x1 + half, (x1 + x2) / 2);
    const qreal inner2 = std::max(x2 - half, (x1 + x2) / 2);
    return QPolygonF({{x1, y}, {inner1, y - half}, {inner2, y - half},
                      {x2, y}, {inner2, y + half}, {inner1, y + half}});
}

// A vertical bar along x = x from y1 to y2, pointed at both ends.
QPolygonF VerticalSegment(qreal x, qreal y1, qreal y2, qreal half)
{
    const qreal inner1 = std::min(y1 + half, (y1 + y2) / 2);
    const qreal inner2 = std::max(y2 - half, (y1 + y2) / 2);
    return QPolygonF({{x, y1}, {x + half, inner1}, {x + half, inner2},
                      {x, y2}, {x - half, inner2}, {x - half, inner1}});
}

} // namespace

TDigit::TDigit(QWidget* parent)
    : QWidget(parent)
{
    // Every pixel is painted, and clicks belong to the panel underneath.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    LayOutSegments();
}

void TDigit::SetValue(int value)
{
    // Keeping value_ in 0..9 also keeps it a valid index into kPattern in paintEvent.
    if (value < 0 || value > 9)
        value = 0;
    if (value == value_)
        return;
    value_ = value;
    update();
}

void TDigit::SetColorOn(const QColor& c)
{
    if (c == colorOn_)
        return;
    colorOn_ = c;
    brushOn_ = QBrush(c);
    update();
}

void TDigit::SetColorOff(const QColor& c)
{
    if (c == colorOff_)
        return;
    colorOff_ = c;
    brushOff_ = QBrush(c);
    update();
}

void TDigit::SetColor(const QColor& c)
{
    if (c == color_)
        return;
    color_ = c;
    update();
}

void TDigit::SetSegmentThickness(int px)
{
    // At least one pixel, so that half is always positive.
    px = std::max(px, 1);
    if (px == thickness_)
        return;
    thickness_ = px;
    LayOutSegments();
    update();
}

void TDigit::SetSegmentSeparation(int px)
{
    // A negative gap would make the bars longer than the space between their centre lines.
    px = std::max(px, 0);
    if (px == separation_)
        return;
    separation_ = px;
    LayOutSegments();
    update();
}

void TDigit::resizeEvent(QResizeEvent* event)
{
    // The bar polygons depend on width() and height(), so they are rebuilt before the base handler
    // runs and before the next paint.
    LayOutSegments();
    QWidget::resizeEvent(event);
}

void TDigit::LayOutSegments()
{
    const qreal half = thickness_ / 2.0;
    const qreal gap = separation_;
    // Centre lines of the bars, kept inside the widget by half a bar.
    const qreal left = half;
    // On a widget narrower than one bar, right stays at left instead of passing it: with a
    // thickness of 7 and a width of 5, half is 3.5 and right is max(3.5, 1.5) = 3.5.
    const qreal right = std::max(left, width() - half);
    const qreal top = half;
    const qreal bottom = std::max(top, height() - half);
    const qreal middle = (top + bottom) / 2;

    // The gap moves each bar's tips back from the corners, so neighbouring bars do not touch. The
    // array index is the bar's bit number in kPattern.
    segments_[0] = HorizontalSegment(left + gap, right - gap, top, half);
    segments_[1] = VerticalSegment(right, top + gap, middle - gap, half);
    segments_[2] = VerticalSegment(right, middle + gap, bottom - gap, half);
    segments_[3] = HorizontalSegment(left + gap, right - gap, bottom, half);
    segments_[4] = VerticalSegment(left, middle + gap, bottom - gap, half);
    segments_[5] = VerticalSegment(left, top + gap, middle - gap, half);
    segments_[6] = HorizontalSegment(left + gap, right - gap, middle, half);
}

void TDigit::paintEvent(QPaintEvent*)
{
    ++paintCount_;
    QPainter p(this);
    // With WA_OpaquePaintEvent set, Qt does not clear the widget first, so the whole rect is
    // filled here before the bars are drawn.
    p.fillRect(rect(), color_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const std::uint8_t lit = kPattern[std::size_t(value_)];
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        // Bit i of the pattern chooses the brush for segments_[i].
        p.setBrush((lit >> i) & 1 ? brushOn_ : brushOff_);
        p.drawPolygon(segments_[i]);
    }
}
