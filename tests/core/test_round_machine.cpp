// The round machine on its own, without a window: commands at given ticks,
// the command table, and the clock face it reports.
#include <QtTest>

#include "core/round/round_machine.h"
#include "core/scoring/results_model.h"

namespace {

// One step: a command at `at` ms after the previous step.
enum class Cmd { Countdown, Start, Stop, Halt, Eliminate, Enter, Withdraw, Reset, Tick };
// One scripted command; Play advances the test clock by at before issuing it.
struct Step {
    Cmd cmd;
    // A default of 1 s between steps, so S(Cmd::Start) followed by S(Cmd::Stop) stops one second
    // after the start.
    std::uint32_t at = 1000;
};
using Steps = QList<Step>;

// A round machine with its results model, a test clock and a record of requested sounds.
struct Round {
    // Declared before m because members are built in declaration order and m is constructed with a
    // reference to this model.
    ResultsModel results;
    RoundMachine m{results};
    // Absolute tick in milliseconds handed to the machine; tests save it and compare against the
    // saved value, not this start value.
    std::uint32_t now = 7'000'000;
    // Each requested sound repeated by its count, so one request for two sounds adds two entries.
    QList<RoundSound> sounds;

    explicit Round(int countdown = 60, int phases = 2)
    {
        // Set first so any locale-dependent text the machine produces during the test comes out
        // German.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        m.SetCountdownLength(countdown);
        m.SetPhaseCount(phases);
        // Connected before StartUp so sounds requested during start-up are recorded too; the
        // machine as context object ends the connection with it.
        QObject::connect(&m, &RoundMachine::SoundRequested, &m,
                         [this](RoundSound s, int count) {
                             for (int i = 0; i < count; ++i)
                                 sounds << s;
                         });
        // Called after the settings, so start-up already uses the configured countdown and phase
        // count.
        m.StartUp();
    }

    // Advances the clock first, then issues the command at the new tick; commands without a tick
    // argument still move the clock for later ones. The default delay here is 0, unlike Step's
    // 1000.
    void Do(Cmd cmd, std::uint32_t after = 0)
    {
        now += after;
        switch (cmd) {
        case Cmd::Countdown: m.Countdown(now); break;
        case Cmd::Start: m.Start(now); break;
        case Cmd::Stop: m.Stop(now); break;
        // The same command toggles between halt and continue, as haltIsNotCounted relies on.
        case Cmd::Halt: m.HaltContinue(now, HaltSource::Key); break;
        case Cmd::Eliminate: m.Eliminate(); break;
        case Cmd::Enter: m.Enter(); break;
        case Cmd::Withdraw: m.Withdraw(); break;
        case Cmd::Reset: m.Reset(); break;
        case Cmd::Tick: m.Tick(now); break;
        }
    }
    void Play(const Steps& steps)
    {
        for (const Step& s : steps)
            Do(s.cmd, s.at);
    }
    // Runs the clock in 10 ms refreshes.
    void Run(std::uint32_t ms)
    {
        // Shortens the last tick to the remainder, so the clock advances exactly ms: Run(45123)
        // makes 4512 ticks of 10 ms and one of 3 ms.
        for (std::uint32_t done = 0; done < ms; done += 10)
            Do(Cmd::Tick, std::min<std::uint32_t>(10, ms - done));
    }
    // Row numbers are 1-based here; the face's rows are indexed from 0.
    QString Row(int row) const { return Digits(m.Face().rows[row - 1]); }
    static QString Digits(const RowFace& r)
    {
        // Five digit values as three digits, a comma and two: 38 420 ms reads 038,42.
        return QStringLiteral("%1%2%3,%4%5")
            .arg(r.digits[0].value).arg(r.digits[1].value).arg(r.digits[2].value)
            .arg(r.digits[3].value).arg(r.digits[4].value);
    }
    // Commands in the order of RoundCommand, '1' when available.
    QString Commands() const
    {
        QString states;
        // One character per RoundCommand value from 0 up to kRoundCommandCount - 1, so every table
        // string below has that many characters.
        for (int c = 0; c < kRoundCommandCount; ++c)
            states += m.Available(RoundCommand(c)) ? QLatin1Char('1') : QLatin1Char('0');
        return states;
    }
};

// Shorthand for a step, with the same 1 s default delay.
Step S(Cmd cmd, std::uint32_t at = 1000) { return {cmd, at}; }

} // namespace
// Lets Steps serve as a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(Steps)

