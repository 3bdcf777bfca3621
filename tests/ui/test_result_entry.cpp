// Entering finished rounds through the real window: keys and the tick seam
// drive the round, the results grid shows what was entered.
#include "common/main_window_fixture.h"

#include "ui/controls/colour_button.h"
#include "ui/controls/oval_button.h"
#include "ui/controls/sort_grid.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QCheckBox>
#include <QLineEdit>

namespace {

using Script = std::function<void(MainWindowFixture&)>;

// The default horse, rider and club are the values resultingRows expects in columns 1 to 3. The
// start number goes into the combo box as edit text.
void FillStarter(MainWindowFixture& f, const QString& startNo, const QString& horse = QStringLiteral("Cornet"),
                 const QString& rider = QStringLiteral("Anna Weber"),
                 const QString& club = QStringLiteral("RV Süd"))
{
    f.cbStartN->setEditText(startNo);
    f.ePferd->setText(horse);
    f.Reiter->setText(rider);
    f.eVerein->setText(club);
}

// Halts, adds penalty seconds with F6 and continues, 5 s of halt between.
void PenaltySix(MainWindowFixture& f)
{
    f.Key(Qt::Key_F7);
    f.Advance(2500);
    // F6 falls inside the halt, after 2.5 s of the 5 s that Advance lets pass. The expected rows
    // show that those 5 s are not counted while the 6 penalty seconds are, for example 20 + 12.42
    // + 6 = 38.42 s.
    f.Key(Qt::Key_F6);
    f.Advance(2500);
    f.Key(Qt::Key_F7);
}

// Starts, runs `phase1` ms and stops: a clear phase 1 goes on into phase 2.
void ClearPhaseOne(MainWindowFixture& f, std::uint32_t phase1)
{
    f.Key(Qt::Key_F5);
    f.Run(phase1);
    f.Key(Qt::Key_F9);
}

QStringList RowCells(const TSortGrid* grid, int row, int from = 0, int to = 8)
{
    QStringList cells;
    for (int col = from; col <= to; ++col)
        cells << grid->Cell(col, row);
    return cells;
}

// Starts at row 1 to skip the header row and gathers one column from every data row in grid order.
QStringList Column(const TSortGrid* grid, int col)
{
    QStringList cells;
    for (int row = 1; row < grid->RowCount(); ++row)
        cells << grid->Cell(col, row);
    return cells;
}

} // namespace
// Registers the Script type so it can be used as a QTest data column.
Q_DECLARE_METATYPE(Script)

class TestResultEntry : public QObject {
    Q_OBJECT
    MainWindowFixture f;

    // Looked up by object name on each call. The result may be null, which resultingRows checks.
    TSortGrid* Grid() const { return f.w->findChild<TSortGrid*>(QStringLiteral("SortGrid1")); }

private slots:
    // Each test calls f.Start itself, because mendedRows must store settings before the start.
    void cleanup() { f.Stop(); }

