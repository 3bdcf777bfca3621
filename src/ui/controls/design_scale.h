#pragma once
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <vector>

// The design geometry and font size of a panel's children, laid out again at
// a scale: positions, sizes and fonts grow alike, as the spectator's picture
// grows with its monitor.
class DesignScale {
public:
    // Takes the children's present geometry and font as their design.
    void Capture(QWidget* panel);
    void Apply(double scale) const;

private:
    struct Item {
        QPointer<QWidget> widget;
        QRect rect;
        int fontPx;
    };
    std::vector<Item> items_;
};

// A design size in pixels at a scale, never below one pixel.
int Scaled(int px, double scale);
