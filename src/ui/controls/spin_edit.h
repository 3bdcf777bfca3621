#pragma once
#include <QSpinBox>

// Whole-number spin edit; values set from outside are clamped into its range.
class TSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    TSpinEdit(int minimum, int maximum, QWidget* parent = nullptr);
};
