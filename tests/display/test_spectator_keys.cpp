// The spectator window never takes the operator's keyboard on its own: not
// when its monitor comes back, not when a window manager activates it.
#include "plug_monitors.h"
#include "common/main_window_fixture.h"
#include "ui/display/form_monitor2.h"

#include <qpa/qwindowsysteminterface.h>

class TestSpectatorKeys : public QObject {
    Q_OBJECT
    MainWindowFixture f;

    TFormMonitor2& Spectator() const { return *f.windows.spectator; }

private slots:
    void init()
    {
        QVERIFY(PlugMonitors({kMonitor1, kMonitor2}));
        f.Start(StoreWith([](SettingsRecord& r) {
            r.monitor = 1;
            r.timer = 0;
        }));
        f.Key(Qt::Key_M, Qt::ControlModifier | Qt::AltModifier);
        QTRY_VERIFY(Spectator().isVisible());
        QCOMPARE(Spectator().geometry(), kMonitor2);
    }
    void cleanup() { f.Stop(); }

    void monitorBackDuringARoundLeavesTheKeysToTheOperator()
    {
        f.Key(Qt::Key_F5);
        f.Run(10000);
        QVERIFY(PlugMonitors({kMonitor1}));
        QTRY_VERIFY(!Spectator().isVisible());
        QVERIFY(PlugMonitors({kMonitor1, kMonitor2}));
        QTRY_VERIFY(Spectator().isVisible());
        QVERIFY(Spectator().windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));

        // The window manager activates the window shown again (as openbox does).
        QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
            Spectator().windowHandle());
        QTRY_VERIFY(f.w->isActiveWindow());
        QVERIFY(!Spectator().isActiveWindow());
        f.Key(Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(f.eHindPkt1->text(), QStringLiteral("2"));
        f.Run(2000);
        f.Key(Qt::Key_F9);
        QCOMPARE(f.w->Round().CurrentPhase, 1); // faults in phase 1: the round ends
        QCOMPARE(f.w->Machine().Stage(), RoundStage::Finished);
    }
};

QTEST_MAIN(TestSpectatorKeys)
#include "test_spectator_keys.moc"