    // Judged by the expected values, columns 4 to 7 hold phase-1 points, phase-1 time, phase-2
    // points and phase-2 time, and column 8 holds the rank or "EL"/"AUS". A dash marks a phase
    // with no result.
    void resultingRows_data()
    {
        QTest::addColumn<Script>("round");
        QTest::addColumn<QStringList>("cells"); // columns 4 to 8

        QTest::newRow("stopped in phase 1 with obstacle points")
            << Script([](MainWindowFixture& f) {
                   f.Key(Qt::Key_F5);
                   f.Run(12000);
                   // Ctrl+4 adds 4 obstacle points. The two runs give 12000 + 26420 = 38420 ms,
                   // shown as "38,42". F9 stops the clock and F12 enters the result.
                   f.Key(Qt::Key_4, Qt::ControlModifier);
                   f.Run(26420);
                   f.Key(Qt::Key_F9);
                   f.Key(Qt::Key_F12);
               })
            << QStringList{"4,00", "38,42", "-", "-", "1"};
        QTest::newRow("stopped in phase 1 with penalty seconds")
            << Script([](MainWindowFixture& f) {
                   f.Key(Qt::Key_F5);
                   f.Run(20000);
                   PenaltySix(f); // the halt is not counted, the 6 s are
                   f.Run(12420);
                   f.Key(Qt::Key_F9);
                   f.Key(Qt::Key_F12);
               })
            << QStringList{"0,00", "38,42", "-", "-", "1"};
        QTest::newRow("stopped in phase 1 with time points")
            << Script([](MainWindowFixture& f) {
                   f.Key(Qt::Key_F5);
                   // Ctrl+1 gives 1 fault point, and 47 s against 45 s allowed adds 2 time points,
                   // which makes "3,00".
                   f.Key(Qt::Key_1, Qt::ControlModifier);
                   f.Run(47000); // 2 s over the 45 s allowed
                   f.Key(Qt::Key_F9);
                   f.Key(Qt::Key_F12);
               })
            << QStringList{"3,00", "47,00", "-", "-", "1"};
        QTest::newRow("phase 1 over its time allowed, ends at the phase change")
            << Script([](MainWindowFixture& f) {
                   // The phase is clear but 2 s over time, so it earns 2 time points. It is not
                   // clear, so it does not go on into phase 2, and the clock is already stopped
                   // when F12 enters.
                   ClearPhaseOne(f, 47000);
                   QVERIFY(!f.w->Machine().ClockRunning());
                   f.Key(Qt::Key_F12);
               })
            << QStringList{"2,00", "47,00", "-", "-", "1"};
        QTest::newRow("clear phase 1, stopped in phase 2")
            << Script([](MainWindowFixture& f) {
                   ClearPhaseOne(f, 38420);
                   f.Key(Qt::Key_4, Qt::ControlModifier);
                   f.Run(30070);
                   f.Key(Qt::Key_F9);
                   f.Key(Qt::Key_F12);
               })
            << QStringList{"0,00", "38,42", "4,00", "30,07", "1"};
        QTest::newRow("clear phase 1, phase 2 with time points")
            << Script([](MainWindowFixture& f) {
                   ClearPhaseOne(f, 38420);
                   // Ctrl+2 plus 2 time points for 35 s against 33 s allowed gives "4,00" in phase
                   // 2.
                   f.Key(Qt::Key_2, Qt::ControlModifier);
                   f.Run(35000); // 2 s over the 33 s allowed
                   f.Key(Qt::Key_F9);
                   f.Key(Qt::Key_F12);
               })
            << QStringList{"0,00", "38,42", "4,00", "35,00", "1"};
        QTest::newRow("clear phase 1, phase 2 with penalty seconds")
            << Script([](MainWindowFixture& f) {
                   ClearPhaseOne(f, 38420);
                   f.Run(10000);
                   PenaltySix(f); // part of the phase-2 time, not of its points
                   f.Run(10000);
                   f.Key(Qt::Key_F9);
                   f.Key(Qt::Key_F12);
               })
            << QStringList{"0,00", "38,42", "0,00", "26,00", "1"};
        QTest::newRow("eliminated in phase 1")
            << Script([](MainWindowFixture& f) {
                   f.Key(Qt::Key_F5);
                   f.Key(Qt::Key_4, Qt::ControlModifier);
                   f.Run(20000);
                   // F11 enters the elimination itself with no F12, and it drops the 4 points
                   // already given in phase 1.
                   f.Key(Qt::Key_F11);
               })
            << QStringList{"-", "-", "-", "-", "EL"};
        QTest::newRow("eliminated in phase 2")
            << Script([](MainWindowFixture& f) {
                   ClearPhaseOne(f, 38420);
                   f.Run(10000);
                   // The clear phase-1 result is kept, while phase 2 is blanked.
                   f.Key(Qt::Key_F11);
               })
            << QStringList{"0,00", "38,42", "-", "-", "EL"};
        QTest::newRow("eliminated after the stop in phase 2")
            << Script([](MainWindowFixture& f) {
                   ClearPhaseOne(f, 38420);
                   f.Run(30000);
                   f.Key(Qt::Key_F9);
                   // Elimination still applies after F9, and the stopped phase-2 time is
                   // discarded.
                   f.Key(Qt::Key_F11);
               })
            << QStringList{"0,00", "38,42", "-", "-", "EL"};
        QTest::newRow("withdrawn")
            << Script([](MainWindowFixture& f) { f.bAbsage->click(); })
            << QStringList{"-", "-", "-", "-", "AUS"};
    }
    // Expects exactly the header row plus one data row, with the starter's fields in columns 0 to
    // 3 and the round's result after them.
    void resultingRows()
    {
        QFETCH(Script, round);
        QFETCH(QStringList, cells);
        f.Start();
        FillStarter(f, QStringLiteral("17"));
        round(f);
        TSortGrid* grid = Grid();
        QVERIFY(grid);
        QCOMPARE(grid->RowCount(), 2);
        const QStringList starter{"17", "Cornet", "Anna Weber", "RV Süd"};
        QCOMPARE(RowCells(grid, 1, 0, 3), starter);
        QCOMPARE(RowCells(grid, 1, 4, 8), cells);
    }

