// The light barriers: the two port components, the barrier logic between
// them and the round, and the indicators and impulse log of the top bar.
#include "ui/main_window/form_main.h"

#include "platform/serial/port_discovery.h"
#include "ui/barriers/barrier_ports.h"
#include "ui/barriers/barrier_view.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QStatusBar>

void TFormMain::WireBarriers()
{
    const SerialPortDirectory ports = ProbeSerialPorts();
    // An adapter that is not plugged in keeps its number in the settings
    // dialog's lists, so that "OK" does not drop its barrier.
    for (const SerialPortDirectory::Entry& entry : ports.Entries()) {
        if (entry.number >= 1 && entry.number < int(portDevices_.size()))
            portDevices_[std::size_t(entry.number)] = entry.device;
    }
    barrierPorts_ = new BarrierPorts([ports](int n) { return ports.DeviceName(n); }, this);
    barriers_ = new LightBarriers(barrierRound_, *barrierPorts_, this);
    barrierPorts_->Attach(*barriers_);
    barrierView_ = new BarrierView(*barriers_, ImageLS, cbRezervLS, this);

    connect(&machine_, &RoundMachine::BarrierMomentReached, this, [this](ReleaseMoment moment, bool clockRuns) {
        if (moment == ReleaseMoment::ResetForNextRider)
            barriers_->SetClockAnchor(Now(), QDateTime::currentMSecsSinceEpoch());
        barriers_->ApplyReleaseRule(moment, settings_.autoFrei, clockRuns);
    });
    // A pulled adapter is said aloud and in words; it comes back by itself.
    connect(barrierPorts_, &BarrierPorts::PortLost, this, [this](int port) {
        ShowStatus(QStringLiteral("Die Lichtschranken-Schnittstelle COM%1 ist getrennt. Sie wird wieder "
                                  "geöffnet, sobald das Gerät zurück ist.")
                       .arg(port),
            0);
        PlayRoundSound(RoundSound::Elimination, 2);
    });
    connect(barrierPorts_, &BarrierPorts::PortBack, this, [this](int port) {
        ShowStatus(QStringLiteral("Die Lichtschranken-Schnittstelle COM%1 ist wieder verbunden.").arg(port));
    });
    const QAction* keys[] = {LockLS1, LockLS2, LockLS3};
    for (int i = 0; i < 3; ++i)
        connect(keys[i], &QAction::triggered, this, [this, role = kBarrierRoles[i]] { barriers_->ImageLSClick(role); });
}

void TFormMain::BindBarrierPorts()
{
    // Each port opened sets the clock anchor of the impulse log.
    barriers_->RebindBarrierPorts(WiringFromSettings(settings_), BindOccasion::StartUp);
}
