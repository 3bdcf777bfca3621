/*
 * Checks BuildResultRow, which turns one round's input into a results row, through its points,
 * time and rank cells (columns 4 to 8) and its starter cells. Round fills a RoundResultInput with
 * fixed starter data plus the given fault fields, phase times in milliseconds, phase count and
 * elimination flag. Each case compares the built cells as text in German number format. The cases
 * use 0 for a phase time not reached and -1 in both times for a withdrawn round.
 */
#include <QtTest>

#include "core/scoring/result_builder.h"

namespace {

// Fault field values: obstacle points, time points and penalty seconds of
// phase 1, obstacle and time points of phase 2.
struct Fields {
    // Every field defaults to zero, so a case sets only the faults it needs and {} means a clear
    // round.
    double hind1 = 0, pktSek1 = 0, straf1 = 0, hind2 = 0, pktSek2 = 0;
};

// phaseOneMs is the time taken at the phase change and lastPhaseMs the time of the last phase.
// phaseCount defaults to two phases.
RoundResultInput Round(const Fields& f, int phaseOneMs, int lastPhaseMs, int phaseCount = 2,
                       bool eliminated = false)
{
    RoundResultInput in;
    in.startNo = "12";
    in.horse = "Fleur";
    in.rider = "Anna Berg";
    in.club = "RV Lindenhof";
    in.hindPkt1 = f.hind1;
    in.pktSek1 = f.pktSek1;
    in.strafPkt1 = f.straf1;
    in.hindPkt2 = f.hind2;
    in.pktSek2 = f.pktSek2;
    in.phaseOneMs = phaseOneMs;
    in.lastPhaseMs = lastPhaseMs;
    in.phaseCount = phaseCount;
    in.eliminated = eliminated;
    return in;
}

QStringList ResultCells(const ResultRow& row)
{
    // Only columns 4 to 8 are compared; starter cells are checked separately in starterCells.
    return {row[ColPoints1], row[ColTime1], row[ColPoints2], row[ColTime2], row[ColRank]};
}

} // namespace

// Lets QFETCH and addColumn carry the struct itself as a data-table column.
Q_DECLARE_METATYPE(RoundResultInput)