class TestRoundMachine : public QObject {
    Q_OBJECT
private slots:
    void commandTable_data()
    {
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<int>("stage");
        QTest::addColumn<QString>("commands");
        //   Countdown Start Stop HaltContinue Signal Halt Continue Eliminate Enter Reset Withdraw Setup
        QTest::newRow("ready") << Steps{} << int(RoundStage::Ready) << "110000000011";
        QTest::newRow("countdown") << Steps{S(Cmd::Countdown)} << int(RoundStage::Countdown) << "110000010110";
        // A second Countdown press pauses the countdown and leaves the available commands
        // unchanged.
        QTest::newRow("countdown paused") << Steps{S(Cmd::Countdown), S(Cmd::Countdown)}
                                          << int(RoundStage::CountdownPaused) << "110000010110";
        QTest::newRow("countdown taken back") << Steps{S(Cmd::Countdown), S(Cmd::Reset)} << int(RoundStage::Ready)
                                              << "110000000011";
        QTest::newRow("running") << Steps{S(Cmd::Start)} << int(RoundStage::Running) << "001111010000";
        QTest::newRow("halted") << Steps{S(Cmd::Start), S(Cmd::Halt)} << int(RoundStage::Halted)
                                << "000110110000";
        // A Stop 1 s after the start ends a clear phase 1 within its time, so it changes to phase
        // 2 and the stage stays Running with the same commands.
        QTest::newRow("phase 2") << Steps{S(Cmd::Start), S(Cmd::Stop)} << int(RoundStage::Running)
                                 << "001111010000";
        // The second Stop ends phase 2 and with it the round.
        QTest::newRow("finished") << Steps{S(Cmd::Start), S(Cmd::Stop), S(Cmd::Stop)} << int(RoundStage::Finished)
                                  << "000000011000";
        QTest::newRow("entered") << Steps{S(Cmd::Start), S(Cmd::Stop), S(Cmd::Stop), S(Cmd::Enter)}
                                 << int(RoundStage::Entered) << "000000000101";
        // An elimination during the countdown enters the rider at once, the same stage and
        // commands as a withdrawal from Ready.
        QTest::newRow("eliminated in the countdown") << Steps{S(Cmd::Countdown), S(Cmd::Eliminate)}
                                                     << int(RoundStage::Entered) << "000000000101";
        QTest::newRow("withdrawn") << Steps{S(Cmd::Withdraw)} << int(RoundStage::Entered) << "000000000101";
        QTest::newRow("reset") << Steps{S(Cmd::Start), S(Cmd::Eliminate), S(Cmd::Reset)}
                               << int(RoundStage::Ready) << "110000000011";
        // A Stop while halted is ignored: stage and commands stay as in the halted row.
        QTest::newRow("no stop while halted") << Steps{S(Cmd::Start), S(Cmd::Halt), S(Cmd::Stop)}
                                              << int(RoundStage::Halted) << "000110110000";
    }
    void commandTable()
    {
        QFETCH(Steps, steps);
        QFETCH(int, stage);
        QFETCH(QString, commands);
        Round r;
        r.Play(steps);
        // Cast to int so the stage compares with the int data column.
        QCOMPARE(int(r.m.Stage()), stage);
        QCOMPARE(r.Commands(), commands);
    }

