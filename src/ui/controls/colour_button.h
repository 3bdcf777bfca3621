#pragma once
#include <QColor>
#include <QPushButton>

// Push button with a face colour and a text colour of its own. It reports the
// mouse button's press separately (MouseDown), since the round commands act
// on the press, not on the release; Return and Enter click it when focused.
class TBitBtnWithColor : public QPushButton {
    Q_OBJECT
public:
    explicit TBitBtnWithColor(const QString& caption, QWidget* parent = nullptr);

    QColor Color() const { return color_; }
    void SetColor(const QColor& c);
    QColor FontColor() const { return fontColor_; }
    void SetFontColor(const QColor& c);

signals:
    void MouseDown();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Restyle();
    QColor color_;
    QColor fontColor_{Qt::black};
};
