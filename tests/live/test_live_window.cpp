// The live results on the real main window: the address or the German
// message on `LabLive`, the port and the sharing from the settings store,
// and the title lines typed on the window reach the feed.
#include "common/live_reader.h"
#include "common/main_window_fixture.h"
#include "platform/live/live_results.h"

#include <QTcpServer>

class TestLiveWindow : public QObject {
    Q_OBJECT
private slots:
    void addressOrMessageOnTheWindow();
    void portAndSharingFromTheStore();
    void typedTitlesReachTheFeed();

private:
    MainWindowFixture f;
};

void TestLiveWindow::addressOrMessageOnTheWindow()
{
    f.Start();
    QTcpServer other;
    QVERIFY(other.listen(QHostAddress::LocalHost, 0));
    LiveResults live(f.w->Machine(), f.w->Results(), TickCount);
    LiveAddress address = live.Listen(other.serverPort(), false);
    f.w->SetLiveAddress(address.text, address.hint);
    auto* label = f.w->findChild<QLabel*>(QStringLiteral("LabLive"));
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Live: aus (Port %1 belegt)").arg(other.serverPort()));
    QVERIFY2(label->toolTip().contains(QStringLiteral("ist schon belegt")), qPrintable(label->toolTip()));
    // The station runs on: a round starts as ever.
    f.Key(Qt::Key_F5);
    QVERIFY(f.w->Machine().ClockRunning());

    const quint16 port = other.serverPort();
    other.close();
    address = live.Listen(port, false);
    f.w->SetLiveAddress(address.text, address.hint);
    QCOMPARE(label->text(), QStringLiteral("Live: http://127.0.0.1:%1/").arg(port));
    QVERIFY(label->toolTip().contains(QStringLiteral("http://127.0.0.1:%1/overlay").arg(port)));
}

void TestLiveWindow::portAndSharingFromTheStore()
{
    const auto stored = [](int port, bool shared, bool old) {
        return [=](QSettings& store) {
            SettingsRecord record;
            record.livePort = port;
            record.liveShared = shared;
            QVERIFY(SaveSettings(store, record));
            if (old) { // written before there were live results
                store.remove("LivePort");
                store.remove("LiveShared");
            }
        };
    };
    f.Start(stored(9123, true, true));
    QCOMPARE(f.w->Settings().livePort, 8765);
    QCOMPARE(f.w->Settings().liveShared, false);
    f.Stop();
    f.Start(stored(9123, true, false));
    QCOMPARE(f.w->Settings().livePort, 9123);
    QCOMPARE(f.w->Settings().liveShared, true);
    f.Stop();
    f.Start(stored(80, false, false)); // a privileged port: the default again
    QCOMPARE(f.w->Settings().livePort, 8765);
}

void TestLiveWindow::typedTitlesReachTheFeed()
{
    f.Start();
    LiveResults live(f.w->Machine(), f.w->Results(), TickCount);
    connect(f.w, &TFormMain::TitlesChanged, &live, &LiveResults::SetTitles);
    QTest::keyClicks(f.eFText1, QStringLiteral(" <b>& Ü"));
    const QJsonObject snapshot = Parse(live.Feed().Snapshot());
    QCOMPARE(At(snapshot, "titles/line1").toString(), f.eFText1->text());
    QVERIFY(f.eFText1->text().endsWith(QStringLiteral(" <b>& Ü")));
}

QTEST_MAIN(TestLiveWindow)
#include "test_live_window.moc"
