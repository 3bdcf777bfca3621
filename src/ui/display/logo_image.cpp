/*
 * Draws the program's logo as filled text paths, in a fixed design space. The widget maps that
 * space onto itself with one uniform scale and centres it, so the text stays sharp and in
 * proportion.
 */
#include "ui/display/logo_image.h"

#include "ui/controls/colours.h"
#include "ui/controls/form_style.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// "Chron" red and "alis" green, each over a black shadow, as on the main
// window's top bar; drawn in design units.
void DrawLogo(QPainter& p)
{
    const QFont font = BoldFont(QStringLiteral("Arial"), 26);
    const QFontMetricsF metrics(font);
    const QString first = QStringLiteral("Chron"), second = QStringLiteral("alis");
    const qreal width = metrics.horizontalAdvance(first + second);
    const qreal x = (TLogoImage::DesignSize.width() - width) / 2;
    // The baseline is set so that the capital height is centred vertically. That is (32 +
    // capHeight) / 2.
    const qreal baseline = (TLogoImage::DesignSize.height() + metrics.capHeight()) / 2;
    QPainterPath red, green;
    red.addText(x, baseline, font, first);
    green.addText(x + metrics.horizontalAdvance(first), baseline, font, second);
    p.setPen(Qt::NoPen);
    for (const auto& [path, colour] : {std::pair{red, Colours::Red}, std::pair{green, Colours::Green}}) {
        p.setBrush(Qt::black);
        // The black copy is drawn first, offset by 1.5 design units, and the coloured text then
        // covers all of it except the shadow edge.
        p.drawPath(path.translated(1.5, 1.5));
        p.setBrush(BgrColor(colour));
        p.drawPath(path);
    }
}

} // namespace

TLogoImage::TLogoImage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Image1"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TLogoImage::paintEvent(QPaintEvent*)
{
    // The smaller ratio keeps the proportions. In a 248 x 100 widget the scale is min(2, 3.125) =
    // 2, so the logo is 248 x 64 and is shifted down (100 - 64) / 2 = 18 pixels.
    const qreal scale = std::min(qreal(width()) / DesignSize.width(), qreal(height()) / DesignSize.height());
    // A widget with no width or height draws nothing.
    if (scale <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate((width() - DesignSize.width() * scale) / 2, (height() - DesignSize.height() * scale) / 2);
    p.scale(scale, scale);
    DrawLogo(p);
}
