// Time of one result entry on the real main window (row added, all rows
// ranked and written back to the grid) for growing numbers of rows.
#include "ui/application.h"
#include "bench_app.h"
#include "ui/main_window/form_main.h"
#include "result_field.h"
#include "ui/controls/sort_grid.h"
#include "platform/signal_sound.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

int main(int argc, char* argv[])
{
    QTemporaryDir config;
    bench::PrepareOffscreen(config);
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    bench::Silent silent;
    SetSignalPlayer(&silent);
    std::mt19937 rng(20090517);

    std::printf("%8s %14s\n", "rows", "entry ms");
    for (int n : {200, 2000, 20000}) {
        MainWindows windows = CreateMainWindows();
        TFormMain& w = *windows.formMain;
        w.SaveGuard = true;
        w.show();
        std::vector<QStringList> cells;
        for (const ResultRow& row : bench::MakeField(n, rng))
            cells.emplace_back(row.begin(), row.end());
        w.SortGrid1->SetDataRows(cells);
        QApplication::processEvents();

        std::vector<double> times;
        for (int i = 0; i < 5; ++i) {
            w.cbStartN->setEditText(QString::number(n + i + 1));
            QElapsedTimer t;
            t.start();
            w.bAbsageClick(); // withdrawal: the entry with its ranking
            QApplication::processEvents();
            times.push_back(t.nsecsElapsed() / 1e6);
            w.bRESETClick();
        }
        std::sort(times.begin(), times.end());
        std::printf("%8d %14.1f\n", n, times[times.size() / 2]);
    }
    SetSignalPlayer(nullptr);
    return 0;
}
