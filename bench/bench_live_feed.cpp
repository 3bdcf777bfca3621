// The live results under load, on the real main window: a round command's
// event reaching each of 50 WebSocket readers on loopback (p50/p99; goal
// p99 <= 50 ms), against one reader as the baseline; and the clock tick's
// cost with 50 readers against none (goal <= 1.1x). The readers run on a
// thread of their own, as browsers on other machines would.
#include "clock_ticks.h"
#include "platform/live/live_results.h"

#include <QThread>
#include <QWebSocket>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>

namespace {

using Clock = std::chrono::steady_clock;

// WebSocket readers living on their own thread; each message noted with the
// moment it arrived.
class Readers : public QObject {
public:
    std::atomic<int> connected{0};
    std::atomic<int> received{0};
    std::mutex mutex;
    std::vector<Clock::time_point> arrivals;

    void Open(quint16 port, int count)
    {
        for (int i = 0; i < count; ++i) {
            auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
            // Keys come sorted: an event begins with "kind", a snapshot does not.
            connect(socket, &QWebSocket::textMessageReceived, this, [this](const QString& text) {
                if (text.startsWith(QLatin1String("{\"kind\""))) {
                    const auto at = Clock::now();
                    std::lock_guard lock(mutex);
                    arrivals.push_back(at);
                    ++received;
                } else {
                    ++connected;
                }
            });
            socket->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/api/events").arg(port)));
        }
    }
    void Close()
    {
        qDeleteAll(findChildren<QWebSocket*>());
    }
};

struct Latency {
    std::vector<double> ms;
    void Print(const char* what) const
    {
        std::printf("  %-34s p50 %.3f ms, p99 %.3f ms, max %.3f ms (%zu arrivals)\n", what, ms[ms.size() / 2],
                    ms[ms.size() * 99 / 100], ms.back(), ms.size());
    }
    double P50() const { return ms[ms.size() / 2]; }
    double P99() const { return ms[ms.size() * 99 / 100]; }
};

bool WaitFor(const std::function<bool()>& done)
{
    const auto until = Clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (Clock::now() > until)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Halt and continue, one after the other: each command is one event.
Latency MeasureImpulses(TFormMain& w, std::uint32_t& now, Readers& readers, int count, int impulses)
{
    Latency latency;
    for (int i = 0; i < impulses; ++i) {
        {
            std::lock_guard lock(readers.mutex);
            readers.arrivals.clear();
        }
        readers.received = 0;
        now += 500;
        const auto t0 = Clock::now();
        w.Machine().HaltContinue(now, HaltSource::Key);
        if (!WaitFor([&] { return readers.received >= count; })) {
            std::printf("  readers did not get event %d\n", i);
            break;
        }
        std::lock_guard lock(readers.mutex);
        for (const auto at : readers.arrivals)
            latency.ms.push_back(std::chrono::duration<double, std::milli>(at - t0).count());
    }
    std::sort(latency.ms.begin(), latency.ms.end());
    return latency;
}

} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir config;
    bench::PrepareOffscreen(config);
    QApplication app(argc, argv);

    std::uint32_t now = 1'000'000;
    MainWindows windows = bench::ShowWindowsOnTicks(now);
    TFormMain& w = *windows.formMain;
    LiveResults live(w.Machine(), w.Results(), [&now] { return now; });
    const QString fault = live.Server().Listen(0, false);
    if (!fault.isEmpty()) {
        std::printf("%s\n", qPrintable(fault));
        return 1;
    }
    QApplication::processEvents();
    w.Machine().Start(now);
    QApplication::processEvents();

    QThread thread;
    Readers readers;
    readers.moveToThread(&thread);
    thread.start();
    // The readers go with their thread, whatever the outcome.
    const std::unique_ptr<QThread, void (*)(QThread*)> stop(&thread, [](QThread* t) {
        t->quit();
        t->wait();
    });
    const auto open = [&](int count) {
        readers.connected = 0;
        QMetaObject::invokeMethod(&readers, [&readers, &live, count] { readers.Open(live.Server().Port(), count); });
        const bool ok = WaitFor([&] { return readers.connected >= count && live.Server().ReaderCount() == count; });
        if (!ok)
            std::printf("only %d of %d readers connected\n", int(readers.connected), count);
        return ok;
    };
    const auto close = [&] {
        QMetaObject::invokeMethod(&readers, [&readers] { readers.Close(); }, Qt::BlockingQueuedConnection);
        WaitFor([&] { return live.Server().ReaderCount() == 0; });
    };

    const int impulses = 200;
    if (!open(1))
        return 1;
    const Latency one = MeasureImpulses(w, now, readers, 1, impulses);
    close();
    const int many = 50;
    if (!open(many))
        return 1;
    const Latency fifty = MeasureImpulses(w, now, readers, many, impulses);
    // The clock runs on for the tick measurement. The machine is shared, so
    // blocks with and without readers take turns and meet the same load.
    if (!w.Machine().ClockRunning())
        w.Machine().HaltContinue(now += 10, HaltSource::Key);
    QApplication::processEvents();
    const int blocks = 6, ticksPerBlock = 500, ticks = blocks * ticksPerBlock;
    bench::Costs idle, loaded;
    for (int block = 0; block < blocks; ++block) {
        const bench::Costs withReaders = bench::MeasureTicks(now, w, ticksPerBlock);
        close();
        const bench::Costs without = bench::MeasureTicks(now, w, ticksPerBlock);
        if (block + 1 < blocks && !open(many))
            std::printf("  (tick block %d with %d readers)\n", block + 1, live.Server().ReaderCount());
        loaded.ms.insert(loaded.ms.end(), withReaders.ms.begin(), withReaders.ms.end());
        idle.ms.insert(idle.ms.end(), without.ms.begin(), without.ms.end());
    }
    std::sort(idle.ms.begin(), idle.ms.end());
    std::sort(loaded.ms.begin(), loaded.ms.end());
    QMetaObject::invokeMethod(&thread, &QThread::quit);
    thread.wait();

    std::printf("round command -> event at every reader, %d commands\n", impulses);
    one.Print("1 reader (baseline)");
    fifty.Print("50 readers");
    std::printf("  ratio 50/1: p50 %.2fx, p99 %.2fx; p99 %s 50 ms\n", fifty.P50() / one.P50(), fifty.P99() / one.P99(),
                fifty.P99() <= 50 ? "within" : "OVER");
    std::printf("clock tick (ClockTimer + repaint), %d ticks of 10 ms\n", ticks);
    idle.Print("no reader (baseline)");
    loaded.Print("50 readers connected");
    const double ratio = loaded.ms[loaded.ms.size() / 2] / idle.ms[idle.ms.size() / 2];
    std::printf("  ratio 50/0: median %.2fx, mean %.2fx (goal <= 1.1x)\n", ratio, loaded.Mean() / idle.Mean());
    SetSignalPlayer(nullptr);
    return fifty.P99() <= 50 ? 0 : 1;
}