    // Modes the plain rules would have entered as "EL" or into hidden columns.
    void mendedRows_data()
    {
        // Each row runs with its own number of phases, stored in the settings before the window
        // starts.
        QTest::addColumn<int>("phases");
        QTest::addColumn<Script>("round");
        QTest::addColumn<QStringList>("cells"); // columns 4 to 8
        QTest::addColumn<QString>("status");

        QTest::newRow("one phase, clear")
            << 1
            << Script([](MainWindowFixture& f) {
                   // With one phase the result is expected in the phase-2 columns 6 and 7, while
                   // columns 4 and 5 stay dashes.
                   f.Key(Qt::Key_F5);
                   f.Run(41230);
                   f.Key(Qt::Key_F9);
                   QVERIFY(!f.w->Machine().ClockRunning());
                   f.Key(Qt::Key_F12);
               })
            << QStringList{"-", "-", "0,00", "41,23", "1"} << "Punkte:0,00   Rang:1  ";
        QTest::newRow("one phase, faults and time points")
            << 1
            << Script([](MainWindowFixture& f) {
                   f.Key(Qt::Key_F5);
                   // Ctrl+8 plus 46.5 s against the 45 s of elz2 gives 10 points. The 1.5 s over
                   // counts as 2 time points, so a started second counts as a whole one.
                   f.Key(Qt::Key_8, Qt::ControlModifier);
                   f.Run(46500);
                   f.Key(Qt::Key_F9);
                   f.Key(Qt::Key_F12);
               })
            << QStringList{"-", "-", "10,00", "46,50", "1"} << "Punkte:10,00   Rang:1  ";
        QTest::newRow("one phase, eliminated")
            << 1
            << Script([](MainWindowFixture& f) {
                   f.Key(Qt::Key_F5);
                   f.Run(20000);
                   f.Key(Qt::Key_F11);
               })
            << QStringList{"-", "-", "-", "-", "EL"} << "ELIMINIERT  ";
        QTest::newRow("one phase, withdrawn")
            << 1 << Script([](MainWindowFixture& f) { f.bAbsage->click(); })
            << QStringList{"-", "-", "-", "-", "AUS"} << "ABSAGE  ";
        QTest::newRow("two phases, phase 1 just over time")
            << 2
            << Script([](MainWindowFixture& f) {
                   f.Key(Qt::Key_F5);
                   // Only 10 ms over the 45 s allowed, which still costs 1 time point and ends the
                   // round at F9, as the clock check shows.
                   f.Advance(45010);
                   f.Key(Qt::Key_F9);
                   QVERIFY(!f.w->Machine().ClockRunning());
                   f.Key(Qt::Key_F12);
               })
            << QStringList{"1,00", "45,01", "-", "-", "1"} << "Punkte:1,00   Rang:1  ";
    }
    void mendedRows()
    {
        QFETCH(int, phases);
        QFETCH(Script, round);
        QFETCH(QStringList, cells);
        QFETCH(QString, status);
        // The settings are stored before the start, so the window reads the phase count and the
        // time allowed when it opens.
        f.Start(StoreWith([phases](SettingsRecord& r) {
            r.phases = phases;
            r.elz2 = 45; // one phase is timed against the visible "EZ:" box
        }));
        FillStarter(f, QStringLiteral("5"));
        round(f);
        TSortGrid* grid = Grid();
        QCOMPARE(grid->RowCount(), 2);
        QCOMPARE(RowCells(grid, 1, 4, 8), cells);
        QCOMPARE(f.w->Round().StatusText, status);
        if (phases == 1) { // the result stands in the columns the operator sees
            QCOMPARE(grid->ColWidth(4), -1);
            QVERIFY(grid->ColWidth(6) > 0 && grid->ColWidth(7) > 0);
        }
    }