    // The operator's stop within the blocking time after the last start,
    // phase change or stop (by barrier or key) is refused, and said so.
    void operatorStopBlocking_data()
    {
        QTest::addColumn<int>("blockingMs");
        QTest::addColumn<std::uint32_t>("after");
        QTest::addColumn<bool>("refused");
        QTest::newRow("0,15 s, 1 s blocking") << 1000 << std::uint32_t(150) << true;
        QTest::newRow("0,999 s, 1 s blocking") << 1000 << std::uint32_t(999) << true;
        QTest::newRow("1 s, 1 s blocking") << 1000 << std::uint32_t(1000) << false;
        QTest::newRow("0,6 s, 0,5 s blocking") << 500 << std::uint32_t(600) << false;
        QTest::newRow("0,6 s, 2 s blocking") << 2000 << std::uint32_t(600) << true;
    }
    void operatorStopBlocking()
    {
        QFETCH(int, blockingMs);
        QFETCH(std::uint32_t, after);
        QFETCH(bool, refused);
        Round r;
        r.m.SetOperatorBlockingMs(blockingMs);
        QStringList messages;
        // No context object: the lambda writes to the local list, which lives as long as r in this
        // function.
        QObject::connect(&r.m, &RoundMachine::CommandRefused, [&messages](const QString& m) { messages << m; });
        r.Do(Cmd::Start);
        r.Do(Cmd::Stop, 30000); // the phase change, by a barrier
        r.now += after;
        // Refused when the delay is below the blocking time: 999 ms against 1000 ms is refused,
        // exactly 1000 ms is accepted, and an accepted stop in phase 2 finishes the round.
        r.m.StopByOperator(r.now);
        QCOMPARE(r.m.Stage(), refused ? RoundStage::Running : RoundStage::Finished);
        QCOMPARE(messages.size(), refused ? 1 : 0);
        if (refused)
            QVERIFY2(messages[0].contains(QStringLiteral("gesperrt")), qPrintable(messages[0]));
    }

    // Reset from the countdown takes an accidental F4 back: the same rider,
    // nothing entered, no step in the start list.
    void countdownTakenBackKeepsTheRider()
    {
        Round r;
        r.m.SetStarter({QStringLiteral("17"), QStringLiteral("Fidelio"), QStringLiteral("Anna"), QString()});
        int nextStarter = 0;
        QObject::connect(&r.m, &RoundMachine::NextStarterRequested, [&nextStarter] { ++nextStarter; });
        r.Do(Cmd::Countdown);
        // Three seconds of countdown run first, so the reset must also restore the full 60 s on
        // row 1.
        r.Run(3000);
        r.Do(Cmd::Reset);
        QCOMPARE(r.m.Stage(), RoundStage::Ready);
        QCOMPARE(r.m.CurrentStarter().startNo, QStringLiteral("17"));
        // A reset in the countdown does not ask for the next starter.
        QCOMPARE(nextStarter, 0);
        QVERIFY(!r.results.HasResults());
        QCOMPARE(r.Row(1), QStringLiteral("060,00"));
    }

    void clearPhaseOneChangesAtTheStopTick()
    {
        Round r;
        r.Do(Cmd::Start);
        const std::uint32_t start = r.now;
        // The Stop follows with no further delay, so the phase change falls exactly on the tick 38
        // 420 ms after the start.
        r.Run(38420);
        r.Do(Cmd::Stop);
        QCOMPARE(r.m.State().PhaseOneMs, 38420);
        // Phase 2 counts from the stop tick itself, so row 2 reads 000,00 now and 001,23 after
        // 1230 ms.
        QCOMPARE(r.m.State().PhaseStartTick, start + 38420);
        QCOMPARE(r.m.State().CurrentPhase, 2);
        QCOMPARE(r.Row(1), QStringLiteral("038,42"));
        QCOMPARE(r.Row(2), QStringLiteral("000,00"));
        QCOMPARE(r.m.StopCaption(), QStringLiteral("STOPP2"));
        r.Run(1230);
        QCOMPARE(r.Row(2), QStringLiteral("001,23"));
    }

    void phaseOneEndsTheRound_data()
    {
        QTest::addColumn<int>("obstacle");
        QTest::addColumn<int>("phaseOneMs");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("phase");
        QTest::addColumn<QString>("row1");
        // Obstacle faults in phase 1 end the round after it with STOPP1; a clear phase 1 of 45 010
        // ms against 45 s ends it with STOPP.
        QTest::newRow("4 fault points") << 4 << 30000 << "STOPP1" << 1 << "030,00";
        QTest::newRow("45 010 ms of 45 s") << 0 << 45010 << "STOPP" << 1 << "045,01";
    }
    void phaseOneEndsTheRound()
    {
        QFETCH(int, obstacle);
        QFETCH(int, phaseOneMs);
        QFETCH(QString, caption);
        QFETCH(int, phase);
        QFETCH(QString, row1);
        Round r;
        r.Do(Cmd::Start);
        r.m.AddObstaclePoints(obstacle);
        // The Stop comes phaseOneMs after the start, through Do's delay.
        r.Do(Cmd::Stop, std::uint32_t(phaseOneMs));
        QVERIFY(!r.m.ClockRunning());
        QCOMPARE(int(r.m.Stage()), int(RoundStage::Finished));
        QCOMPARE(r.m.StopCaption(), caption);
        QCOMPARE(r.m.State().CurrentPhase, phase);
        QCOMPARE(r.Row(2), QStringLiteral("000,00"));
        QCOMPARE(r.Row(1), row1);
    }

