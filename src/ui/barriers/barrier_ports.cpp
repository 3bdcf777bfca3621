#include "ui/barriers/barrier_ports.h"

#include "platform/serial/port_discovery.h"
#include "platform/tick_count.h"

#include <QDateTime>
#include <QTimer>

#include <algorithm>

BarrierPorts::BarrierPorts(std::function<QString(int)> deviceForPort, QObject* parent)
    : QObject(parent), deviceForPort_(std::move(deviceForPort))
{
    ports_ = {new TComPort(this), new TComPort(this)};
    ports_[0]->setObjectName(QStringLiteral("ComPort1"));
    ports_[1]->setObjectName(QStringLiteral("ComPort2"));
    setObjectName(QStringLiteral("BarrierPorts"));
    // The port list is polled here, on the user-interface thread: a port's
    // event thread never waits for anything but its line changes.
    lookout_ = new QTimer(this);
    lookout_->setInterval(1000);
    connect(lookout_, &QTimer::timeout, this, &BarrierPorts::LookForLostDevices);
    for (int c = 0; c < 2; ++c)
        connect(ports_[c], &TComPort::OnLost, this, [this, c](TComPort*, long) { Lost(c); });
}

BarrierPorts::~BarrierPorts()
{
    // Closed while the barriers are still there to hear of it.
    for (TComPort* port : ports_)
        port->Close();
}

void BarrierPorts::Attach(LightBarriers& barriers)
{
    barriers_ = &barriers;
    // Whichever of the two goes first, the ports never call a dead object.
    connect(&barriers, &QObject::destroyed, this, [this] { barriers_ = nullptr; });
    for (TComPort* port : ports_) {
        connect(port, &TComPort::OnCTS, this,
            [this](TComPort* sender, ModemEvent e) { LineEvent(sender, LinePair::RtsCts, e); });
        connect(port, &TComPort::OnDSR, this,
            [this](TComPort* sender, ModemEvent e) { LineEvent(sender, LinePair::DtrDsr, e); });
        connect(port, &TComPort::OnOpen, this, [this](TComPort* sender) {
            if (barriers_)
                barriers_->ComPortOpen(ComponentOf(sender));
        });
        connect(port, &TComPort::OnClose, this, [this](TComPort* sender) {
            if (barriers_)
                barriers_->ComPortClose(ComponentOf(sender));
        });
    }
}

bool BarrierPorts::OpenPort(int component, int port)
{
    SetLost(component, false);
    TComPort& com = *ports_[component];
    com.SetPort(port);
    com.SetDeviceName(deviceForPort_ ? deviceForPort_(port) : QString());
    try {
        com.Open();
    } catch (const serial::ComError&) {
        // A port that cannot be opened stays closed; its roles show no port.
    }
    if (barriers_) // the tick clock and the wall clock drift apart over days
        barriers_->SetClockAnchor(TickCount(), QDateTime::currentMSecsSinceEpoch());
    return com.Connected();
}

void BarrierPorts::ClosePort(int component)
{
    SetLost(component, false);
    ports_[component]->Close();
}

void BarrierPorts::Lost(int component)
{
    SetLost(component, true);
    emit PortLost(ports_[component]->Port());
}

void BarrierPorts::SetLost(int component, bool lost)
{
    lost_[component] = lost;
    const bool looking = std::find(lost_.begin(), lost_.end(), true) != lost_.end();
    if (looking && !lookout_->isActive())
        lookout_->start();
    else if (!looking)
        lookout_->stop();
}

void BarrierPorts::LookForLostDevices()
{
    const SerialPortDirectory directory = ProbeSerialPorts();
    for (int c = 0; c < 2; ++c) {
        TComPort& com = *ports_[c];
        if (!lost_[c])
            continue;
        const auto& entries = directory.Entries();
        const bool back = std::any_of(entries.begin(), entries.end(), [&com](const SerialPortDirectory::Entry& e) {
            return e.present && e.device == com.DeviceName();
        });
        if (back && OpenPort(c, com.Port()))
            emit PortBack(com.Port());
        else
            SetLost(c, true); // still gone, or not yet ready: look again
    }
}

void BarrierPorts::LineEvent(TComPort* sender, LinePair line, const ModemEvent& event)
{
    if (barriers_)
        barriers_->ComPortDSR(ComponentOf(sender), line, event.status, event.tick);
}

int BarrierPorts::ComponentOf(const TComPort* port) const
{
    return port == ports_[0] ? 0 : 1;
}
