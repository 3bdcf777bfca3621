#pragma once
// A protocol session on the real main window: rounds entered by keys, the
// grid read back as lines, and a script that answers the dialogs the
// protocol commands bring up (the yes/no dialog, message boxes, Qt's own file
// and printer dialogs).
#include "common/dialog_script.h"
#include "common/main_window_fixture.h"

#include <vector>

// One round as the operator enters it: the starter typed into the boxes,
// F5, an obstacle fault by Ctrl+digit in phase 1 if any, F9 after phase 1,
// F9 after phase 2 if the round went on, F12 to enter and Alt+N for the next.
struct EnteredRound {
    QString startNo, horse, rider, club;
    std::uint32_t phase1 = 0, phase2 = 0; // ms
    Qt::Key obstacle = Qt::Key_unknown;   // e.g. Qt::Key_4: Ctrl+4 in phase 1
};

inline void EnterRound(MainWindowFixture& f, const EnteredRound& round)
{
    f.cbStartN->setEditText(round.startNo);
    f.ePferd->setText(round.horse);
    f.Reiter->setText(round.rider);
    f.eVerein->setText(round.club);
    f.Key(Qt::Key_F5);
    if (round.obstacle != Qt::Key_unknown)
        f.Key(round.obstacle, Qt::ControlModifier);
    f.Run(round.phase1, 1000);
    f.Key(Qt::Key_F9);
    if (f.w->Machine().ClockRunning()) { // a clear phase 1 goes on into phase 2
        f.Run(round.phase2, 1000);
        f.Key(Qt::Key_F9);
    }
    f.Key(Qt::Key_F12);
    f.Key(Qt::Key_N, Qt::AltModifier);
}

// Three starters: two clear rounds over both phases and one that ends after
// a faulty phase 1; one without a club.
inline std::vector<EnteredRound> ThreeRounds()
{
    return {
        {QStringLiteral("12"), QStringLiteral("Cornet"), QStringLiteral("Anna Weber"), QStringLiteral("RV Süd"),
         40000, 30000},
        {QStringLiteral("7"), QStringLiteral("Fleur"), QStringLiteral("Jiří Skřivan"), QStringLiteral("RC Praha"),
         38420, 0, Qt::Key_4},
        {QStringLiteral("3"), QStringLiteral("Zorro"), QStringLiteral("Ben Berg"), QString(), 39000, 29500},
    };
}

// A fourth starter after those three.
inline EnteredRound FourthRound()
{
    return {QStringLiteral("44"), QStringLiteral("Quinta"), QStringLiteral("Eva Stein"), QStringLiteral("RFV"),
            41000, 31000};
}

// The commands that need results in the protocol.
inline const char* const kProtocolCommands[] = {"sbSave", "sbCLS", "sbHTML", "sbPrint", "sbWord", "sbExcel"};

inline void VerifyProtocolCommands(MainWindowFixture& f, bool enabled)
{
    for (const char* name : kProtocolCommands)
        QVERIFY2(f.Find<QWidget>(name)->isEnabled() == enabled, name);
}

// The grid those three rounds leave, ranked, as GridLines gives it.
inline QStringList ThreeRoundsRanked()
{
    return {
        QStringLiteral("3|Zorro|Ben Berg||0,00|39,00|0,00|29,50|1"),
        QStringLiteral("12|Cornet|Anna Weber|RV Süd|0,00|40,00|0,00|30,00|2"),
        QStringLiteral("7|Fleur|Jiří Skřivan|RC Praha|4,00|38,42|-|-|3"),
    };
}

inline void EnterThreeRounds(MainWindowFixture& f)
{
    for (const EnteredRound& round : ThreeRounds())
        EnterRound(f, round);
}

// The grid's result rows (row 1 on), each as "cell|cell|...".
inline QStringList GridLines(const TSortGrid* grid)
{
    QStringList lines;
    for (int row = 1; row < grid->RowCount(); ++row)
        lines << grid->RowCells(row).join(QLatin1Char('|'));
    return lines;
}

// The grid of a cleared protocol: the header row and one empty row.
inline QStringList EmptyGrid()
{
    return {QString(ResultColumnCount - 1, QLatin1Char('|'))};
}

// Back to the main window after a dialog, so its keys reach it again.
inline void ActivateMainWindow(MainWindowFixture& f)
{
    f.w->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), f.w);
}