    // The hundredths shown decide: 45,00 (up to 45 009 ms) is within 45 s,
    // shows no time faults and goes on into phase 2.
    void phaseOneAtTheTimeAllowedGoesOn_data()
    {
        QTest::addColumn<int>("phaseOneMs");
        QTest::newRow("45 000 ms") << 45000;
        QTest::newRow("45 005 ms") << 45005;
        // Hundredths are cut, not rounded: 45 009 ms is 4500 hundredths and reads 045,00, whereas
        // rounding 45 005 ms would give 45,01.
        QTest::newRow("45 009 ms") << 45009;
    }
    void phaseOneAtTheTimeAllowedGoesOn()
    {
        QFETCH(int, phaseOneMs);
        Round r;
        r.Do(Cmd::Start);
        r.Do(Cmd::Stop, std::uint32_t(phaseOneMs));
        QVERIFY(r.m.ClockRunning());
        QCOMPARE(r.m.State().CurrentPhase, 2);
        QCOMPARE(r.m.StopCaption(), QStringLiteral("STOPP2"));
        QCOMPARE(r.Row(1), QStringLiteral("045,00"));
        QCOMPARE(r.m.Faults().Phase(1).timePoints, 0.0);
        QVERIFY(!r.m.State().OverTime);
    }

    // A clear phase 1 over its time allowed ends the round with its time on
    // row 1 and on the spectator, in the over-time colour, and enters that time.
    void clearPhaseOneOverTimeKeepsItsTime()
    {
        Round r;
        // Phase 1 allows 30 s here; 31 770 ms is 1,77 s over and is entered as 2,00 points.
        r.m.SetTimeAllowed(1, 30);
        r.m.SetStarter({QStringLiteral("7"), {}, {}, {}});
        r.Do(Cmd::Start);
        r.Run(31770);
        // Zero delay, so the stop lands on the last tick of Run.
        r.Do(Cmd::Stop, 0);
        QCOMPARE(int(r.m.Stage()), int(RoundStage::Finished));
        QCOMPARE(r.m.State().CurrentPhase, 1);
        QCOMPARE(r.Row(1), QStringLiteral("031,77"));
        QCOMPARE(Round::Digits(r.m.Face().spectator), QStringLiteral("031,77"));
        // Index 4 of the display colours is the colour the over-time digits are compared with;
        // digits 1 to 4 of the spectator must carry it.
        const std::uint32_t red = r.m.DisplayColours()[4];
        for (int i = 1; i < 5; ++i)
            QCOMPARE(r.m.Face().spectator.digits[i].lit, red);
        r.Do(Cmd::Enter);
        QCOMPARE(r.results.Row(0)[ColTime1], QStringLiteral("31,77"));
        QCOMPARE(r.results.Row(0)[ColPoints1], QStringLiteral("2,00"));
    }

    // Phase 2 over its time allowed: every lit spectator digit turns red,
    // the leading ones included.
    void phaseTwoOverTimeColoursTheSpectator()
    {
        Round r;
        r.m.SetTimeAllowed(2, 10);
        r.Do(Cmd::Start);
        // The Stop after 20 s changes to phase 2, which then runs 12 340 ms against its 10 s.
        r.Do(Cmd::Stop, 20000);
        r.Run(12340);
        const ClockFace& face = r.m.Face();
        const std::uint32_t red = r.m.DisplayColours()[4];
        // Digit 0 is the leading zero of 012,34 and is compared with colour 1, while digits 1 to 4
        // and row 2's second digit carry colour 4.
        QCOMPARE(face.spectator.digits[0].lit, r.m.DisplayColours()[1]);
        for (int i = 1; i < 5; ++i)
            QCOMPARE(face.spectator.digits[i].lit, red);
        QCOMPARE(face.rows[1].digits[1].lit, red);
    }

