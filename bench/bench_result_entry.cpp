// Time of one result entry on the real main window (row added, all rows
// ranked, the grid told to show them again) for growing numbers of rows,
// beside the ranking of the same rows alone: the entry should cost no more
// than the ranking plus a small constant.
#include "bench_app.h"
#include "core/scoring/ranking.h"
#include "platform/signal_sound.h"
#include "result_field.h"
#include "ui/application.h"
#include "ui/main_window/form_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir config;
    bench::PrepareOffscreen(config);
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    bench::Silent silent;
    SetSignalPlayer(&silent);
    std::mt19937 rng(20090517);

    std::printf("%8s %14s %14s %14s\n", "rows", "entry ms", "ranking ms", "difference ms");
    for (int n : {200, 2000, 20000}) {
        MainWindows windows = CreateMainWindows();
        TFormMain& w = *windows.formMain;
        w.show();
        const bench::Rows field = bench::MakeField(n, rng);
        w.Results().SetRows(field);
        QApplication::processEvents();

        std::vector<double> entries, rankings;
        for (int i = 0; i < 5; ++i) {
            w.Machine().SetStarter({QString::number(n + i + 1), {}, {}, {}});
            QElapsedTimer t;
            t.start();
            w.Machine().Withdraw(); // the entry with its ranking
            QApplication::processEvents();
            entries.push_back(t.nsecsElapsed() / 1e6);
            w.Machine().Reset();

            bench::Rows rows = w.Results().Rows();
            t.restart();
            RankResults(rows);
            rankings.push_back(t.nsecsElapsed() / 1e6);
        }
        const double entry = Median(entries), ranking = Median(rankings);
        std::printf("%8d %14.2f %14.2f %14.2f\n", n, entry, ranking, entry - ranking);
    }
    SetSignalPlayer(nullptr);
    return 0;
}
