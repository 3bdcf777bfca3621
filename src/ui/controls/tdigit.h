#pragma once
#include <QBrush>
#include <QColor>
#include <QPolygonF>
#include <QWidget>

#include <array>

// One seven-segment digit. It repaints only when its value or one of its
// colours changes, so the clock tick costs nothing for digits that stay put.
class TDigit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Value READ Value WRITE SetValue)
    Q_PROPERTY(QColor ColorOn READ ColorOn WRITE SetColorOn)
    Q_PROPERTY(QColor ColorOff READ ColorOff WRITE SetColorOff)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(int SegmentThickness READ SegmentThickness WRITE SetSegmentThickness)
    Q_PROPERTY(int SegmentSeparation READ SegmentSeparation WRITE SetSegmentSeparation)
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

    int SegmentThickness() const { return thickness_; }
    void SetSegmentThickness(int px);
    int SegmentSeparation() const { return separation_; }
    void SetSegmentSeparation(int px);

    QSize sizeHint() const override { return {60, 100}; }

    // Number of paint events handled so far (for tests and benchmarks).
    int PaintCount() const { return paintCount_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOutSegments();

    // Segments a..g: top, upper right, lower right, bottom, lower left,
    // upper left, middle.
    std::array<QPolygonF, 7> segments_;
    int value_ = 0;
    QColor colorOn_{Qt::yellow};
    QColor colorOff_{Qt::black};
    QColor color_{Qt::black};
    // Kept beside the colours so a paint builds no brushes.
    QBrush brushOn_{colorOn_};
    QBrush brushOff_{colorOff_};
    int thickness_ = 7;
    int separation_ = 1;
    int paintCount_ = 0;
};
