#pragma once
#include "platform/serial/serial_device.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

// One line event as the user-interface thread receives it.
struct ModemEvent {
    std::uint32_t status = 0; // modem status bits right after the change
    std::uint32_t tick = 0; // TickCount() the moment the system wait returned
    std::uint32_t events = 0; // serial::kEventCts | kEventDsr: the lines that changed
};
Q_DECLARE_METATYPE(ModemEvent)

class TComThread;

// A serial port watched for contact changes: opened with the barrier line
// settings, DTR and RTS kept raised, and every change of CTS and DSR stamped
// by its own event thread. The thread never waits for the window: it puts
// each change, with its tick and line states, into a queue that the
// user-interface thread drains in order, so a busy window delays the
// handlers but neither the stamp nor the next change.
class TComPort : public QObject {
    Q_OBJECT

public:
    explicit TComPort(QObject* parent = nullptr);
    ~TComPort() override; // closes the port

    // Port number n (0 = none) and the device it stands for. An empty device
    // name means "COM" n on Windows; elsewhere the owner sets the device.
    int Port() const { return port_; }
    void SetPort(int port) { port_ = port; }
    QString DeviceName() const { return deviceName_; }
    void SetDeviceName(const QString& name) { deviceName_ = name; }
    serial::LineSettings& Settings() { return settings_; }

    // Closes, then opens the device and starts the event thread; emits
    // OnOpen. Throws serial::EComHandle or serial::EComState and stays closed
    // on failure.
    void Open();
    // Ends the event thread (also while it waits for a change), closes the
    // device and emits OnClose; does nothing when closed.
    void Close();
    bool Connected() const { return connected_; }
    std::uint32_t GetModemStatus() const; // 0x10 CTS, 0x20 DSR, 0x40 ring, 0x80 carrier

signals:
    void OnCTS(TComPort* sender, ModemEvent event);
    void OnDSR(TComPort* sender, ModemEvent event);
    void OnOpen(TComPort* sender);
    void OnClose(TComPort* sender);
    // The device failed while open (an adapter pulled out): the port has
    // closed itself (OnClose came first). `error` is the system's code.
    void OnLost(TComPort* sender, long error);

private:
    friend class TComThread;
    void DrainEvents(quint64 generation);
    void DeviceLost(quint64 generation, long error);

    int port_ = 0;
    QString deviceName_;
    serial::LineSettings settings_;
    serial::SerialDevice device_;
    std::unique_ptr<TComThread> thread_;
    quint64 generation_ = 0;
    bool connected_ = false;
};
