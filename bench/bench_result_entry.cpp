// Time of one result entry on the real main window (row added, all rows
// ranked, the grid told to show them again, the journal written) for growing
// numbers of rows, beside the ranking of the same rows alone and the journal
// write alone: the entry should cost no more than those two plus a small
// constant.
#include "bench_app.h"
#include "core/protocol/journal.h"
#include "core/protocol/protocol_paths.h"
#include "core/scoring/ranking.h"
#include "core/settings/settings_io.h"
#include "platform/signal_sound.h"
#include "result_field.h"
#include "ui/application.h"
#include "ui/main_window/form_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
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

    std::printf("%8s %12s %12s %12s %12s\n", "rows", "entry ms", "ranking ms", "journal ms", "rest ms");
    for (int n : {200, 2000, 20000}) {
        QCoreApplication::setApplicationName(SettingsTitle());
        QFile::remove(JournalPath()); // no recovery question from the class before
        MainWindows windows = CreateMainWindows();
        TFormMain& w = *windows.formMain;
        w.show();
        const bench::Rows field = bench::MakeField(n, rng);
        w.Results().SetRows(field);
        QApplication::processEvents();

        std::vector<double> entries, rankings, journals;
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

            Journal journal;
            journal.header = w.Results().Headers();
            journal.rows = rows;
            t.restart();
            WriteJournal(JournalPath(), journal);
            journals.push_back(t.nsecsElapsed() / 1e6);
        }
        const double entry = Median(entries), ranking = Median(rankings), journal = Median(journals);
        std::printf("%8d %12.2f %12.2f %12.2f %12.2f\n", n, entry, ranking, journal, entry - ranking - journal);
    }
    SetSignalPlayer(nullptr);
    return 0;
}
