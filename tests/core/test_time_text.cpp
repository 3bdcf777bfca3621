/*
 * Checks how times are turned into text and measured. Milliseconds print as seconds with two
 * decimals, cut rather than rounded and never split into minutes. Timestamps print to the minute.
 * TicksBetween survives the 32-bit tick counter wrapping, using an injected tick source.
 */
#include <QtTest>

#include "platform/tick_count.h"
#include "core/round/time_text.h"

class TestTimeText : public QObject {
    Q_OBJECT
private slots:
    void timeToText_data()
    {
        QTest::addColumn<int>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("45 123") << 45123 << "45,12";
        QTest::newRow("5 070") << 5070 << "5,07";
        QTest::newRow("83 450") << 83450 << "83,45";
        QTest::newRow("truncated") << 45129 << "45,12";
        QTest::newRow("below one second") << 999 << "0,99";
        QTest::newRow("no minutes") << 1234560 << "1234,56";
    }
    void timeToText()
    {
        QFETCH(int, ms);
        QFETCH(QString, text);
        QCOMPARE(TimeToText(ms), text);
    }

    void timeStamp()
    {
        const QDateTime when(QDate(2009, 5, 17), QTime(14, 5, 59));
        QCOMPARE(TimeStampText(when), QStringLiteral("2009-05-17-14-05"));
    }

    void tickDifferenceAcrossWrap()
    {
        // This start is 4096 ticks below the wrap, so adding 45123 passes zero and the unsigned
        // difference must still be 45123.
        std::uint32_t now = 0xFFFFF000u;
        SetTickSource([&] { return now; });
        const std::uint32_t start = TickCount();
        now += 45123; // wraps past zero
        QCOMPARE(TicksBetween(start, TickCount()), 45123);
        // Clears the injected source so that later tests do not read this lambda's captured
        // variable.
        SetTickSource({});
    }
};

QTEST_GUILESS_MAIN(TestTimeText)
#include "test_time_text.moc"
