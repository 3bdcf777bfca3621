#pragma once
#include "core/barriers/light_barriers.h"

#include <QObject>
#include <QPixmap>
#include <array>

class QComboBox;
class QLabel;

// Shows the barriers on the main window's controls: the three indicators
// ImageLS1..ImageLS3 (enabled exactly when the role has a port; a click on
// an enabled one toggles locked and free) and the impulse log cbRezervLS
// (newest entry last and selected, enabled while it holds entries).
class BarrierView : public QObject {
    Q_OBJECT

public:
    BarrierView(LightBarriers& barriers, std::array<QLabel*, 3> indicators, QComboBox* log,
        QObject* parent = nullptr);

    // The 27 x 27 picture of a role in a state: a grey ball with the role
    // number, a red one with the number in red, a green one with it in white.
    static QPixmap IndicatorPicture(BarrierRole role, BarrierState state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowIndicator(BarrierRole role);
    void ShowEnabled();
    void ShowLog();

    LightBarriers& barriers_;
    std::array<QLabel*, 3> indicators_;
    QComboBox* log_;
};
