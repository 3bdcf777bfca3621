/*
 * Runs the main window of MainWindowFixture on a tick count that the tests move by hand with
 * Advance or Run, then reads back the clock's digits and the colour of each digit. init starts the
 * fixture for every test, and cleanup stops it. The tests fix how elapsed time is shown, when
 * leading digits are dim, when over time starts and gives time points, the countdown's ten-second
 * warning and its start at zero, and timing across the tick's wrap.
 */
#include "common/main_window_fixture.h"

#include <QLineEdit>

class TestClockDisplay : public QObject {
    Q_OBJECT
    MainWindowFixture f;

private slots:
    void init() { f.Start(); }
    void cleanup() { f.Stop(); }

    void digitsOfElapsedTime_data()
    {
        QTest::addColumn<int>("ms");
        QTest::addColumn<QString>("digits");
        // 45123 ms is 45 seconds and 12 hundredths; the last 3 ms are cut, as the next row shows.
        QTest::newRow("45 123 ms") << 45123 << "045,12";
        QTest::newRow("hundredths truncated") << 45129 << "045,12";
        QTest::newRow("below a second") << 999 << "000,99";
        QTest::newRow("5 070 ms") << 5070 << "005,07";
        QTest::newRow("beyond 999 s") << 1234560 << "034,56";
    }
    void digitsOfElapsedTime()
    {
        QFETCH(int, ms);
        QFETCH(QString, digits);
        // seELZ1 is set to 999 first, because with the fixture's default, 45010 ms already counts
        // as over time.
        f.seELZ1->setValue(999);
        f.Key(Qt::Key_F5);
        f.Advance(ms);
        f.Tick();
        QCOMPARE(f.Digits(1), digits);
    }

    void leadingDigitsAreDim()
    {
        f.seELZ1->setValue(60);
        f.Key(Qt::Key_F5);
        f.Advance(5070);
        f.Tick();
        // At 005,07 the first two digits are leading zeros and are dim; at 045,07 only the first
        // digit is dim.
        QCOMPARE(f.LitColour(1, 0), 0x404040u);
        QCOMPARE(f.LitColour(1, 1), 0x404040u);
        QCOMPARE(f.LitColour(1, 2), 0x00FF00u);
        f.Advance(40000);
        f.Tick();
        QCOMPARE(f.Digits(1), QStringLiteral("045,07"));
        QCOMPARE(f.LitColour(1, 0), 0x404040u);
        QCOMPARE(f.LitColour(1, 1), 0x00FF00u);
    }

    void overTimeTurnsRedAndGivesTimePoints()
    {
        f.Key(Qt::Key_F5);
        f.Advance(45009);
        f.Tick();
        QVERIFY(!f.w->Round().OverTime);
        QCOMPARE(f.LitColour(1, 2), 0x00FF00u);
        QCOMPARE(f.ePktSek1->text(), QStringLiteral("0,00"));
        // One more millisecond, reaching 45010, is the first over time: it gives 1,00 time point,
        // and 1000 ms later it gives 2,00.
        f.Advance(1);
        f.Tick();
        QVERIFY(f.w->Round().OverTime);
        QCOMPARE(f.LitColour(1, 2), 0x0000FFu);
        QCOMPARE(f.LitColour(1, 1), 0x0000FFu);
        QCOMPARE(f.ePktSek1->text(), QStringLiteral("1,00"));
        f.Advance(1000);
        f.Tick();
        QCOMPARE(f.ePktSek1->text(), QStringLiteral("2,00"));
    }

    void countdownWarnsOnceAtTenSeconds()
    {
        QCOMPARE(f.Digits(1), QStringLiteral("060,00"));
        QCOMPARE(f.LitColour(1, 2), 0x00FFFFu);
        QCOMPARE(f.LitColour(1, 0), 0x404040u);
        f.Key(Qt::Key_F4);
        f.player.plays.clear();
        f.Run(49990);
        QCOMPARE(f.Digits(1), QStringLiteral("010,01"));
        QCOMPARE(f.LitColour(1, 2), 0x00FFFFu);
        QVERIFY(f.player.plays.isEmpty());
        // At 10,00 left, the colour changes and 10.wav plays, and the next 5 seconds show that it
        // plays only once.
        f.Run(10);
        QCOMPARE(f.LitColour(1, 2), 0x0000FFu);
        QCOMPARE(f.player.Files(), QStringList{QStringLiteral("10.wav")});
        f.Run(5000);
        QCOMPARE(f.player.plays.size(), 1);
    }

    void countdownStartsTheRoundAtZero()
    {
        f.Key(Qt::Key_F4);
        const std::uint32_t pressed = f.now;
        f.Run(59990);
        QVERIFY(f.w->Round().CountdownMode);
        f.Run(10);
        QVERIFY(!f.w->Round().CountdownMode);
        QVERIFY(f.w->Machine().ClockRunning());
        // The round's start tick is exactly 60000 after the key press.
        QCOMPARE(f.w->Round().PhaseStartTick, pressed + 60000);
        QVERIFY(!f.bSTART->isEnabled());
        QCOMPARE(f.Digits(1), QStringLiteral("000,00"));
    }

    void tickWrapDuringARound()
    {
        // The tick passes 0xFFFFFFFF about 10 seconds into the round, and the elapsed time must
        // still come out as 45123 ms.
        f.now = 0xFFFFFFFFu - 10000;
        f.seELZ1->setValue(60);
        f.Key(Qt::Key_F5);
        f.Advance(45123);
        f.Tick();
        QCOMPARE(f.Digits(1), QStringLiteral("045,12"));
        f.Key(Qt::Key_F9);
        QCOMPARE(f.w->Round().PhaseOneMs, 45123);
    }
};

QTEST_MAIN(TestClockDisplay)
#include "test_clock_display.moc"
