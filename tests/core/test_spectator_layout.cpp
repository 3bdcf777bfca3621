// The spectator's sizes from the monitor and the main window's clock, and
// the rule that decides on which monitor (if any) it appears.
#include <QtTest>

#include "core/display/spectator_layout.h"

class TestSpectatorLayout : public QObject {
    Q_OBJECT
private slots:
    void roundsHalvesToEven_data();
    void roundsHalvesToEven();
    void barsAndFontFollowTheHeight_data();
    void barsAndFontFollowTheHeight();
    void clockScalesTheMainPanel_data();
    void clockScalesTheMainPanel();
    void tinyWindowGivesNoNegativeSizes();
    void monitorRule_data();
    void monitorRule();
};

// Ties go to the even neighbour, negatives too (-2.5 gives -2). Other values go to the nearest
// integer, so 1024/12 gives 85 and 12.98 gives 13.
void TestSpectatorLayout::roundsHalvesToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rounded");
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("3.5") << 3.5 << 4;
    QTest::newRow("90.5") << 90.5 << 90;
    QTest::newRow("91.5") << 91.5 << 92;
    QTest::newRow("85.33") << 1024 / 12.0 << 85;
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("12.98") << 12.98 << 13;
}

void TestSpectatorLayout::roundsHalvesToEven()
{
    QFETCH(double, value);
    QTEST(RoundHalfEven(value), "rounded");
}

// By these rows, bar = RoundHalfEven(height / 12) and the font is about 0.6 of the bar. For
// example, 1080 gives 90 and 54, while 768 gives 64 and 38.4, which becomes 38. The clock starts
// five bars down and ends one bar above the bottom: 1024 gives a top of 425 and a height of 1024 -
// 6 x 85 = 514. The 1086 and 1098 rows land on ties, 90.5 and 91.5.
void TestSpectatorLayout::barsAndFontFollowTheHeight_data()
{
    QTest::addColumn<QSize>("monitor");
    QTest::addColumn<int>("bar");
    QTest::addColumn<int>("points");
    QTest::addColumn<QRect>("clock");
    QTest::newRow("1920x1080") << QSize(1920, 1080) << 90 << 54 << QRect(0, 450, 1920, 540);
    QTest::newRow("1280x1024") << QSize(1280, 1024) << 85 << 51 << QRect(0, 425, 1280, 514);
    QTest::newRow("1024x768") << QSize(1024, 768) << 64 << 38 << QRect(0, 320, 1024, 384);
    QTest::newRow("half, down to even") << QSize(800, 1086) << 90 << 54 << QRect(0, 450, 800, 546);
    QTest::newRow("half, up to even") << QSize(800, 1098) << 92 << 55 << QRect(0, 460, 800, 546);
}

void TestSpectatorLayout::barsAndFontFollowTheHeight()
{
    QFETCH(QSize, monitor);
    const SpectatorLayout s = LayoutSpectator(MainClockLayout(2), monitor, 2);
    QTEST(s.barHeight, "bar");
    QTEST(s.fontPoints, "points");
    QTEST(s.clock, "clock");
}

void TestSpectatorLayout::clockScalesTheMainPanel_data()
{
    QTest::addColumn<QSize>("monitor");
    QTest::addColumn<int>("phases");
    QTest::addColumn<QRect>("timer");
    QTest::addColumn<QRect>("digit4");
    QTest::addColumn<QRect>("digit8");
    QTest::addColumn<int>("thickness");
    QTest::addColumn<int>("commaLeft");
    QTest::addColumn<int>("commaPx");
    QTest::addColumn<int>("labelPx");
    // Clock 540 high: ScaleY 540/208, the panel 1124 wide stretched to 1920
    // (ScaleX 4.4347). Two phases: rows of 105 and 65 give one row of
    // Round(85 x 2.596) x 2 = 442, the top Round(5 x 2.596) x 2 = 26; the
    // row, 53..1494 as scaled, moves 186 to the right into the middle.
    QTest::newRow("two phases, 1080") << QSize(1920, 1080) << 2 << QRect(0, 0, 1920, 540)
                                      << QRect(239, 26, 253, 442) << QRect(1428, 26, 252, 442) << 40 << 1033
                                      << 333 << 84;
    // One phase: the row of 190 alone, Round(190 x 2.596) = 493.
    QTest::newRow("one phase, 1080") << QSize(1920, 1080) << 1 << QRect(0, 0, 1920, 540)
                                     << QRect(40, 13, 333, 493) << QRect(1548, 13, 333, 493) << 40 << 1074
                                     << 333 << 84;
    // 4:3: clock 384 high, panel 799 wide stretched to 1024 (ScaleX 2.365).
    QTest::newRow("two phases, 768") << QSize(1024, 768) << 2 << QRect(0, 0, 1024, 384)
                                     << QRect(127, 18, 135, 314) << QRect(761, 18, 135, 314) << 22 << 551
                                     << 177 << 45;
}