    // A fresh grid holds one row of nine empty cells. The first entry fills that row instead of
    // appending, so the row count stays 2 until the second starter adds row 3.
    void firstEntryFillsTheDesignRow()
    {
        f.Start();
        TSortGrid* grid = Grid();
        QCOMPARE(grid->RowCount(), 2);
        QCOMPARE(RowCells(grid, 1), QStringList(9, QString()));
        FillStarter(f, QStringLiteral("3"));
        f.EnterTwoPhases(40000, 30000);
        QCOMPARE(grid->RowCount(), 2);
        QCOMPARE(grid->Cell(8, 1), QStringLiteral("1"));
        // Alt+N moves on to the next starter before the new fields are filled.
        f.Key(Qt::Key_N, Qt::AltModifier);
        FillStarter(f, QStringLiteral("4"));
        f.EnterTwoPhases(40000, 31000);
        QCOMPARE(grid->RowCount(), 3);
    }

    // The grid is re-sorted by result after each entry. Starter 12 (30 s) moves above 11 (32 s).
    // Then 13 ties with 12, both get rank 1 and 11 drops to rank 3. The tie keeps entry order, so
    // 12 stays above 13. The selection follows the starter just entered.
    void threeStartersRankedAtOnce()
    {
        f.Start();
        TSortGrid* grid = Grid();
        FillStarter(f, QStringLiteral("11"), QStringLiteral("Slow"));
        f.EnterTwoPhases(40000, 32000);
        QCOMPARE(Column(grid, 8), (QStringList{"1"}));

        f.Key(Qt::Key_N, Qt::AltModifier);
        FillStarter(f, QStringLiteral("12"), QStringLiteral("Quick"));
        f.EnterTwoPhases(40000, 30000);
        QCOMPARE(Column(grid, 0), (QStringList{"12", "11"}));
        QCOMPARE(Column(grid, 8), (QStringList{"1", "2"}));
        QCOMPARE(grid->SelectionTop(), 1); // the starter just entered
        QCOMPARE(f.w->Round().StatusText, QStringLiteral("Punkte:0,00   Rang:1  "));

        f.Key(Qt::Key_N, Qt::AltModifier);
        FillStarter(f, QStringLiteral("13"), QStringLiteral("Twin"));
        f.EnterTwoPhases(40000, 30000);
        QCOMPARE(Column(grid, 0), (QStringList{"12", "13", "11"}));
        QCOMPARE(Column(grid, 8), (QStringList{"1", "1", "3"}));
        QCOMPARE(grid->SelectionTop(), 2);
        QCOMPARE(f.w->Round().StatusText, QStringLiteral("Punkte:0,00   Rang:1  "));
    }

    // The status shows the phase-2 points when phase 2 was ridden and the phase-1 points
    // otherwise, and it shows only fixed words for elimination or withdrawal.
    void statusText_data()
    {
        QTest::addColumn<QString>("startNo");
        QTest::addColumn<Script>("round");
        QTest::addColumn<QString>("status");

        QTest::newRow("phase 2 points")
            << "8"
            << Script([](MainWindowFixture& f) {
                   ClearPhaseOne(f, 40000);
                   f.Key(Qt::Key_8, Qt::ControlModifier);
                   f.Run(20000);
                   f.Key(Qt::Key_F9);
                   f.Key(Qt::Key_F12);
               })
            << "Punkte:8,00   Rang:1  ";
        QTest::newRow("phase 1 points when phase 2 is missing")
            << "8"
            << Script([](MainWindowFixture& f) {
                   f.Key(Qt::Key_F5);
                   f.Key(Qt::Key_3, Qt::ControlModifier);
                   f.Run(20000);
                   f.Key(Qt::Key_F9);
                   f.Key(Qt::Key_F12);
               })
            << "Punkte:3,00   Rang:1  ";
        QTest::newRow("eliminated") << "8"
                                    << Script([](MainWindowFixture& f) {
                                           f.Key(Qt::Key_F5);
                                           f.Run(5000);
                                           f.Key(Qt::Key_F11);
                                       })
                                    << "ELIMINIERT  ";
        QTest::newRow("withdrawn")
            << "8" << Script([](MainWindowFixture& f) { f.bAbsage->click(); }) << "ABSAGE  ";
        // Without a start number the status keeps the running fault total in its own format and
        // shows no rank. The row is still entered with an empty column 0.
        QTest::newRow("empty start number")
            << ""
            << Script([](MainWindowFixture& f) {
                   f.Key(Qt::Key_F5);
                   f.Key(Qt::Key_3, Qt::ControlModifier);
                   f.Run(20000);
                   f.Key(Qt::Key_F9);
                   f.Key(Qt::Key_F12);
               })
            << "Punkte:3  "; // the running total of the faults stays
    }
    void statusText()
    {
        QFETCH(QString, startNo);
        QFETCH(Script, round);
        QFETCH(QString, status);
        f.Start();
        FillStarter(f, startNo);
        round(f);
        QCOMPARE(Grid()->Cell(0, 1), startNo);
        QCOMPARE(f.w->Round().StatusText, status);
    }

