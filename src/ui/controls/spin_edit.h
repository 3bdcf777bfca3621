#pragma once
#include <QSpinBox>

// Whole-number spin edit; values set from outside are clamped into its range.
// The mouse wheel changes the value only once the edit has the focus: a
// wheel turned over the window must not change a time allowed in passing.
class TSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    TSpinEdit(int minimum, int maximum, QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* event) override;
};