void TestSpectatorLayout::clockScalesTheMainPanel()
{
    QFETCH(QSize, monitor);
    QFETCH(int, phases);
    const SpectatorLayout s = LayoutSpectator(MainClockLayout(phases), monitor, phases);
    QTEST(s.timer, "timer");
    QTEST(s.digits[0], "digit4");
    QTEST(s.digits[4], "digit8");
    // Digit rectangles are compared with the timer's own width and height, so they are taken
    // relative to the timer. Every digit must share the first digit's top and height and stay
    // inside the timer.
    for (const QRect& digit : s.digits) {
        QCOMPARE(digit.top(), s.digits[0].top());
        QCOMPARE(digit.height(), s.digits[0].height());
        QVERIFY(digit.bottom() < s.timer.height());
        QVERIFY(digit.right() < s.timer.width());
    }
    QTEST(s.segmentThickness, "thickness");
    QTEST(s.commaLeft, "commaLeft");
    QTEST(s.commaFontPx, "commaPx");
    QTEST(s.labelFontPx, "labelPx");
    // The row in the middle; "Sek." under the tens digit, "1/100" under the tenths.
    QVERIFY(qAbs(s.digits[0].left() - (s.timer.width() - s.digits[4].left() - s.digits[4].width())) <= 1);
    QCOMPARE(s.sekLeft, s.digits[1].left());
    QCOMPARE(s.hundredthsLeft, s.digits[3].left());
}

// These are degenerate monitors: empty, tiny, and one pixel wide but very tall. Sizes must not go
// below zero, and the segment thickness and label font must stay at least 1.
void TestSpectatorLayout::tinyWindowGivesNoNegativeSizes()
{
    for (const QSize size : {QSize(0, 0), QSize(10, 5), QSize(1, 2000)}) {
        const SpectatorLayout s = LayoutSpectator(MainClockLayout(2), size, 2);
        QVERIFY(s.clock.height() >= 0);
        QVERIFY(s.timer.width() >= 0);
        QVERIFY(s.segmentThickness >= 1);
        QVERIFY(s.labelFontPx >= 1);
    }
}

// By these rows, a chosen monitor other than the first that exists is used whether or not the box
// is checked. The first monitor, an index out of range or a negative index shows on monitor 0 only
// when checked, and is hidden otherwise. With no monitor at all it is always hidden.
void TestSpectatorLayout::monitorRule_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("shownOn"); // -1 hidden
    QTest::newRow("one monitor") << 0 << 1 << false << -1;
    QTest::newRow("one monitor, Monitor1 checked") << 0 << 1 << true << 0;
    QTest::newRow("second chosen") << 1 << 2 << false << 1;
    QTest::newRow("second chosen, checked") << 1 << 2 << true << 1;
    QTest::newRow("first of two") << 0 << 2 << false << -1;
    QTest::newRow("first of two, checked") << 0 << 2 << true << 0;
    QTest::newRow("third of three") << 2 << 3 << false << 2;
    QTest::newRow("chosen monitor unplugged") << 1 << 1 << false << -1;
    QTest::newRow("chosen monitor unplugged, checked") << 1 << 1 << true << 0;
    QTest::newRow("third unplugged of two") << 2 << 2 << false << -1;
    QTest::newRow("negative index, checked") << -1 << 2 << true << 0;
    QTest::newRow("no monitor at all") << 0 << 0 << true << -1;
}

void TestSpectatorLayout::monitorRule()
{
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(bool, checked);
    QFETCH(int, shownOn);
    // value_or(-1) turns a hidden spectator (an empty optional) into the -1 of the shownOn column.
    // TV mode is expected exactly when there is more than one monitor.
    QCOMPARE(SpectatorMonitor(index, count, checked).value_or(-1), shownOn);
    QCOMPARE(TvModeAvailable(count), count > 1);
}

QTEST_APPLESS_MAIN(TestSpectatorLayout)
#include "test_spectator_layout.moc"
