/*
 * Fills a combo box with fixed swatches followed by one user entry, and each item carries its
 * colour as item data. Colour reads the fixed table by index or returns the user colour. SetColour
 * selects a fixed entry on an exact match, or else repaints and selects the user entry. Activating
 * the user entry opens the colour dialog.
 */
#include "ui/controls/colour_combo.h"

#include "ui/controls/colours.h"

#include <QColorDialog>
#include <QPainter>
#include <array>

namespace {

// Black, maroon, green, olive, navy, purple, teal, grey, silver, red, lime,
// yellow, blue, fuchsia, aqua, white.
constexpr std::array<std::uint32_t, 16> kPure = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
    0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

const QSize kSwatch(56, 12);

QIcon Swatch(std::uint32_t bgr)
{
    QPixmap pm(kSwatch);
    pm.fill(BgrColor(bgr));
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
    return QIcon(pm);
}

} // namespace

ToColorCombo::ToColorCombo(QWidget* parent)
    : QComboBox(parent)
{
    setIconSize(kSwatch);
    for (std::uint32_t bgr : kPure)
        addItem(Swatch(bgr), QString(), QVariant::fromValue(bgr));
    addItem(Swatch(userColour_), QString(), QVariant::fromValue(userColour_));
    setItemData(UserEntry(), QStringLiteral("Benutzerdefiniert"), Qt::ToolTipRole);
    connect(this, &QComboBox::activated, this, &ToColorCombo::Activated);
}

std::uint32_t ToColorCombo::Colour() const
{
    const int index = currentIndex();
    // No selection (-1) also reports the user colour.
    return index == UserEntry() || index < 0 ? userColour_ : kPure[std::size_t(index)];
}

void ToColorCombo::SetColour(std::uint32_t bgr)
{
    // Bits above the low 24 are dropped before matching, so a value that differs only in its top
    // byte matches the same entry.
    bgr &= 0xFFFFFF;
    for (std::size_t i = 0; i < kPure.size(); ++i) {
        if (kPure[i] == bgr) {
            setCurrentIndex(int(i));
            return;
        }
    }
    SetUserColour(bgr);
}

void ToColorCombo::SetUserColour(std::uint32_t bgr)
{
    userColour_ = bgr & 0xFFFFFF;
    Paint(UserEntry(), userColour_);
    setCurrentIndex(UserEntry());
}

void ToColorCombo::Activated(int index)
{
    // Choosing a fixed entry needs nothing more; activated fires only on the user's choice, not on
    // setCurrentIndex.
    if (index != UserEntry())
        return;
    const QColor chosen = QColorDialog::getColor(BgrColor(userColour_), this, QStringLiteral("Farbe"),
                                                 QColorDialog::DontUseNativeDialog);
    if (chosen.isValid())
        SetUserColour(ColorBgr(chosen));
}

void ToColorCombo::Paint(int index, std::uint32_t bgr)
{
    setItemIcon(index, Swatch(bgr));
    setItemData(index, QVariant::fromValue(bgr));
}
