// Measures the cost of one clock refresh (the 10 ms timer's handler with the
// repaint it causes) on the real main window, and checks that digits whose
// value and colour stay put are not repainted.
#include "bench_app.h"
#include "platform/signal_sound.h"
#include "platform/tick_count.h"
#include "ui/application.h"
#include "ui/controls/tdigit.h"
#include "ui/main_window/form_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[])
{
    QTemporaryDir config;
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
    QApplication::processEvents();
    w.Machine().Start(now);
    QApplication::processEvents();
    std::array<TDigit*, 5> row1{};
    for (int i = 0; i < 5; ++i)
        row1[i] = w.findChild<TDigit*>(QStringLiteral("Digit%1").arg(4 + i));

    const int ticks = 6000; // one minute of clock
    std::vector<int> before;
    for (TDigit* d : row1)
        before.push_back(d->PaintCount());
    std::vector<double> costs;
    costs.reserve(ticks);
    int changes[5] = {};
    for (int i = 0; i < ticks; ++i) {
        now += 10;
        std::pair<int, QRgb> shown[5];
        for (int d = 0; d < 5; ++d)
            shown[d] = {row1[d]->Value(), row1[d]->ColorOn().rgb()};
        QElapsedTimer t;
        t.start();
        w.ClockTimer();
        QApplication::processEvents(); // the repaint the tick caused
        costs.push_back(t.nsecsElapsed() / 1e6);
        for (int d = 0; d < 5; ++d)
            changes[d] += shown[d] != std::pair<int, QRgb>{row1[d]->Value(), row1[d]->ColorOn().rgb()};
    }
    std::sort(costs.begin(), costs.end());
    double sum = 0;
    for (double c : costs)
        sum += c;
    std::printf("clock tick (ClockTimer + repaint), %d ticks of 10 ms\n", ticks);
    std::printf("  mean %.4f ms, median %.4f ms, 99th percentile %.4f ms, max %.4f ms (target < 0.5 ms)\n",
                sum / ticks, costs[ticks / 2], costs[ticks * 99 / 100], costs.back());

    // A digit may repaint only when its value or colour changed.
    const char* names[] = {"hundreds", "tens", "units", "tenths", "hundredths"};
    bool ok = true;
    for (int i = 0; i < 5; ++i) {
        const int paints = row1[i]->PaintCount() - before[i];
        std::printf("  %-10s digit: %5d repaints, %5d changes of value or colour\n", names[i], paints, changes[i]);
        ok = ok && paints <= changes[i];
    }
    std::printf("%s\n", ok ? "no repaint without a change" : "REPAINT WITHOUT CHANGE");
    SetSignalPlayer(nullptr);
    return ok ? 0 : 1;
}
