// Measures the cost of one clock refresh (the 10 ms timer's handler with the
// repaint it causes) on the real main window, and checks that digits whose
// value and colour stay put are not repainted.
#include "clock_ticks.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char* argv[])
{
    QTemporaryDir config;
    bench::PrepareOffscreen(config);
    QApplication app(argc, argv);

    std::uint32_t now = 1'000'000;
    MainWindows windows = bench::ShowWindowsOnTicks(now);
    TFormMain& w = *windows.formMain;
    QApplication::processEvents();
    w.Machine().Start(now);
    QApplication::processEvents();
    std::array<TDigit*, 5> row1{};
    for (std::size_t i = 0; i < 5; ++i)
        row1[i] = w.findChild<TDigit*>(QStringLiteral("Digit%1").arg(4 + i));

    const int ticks = 6000; // one minute of clock
    bench::DigitWatch watch(row1);
    const bench::Costs costs = bench::MeasureTicks(now, w, ticks, &watch);
    std::printf("clock tick (ClockTimer + repaint), %d ticks of 10 ms\n", ticks);
    costs.Print("main window", " (target < 0.5 ms)");
    const bool ok = watch.ReportRepaints();
    std::printf("%s\n", ok ? "no repaint without a change" : "REPAINT WITHOUT CHANGE");
    SetSignalPlayer(nullptr);
    return ok ? 0 : 1;
}
