#pragma once
#include "core/barriers/light_barriers.h"
#include "platform/serial/com_port.h"

#include <QObject>
#include <array>
#include <functional>

class QTimer;

// The two port components ComPort1 and ComPort2 as the barrier binding uses
// them: opens them on the devices the port numbers stand for and passes
// their events, openings and closings to the barriers.
class BarrierPorts : public QObject, public BarrierPortControl {
    Q_OBJECT

public:
    // `deviceForPort` gives the device of a port number (for example
    // SerialPortDirectory::DeviceName); empty means "COM" n on Windows.
    explicit BarrierPorts(std::function<QString(int)> deviceForPort, QObject* parent = nullptr);
    ~BarrierPorts() override;

    // Starts passing events to `barriers`; call once, before the first binding.
    void Attach(LightBarriers& barriers);

    TComPort& ComPort(int component) { return *ports_[component]; }

    bool OpenPort(int component, int port) override;
    void ClosePort(int component) override;

    // Reopens a port whose device went away once the port list shows the
    // same device (its by-id name) again; runs every second while one is gone.
    void LookForLostDevices();

signals:
    void PortLost(int port); // the device of an open port went away
    void PortBack(int port); // and was opened again

private:
    void Lost(int component);
    void SetLost(int component, bool lost);
    void LineEvent(TComPort* sender, LinePair line, const ModemEvent& event);
    int ComponentOf(const TComPort* port) const;

    std::function<QString(int)> deviceForPort_;
    std::array<TComPort*, 2> ports_{};
    std::array<bool, 2> lost_{false, false};
    QTimer* lookout_ = nullptr;
    LightBarriers* barriers_ = nullptr;
};
