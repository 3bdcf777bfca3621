// The time-fault rule presets and the special two-phase competition: what
// each preset fills in, the time points it gives, and how the round machine
// runs and ranks the special competition. Each case names the rule it checks.
#include <QtTest>

#include "core/round/round_machine.h"
#include "core/scoring/results_model.h"
#include "core/scoring/time_points.h"
#include "core/settings/rule_presets.h"

namespace {

enum Preset { National, Fei, FeiSpecial, Program };

// One rider of a class: start number, phase-1 faults and time; phase-2
// faults and time (0 ms: no phase 2 ridden); eliminated in phase 2.
struct Ride {
    QString startNo;
    int faults1 = 0;
    std::uint32_t ms1 = 40000;
    int faults2 = 0;
    std::uint32_t ms2 = 0;
    bool eliminatedInPhase2 = false;
};
using Rides = QList<Ride>;

// A class of riders run through the round machine, one after the other.
struct ClassRun {
    ResultsModel results;
    RoundMachine m{results};
    std::uint32_t now = 5'000'000;

    explicit ClassRun(bool phase2AfterFaults)
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        m.SetCountdownLength(0);
        m.SetTimeAllowed(1, 45);
        m.SetTimeAllowed(2, 33);
        m.SetPhase2AfterFaults(phase2AfterFaults);
        m.StartUp();
    }
    void Run(const Ride& ride)
    {
        m.SetStarter({ride.startNo, QStringLiteral("Pferd"), QStringLiteral("Reiter"), QString()});
        m.Start(now);
        m.AddObstaclePoints(ride.faults1);
        now += ride.ms1;
        m.Stop(now);
        if (ride.ms2 > 0 && m.State().CurrentPhase == 2 && m.ClockRunning()) {
            m.AddObstaclePoints(ride.faults2);
            now += ride.ms2;
            if (ride.eliminatedInPhase2)
                m.Eliminate();
            else
                m.Stop(now);
        }
        if (m.Stage() == RoundStage::Finished)
            m.Enter();
        m.Reset();
        now += 5000;
    }
    // Start numbers in result order, each with its rank, points 2 and time 2.
    QStringList Ranking() const
    {
        QStringList order;
        for (const ResultRow& row : results.Rows())
            if (!row[ColStartNo].isEmpty())
                order << QStringLiteral("%1:%2 %3/%4").arg(row[ColStartNo], row[ColRank], row[ColPoints2], row[ColTime2]);
        return order;
    }
};

} // namespace

Q_DECLARE_METATYPE(Rides)

