#include "platform/serial/com_port.h"

#include "platform/serial/usb_latency.h"
#include "platform/tick_count.h"

#include <QMetaObject>
#include <condition_variable>
#include <mutex>
#include <thread>

// The event thread of one open port: waits in the system for a line
// change, hands it to the user-interface thread and waits there until the
// handlers ran. Stop() ends it from any state.
class TComThread {
public:
    TComThread(TComPort& port, serial::SerialDevice& device, quint64 generation)
        : port_(port), device_(device), generation_(generation), thread_([this] { Execute(); })
    {
    }
    ~TComThread() { Stop(); }

    quint64 Generation() const { return generation_; }

    void Stop()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        handedOver_.notify_all();
        device_.CancelWait();
        if (thread_.joinable())
            thread_.join();
    }

    void Handled()
    {
        {
            std::lock_guard lock(mutex_);
            handled_ = true;
        }
        handedOver_.notify_all();
    }

private:
    void Execute()
    {
        serial::SerialDevice::RaiseWaitingThreadPriority();
        // A wait that keeps waking without a change would spin; such a
        // device counts as failed.
        int idle = 0;
        for (;;) {
            const serial::LineChange change = device_.WaitForLineChange(&TickCount);
            using Kind = serial::LineChange::Kind;
            if (change.kind == Kind::Cancelled)
                return;
            if (change.kind == Kind::Failed || (change.kind == Kind::Nothing && ++idle > 100)) {
                TComPort* port = &port_;
                const quint64 generation = generation_;
                const long error = change.error;
                QMetaObject::invokeMethod(
                    port, [port, generation, error] { port->DeviceLost(generation, error); },
                    Qt::QueuedConnection);
                return;
            }
            if (change.kind == Kind::Nothing)
                continue;
            idle = 0;
            std::unique_lock lock(mutex_);
            if (stop_)
                return;
            handled_ = false;
            TComPort* port = &port_;
            const quint64 generation = generation_;
            QMetaObject::invokeMethod(
                port, [port, generation, change] { port->DispatchEvents(generation, change); },
                Qt::QueuedConnection);
            handedOver_.wait(lock, [this] { return handled_ || stop_; });
            if (stop_)
                return;
        }
    }

    TComPort& port_;
    serial::SerialDevice& device_;
    const quint64 generation_;
    std::mutex mutex_;
    std::condition_variable handedOver_;
    bool stop_ = false;
    bool handled_ = false;
    std::thread thread_; // last: starts once the fields above exist
};

TComPort::TComPort(QObject* parent) : QObject(parent) { }

TComPort::~TComPort()
{
    Close();
}

void TComPort::Open()
{
    Close();
    QString name = deviceName_;
#ifdef Q_OS_WIN
    if (name.isEmpty())
        name = QStringLiteral("COM%1").arg(port_);
#endif
    if (name.isEmpty())
        throw serial::EComHandle(2); // no such device
    device_.Open(name.toLocal8Bit().toStdString(), settings_);
#ifndef Q_OS_WIN
    LowerUsbLatency(name);
#endif
    thread_ = std::make_unique<TComThread>(*this, device_, ++generation_);
    connected_ = true;
    emit OnOpen(this);
}

void TComPort::Close()
{
    if (!connected_)
        return;
    thread_.reset(); // stops and joins, also while it sits in the change wait
    device_.Close();
    connected_ = false;
    emit OnClose(this);
}

std::uint32_t TComPort::GetModemStatus() const
{
    return device_.ModemStatus();
}

void TComPort::DispatchEvents(quint64 generation, const serial::LineChange& change)
{
    const auto current
        = [this, generation] { return connected_ && thread_ && thread_->Generation() == generation; };
    if (!current())
        return; // the port was closed since; its thread is gone
    const ModemEvent event{change.status, change.tick};
    // CTS before DSR, as the port reports them; a handler may close the port.
    if (change.events & serial::kEventCts)
        emit OnCTS(this, event);
    if (current() && (change.events & serial::kEventDsr))
        emit OnDSR(this, event);
    if (current())
        thread_->Handled();
}

void TComPort::DeviceLost(quint64 generation, long error)
{
    if (!connected_ || !thread_ || thread_->Generation() != generation)
        return;
    Close();
    emit OnLost(this, error);
}