    // Checks the whole window after an entry. Reset is enabled and focused, entry and abort are
    // disabled, the halt is released, all fault and penalty fields are locked, the set-up controls
    // are open again, and no barrier is Free.
    void stateAfterEntry()
    {
        f.Start();
        FillStarter(f, QStringLiteral("21"));
        ClearPhaseOne(f, 40000);
        f.Run(10000);
        f.Key(Qt::Key_F7); // halted: the halt button is down
        QVERIFY(f.bHF->IsDown());
        f.Key(Qt::Key_F7);
        f.Run(10000);
        f.Key(Qt::Key_F9);
        f.Key(Qt::Key_F12);

        QVERIFY(!f.w->Machine().ClockRunning());
        QVERIFY(f.bRESET->isEnabled());
        QVERIFY(f.mReset->isEnabled());
        QVERIFY(f.bRESET->hasFocus());
        QVERIFY(!f.bEINTRAGEN->isEnabled());
        QVERIFY(!f.mEintragen->isEnabled());
        QVERIFY(!f.bAbbruch->isEnabled());
        QVERIFY(!f.mAbbruch->isEnabled());
        QVERIFY(!f.bHF->IsDown());
        QVERIFY(!f.bHF->isEnabled());
        for (QWidget* field : std::initializer_list<QWidget*>{
                 f.eStrafPkt1, f.eStrafPkt2, f.eHindPkt1, f.eHindPkt2, f.eStrafPkt1a,
                 f.eStrafPkt2a, f.eHindPkt1a, f.eHindPkt2a})
            QVERIFY2(!field->isEnabled(), qPrintable(field->objectName()));
        QVERIFY(!f.StrafSek1->isEnabled());
        // After the entry the stop tick equals the phase start tick.
        QCOMPARE(f.w->Round().StopTick, f.w->Round().PhaseStartTick);
        for (const char* setup : {"bCFG", "bDB", "seELZ1", "seELZ2"})
            QVERIFY2(f.Find<QWidget>(setup)->isEnabled(), setup);
        // Walks the three barrier roles by casting 0 to 2.
        for (int role = 0; role < 3; ++role)
            QVERIFY(f.w->Barriers().State(BarrierRole(role)) != BarrierState::Free);

        // Keys of the finished round do nothing more.
        f.Key(Qt::Key_4, Qt::ControlModifier);
        f.Key(Qt::Key_F12);
        // Ctrl+4 leaves the phase-2 obstacle field at "0", and F12 adds no second row.
        QCOMPARE(f.eHindPkt2->text(), QStringLiteral("0"));
        QCOMPARE(Grid()->RowCount(), 2);
    }

    void eliminatedWhileHalted()
    {
        f.Start();
        FillStarter(f, QStringLiteral("22"));
        ClearPhaseOne(f, 40000);
        f.Run(10000);
        f.Key(Qt::Key_F7);
        QVERIFY(f.bHF->IsDown());
        // While halted the penalty fields are open. F11 must close them along with releasing the
        // halt.
        QVERIFY(f.eStrafPkt2->isEnabled());
        f.Key(Qt::Key_F11);
        // Elimination during the phase-2 halt keeps the clear 40 s of phase 1 and blanks phase 2.
        QCOMPARE(RowCells(Grid(), 1, 4, 8), (QStringList{"0,00", "40,00", "-", "-", "EL"}));
        QVERIFY(!f.bHF->IsDown());
        QVERIFY(!f.bHF->isEnabled());
        QVERIFY(!f.eStrafPkt2->isEnabled());
        QVERIFY(!f.eStrafPkt2a->isEnabled());
        f.Key(Qt::Key_F6); // penalty keys are off with the entry
        QCOMPARE(f.eStrafPkt2->text(), QStringLiteral("0"));
        QVERIFY(f.bRESET->hasFocus());
    }