class TestRulePresets : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    // Time points of each preset at A = 45 s: the first and later commenced
    // seconds over the time allowed.
    void presetTimePoints_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("t"); // hundredths
        QTest::addColumn<double>("points");
        QTest::newRow("LPO: exactly the time allowed, no time faults") << int(National) << 4500 << 0.0;
        QTest::newRow("LPO: 0,25 for the first commenced second") << int(National) << 4501 << 0.25;
        QTest::newRow("LPO: 0,25 per commenced second, 2 s") << int(National) << 4601 << 0.5;
        QTest::newRow("LPO: 0,25 per commenced second, 10 s") << int(National) << 5500 << 2.5;
        QTest::newRow("FEI: 1 for the first commenced second") << int(Fei) << 4501 << 1.0;
        QTest::newRow("FEI: 1 per commenced second, 3 s") << int(Fei) << 4750 << 3.0;
        QTest::newRow("FEI special: time faults as FEI") << int(FeiSpecial) << 4601 << 2.0;
        QTest::newRow("program rule: its default 1,00 per 1,0 s block") << int(Program) << 4601 << 2.0;
    }
    void presetTimePoints()
    {
        QFETCH(int, preset);
        QFETCH(int, t);
        QFETCH(double, points);
        const RulePreset& p = RulePresets()[std::size_t(preset)];
        QCOMPARE(ComputeTimePoints(t, 45, p.sekPachka, p.pktSek), points);
    }

    void presetValues()
    {
        // Only the special competition sends a faulty phase 1 on into phase 2.
        QCOMPARE(RulePresets().size(), std::size_t(4));
        QVERIFY(!RulePresets()[National].phase2AfterFaults);
        QVERIFY(!RulePresets()[Fei].phase2AfterFaults);
        QVERIFY(RulePresets()[FeiSpecial].phase2AfterFaults);
        QVERIFY(!RulePresets()[Program].phase2AfterFaults);
        for (const RulePreset& p : RulePresets())
            QVERIFY2(!p.description.isEmpty(), qPrintable(p.name));
    }

    void presetShown_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("pktSek");
        QTest::addColumn<int>("sekPachka");
        QTest::addColumn<bool>("phase2");
        QTest::addColumn<int>("expected");
        QTest::newRow("national values") << -1 << 25 << 100 << false << int(National);
        QTest::newRow("FEI values, nothing chosen: the first preset with them") << -1 << 100 << 100 << false
                                                                              << int(Fei);
        QTest::newRow("program rule chosen keeps its name") << int(Program) << 100 << 100 << false << int(Program);
        QTest::newRow("special competition") << int(Fei) << 100 << 100 << true << int(FeiSpecial);
        QTest::newRow("values of no preset") << int(Fei) << 100 << 400 << false << -1;
        QTest::newRow("a shown preset whose values changed") << int(National) << 50 << 100 << false << -1;
    }
    void presetShown()
    {
        QFETCH(int, shown);
        QFETCH(int, pktSek);
        QFETCH(int, sekPachka);
        QFETCH(bool, phase2);
        QFETCH(int, expected);
        QCOMPARE(RulePresetToShow(shown, pktSek, sekPachka, phase2), expected);
    }

    // How one round runs under each rule.
    void phaseChange_data()
    {
        QTest::addColumn<bool>("special");
        QTest::addColumn<int>("faults1");
        QTest::addColumn<int>("ms1");
        QTest::addColumn<bool>("phase2Runs");
        QTest::newRow("two-phase: clear phase 1 goes on") << false << 0 << 40000 << true;
        QTest::newRow("two-phase: faults in phase 1 end the round") << false << 4 << 40000 << false;
        QTest::newRow("two-phase: phase 1 over its time ends the round") << false << 0 << 46000 << false;
        QTest::newRow("special: clear phase 1 goes on") << true << 0 << 40000 << true;
        QTest::newRow("special: faults in phase 1 go on into phase 2") << true << 4 << 40000 << true;
        QTest::newRow("special: time faults in phase 1 go on into phase 2") << true << 0 << 46000 << true;
    }
    void phaseChange()
    {
        QFETCH(bool, special);
        QFETCH(int, faults1);
        QFETCH(int, ms1);
        QFETCH(bool, phase2Runs);
        ClassRun run(special);
        run.m.Start(run.now);
        run.m.AddObstaclePoints(faults1);
        run.m.Stop(run.now + std::uint32_t(ms1));
        QCOMPARE(run.m.ClockRunning(), phase2Runs);
        QCOMPARE(run.m.State().CurrentPhase == 2 && run.m.ClockRunning(), phase2Runs);
        if (phase2Runs) {
            // Phase 2 starts in the running colour, timed against its own time allowed.
            QVERIFY(!run.m.State().OverTime);
            QCOMPARE(run.m.StopCaption(), QStringLiteral("STOPP2"));
            run.m.AddObstaclePoints(8);
            QCOMPARE(run.m.Faults().Phase(2).obstacle, 8.0);
        }
    }

    // Special: a phase-1 fault picked from the list while phase 2 runs
    // counts, but does not end the round (phase 2 follows any phase 1).
    void phaseOneFaultDuringPhaseTwo()
    {
        ClassRun run(true);
        run.m.Start(run.now);
        run.m.Stop(run.now + 40000);
        run.m.PickIncrement(3, 4, run.now + 41000);
        QVERIFY(run.m.ClockRunning());
        QCOMPARE(run.m.Faults().Phase(1).obstacle, 4.0);
    }

    // Ranking of the special competition: faults of both phases, then the
    // phase-2 time; an elimination in phase 2 is not ranked.
    void specialRanking_data()
    {
        QTest::addColumn<Rides>("rides");
        QTest::addColumn<QStringList>("ranking");
        QTest::newRow("fewer total faults before a faster phase 2")
            << Rides{{"1", 4, 40000, 0, 30000}, {"2", 0, 41000, 8, 25000}, {"3", 0, 42000, 0, 31000}}
            << QStringList{"3:1 0,00/31,00", "1:2 4,00/30,00", "2:3 8,00/25,00"};
        QTest::newRow("equal total faults: the phase-2 time decides")
            << Rides{{"1", 4, 40000, 0, 30000}, {"2", 0, 39000, 4, 29000}}
            << QStringList{"2:1 4,00/29,00", "1:2 4,00/30,00"};
        QTest::newRow("time faults of phase 1 count in the total")
            << Rides{{"1", 0, 47500, 0, 28000}, {"2", 4, 40000, 0, 29000}}
            << QStringList{"1:1 3,00/28,00", "2:2 4,00/29,00"};
        QTest::newRow("eliminated in phase 2 after a faulty phase 1")
            << Rides{{"1", 4, 40000, 0, 20000, true}, {"2", 8, 40000, 0, 30000}}
            << QStringList{"2:1 8,00/30,00", "1:EL -/-"};
    }
    void specialRanking()
    {
        QFETCH(Rides, rides);
        QFETCH(QStringList, ranking);
        ClassRun run(true);
        for (const Ride& ride : rides)
            run.Run(ride);
        QCOMPARE(run.Ranking(), ranking);
    }

    // The same riders under the ordinary two-phase rule: a faulty phase 1
    // ends the round and ranks after every phase-2 rider.
    void ordinaryRankingUnchanged()
    {
        ClassRun run(false);
        for (const Ride& ride : Rides{{"1", 4, 40000, 0, 30000}, {"2", 0, 41000, 8, 25000}})
            run.Run(ride);
        QCOMPARE(run.Ranking(), (QStringList{"2:1 8,00/25,00", "1:2 -/-"}));
    }
};

QTEST_GUILESS_MAIN(TestRulePresets)
#include "test_rule_presets.moc"
