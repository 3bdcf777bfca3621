#pragma once
#include <QWidget>

// The program's logo, drawn as vector text so it stays sharp at any size:
// scaled to the widget keeping its proportions (124 x 32) and centred. The
// ground stays transparent.
class TLogoImage : public QWidget {
    Q_OBJECT
public:
    explicit TLogoImage(QWidget* parent = nullptr);

    static constexpr QSize DesignSize{124, 32};

protected:
    void paintEvent(QPaintEvent* event) override;
};