    // A rider eliminated before the start has no phase-1 time, whatever the
    // rider before reached.
    void eliminatedInTheCountdownAfterAnotherRider_data()
    {
        // byCountdownEnd picks elimination by the countdown's end with the Eli box checked instead
        // of by F11. afterWithdrawal makes the first rider withdraw instead of finishing.
        QTest::addColumn<bool>("byCountdownEnd");
        QTest::addColumn<bool>("afterWithdrawal");
        QTest::newRow("F11") << false << false;
        QTest::newRow("countdown end with Eli") << true << false;
        QTest::newRow("F11 after a withdrawal") << false << true;
    }
    void eliminatedInTheCountdownAfterAnotherRider()
    {
        QFETCH(bool, byCountdownEnd);
        QFETCH(bool, afterWithdrawal);
        f.Start();
        FillStarter(f, QStringLiteral("1"));
        if (afterWithdrawal)
            f.bAbsage->click();
        else
            f.EnterTwoPhases(38420, 30000);
        f.Key(Qt::Key_N, Qt::AltModifier);
        FillStarter(f, QStringLiteral("2"), QStringLiteral("Late"));
        f.cbEliminieren->setChecked(byCountdownEnd);
        // F4 starts the countdown for the second rider. With the box checked, the 60 s run is
        // expected to reach the countdown's end, which then eliminates.
        f.Key(Qt::Key_F4);
        f.Run(byCountdownEnd ? 60000 : 20000);
        if (!byCountdownEnd)
            f.Key(Qt::Key_F11);
        QVERIFY(!f.w->Machine().ClockRunning());
        TSortGrid* grid = Grid();
        QCOMPARE(grid->RowCount(), 3);
        // The row is found by start number in column 0, because sorting decides where rider 2
        // lands.
        const int row = grid->FindRow(0, QStringLiteral("2"));
        QVERIFY(row > 0);
        QCOMPARE(RowCells(grid, row, 4, 8), (QStringList{"-", "-", "-", "-", "EL"}));
        QCOMPARE(f.w->Round().StatusText, QStringLiteral("ELIMINIERT  "));
    }

    // A withdrawal during the countdown stops the clock and enters "AUS" with no times.
    void withdrawnInTheCountdown()
    {
        f.Start();
        FillStarter(f, QStringLiteral("4"));
        f.Key(Qt::Key_F4);
        f.Run(20000);
        f.bAbsage->click();
        QVERIFY(!f.w->Machine().ClockRunning());
        QCOMPARE(RowCells(Grid(), 1, 4, 8), (QStringList{"-", "-", "-", "-", "AUS"}));
        QCOMPARE(f.w->Round().StatusText, QStringLiteral("ABSAGE  "));
    }

    void entryButtonActsOnThePress()
    {
        f.Start();
        FillStarter(f, QStringLiteral("6"));
        ClearPhaseOne(f, 40000);
        f.Run(30000);
        f.Key(Qt::Key_F9);
        // The result must already be in the grid on the press, before the release.
        QTest::mousePress(f.bEINTRAGEN, Qt::LeftButton);
        QCOMPARE(Grid()->Cell(8, 1), QStringLiteral("1"));
        QTest::mouseRelease(f.bEINTRAGEN, Qt::LeftButton);
        // The release must not enter the round a second time.
        QCOMPARE(Grid()->RowCount(), 2); // entered once
    }

    void sameStartNumberTwiceSelectsTheFirst()
    {
        f.Start();
        TSortGrid* grid = Grid();
        FillStarter(f, QStringLiteral("9"));
        f.EnterTwoPhases(40000, 30000);
        f.Key(Qt::Key_N, Qt::AltModifier);
        FillStarter(f, QStringLiteral("9"));
        QString asked;
        // Answers the next confirmation with yes and captures its text, so the second result for
        // no. 9 is entered as its own row.
        MainWindowFixture::AnswerNextDialog(true, &asked); // a second result of no. 9: "Ja"
        f.EnterTwoPhases(40000, 35000);
        QCOMPARE(asked, QStringLiteral("Startnummer 9 hat schon ein Ergebnis. Trotzdem eintragen?"));
        QCOMPARE(grid->RowCount(), 3);
        // The slower second entry sorts below the first. The selection and the status stay with
        // the first no. 9 at rank 1.
        QCOMPARE(Column(grid, 7), (QStringList{"30,00", "35,00"}));
        QCOMPARE(grid->SelectionTop(), 1);
        QCOMPARE(f.w->Round().StatusText, QStringLiteral("Punkte:0,00   Rang:1  "));
    }
};

// Creates the application object and runs every private slot above as a test.
QTEST_MAIN(TestResultEntry)
#include "test_result_entry.moc"
