/*
 * Checks ComputeTimePoints through PointsText: time over the allowance is cut into blocks, each
 * commenced block costs perBlock, and the points print with a German decimal comma. The rows cover
 * block lengths of whole seconds, lengths that round to even seconds, sub-second lengths, and
 * block lengths below 0.1 s.
 */
#include <QtTest>

#include "core/scoring/time_points.h"
#include "core/round/time_text.h"

class TestTimePoints : public QObject {
    Q_OBJECT
private slots:
    // The German locale gives the decimal comma that every expected text uses.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    // t and block are in hundredths of a second, allowed is in whole seconds, and perBlock is in
    // hundredths of a point: 100 costs 1,00 and 25 costs 0,25.
    void fieldText_data()
    {
        QTest::addColumn<int>("allowed");
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("perBlock");
        QTest::addColumn<int>("t");
        QTest::addColumn<QString>("text");

        QTest::newRow("1 s, at the allowance") << 45 << 100 << 100 << 4500 << "0,00";
        QTest::newRow("1 s, first hundredth over") << 45 << 100 << 100 << 4501 << "1,00";
        QTest::newRow("1 s, end of first block") << 45 << 100 << 100 << 4600 << "1,00";
        // 4601 is 1.01 s over the 45 s allowance, one hundredth into the second 1 s block, so two
        // blocks are charged.
        QTest::newRow("1 s, second block") << 45 << 100 << 100 << 4601 << "2,00";
        QTest::newRow("4 s, first block") << 45 << 400 << 100 << 4501 << "1,00";
        QTest::newRow("4 s, end of first block") << 45 << 400 << 100 << 4900 << "1,00";
        QTest::newRow("4 s, second block") << 45 << 400 << 100 << 4901 << "2,00";
        QTest::newRow("4 s, third block") << 45 << 400 << 100 << 5301 << "3,00";
        QTest::newRow("1.5 s rounds to 2 s, first second") << 45 << 150 << 100 << 4501 << "0,00";
        QTest::newRow("1.5 s rounds to 2 s, second second") << 45 << 150 << 100 << 4551 << "1,00";
        QTest::newRow("2.5 s rounds down to even") << 45 << 250 << 100 << 4501 << "1,00";
        QTest::newRow("3.5 s rounds up to even, 3 s over") << 45 << 350 << 100 << 4501 << "0,00";
        QTest::newRow("3.5 s rounds up to even, 6 s over") << 45 << 350 << 100 << 4801 << "1,00";
        QTest::newRow("half second, last of a block") << 45 << 50 << 100 << 4550 << "1,00";
        QTest::newRow("half second, next block") << 45 << 50 << 100 << 4551 << "2,00";
        QTest::newRow("0.7 s, fractional allowance") << 33 << 70 << 100 << 3301 << "0,86";
        QTest::newRow("0.7 s, next block") << 33 << 70 << 100 << 3371 << "1,86";
        // Two commenced 1 s blocks at 25 hundredths each give 0,50.
        QTest::newRow("quarter point per block") << 45 << 100 << 25 << 4601 << "0,50";
        // An unset block length counts as 0.1 s instead of dividing by zero.
        QTest::newRow("block 0, first block") << 45 << 0 << 100 << 4501 << "1,00";
        QTest::newRow("block 0, end of first block") << 45 << 0 << 100 << 4510 << "1,00";
        QTest::newRow("block 0, second block") << 45 << 0 << 100 << 4511 << "2,00";
        // Block 5 counts as 0.1 s, like block 0, so 4511 is one hundredth into the second block.
        QTest::newRow("block 5 as 0.1 s") << 45 << 5 << 100 << 4511 << "2,00";
        QTest::newRow("negative block as 0.1 s") << 45 << -100 << 100 << 4511 << "2,00";
    }
    void fieldText()
    {
        QFETCH(int, allowed);
        QFETCH(int, block);
        QFETCH(int, perBlock);
        QFETCH(int, t);
        QFETCH(QString, text);
        QCOMPARE(PointsText(ComputeTimePoints(t, allowed, block, perBlock)), text);
    }
};

QTEST_GUILESS_MAIN(TestTimePoints)
#include "test_time_points.moc"
