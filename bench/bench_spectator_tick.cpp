// Measures what the spectator window adds to one clock refresh: the main
// window's tick (the 10 ms timer's handler and its repaints) with the
// spectator hidden, then with it shown on a 1920x1080 monitor. The spectator
// may add no more than the main tick costs, and its digits may repaint only
// when their value or colour changed.
#include "bench_app.h"
#include "core/round/round_machine.h"
#include "platform/tick_count.h"
#include "ui/application.h"
#include "ui/controls/tdigit.h"
#include "ui/display/form_monitor2.h"
#include "ui/main_window/form_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Costs {
    std::vector<double> ms;
    void Sort() { std::sort(ms.begin(), ms.end()); }
    double Mean() const
    {
        double sum = 0;
        for (double c : ms)
            sum += c;
        return sum / double(ms.size());
    }
    void Print(const char* what) const
    {
        std::printf("  %-34s mean %.4f ms, median %.4f ms, 99th percentile %.4f ms, max %.4f ms\n", what, Mean(),
                    ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back());
    }
};

// Two monitors, the second 1920x1080, unless the caller chose a platform.
void PrepareMonitors(const QTemporaryDir& dir)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (file.open(QIODevice::WriteOnly))
        file.write(R"({"screens":[{"name":"s0","x":0,"y":0,"width":1280,"height":1024},)"
                   R"({"name":"s1","x":1280,"y":0,"width":1920,"height":1080}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
}

} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir config;
    PrepareMonitors(config);
    bench::PrepareOffscreen(config);
    QApplication app(argc, argv);

    std::uint32_t now = 1'000'000;
    SetTickSource([&] { return now; });
    bench::Silent silent;
    SetSignalPlayer(&silent);

    MainWindows windows = CreateMainWindows();
    TFormMain& w = *windows.formMain;
    w.show();
    w.Machine().SetTimeAllowed(1, 999);
    TFormMonitor2& spectator = *windows.spectator;
    spectator.PlaceSpectator(1, false);
    if (spectator.size() != QSize(1920, 1080)) {
        std::printf("the spectator is not on a 1920x1080 monitor (%dx%d)\n", spectator.width(), spectator.height());
        return 1;
    }
    QApplication::processEvents();
    w.Machine().Start(now);
    spectator.ShowFace();
    QApplication::processEvents();

    // One minute of clock refreshes, as the 10 ms timer gives them; the
    // spectator follows the machine's face by itself.
    const int ticks = 6000;
    const auto measure = [&](int* changes) {
        Costs costs;
        costs.ms.reserve(ticks);
        for (int i = 0; i < ticks; ++i) {
            now += 10;
            std::pair<int, QRgb> shown[5];
            for (int d = 0; d < 5; ++d)
                shown[d] = {spectator.Digits[std::size_t(d)]->Value(),
                            spectator.Digits[std::size_t(d)]->ColorOn().rgb()};
            QElapsedTimer t;
            t.start();
            w.ClockTimer();
            QApplication::processEvents(); // the repaints the tick caused
            costs.ms.push_back(double(t.nsecsElapsed()) / 1e6);
            for (int d = 0; changes && d < 5; ++d) {
                const TDigit* digit = spectator.Digits[std::size_t(d)];
                changes[d] += shown[d] != std::pair<int, QRgb>{digit->Value(), digit->ColorOn().rgb()};
            }
        }
        costs.Sort();
        return costs;
    };

    spectator.PlaceSpectator(0, false); // hidden: the main window's tick alone
    QApplication::processEvents();
    const Costs alone = measure(nullptr);
    spectator.PlaceSpectator(1, false);
    QApplication::processEvents();
    std::vector<int> before;
    for (const TDigit* d : spectator.Digits)
        before.push_back(d->PaintCount());
    int changes[5] = {};
    const Costs withSpectator = measure(changes);

    std::printf("clock tick with the spectator on a 1920x1080 monitor, %d ticks of 10 ms each\n", ticks);
    alone.Print("main window alone");
    withSpectator.Print("main window and spectator");
    const double added = withSpectator.Mean() - alone.Mean();
    bool ok = added <= alone.Mean();
    std::printf("  the spectator adds %.4f ms, %.0f %% of the main tick (target <= 100 %%)\n", added,
                100 * added / alone.Mean());
    const char* names[] = {"hundreds", "tens", "units", "tenths", "hundredths"};
    for (int i = 0; i < 5; ++i) {
        const int paints = spectator.Digits[std::size_t(i)]->PaintCount() - before[std::size_t(i)];
        std::printf("  %-10s digit: %5d repaints, %5d changes of value or colour\n", names[i], paints, changes[i]);
        ok = ok && paints <= changes[i];
    }
    std::printf("%s\n", ok ? "within the main tick's cost, no repaint without a change" : "TOO SLOW OR NEEDLESS REPAINT");
    SetSignalPlayer(nullptr);
    return ok ? 0 : 1;
}
