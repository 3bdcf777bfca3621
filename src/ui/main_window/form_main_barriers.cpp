// Barrier indicators and their locked/free state as the round commands set it.
#include "ui/main_window/form_main.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>

namespace {

QPixmap IndicatorPicture(QColor fill)
{
    QPixmap pm(27, 27);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(fill);
    p.drawEllipse(QRectF(2.5, 2.5, 22, 22));
    return pm;
}

} // namespace

void TFormMain::PaintBarrierIndicator(int role)
{
    const BarrierState state = barrier_[role];
    const QColor fill = state == BarrierState::Free     ? QColor(0, 200, 0)
                      : state == BarrierState::Locked ? QColor(220, 0, 0)
                                                      : QColor(160, 160, 160);
    ImageLS[role]->setPixmap(IndicatorPicture(fill));
    const char* names[] = {"NoPort", "Locked", "Free"};
    ImageLS[role]->setProperty("barrierState", QString::fromLatin1(names[int(state)]));
}

void TFormMain::SetBarrierState(int role, bool free)
{
    if (!ImageLS[role]->isEnabled())
        barrier_[role] = BarrierState::NoPort;
    else
        barrier_[role] = free ? BarrierState::Free : BarrierState::Locked;
    PaintBarrierIndicator(role);
}

void TFormMain::EnableBarrierIndicators()
{
    for (int role = 0; role < 3; ++role)
        ImageLS[role]->setEnabled(settings_.portNumber[role] != 0);
}

void TFormMain::ResetBarrierLines()
{
    // Line states and impulse counters belong to the serial line monitor.
    cbRezervLS->clear();
    cbRezervLS->setEnabled(false);
}

void TFormMain::LockLSClick(int role)
{
    if (barrier_[role] != BarrierState::NoPort)
        SetBarrierState(role, barrier_[role] == BarrierState::Locked);
}
