/*
 * Drives the main window fixture through key presses and button clicks on a simulated clock, then
 * checks the round's controls and times. A table of input sequences checks the enabled state of
 * twelve round controls and that each listed button agrees with its menu action. The other tests
 * follow single rounds: the phase change at the stop tick, faults ending the round after phase 1,
 * halts and countdown pauses that add no time, elimination at the end of the countdown, and stops
 * with decimal or cleared point fields. init and cleanup give every test and every data row a
 * freshly started window.
 */
#include "common/main_window_fixture.h"

#include "ui/controls/colour_button.h"
#include "ui/controls/glyph_button.h"
#include "ui/controls/oval_button.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// One step of a round: a key (with modifiers) or a click on a named button,
// after `advanceMs` of time.
struct Step {
    // Only used when `click` is null; a non-null `click` takes precedence over the key.
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    const char* click = nullptr;
    // Simulated time that passes before the step, so steps built by K and Click are 1000 ms apart.
    std::uint32_t advanceMs = 1000;
};
using Steps = QList<Step>;

Step K(Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) { return {key, m, nullptr, 1000}; }
Step Click(const char* name) { return {Qt::Key_unknown, Qt::NoModifier, name, 1000}; }

} // namespace
// Registered so that Steps can be a QTest data column.
Q_DECLARE_METATYPE(Steps)

class TestRoundCommands : public QObject {
    Q_OBJECT
    MainWindowFixture f;

    // Each step first moves the clock and ticks, so the window has seen the elapsed time before
    // the input arrives. Then it clicks the named button or sends the key.
    void Play(const Steps& steps)
    {
        for (const Step& s : steps) {
            f.Advance(s.advanceMs);
            f.Tick();
            if (s.click)
                f.Find<QAbstractButton>(s.click)->click();
            else
                f.Key(s.key, s.modifiers);
        }
    }

