// Latency of a barrier impulse through the real port component, on a
// pseudo-terminal whose modem lines the preloaded shim plays. Ticks are
// taken from a microsecond tick source here, so every figure is in
// microseconds, signed: a tick before its line change is as wrong as one
// after it.
//  - one line changing while the user-interface thread is busy 50 ms: the
//    tick stamped on the event thread (this design) against the tick read
//    in the handler on the user-interface thread (the baseline: a port that
//    hands each change to the window and stamps it there);
//  - two lines of one adapter changing 40 ms apart while the window is busy
//    300 ms: both ticks, and that no change is lost;
//  - line change to handler with an idle user-interface thread;
//  - how long Close takes while the event thread sits in the change wait.
// Target: every recorded tick within 1 ms of its line change, no change lost.
#include "modem_shim/modem_shim_client.h"
#include "platform/serial/com_port.h"
#include "platform/serial/port_discovery.h"
#include "platform/tick_count.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <sys/ioctl.h>

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point g_epoch = Clock::now();

// The bench's tick: microseconds since the start (wraps after 71 minutes).
std::uint32_t MicroTick()
{
    return std::uint32_t(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - g_epoch).count());
}

std::int32_t Signed(std::uint32_t from, std::uint32_t to)
{
    return std::int32_t(to - from);
}

struct Figures {
    std::vector<std::int32_t> us;
    void Add(std::int32_t v) { us.push_back(v); }
    std::int32_t Min() const { return *std::min_element(us.begin(), us.end()); }
    std::int32_t Max() const { return *std::max_element(us.begin(), us.end()); }
    std::int32_t Median() const
    {
        std::vector<std::int32_t> v = us;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    bool Within(std::int32_t limit) const { return -limit <= Min() && Max() <= limit; }
    void Print(const char* what) const
    {
        std::printf("  %-52s min %+8d  median %+8d  max %+8d us\n", what, Min(), Median(), Max());
    }
};

void WaitUntilWaiting()
{
    while (ModemShim::Get().waiters() != 1)
        std::this_thread::yield();
}

void Busy(std::chrono::milliseconds span)
{
    const Clock::time_point start = Clock::now();
    while (Clock::now() - start < span) { } // no events processed
}

// Plays a sequence of contact changes from its own thread, as real contacts
// change without regard to what the user-interface thread is doing.
class Flipper {
public:
    struct Step {
        std::chrono::milliseconds after; // since the previous step
        int bits;
    };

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
    // Starts the steps; ticks[i] is taken right before step i changes the lines.
    void Play(std::vector<Step> steps)
    {
        std::lock_guard lock(mutex_);
        steps_ = std::move(steps);
        ticks.assign(steps_.size(), 0);
        pending_ = true;
        cv_.notify_all();
    }
    // True once since the last Play finished all its steps.
    bool Done()
    {
        std::lock_guard lock(mutex_);
        return std::exchange(done_, false);
    }
    std::vector<std::uint32_t> ticks;

private:
    void Run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            cv_.wait(lock, [this] { return pending_ || quit_; });
            if (quit_)
                return;
            pending_ = false;
            for (std::size_t i = 0; i < steps_.size(); ++i) {
                std::this_thread::sleep_for(steps_[i].after);
                ticks[i] = TickCount();
                line_.SetInputs(steps_[i].bits);
            }
            done_ = true;
        }
    }

    const FakeSerialLine& line_;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool pending_ = false, quit_ = false, done_ = false;
    std::vector<Step> steps_;
    std::thread thread_;
};

struct Seen {
    int line; // TIOCM_CTS or TIOCM_DSR
    std::uint32_t tick; // stamped on the event thread
    std::uint32_t handlerTick; // read in the handler
    Clock::time_point handlerAt;
};

} // namespace

