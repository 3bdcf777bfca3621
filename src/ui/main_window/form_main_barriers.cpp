// Barrier indicators and their locked/free state as the round commands set it.
#include "ui/main_window/form_main.h"

#include <QLabel>
#include <QPainter>

namespace {

QPixmap IndicatorPicture(TFormMain::BarrierState state)
{
    QPixmap pm(27, 27);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fill = state == TFormMain::BarrierState::Free     ? QColor(0, 200, 0)
                      : state == TFormMain::BarrierState::Locked ? QColor(220, 0, 0)
                                                                   : QColor(160, 160, 160);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(fill);
    p.drawEllipse(QRectF(2.5, 2.5, 22, 22));
    return pm;
}

} // namespace

void TFormMain::PaintBarrierIndicator(int role)
{
    ImageLS[role]->setPixmap(IndicatorPicture(Barrier[role]));
}

void TFormMain::SetBarrierState(int role, bool free)
{
    if (!ImageLS[role]->isEnabled())
        Barrier[role] = BarrierState::NoPort;
    else
        Barrier[role] = free ? BarrierState::Free : BarrierState::Locked;
    PaintBarrierIndicator(role);
}

void TFormMain::EnableBarrierIndicators()
{
    for (int role = 0; role < 3; ++role)
        ImageLS[role]->setEnabled(Settings.portNumber[role] != 0);
}

void TFormMain::ResetBarrierLines()
{
    // Line states and impulse counters belong to the serial line monitor.
}

void TFormMain::LockLSClick(int role)
{
    if (Barrier[role] != BarrierState::NoPort)
        SetBarrierState(role, Barrier[role] == BarrierState::Locked);
}