    // After an elimination in the countdown the rider has a row; a
    // withdrawal would give a second one.
    void noWithdrawalAfterEliminationInTheCountdown()
    {
        Round r;
        r.m.SetStarter({QStringLiteral("7"), {}, {}, {}});
        r.Do(Cmd::Countdown);
        r.Do(Cmd::Eliminate);
        // The Withdraw below is then ignored, and the results keep their single EL row.
        QVERIFY(!r.m.Available(RoundCommand::Withdraw));
        r.Do(Cmd::Withdraw);
        QCOMPARE(r.results.RowCount(), 1);
        QCOMPARE(r.results.Row(0)[ColRank], QStringLiteral("EL"));
    }

    // The spectator is refreshed with the withdrawal's own status text.
    void withdrawalShowsAbsage()
    {
        Round r;
        r.m.SetStarter({QStringLiteral("7"), {}, {}, {}});
        QString shown;
        // Reads the status text at the moment of the refresh; its two trailing spaces belong to
        // it.
        QObject::connect(&r.m, &RoundMachine::SpectatorRefreshRequested, &r.m,
                         [&] { shown = r.m.State().StatusText; });
        r.Do(Cmd::Withdraw);
        QCOMPARE(shown, QStringLiteral("ABSAGE  "));
    }

    void haltIsNotCounted()
    {
        Round r;
        r.Do(Cmd::Start);
        // 20 s running, 7,5 s halted, 10 s running: phase 1 counts 30 000 ms, without the halt.
        r.Do(Cmd::Halt, 20000);
        r.Do(Cmd::Halt, 7500);
        r.Do(Cmd::Stop, 10000);
        QCOMPARE(r.m.State().PhaseOneMs, 30000);
    }

    void pausedCountdownReachesZeroAfterItsRunningTime()
    {
        Round r(60);
        r.Do(Cmd::Countdown);
        const std::uint32_t pressed = r.now;
        // After 15 s the countdown is paused, resumed 5 s later, and its remaining 45 s then run:
        // 44 990 ms leave it counting, the next 10 ms end it.
        r.Run(15000);
        r.Do(Cmd::Countdown);
        r.Do(Cmd::Countdown, 5000);
        r.Run(44990);
        QVERIFY(r.m.State().CountdownMode);
        r.Run(10);
        QVERIFY(!r.m.State().CountdownMode);
        QCOMPARE(int(r.m.Stage()), int(RoundStage::Running));
        // The round starts when the countdown reaches zero, 15 + 5 + 45 = 65 s after the first
        // press, the pause included.
        QCOMPARE(r.m.State().PhaseStartTick, pressed + 65000);
        // Three Countdown presses give two CountdownStart sounds, and TenSeconds sounds once.
        QCOMPARE(r.sounds, (QList<RoundSound>{RoundSound::CountdownStart, RoundSound::CountdownStart,
                                              RoundSound::TenSeconds}));
    }

    void countdownEndEliminatesWhenSet()
    {
        Round r(30);
        r.m.SetEliminateAtCountdownEnd(true);
        r.m.SetStarter({QStringLiteral("7"), {}, {}, {}});
        r.Do(Cmd::Countdown);
        // With elimination set, the 30 s countdown running out enters the rider as EL.
        r.Run(30000);
        QCOMPARE(int(r.m.Stage()), int(RoundStage::Entered));
        QCOMPARE(r.m.State().StatusText, QStringLiteral("ELIMINIERT  "));
        QCOMPARE(r.results.Row(0)[ColRank], QStringLiteral("EL"));
        // Elimination is recorded twice, whether requested as one call with a count of 2 or as two
        // calls.
        QCOMPARE(r.sounds.count(RoundSound::Elimination), 2);
    }

    // Without a countdown, F4 after a reset runs the clock up from the key
    // press against phase 1's time allowed; the start does not clear it.
    void countingUpWithoutCountdown()
    {
        // With a countdown length of 0 the countdown key is unavailable until a withdrawal and a
        // reset.
        Round r(0);
        QVERIFY(!r.m.CountdownKeyAvailable());
        r.Do(Cmd::Withdraw);
        r.Do(Cmd::Reset);
        QVERIFY(r.m.CountdownKeyAvailable());
        r.Do(Cmd::Countdown);
        // The Start after the over-time count leaves OverTime set.
        r.Run(45010);
        QVERIFY(r.m.State().OverTime);
        r.Do(Cmd::Start);
        QVERIFY(r.m.State().OverTime);
    }