int main(int argc, char* argv[])
{
    PreloadModemShim(argv);
    QCoreApplication app(argc, argv);
    // Never the machine's own serial devices.
    SetSerialPortProbe([] { return SerialPortDirectory(); });
    SetTickSource(&MicroTick);

    FakeSerialLine line;
    TComPort port;
    port.SetDeviceName(line.Path());
    port.Open();

    std::vector<Seen> seen;
    const auto record = [&seen](int which) {
        return [&seen, which](TComPort*, ModemEvent e) {
            seen.push_back({which, e.tick, TickCount(), Clock::now()});
        };
    };
    QObject::connect(&port, &TComPort::OnDSR, &app, record(TIOCM_DSR));
    QObject::connect(&port, &TComPort::OnCTS, &app, record(TIOCM_CTS));
    const auto runUntilSeen = [&](std::size_t count) {
        const Clock::time_point bound = Clock::now() + std::chrono::seconds(5);
        while (seen.size() < count && Clock::now() < bound)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // Anything arriving late would be a change reported twice or stray.
        QCoreApplication::processEvents();
    };

    Flipper flipper(line);
    int bits = 0;
    bool met = true;

    // One line, window busy 50 ms.
    Figures busyNew, busyOld;
    for (int i = 0; i < 60; ++i) {
        WaitUntilWaiting();
        seen.clear();
        bits ^= TIOCM_DSR;
        flipper.Play({{std::chrono::milliseconds(0), bits}});
        Busy(std::chrono::milliseconds(50));
        runUntilSeen(1);
        while (!flipper.Done())
            std::this_thread::yield();
        if (seen.size() != 1) {
            std::printf("one line: %zu events for one change\n", seen.size());
            met = false;
            continue;
        }
        busyNew.Add(Signed(flipper.ticks[0], seen[0].tick));
        busyOld.Add(Signed(flipper.ticks[0], seen[0].handlerTick));
    }
    std::printf("One line changing, UI thread busy 50 ms (%zu changes), tick minus change:\n", busyNew.us.size());
    busyNew.Print("stamped on the event thread (this design)");
    busyOld.Print("read in the handler (baseline)");
    met = met && busyNew.Within(1000);

    // Two lines of one adapter 40 ms apart, window busy 300 ms.
    Figures pairFirst, pairSecond, pairOld;
    int lost = 0;
    const int pairRounds = 20;
    for (int i = 0; i < pairRounds; ++i) {
        WaitUntilWaiting();
        seen.clear();
        const int first = bits ^ TIOCM_DSR;
        const int second = first ^ TIOCM_CTS;
        bits = second;
        flipper.Play({{std::chrono::milliseconds(0), first}, {std::chrono::milliseconds(40), second}});
        Busy(std::chrono::milliseconds(300));
        runUntilSeen(2);
        while (!flipper.Done())
            std::this_thread::yield();
        const bool inOrder = seen.size() == 2 && seen[0].line == TIOCM_DSR && seen[1].line == TIOCM_CTS;
        if (!inOrder) {
            lost += 1;
            continue;
        }
        pairFirst.Add(Signed(flipper.ticks[0], seen[0].tick));
        pairSecond.Add(Signed(flipper.ticks[1], seen[1].tick));
        pairOld.Add(Signed(flipper.ticks[1], seen[1].handlerTick));
    }
    std::printf("Two lines of one adapter 40 ms apart, UI thread busy 300 ms (%d pairs, %d lost or out of order):\n",
        pairRounds, lost);
    if (!pairFirst.us.empty()) {
        pairFirst.Print("first change (DSR), stamped on the event thread");
        pairSecond.Print("second change (CTS), stamped on the event thread");
        pairOld.Print("second change read in the handler (baseline)");
    }
    met = met && lost == 0 && !pairFirst.us.empty() && pairFirst.Within(1000) && pairSecond.Within(1000);

    // Idle user-interface thread, waiting in the event loop.
    Figures handOver;
    for (int i = 0; i < 500; ++i) {
        WaitUntilWaiting();
        seen.clear();
        bits ^= TIOCM_DSR;
        flipper.Play({{std::chrono::milliseconds(0), bits}});
        while (seen.empty())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        while (!flipper.Done())
            std::this_thread::yield();
        handOver.Add(Signed(flipper.ticks[0], seen[0].handlerTick));
    }
    std::printf("Line change to handler, UI thread idle (%zu changes):\n", handOver.us.size());
    handOver.Print("change to handler");

    // Close while the event thread waits.
    Figures closing;
    for (int i = 0; i < 200; ++i) {
        port.Open();
        WaitUntilWaiting();
        const std::uint32_t start = TickCount();
        port.Close();
        closing.Add(Signed(start, TickCount()));
    }
    std::printf("Close while the event thread waits (%zu closes):\n", closing.us.size());
    closing.Print("close");

    std::printf("Target (every tick within 1 ms of its line change, no change lost): %s\n", met ? "met" : "MISSED");
    SetTickSource({});
    SetSerialPortProbe({});
    return met ? 0 : 1;
}
