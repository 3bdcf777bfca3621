#include "ui/controls/colour_button.h"

#include "ui/controls/colours.h"
#include "ui/controls/form_style.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

TBitBtnWithColor::TBitBtnWithColor(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
    , color_(BgrColor(Colours::BtnFace))
{
    setFont(BoldFont(QStringLiteral("Arial"), 19));
    Restyle();
}

void TBitBtnWithColor::SetColor(const QColor& c)
{
    if (c == color_)
        return;
    color_ = c;
    Restyle();
}

void TBitBtnWithColor::SetFontColor(const QColor& c)
{
    if (c == fontColor_)
        return;
    fontColor_ = c;
    Restyle();
}

// A full style sheet (with borders) makes every style paint the face in
// exactly the chosen colour; a palette alone is only a hint to most styles.
// A disabled button keeps its face, only the caption turns grey.
void TBitBtnWithColor::Restyle()
{
    const QString face = color_.name();
    const QString light = color_.lighter(150).name();
    const QString dark = color_.darker(170).name();
    setStyleSheet(QStringLiteral(
                      "QPushButton { background-color: %1; color: %2; padding: 2px;"
                      " border-width: 2px; border-style: solid;"
                      " border-color: %3 %4 %4 %3; }"
                      "QPushButton:focus { border-color: %5 %5 %5 %5; }"
                      "QPushButton:pressed { border-color: %4 %3 %3 %4; }"
                      "QPushButton:disabled { color: %6; border-color: %3 %4 %4 %3; }")
                      .arg(face, fontColor_.name(), light, dark, QColor(Qt::black).name(),
                           BgrColor(Colours::Gray).name()));
}

void TBitBtnWithColor::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        QPointer<TBitBtnWithColor> self(this);
        emit MouseDown();
        // The press handler may have disabled, hidden or deleted the button;
        // then the press must not also start a click.
        if (!self)
            return;
        if (!isEnabled() || !isVisible()) {
            event->accept();
            return;
        }
    }
    QPushButton::mousePressEvent(event);
}

void TBitBtnWithColor::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}
