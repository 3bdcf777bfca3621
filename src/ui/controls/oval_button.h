#pragma once
#include <QAbstractButton>

// Round toggle button. It keeps a pressed ("down") state that only its owner
// changes; a mouse press reports MouseDown and nothing else, so the handler
// decides what the press means.
class TOvalButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TOvalButton(QWidget* parent = nullptr);

    bool IsDown() const { return down_; }
    void SetDown(bool down);
    QSize sizeHint() const override { return {50, 50}; }

signals:
    void MouseDown();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override; // inside the oval only
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool down_ = false;
};
