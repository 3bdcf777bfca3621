#pragma once
#include <QColor>
#include <QWidget>

// One seven-segment digit. It repaints only when its value or one of its
// colours changes, so the clock tick costs nothing for digits that stay put.
class TDigit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Value READ Value WRITE SetValue)
    Q_PROPERTY(QColor ColorOn READ ColorOn WRITE SetColorOn)
    Q_PROPERTY(QColor ColorOff READ ColorOff WRITE SetColorOff)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
public:
    explicit TDigit(QWidget* parent = nullptr);

    int Value() const { return value_; }
    void SetValue(int value); // anything outside 0..9 shows 0

    QColor ColorOn() const { return colorOn_; }
    void SetColorOn(const QColor& c);
    QColor ColorOff() const { return colorOff_; }
    void SetColorOff(const QColor& c);
    QColor Color() const { return color_; }
    void SetColor(const QColor& c);

    void SetSegmentThickness(int px);
    void SetSegmentSeparation(int px);

    // Number of paint events handled so far (for tests and benchmarks).
    int PaintCount() const { return paintCount_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int value_ = 0;
    QColor colorOn_{Qt::yellow};
    QColor colorOff_{Qt::black};
    QColor color_{Qt::black};
    int thickness_ = 7;
    int separation_ = 1;
    int paintCount_ = 0;
};
