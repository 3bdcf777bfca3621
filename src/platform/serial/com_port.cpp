#include "platform/serial/com_port.h"

#include "platform/serial/line_steps.h"
#include "platform/serial/usb_latency.h"
#include "platform/tick_count.h"

#include <QMetaObject>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

// The event thread of one open port: waits in the system for a line
// change, stamps it and queues it for the user-interface thread, and is
// back in the wait at once. Stop() ends it from any state.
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
        device_.CancelWait();
        if (thread_.joinable())
            thread_.join();
    }

    // The changes queued so far, oldest first.
    std::deque<ModemEvent> Take()
    {
        std::lock_guard lock(mutex_);
        return std::exchange(queue_, {});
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
                Post([generation = generation_, error = change.error](TComPort* port) {
                    port->DeviceLost(generation, error);
                });
                return;
            }
            if (change.kind == Kind::Nothing)
                continue;
            idle = 0;
            Queue(change);
        }
    }

    void Queue(const serial::LineChange& change)
    {
        bool wasEmpty = false;
        {
            std::lock_guard lock(mutex_);
            wasEmpty = queue_.empty();
            for (const serial::LineStep& step :
                serial::LineSteps(change.events, change.status, change.ctsEdges, change.dsrEdges))
                queue_.push_back(ModemEvent{step.status, change.tick, step.events});
        }
        // One drain takes everything queued until it runs.
        if (wasEmpty)
            Post([generation = generation_](TComPort* port) { port->DrainEvents(generation); });
    }

    template <typename F> void Post(F call)
    {
        TComPort* port = &port_;
        QMetaObject::invokeMethod(port, [port, call] { call(port); }, Qt::QueuedConnection);
    }

    TComPort& port_;
    serial::SerialDevice& device_;
    const quint64 generation_;
    std::mutex mutex_; // held only to push or take the queue
    std::deque<ModemEvent> queue_;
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

void TComPort::DrainEvents(quint64 generation)
{
    const auto current
        = [this, generation] { return connected_ && thread_ && thread_->Generation() == generation; };
    if (!current())
        return; // the port was closed since; its thread and queue are gone
    for (const ModemEvent& event : thread_->Take()) {
        // CTS before DSR, as the port reports them; a handler may close the port.
        if (current() && (event.events & serial::kEventCts))
            emit OnCTS(this, event);
        if (current() && (event.events & serial::kEventDsr))
            emit OnDSR(this, event);
        if (!current())
            return;
    }
}

void TComPort::DeviceLost(quint64 generation, long error)
{
    if (!connected_ || !thread_ || thread_->Generation() != generation)
        return;
    Close();
    emit OnLost(this, error);
}
