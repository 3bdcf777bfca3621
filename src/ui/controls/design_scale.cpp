/*
 * Records each direct child's geometry and font pixel size once, then applies them again
 * multiplied by a factor, so repeated Apply calls scale from the design rather than compounding.
 */
#include "ui/controls/design_scale.h"

#include <QFontInfo>
#include <algorithm>
#include <cmath>

int Scaled(int px, double scale)
{
    // At scale 0.1 a 4 px value gives 0.4, which rounds to 0 and becomes 1.
    return std::max(1, int(std::lround(px * scale)));
}

void DesignScale::Capture(QWidget* panel)
{
    items_.clear();
    for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        items_.push_back({child, child->geometry(), QFontInfo(child->font()).pixelSize()});
}

void DesignScale::Apply(double scale) const
{
    for (const Item& item : items_) {
        // Children deleted since Capture are skipped through the guarded pointer.
        if (!item.widget)
            continue;
        const QRect& r = item.rect;
        // A size fixed at design grows too.
        item.widget->setMinimumSize(0, 0);
        item.widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        item.widget->setGeometry(Scaled(r.x(), scale), Scaled(r.y(), scale), Scaled(r.width(), scale),
                                 Scaled(r.height(), scale));
        QFont f = item.widget->font();
        f.setPixelSize(Scaled(item.fontPx, scale));
        item.widget->setFont(f);
    }
}
