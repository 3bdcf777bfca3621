#include "ui/controls/spin_edit.h"

TSpinEdit::TSpinEdit(int minimum, int maximum, QWidget* parent)
    : QSpinBox(parent)
{
    setRange(minimum, maximum);
}