class TestResultBuilder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void resultCells_data()
    {
        QTest::addColumn<RoundResultInput>("round");
        QTest::addColumn<QStringList>("cells"); // columns 4 to 8

        Fields faults;
        faults.hind1 = 4;
        // Stopped in phase 1 (phaseOneMs 0): 4 obstacle points, and 41234 ms becomes "41,23" in
        // the phase-1 columns. Phase 2 shows "-", and the rank cell repeats the start number "12".
        QTest::newRow("stopped in phase 1 with obstacle points")
            << Round(faults, 0, 41234) << QStringList{"4,00", "41,23", "-", "-", "12"};

        Fields penalty;
        penalty.straf1 = 2;
        // Penalty seconds alone add no points: points stay "0,00" and the given 47000 ms shows as
        // "47,00".
        QTest::newRow("stopped in phase 1 with penalty seconds only")
            << Round(penalty, 0, 47000) << QStringList{"0,00", "47,00", "-", "-", "12"};

        Fields overTime;
        overTime.pktSek1 = 1.00;
        // With phaseOneMs set and lastPhaseMs 0, phase 1 takes its time from phaseOneMs (46010 ms,
        // "46,01") and phase 2 stays "-".
        QTest::newRow("phase 1 over time, round ends at the phase change")
            << Round(overTime, 46010, 0) << QStringList{"1,00", "46,01", "-", "-", "12"};

        Fields both;
        both.hind1 = 4;
        both.pktSek1 = 1.25;
        // Obstacle and time points add up: 4 + 1,25 = "5,25".
        QTest::newRow("phase 1 obstacle and time points add up")
            << Round(both, 0, 47250) << QStringList{"5,25", "47,25", "-", "-", "12"};

        Fields phase2;
        phase2.hind2 = 4;
        phase2.pktSek2 = 2.00;
        // Both phases timed: phase 2 adds its own points, 4 + 2,00 = "6,00", and 40123 ms shows as
        // "40,12".
        QTest::newRow("clear phase 1, stopped in phase 2")
            << Round(phase2, 38420, 40123) << QStringList{"0,00", "38,42", "6,00", "40,12", "12"};

        // Eliminated before the phase change: every cell is "-" and the rank cell is EL, whatever
        // the fault fields hold.
        QTest::newRow("eliminated in phase 1")
            << Round({}, 0, 0, 2, true) << QStringList{"-", "-", "-", "-", "EL"};
        QTest::newRow("eliminated in phase 1 with obstacle points")
            << Round(faults, 0, 0, 2, true) << QStringList{"-", "-", "-", "-", "EL"};
        // Eliminated after the phase change: the phase-1 values stay, including obstacle points,
        // and only phase 2 shows "-".
        QTest::newRow("eliminated in phase 2")
            << Round({}, 38420, 0, 2, true) << QStringList{"0,00", "38,42", "-", "-", "EL"};
        QTest::newRow("eliminated in phase 2 after a phase-1 fault was added")
            << Round(faults, 38420, 0, 2, true) << QStringList{"4,00", "38,42", "-", "-", "EL"};
        // Both times -1 mark a withdrawal: all cells "-" and rank AUS, with fault fields ignored.
        QTest::newRow("withdrawn")
            << Round({}, -1, -1) << QStringList{"-", "-", "-", "-", "AUS"};
        QTest::newRow("withdrawn with faults left in the fields")
            << Round(faults, -1, -1) << QStringList{"-", "-", "-", "-", "AUS"};

        // Over time by less than one block: no points, yet a valid phase 1.
        QTest::newRow("phase 1 over time without points")
            << Round({}, 45005, 0) << QStringList{"0,00", "45,00", "-", "-", "12"};

        // One phase: the round goes into the visible columns 6 and 7.
        Fields single;
        single.hind1 = 4;
        single.pktSek1 = 1.00;
        single.straf1 = 3;
        // With one phase, the phase-1 faults go into columns 6 and 7 and columns 4 and 5 show "-".
        // Points are 4 + 1,00 = "5,00", with the 3 penalty seconds not counted in the points.
        QTest::newRow("one phase with faults")
            << Round(single, 0, 47120, 1) << QStringList{"-", "-", "5,00", "47,12", "12"};
        QTest::newRow("one phase clear")
            << Round({}, 0, 47120, 1) << QStringList{"-", "-", "0,00", "47,12", "12"};
        QTest::newRow("one phase eliminated")
            << Round(single, 0, 0, 1, true) << QStringList{"-", "-", "-", "-", "EL"};
        QTest::newRow("one phase eliminated though timed")
            << Round({}, 0, 47120, 1, true) << QStringList{"-", "-", "-", "-", "EL"};
        // One phase with no time at all yields EL even though the eliminated flag is false.
        QTest::newRow("one phase without time")
            << Round({}, 0, 0, 1) << QStringList{"-", "-", "-", "-", "EL"};
        QTest::newRow("one phase withdrawn")
            << Round({}, -1, -1, 1) << QStringList{"-", "-", "-", "-", "AUS"};
    }
    void resultCells()
    {
        QFETCH(RoundResultInput, round);
        QFETCH(QStringList, cells);
        QCOMPARE(ResultCells(BuildResultRow(round)), cells);
    }

    // Starter cells are copied from the input. Emptied start number and club stay empty without
    // disturbing the time cells.
    void starterCells()
    {
        RoundResultInput in = Round({}, 38420, 40123);
        const ResultRow row = BuildResultRow(in);
        QCOMPARE(row[ColStartNo], QStringLiteral("12"));
        QCOMPARE(row[ColHorse], QStringLiteral("Fleur"));
        QCOMPARE(row[ColRider], QStringLiteral("Anna Berg"));
        QCOMPARE(row[ColClub], QStringLiteral("RV Lindenhof"));

        in.startNo.clear();
        in.club.clear();
        const ResultRow anonymous = BuildResultRow(in);
        QVERIFY(anonymous[ColStartNo].isEmpty());
        QVERIFY(anonymous[ColClub].isEmpty());
        QCOMPARE(anonymous[ColTime2], QStringLiteral("40,12"));
    }
};

QTEST_GUILESS_MAIN(TestResultBuilder)
#include "test_result_builder.moc"