    // Enabled state of the round controls in the order of the state table.
    QString ControlStates() const
    {
        // One '1' or '0' per control, in the order of the header comment in controlStates_data.
        // For example, "110000000011" means only bTimer, bSTART, bAbsage and bCFG are enabled.
        QString states;
        for (const char* name : {"bTimer", "bSTART", "bSTOP", "bHF", "sbS1", "sbS2", "sbS3", "bAbbruch",
                                 "bEINTRAGEN", "bRESET", "bAbsage", "bCFG"})
            states += f.Find<QWidget>(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return states;
    }

private slots:
    // Restarting per row keeps one row's round state from leaking into the next.
    void init() { f.Start(); }
    void cleanup() { f.Stop(); }

    void controlStates_data()
    {
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<QString>("states");
        //                                                   TSsH123AERAs
        QTest::newRow("ready") << Steps{} << "110000000011";
        QTest::newRow("countdown running") << Steps{K(Qt::Key_F4)} << "110000010110";
        // A second F4 pauses the countdown, yet the same controls stay enabled as while it runs.
        QTest::newRow("countdown paused") << Steps{K(Qt::Key_F4), K(Qt::Key_F4)} << "110000010110";
        QTest::newRow("phase 1 running") << Steps{K(Qt::Key_F5)} << "001111010000";
        QTest::newRow("started from countdown") << Steps{K(Qt::Key_F4), K(Qt::Key_F5)} << "001111010000";
        QTest::newRow("phase 1 halted") << Steps{K(Qt::Key_F5), K(Qt::Key_F7)} << "000110110000";
        QTest::newRow("continued") << Steps{K(Qt::Key_F5), K(Qt::Key_F7), K(Qt::Key_F7)} << "001111010000";
        QTest::newRow("phase 2 running") << Steps{K(Qt::Key_F5), K(Qt::Key_F9)} << "001111010000";
        QTest::newRow("phase 2 halted") << Steps{K(Qt::Key_F5), K(Qt::Key_F9), K(Qt::Key_F7)} << "000110110000";
        QTest::newRow("finished") << Steps{K(Qt::Key_F5), K(Qt::Key_F9), K(Qt::Key_F9)} << "000000011000";
        // Ctrl+4 during phase 1 makes F9 end the round instead of starting phase 2, so this row
        // ends in the same state as "finished".
        QTest::newRow("finished after faults")
            << Steps{K(Qt::Key_F5), K(Qt::Key_4, Qt::ControlModifier), K(Qt::Key_F9)} << "000000011000";
        QTest::newRow("entered") << Steps{K(Qt::Key_F5), K(Qt::Key_F9), K(Qt::Key_F9), K(Qt::Key_F12)}
                                 << "000000000101";
        QTest::newRow("eliminated while running") << Steps{K(Qt::Key_F5), K(Qt::Key_F11)} << "000000000101";
        QTest::newRow("eliminated after finish")
            << Steps{K(Qt::Key_F5), K(Qt::Key_F9), K(Qt::Key_F9), K(Qt::Key_F11)} << "000000000101";
        QTest::newRow("eliminated in countdown") << Steps{K(Qt::Key_F4), K(Qt::Key_F11)} << "000000000101";
        QTest::newRow("withdrawn") << Steps{Click("bAbsage")} << "000000000101";
        QTest::newRow("reset") << Steps{K(Qt::Key_F5), K(Qt::Key_F9), K(Qt::Key_F9), K(Qt::Key_F12),
                                        K(Qt::Key_N, Qt::AltModifier)}
                               << "110000000011";
        // Once halted, neither F9 nor a click on bSTOP leaves the halted state.
        QTest::newRow("stop impossible while halted")
            << Steps{K(Qt::Key_F5), K(Qt::Key_F7), K(Qt::Key_F9), Click("bSTOP")} << "000110110000";
    }
    void controlStates()
    {
        QFETCH(Steps, steps);
        QFETCH(QString, states);
        Play(steps);
        QCOMPARE(ControlStates(), states);
        // Each button and its menu item change together.
        const std::pair<const char*, const char*> pairs[] = {
            {"bSTART", "mStart"}, {"bSTOP", "mStop"}, {"bAbbruch", "mAbbruch"},
            {"bEINTRAGEN", "mEintragen"}, {"bRESET", "mReset"}, {"bTimer", "mTimer"}};
        // Checks the listed pairs only; the halt and silent-halt buttons have no menu action here.
        for (auto [button, item] : pairs)
            QCOMPARE(f.Find<QAction>(item)->isEnabled(), f.Find<QWidget>(button)->isEnabled());
    }

    // 38 420 ms of phase 1 become PhaseOneMs, and phase 2 starts on that same tick, so no time is
    // lost between phases. Row 1 keeps "038,42" while row 2 restarts at zero and is drawn taller.
    // Another 1230 ms then show "001,23" on row 2.
    void phaseChangeAtTheStopTick()
    {
        f.Key(Qt::Key_F5);
        const std::uint32_t start = f.now;
        f.Run(38420);
        f.Key(Qt::Key_F9);
        QCOMPARE(f.w->Round().PhaseOneMs, 38420);
        QCOMPARE(f.w->Round().PhaseStartTick, start + 38420);
        QCOMPARE(f.w->Round().CurrentPhase, 2);
        QCOMPARE(f.Digits(1), QStringLiteral("038,42"));
        QCOMPARE(f.Digits(2), QStringLiteral("000,00"));
        QCOMPARE(f.bSTOP->text(), QStringLiteral("STOPP2"));
        QVERIFY(f.Row2Digits[0]->height() > f.Row1Digits[0]->height());
        f.Run(1230);
        QCOMPARE(f.Digits(2), QStringLiteral("001,23"));
        QCOMPARE(f.LitColour(2, 2), 0x00FF00u);
    }

    // With a fault entered in phase 1, F9 stops the clock for good. The phase stays 1, the button
    // reads "STOPP1" and row 2 never starts.
    void faultsInPhaseOneEndTheRound()
    {
        f.Key(Qt::Key_F5);
        f.Key(Qt::Key_4, Qt::ControlModifier);
        f.Run(30000);
        f.Key(Qt::Key_F9);
        QVERIFY(!f.w->Machine().ClockRunning());
        QCOMPARE(f.w->Round().CurrentPhase, 1);
        QCOMPARE(f.bSTOP->text(), QStringLiteral("STOPP1"));
        QCOMPARE(f.Digits(1), QStringLiteral("030,00"));
        QCOMPARE(f.Digits(2), QStringLiteral("000,00"));
    }

    // Over by a hundredth: the round ends with the time on row 1.
    void phaseOneJustOverTimeEndsAfterPhaseOne()
    {
        // Advance without a Tick: the stop itself must read the 45 010 ms, giving "045,01" on row
        // 1. The time points field then shows "1,00" and the button reads "STOPP".
        f.Key(Qt::Key_F5);
        f.Advance(45010);
        f.Key(Qt::Key_F9);
        QVERIFY(!f.w->Machine().ClockRunning());
        QCOMPARE(f.Digits(1), QStringLiteral("045,01"));
        QCOMPARE(f.ePktSek1->text(), QStringLiteral("1,00"));
        QCOMPARE(f.bSTOP->text(), QStringLiteral("STOPP"));
        QCOMPARE(f.w->Round().CurrentPhase, 1);
        QCOMPARE(f.Digits(2), QStringLiteral("000,00"));
        QVERIFY(f.bEINTRAGEN->isEnabled());
    }

    void haltIsNotCounted()
    {
        // The limit is raised to 60 s so that 30 s of timing stays under it.
        f.seELZ1->setValue(60);
        f.Key(Qt::Key_F5);
        f.Run(20000);
        f.Key(Qt::Key_F7);
        QVERIFY(f.bHF->IsDown());
        // The 7500 ms spent halted are not counted: the display holds "020,00", and PhaseOneMs
        // ends as 20 000 + 10 000 = 30 000.
        f.Run(7500);
        QCOMPARE(f.Digits(1), QStringLiteral("020,00"));
        f.Key(Qt::Key_F9); // no stop while halted
        QVERIFY(f.bHF->isEnabled());
        QCOMPARE(f.w->Round().CurrentPhase, 1);
        f.Key(Qt::Key_F7);
        QVERIFY(!f.bHF->IsDown());
        f.Run(10000);
        QCOMPARE(f.Digits(1), QStringLiteral("030,00"));
        f.Key(Qt::Key_F9);
        QCOMPARE(f.w->Round().PhaseOneMs, 30000);
    }

    void silentHaltButtonsToggle()
    {
        f.Key(Qt::Key_F5);
        f.Advance(5000);
        // sbS2 halts the clock and sbS3 resumes it, each disabling itself and enabling the other.
        // 5 s before plus 1 s after, without the 3 s halt, give "006,00".
        f.sbS2->click();
        QVERIFY(!f.w->Machine().ClockRunning());
        QVERIFY(!f.sbS2->isEnabled());
        QVERIFY(f.sbS3->isEnabled());
        f.Advance(3000);
        f.sbS3->click();
        QVERIFY(f.w->Machine().ClockRunning());
        f.Advance(1000);
        f.Tick();
        QCOMPARE(f.Digits(1), QStringLiteral("006,00"));
    }

    void countdownPauseIsNotCounted()
    {
        // The countdown starts from its 60 s default. After 15 s running it is paused, and the 5 s
        // pause leaves "045,00" on display. Resumed, it needs the remaining 45 000 ms: still in
        // countdown at 44 990, over at 45 000. Phase 1 therefore starts 15 000 + 5000 + 45 000 =
        // 65 000 ms after the first press, pause included.
        f.Key(Qt::Key_F4);
        const std::uint32_t pressed = f.now;
        f.Run(15000);
        f.Key(Qt::Key_F4);
        QVERIFY(!f.w->Machine().ClockRunning());
        QCOMPARE(f.bTimer->FontColor(), QColor(Qt::red));
        f.Run(5000);
        QCOMPARE(f.Digits(1), QStringLiteral("045,00"));
        f.Key(Qt::Key_F4);
        f.Run(44990);
        QVERIFY(f.w->Round().CountdownMode);
        f.Run(10);
        QVERIFY(!f.w->Round().CountdownMode);
        QCOMPARE(f.w->Round().PhaseStartTick, pressed + 65000);
    }

    void countdownEndEliminatesWhenSet()
    {
        // With the eliminate box checked, the end of the 60 s countdown stops the clock with the
        // status text "ELIMINIERT  " (two trailing spaces) and enables reset. The player must have
        // received exactly these four files in this order.
        f.cbEliminieren->setChecked(true);
        f.Key(Qt::Key_F4);
        f.Run(60000);
        QVERIFY(!f.w->Machine().ClockRunning());
        QCOMPARE(f.w->Round().StatusText, QStringLiteral("ELIMINIERT  "));
        QVERIFY(f.bRESET->isEnabled());
        const QStringList expected{QStringLiteral("chimes.wav"), QStringLiteral("10.wav"), QStringLiteral("chord.wav"),
                                   QStringLiteral("chord.wav")};
        QCOMPARE(f.player.Files(), expected);
    }

    // The stop is always taken at its tick: a decimal penalty or a cleared
    // points field is a number like any other, and no message holds the clock.
    void stopReadsDecimalAndClearedFields()
    {
        // 10 s, a halt with a penalty of "1,5" typed in, then 5 s more. The stop happens at once,
        // with no modal message and StopTick equal to the current tick. The display shows
        // "016,50", so the 15 s of timing and the 1,5 penalty add up. Because phase 1 has points,
        // the round ends after it.
        f.Key(Qt::Key_F5);
        f.Run(10000);
        f.Key(Qt::Key_F7);
        f.eStrafPkt1->setText(QStringLiteral("1,5"));
        f.Key(Qt::Key_F7);
        f.Run(5000);
        f.Key(Qt::Key_F9);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!f.w->Machine().ClockRunning());
        QCOMPARE(f.w->Round().StopTick, f.now);
        QCOMPARE(f.w->Round().CurrentPhase, 1); // phase 1 not clear: the round ends
        QVERIFY(f.bEINTRAGEN->isEnabled());
        QCOMPARE(f.Digits(1), QStringLiteral("016,50"));

        // F12 enters the result and Alt+N resets the round, so the second round starts from the
        // ready state.
        f.Key(Qt::Key_F12);
        f.Key(Qt::Key_N, Qt::AltModifier);
        f.Key(Qt::Key_F5);
        f.Key(Qt::Key_4, Qt::ControlModifier);
        f.eHindPkt1->clear(); // the operator takes back a mistaken Ctrl+4
        f.Run(20000);
        f.Key(Qt::Key_F9);
        QCOMPARE(f.w->Round().CurrentPhase, 2); // clear: phase 2 runs
        QVERIFY(f.w->Machine().ClockRunning());
        QCOMPARE(f.w->Round().PhaseOneMs, 20000);
    }
};

QTEST_MAIN(TestRoundCommands)
#include "test_round_commands.moc"
