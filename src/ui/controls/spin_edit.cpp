#include "ui/controls/spin_edit.h"

#include <QWheelEvent>

TSpinEdit::TSpinEdit(int minimum, int maximum, QWidget* parent)
    : QSpinBox(parent)
{
    setRange(minimum, maximum);
    setFocusPolicy(Qt::StrongFocus); // the wheel does not give the focus
}

void TSpinEdit::wheelEvent(QWheelEvent* event)
{
    if (!hasFocus()) {
        event->ignore(); // the window under it may scroll instead
        return;
    }
    QSpinBox::wheelEvent(event);
}