    void tickWrapDuringARound()
    {
        Round r;
        // 60 s allowed, so the 45,12 run below stays within its time.
        r.m.SetTimeAllowed(1, 60);
        // Starts 10 000 ms before the 32-bit tick wraps, so the 45 123 ms run crosses the wrap and
        // the elapsed times must still come out exact.
        r.now = 0xFFFFFFFFu - 10000;
        r.Do(Cmd::Start, 0);
        r.Run(45123);
        QCOMPARE(r.Row(1), QStringLiteral("045,12"));
        r.Do(Cmd::Stop);
        QCOMPARE(r.m.State().PhaseOneMs, 45123);
    }

    // A penalty taken back takes its time points and the over-time state
    // with it: phase 2 then takes the hot keys again.
    void penaltyTakenBackClearsTimePoints()
    {
        Round r;
        r.Do(Cmd::Start);
        r.Run(40000);
        r.Do(Cmd::Halt);
        // The penalty is added to the shown time: 40 s plus 10 s reads 050,00, which is over time
        // and gives 5,0 time points.
        r.m.AddPenaltySeconds(10, r.now);
        QCOMPARE(r.Row(1), QStringLiteral("050,00"));
        QVERIFY(r.m.State().OverTime);
        QCOMPARE(r.m.Faults().Phase(1).timePoints, 5.0);
        // Setting phase 1's penalty back to 0 removes the points and the over-time state, and the
        // colour index returns to 3.
        r.m.SetPenaltySeconds(1, 0, r.now);
        QCOMPARE(r.Row(1), QStringLiteral("040,00"));
        QVERIFY(!r.m.State().OverTime);
        QCOMPARE(r.m.Faults().Phase(1).timePoints, 0.0);
        QCOMPARE(r.m.State().ColourIndex, 3);
        r.Do(Cmd::Halt);
        // Continue and stop at once: phase 1 is clear again, so the round goes into phase 2 and
        // new obstacle points count there.
        r.Do(Cmd::Stop, 0);
        QCOMPARE(r.m.State().CurrentPhase, 2); // clear again: phase 2 runs
        r.m.AddObstaclePoints(4);
        QCOMPARE(r.m.Faults().Phase(2).obstacle, 4.0);
    }

    // The settings dialog's "OK" shows the new countdown between rounds, but
    // leaves the time of a round in progress on the display.
    void settingsAppliedBetweenRoundsOnly()
    {
        Round r;
        // Between rounds the new countdown of 30 s shows at once on row 1.
        r.m.ApplySettings(2, r.m.DisplayColours(), 30);
        QCOMPARE(r.Row(1), QStringLiteral("030,00"));
        r.Do(Cmd::Start);
        r.Run(12340);
        r.Do(Cmd::Halt);
        // In a halted round a new countdown of 90 s leaves row 1 at the running time.
        r.m.ApplySettings(2, r.m.DisplayColours(), 90);
        QCOMPARE(r.Row(1), QStringLiteral("012,34"));
        QCOMPARE(r.m.State().ColourIndex, 3);
        r.Do(Cmd::Halt);
        r.Do(Cmd::Stop, 0);
        r.Do(Cmd::Stop, 1000);
        // After the round ends, applying settings again leaves phase 2's 1 s on row 2.
        r.m.ApplySettings(2, r.m.DisplayColours(), 90);
        QCOMPARE(r.Row(2), QStringLiteral("001,00"));
    }

    void faultValuesAreBounded()
    {
        Round r;
        r.Do(Cmd::Start);
        r.Do(Cmd::Halt);
        const std::uint32_t startTick = r.m.State().PhaseStartTick;
        // A penalty of 1e17 s is capped at 999, and the phase start moves back by exactly 999 000
        // ms, the way a penalty lengthens the running time.
        r.m.SetPenaltySeconds(1, 1e17, r.now);
        QCOMPARE(r.m.Faults().Phase(1).penalty, 999.0);
        QCOMPARE(r.m.State().PhaseStartTick, startTick - 999000u);
        // Obstacle points are capped at 999 as well.
        r.m.SetObstaclePoints(1, 3000000);
        QCOMPARE(r.m.Faults().Phase(1).obstacle, 999.0);
    }
};

// Runs under a QCoreApplication; the moc include is needed for the Q_OBJECT class declared in this
// file.
QTEST_GUILESS_MAIN(TestRoundMachine)
#include "test_round_machine.moc"
