// The live feed on its own: a scripted class of rounds comes out as numbered
// events in the order of the commands, a reader that applies them holds the
// same state as a fresh snapshot, and names travel as typed.
#include <QtTest>

#include "common/live_station.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>


class TestLiveFeed : public QObject {
    Q_OBJECT
private slots:
    void classArrivesCompleteAndInOrder();
    void readerThatLeftMidRoundCatchesUpBySnapshot();
    void clockTickSendsNothing();
    void haltAndStopCarryTheShownTime();
    void namesTravelAsTyped_data();
    void namesTravelAsTyped();
};

// Two riders: a clear round into phase 2 with a halt, then a rider with a
// fault in phase 1 whose round ends at the phase-2 start impulse.
void TestLiveFeed::classArrivesCompleteAndInOrder()
{
    Station s;
    Reader reader;
    reader.Take(Parse(s.feed.Snapshot()));
    s.PlayClass();
    QCOMPARE(s.Kinds(), Station::kClassKinds);
    for (int i = 0; i < s.events.size(); ++i) {
        QCOMPARE(s.events[i].value("seq").toDouble(), s.base + i + 1);
        reader.Apply(s.events[i]);
    }
    QVERIFY(!reader.gap);
    Reader fresh;
    fresh.Take(Parse(s.feed.Snapshot()));
    QCOMPARE(reader.Shown(), fresh.Shown());
    QCOMPARE(At(reader.state, "results/rows").toArray().size(), 2);
    QCOMPARE(At(reader.state, "results/rows/0/2").toString(), QStringLiteral("Anna Berg"));
    QCOMPARE(At(reader.state, "results/rows/0/8").toString(), QStringLiteral("1"));
    QCOMPARE(At(reader.state, "results/rows/1/3").toString(), QStringLiteral("RFV Süd"));
}

void TestLiveFeed::readerThatLeftMidRoundCatchesUpBySnapshot()
{
    Station s;
    Reader stayed, left;
    stayed.Take(Parse(s.feed.Snapshot()));
    left.Take(Parse(s.feed.Snapshot()));
    s.Rider("3", "Lord", "Cara Ott", "RV Ost");
    s.m.Start(s.now += 1000);
    s.Settle();
    for (const QJsonObject& e : std::as_const(s.events))
        left.Apply(e); // then it goes away mid-round
    const int leftAt = int(s.events.size());
    s.Run(12'000);
    s.m.AddObstaclePoints(4);
    s.Settle();
    s.m.Stop(s.now += 10);
    s.m.Enter();
    s.Settle();
    for (const QJsonObject& e : std::as_const(s.events))
        stayed.Apply(e);
    QVERIFY(s.events.size() > leftAt);
    // Back again: one event further than it knows is a gap; it asks anew.
    Reader back = left;
    back.Apply(s.events.last());
    QVERIFY(back.gap);
    back.Take(Parse(s.feed.Snapshot()));
    QCOMPARE(back.Shown(), stayed.Shown());
    QVERIFY(!stayed.gap);
}

void TestLiveFeed::clockTickSendsNothing()
{
    Station s;
    s.m.Start(s.now += 1000);
    s.Settle();
    s.events.clear();
    s.Run(40'000); // within the time allowed of 45 s: no time points
    QVERIFY2(s.events.isEmpty(), qPrintable(s.Kinds().join(',')));
    s.Run(6'000); // over it: the time points are news
    QVERIFY(s.Kinds().contains("faults"));
}

void TestLiveFeed::haltAndStopCarryTheShownTime()
{
    Station s;
    s.m.SetPhaseCount(1);
    s.m.Start(s.now += 1000);
    s.Settle();
    const QJsonObject start = At(s.events.last(), "round/clock").toObject();
    QCOMPARE(start["phaseStartTick"].toDouble(), double(s.now));
    QVERIFY(start["running"].toBool());
    QVERIFY(At(start, "shown/0").isNull());
    s.Run(20'000);
    s.m.HaltContinue(s.now += 1234, HaltSource::Key);
    s.Settle();
    QCOMPARE(s.events.last()["kind"].toString(), QStringLiteral("halt"));
    QCOMPARE(At(s.events.last(), "round/clock/shown/0").toInt(), 2123);
    s.m.HaltContinue(s.now += 4000, HaltSource::Key);
    s.Run(3000);
    s.m.Stop(s.now += 7);
    s.Settle();
    QCOMPARE(s.events.last()["kind"].toString(), QStringLiteral("stop"));
    QCOMPARE(At(s.events.last(), "round/clock/shown/0").toInt(), 2424);
    QCOMPARE(At(s.events.last(), "round/clock/running").toBool(), false);
}

void TestLiveFeed::namesTravelAsTyped_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("script") << QStringLiteral("<script>alert(1)</script>");
    QTest::newRow("ampersand") << QStringLiteral("Müller & Söhne");
    QTest::newRow("quotes") << QStringLiteral("\"Big\" Ben's");
    QTest::newRow("umlauts") << QStringLiteral("Jürgen Größ ÄÖÜß");
}

void TestLiveFeed::namesTravelAsTyped()
{
    QFETCH(QString, name);
    Station s;
    s.Rider("1", name, name, name);
    s.feed.SetTitles(name, QStringLiteral("Zeile"));
    const QJsonObject snap = Parse(s.feed.Snapshot());
    QCOMPARE(At(snap, "round/starter/horse").toString(), name);
    QCOMPARE(At(snap, "titles/line1").toString(), name);
    QCOMPARE(At(s.events.first(), "round/starter/rider").toString(), name);
}

QTEST_GUILESS_MAIN(TestLiveFeed)
#include "test_live_feed.moc"
