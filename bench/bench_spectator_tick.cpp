// Measures what the spectator window adds to one clock refresh: the main
// window's tick (the 10 ms timer's handler and its repaints) with the
// spectator hidden, then with it shown on a 1920x1080 monitor. The spectator
// may add no more than the main tick costs, and its digits may repaint only
// when their value or colour changed.
#include "clock_ticks.h"
#include "ui/display/form_monitor2.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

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
    MainWindows windows = bench::ShowWindowsOnTicks(now);
    TFormMain& w = *windows.formMain;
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
    spectator.PlaceSpectator(0, false); // hidden: the main window's tick alone
    QApplication::processEvents();
    const bench::Costs alone = bench::MeasureTicks(now, w, ticks);
    spectator.PlaceSpectator(1, false);
    QApplication::processEvents();
    bench::DigitWatch watch(spectator.Digits);
    const bench::Costs withSpectator = bench::MeasureTicks(now, w, ticks, &watch);

    std::printf("clock tick with the spectator on a 1920x1080 monitor, %d ticks of 10 ms each\n", ticks);
    alone.Print("main window alone");
    withSpectator.Print("main window and spectator");
    const double added = withSpectator.Mean() - alone.Mean();
    bool ok = added <= alone.Mean();
    std::printf("  the spectator adds %.4f ms, %.0f %% of the main tick (target <= 100 %%)\n", added,
                100 * added / alone.Mean());
    ok = watch.ReportRepaints() && ok;
    std::printf("%s\n", ok ? "within the main tick's cost, no repaint without a change" : "TOO SLOW OR NEEDLESS REPAINT");
    SetSignalPlayer(nullptr);
    return ok ? 0 : 1;
}
