// Latency of a barrier impulse through the real port component, on a
// pseudo-terminal whose modem lines the preloaded shim plays:
//  - with the user-interface thread busy for 50 ms when the line changes,
//    how far the impulse's tick lies from the line change: taken on the
//    event thread (this design) and, for comparison, taken in the handler on
//    the user-interface thread (the old design: late by the busy time);
//  - line change to handler with an idle user-interface thread;
//  - how long Close takes while the event thread sits in the change wait.
// Target: the recorded tick is at most 1 ms from the line change.
#include "modem_shim/modem_shim_client.h"
#include "platform/serial/com_port.h"
#include "platform/tick_count.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/ioctl.h>

namespace {

using Clock = std::chrono::steady_clock;

double Micro(Clock::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

template <typename T> T Percentile(std::vector<T> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

void WaitUntilWaiting()
{
    while (ModemShim::Get().waiters() != 1)
        std::this_thread::yield();
}

// Flips the contact on request from its own thread, as a real contact does
// without regard to what the user-interface thread is doing.
class Flipper {
public:
    explicit Flipper(const FakeSerialLine& line) : line_(line), thread_([this] { Run(); }) { }
    ~Flipper()
    {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }
    void Flip(int bits)
    {
        std::lock_guard lock(mutex_);
        bits_ = bits;
        pending_ = true;
        cv_.notify_all();
    }
    std::uint32_t tick = 0;
    Clock::time_point at;

private:
    void Run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            cv_.wait(lock, [this] { return pending_ || quit_; });
            if (quit_)
                return;
            pending_ = false;
            tick = TickCount();
            at = Clock::now();
            line_.SetInputs(bits_);
        }
    }

    const FakeSerialLine& line_;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool pending_ = false, quit_ = false;
    int bits_ = 0;
    std::thread thread_;
};

} // namespace

int main(int argc, char* argv[])
{
    PreloadModemShim(argv);
    QCoreApplication app(argc, argv);

    FakeSerialLine line;
    TComPort port;
    port.SetDeviceName(line.Path());
    port.Open();

    bool handled = false;
    std::uint32_t eventTick = 0, handlerTick = 0;
    Clock::time_point handlerAt;
    auto handler = [&](TComPort*, ModemEvent e) {
        handlerTick = TickCount(); // the old design read the tick here
        handlerAt = Clock::now();
        eventTick = e.tick;
        handled = true;
    };
    QObject::connect(&port, &TComPort::OnDSR, &app, handler);

    Flipper flipper(line);
    int bits = 0;
    auto runUntilHandled = [&] {
        while (!handled)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        handled = false;
    };

    // Busy user-interface thread.
    const int busyRounds = 60;
    std::vector<int> newLate, oldLate;
    for (int i = 0; i < busyRounds; ++i) {
        WaitUntilWaiting();
        bits ^= TIOCM_DSR;
        const Clock::time_point busyStart = Clock::now();
        flipper.Flip(bits);
        while (Clock::now() - busyStart < std::chrono::milliseconds(50)) { } // busy, no events processed
        runUntilHandled();
        newLate.push_back(TicksBetween(flipper.tick, eventTick));
        oldLate.push_back(TicksBetween(flipper.tick, handlerTick));
    }

    // Idle user-interface thread, waiting in the event loop.
    const int idleRounds = 500;
    std::vector<double> handOver;
    for (int i = 0; i < idleRounds; ++i) {
        WaitUntilWaiting();
        bits ^= TIOCM_DSR;
        flipper.Flip(bits);
        runUntilHandled();
        handOver.push_back(Micro(handlerAt - flipper.at));
    }

    // Close while the event thread waits.
    std::vector<double> closing;
    for (int i = 0; i < 200; ++i) {
        port.Open();
        WaitUntilWaiting();
        const Clock::time_point start = Clock::now();
        port.Close();
        closing.push_back(Micro(Clock::now() - start));
    }

    const int worstNew = *std::max_element(
        newLate.begin(), newLate.end(), [](int a, int b) { return std::abs(a) < std::abs(b); });
    std::printf("UI thread busy 50 ms at the line change (%d changes):\n", busyRounds);
    std::printf("  tick taken on the event thread (this design): median %d ms, worst %d ms from the change\n",
        Percentile(newLate, 0.5), worstNew);
    std::printf("  tick taken in the handler (old design):       median %d ms, worst %d ms late\n",
        Percentile(oldLate, 0.5), *std::max_element(oldLate.begin(), oldLate.end()));
    std::printf(
        "Line change to handler, UI thread idle (%d changes): median %.0f us, 99%% %.0f us, max %.0f us\n",
        idleRounds, Percentile(handOver, 0.5), Percentile(handOver, 0.99),
        *std::max_element(handOver.begin(), handOver.end()));
    std::printf("Close while the event thread waits (%zu closes): median %.0f us, max %.0f us\n",
        closing.size(), Percentile(closing, 0.5), *std::max_element(closing.begin(), closing.end()));
    const bool met = std::abs(worstNew) <= 1;
    std::printf("Target (recorded tick within 1 ms of the line change): %s\n", met ? "met" : "MISSED");
    return met ? 0 : 1;
}
