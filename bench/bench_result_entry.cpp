// Time of one result entry on the real main window (row added, all rows
// ranked, the grid told to show them again, the change appended to the
// journal) for 1 000, 10 000, 20 000 and 100 000 rows, beside the ranking of the
// same unsorted class alone: every entry starts from the class as it was
// loaded, and the ranking ranks that class with the entered row. Also the
// journal's own parts: the synced append of the change, and the whole
// journal it is written anew as every JournalWriter::kRecordsBetweenWholes
// changes (shown per entry).
#include "bench_app.h"
#include "core/protocol/journal.h"
#include "core/protocol/journal_append.h"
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

struct Figures {
    std::vector<double> ms;
    double Min() const { return *std::min_element(ms.begin(), ms.end()); }
    double Median() const
    {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
    double Max() const { return *std::max_element(ms.begin(), ms.end()); }
};

double Ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

void Print(const char* name, const Figures& f, double scale = 1)
{
    std::printf("  %-26s %9.3f %9.3f %9.3f\n", name, f.Min() * scale, f.Median() * scale, f.Max() * scale);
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

    for (int n : {1000, 10000, 20000, 100000}) {
        QCoreApplication::setApplicationName(SettingsTitle());
        QFile::remove(JournalPath()); // no recovery question from the class before
        MainWindows windows = CreateMainWindows();
        TFormMain& w = *windows.formMain;
        w.show();
        const bench::Rows field = bench::MakeField(n, rng);
        const int runs = n >= 100000 ? 5 : 11;

        Figures entries, rankings, ratios, appends, wholes;
        for (int i = 0; i < runs; ++i) {
            w.Results().SetRows(field); // unsorted, as loaded; written whole to the journal
            QApplication::processEvents();
            const QString startNo = QString::number(n + i + 1);
            w.Machine().SetStarter({startNo, {}, {}, {}});
            QElapsedTimer t;
            t.start();
            w.Machine().Withdraw(); // the entry with its ranking
            QApplication::processEvents();
            entries.ms.push_back(Ms(t));
            const QStringList change = w.Results().LastChange();
            w.Machine().Reset();

            bench::Rows rows = field;
            rows.push_back(w.Results().Row(w.Results().Find(ColStartNo, startNo)));
            t.restart();
            RankResults(rows);
            rankings.ms.push_back(Ms(t));
            ratios.ms.push_back(entries.ms.back() / rankings.ms.back());

            const QByteArray record = JournalRecordBytes({RowsRecord(change)}, QDateTime::currentDateTime());
            t.restart();
            AppendSynced(JournalPath(), record);
            appends.ms.push_back(Ms(t));

            Journal journal;
            journal.header = w.Results().Headers();
            journal.rows = rows;
            t.restart();
            WriteJournal(JournalPath(), journal);
            wholes.ms.push_back(Ms(t));
        }
        std::printf("%d rows, %d entries (ms: min median max)\n", n, runs);
        Print("entry", entries);
        Print("ranking alone (baseline)", rankings);
        Print("entry / ranking", ratios);
        Print("journal: append + sync", appends);
        Print("journal: whole, per entry", wholes, 1.0 / JournalWriter::kRecordsBetweenWholes);
    }
    SetSignalPlayer(nullptr);
    return 0;
}
