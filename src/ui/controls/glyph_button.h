#pragma once
#include <QToolButton>

// Flat button that shows a small picture and raises its frame only under the
// mouse pointer. The picture grows with the button, leaving room for the frame.
class TLbSpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit TLbSpeedButton(const QIcon& glyph, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {26, 26}; }

protected:
    void resizeEvent(QResizeEvent* event) override;
};
