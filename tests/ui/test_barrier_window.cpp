// A round timed by light-barrier contacts on the real main window: the
// contacts are modem lines of a pseudo-terminal played by the shim, and the
// times recorded are those of the line changes.
#include "common/main_window_fixture.h"
#include "modem_shim/modem_shim_client.h"
#include "ui/barriers/barrier_ports.h"
#include "ui/settings/cfg_dialog.h"

#include <QStatusBar>
#include <cerrno>
#include <memory>

#include <sys/ioctl.h>

class TestBarrierWindow : public QObject {
    Q_OBJECT
    MainWindowFixture f;

    // Closes or opens the contact at the fixture's tick and waits until the
    // window has handled the change.
    void Contact(const FakeSerialLine& line, bool closed)
    {
        const int entries = f.Find<QComboBox>("cbRezervLS")->count();
        // A contact is held for milliseconds: the port's thread is back in
        // its wait before the next change.
        QTRY_VERIFY(ModemShim::Get().waiters() > 0);
        line.SetInputs(closed ? TIOCM_DSR : 0);
        if (closed) {
            QTRY_COMPARE(f.Find<QComboBox>("cbRezervLS")->count(), entries + 1);
        } else { // no impulse: wait until the line is seen open
            QTRY_VERIFY(f.w->Barriers().LineState(BarrierRole::LS1).value_or(0) == 0);
        }
    }

    // Sets the contacts' lines and waits until the window has taken the
    // change (its impulse log grew by `impulses`).
    void Lines(const FakeSerialLine& line, int bits, int impulses)
    {
        const int entries = f.Find<QComboBox>("cbRezervLS")->count();
        QTRY_VERIFY(ModemShim::Get().waiters() > 0);
        line.SetInputs(bits);
        QTRY_COMPARE(f.Find<QComboBox>("cbRezervLS")->count(), entries + impulses);
    }

    void StartWithPort(const FakeSerialLine& line, const std::function<void(SettingsRecord&)>& change)
    {
        const QString device = line.Path();
        f.portProbe = [device] { return SerialPortDirectory({{1, device, true}}); };
        f.Start(StoreWith(change));
    }

private slots:
    void cleanup() { f.Stop(); }

    // "OK" in the settings dialog during phase 2 with the ports as they
    // were: the finish barrier stays released and stops the clock.
    void settingsOkDuringARoundKeepsTheBarriers()
    {
        FakeSerialLine line;
        StartWithPort(line, [](SettingsRecord& r) {
            r.timer = 0;
            r.autoFrei = true;
            r.portNumber = {1, 1, 1};
            r.linePair = {0, 1, 1}; // start on DSR, phase change and finish share CTS
        });
        f.Key(Qt::Key_F5);
        f.Advance(30000);
        Lines(line, TIOCM_CTS, 1); // phase change
        QCOMPARE(f.w->Round().CurrentPhase, 2);
        Lines(line, 0, 0);
        QCOMPARE(f.w->Barriers().State(BarrierRole::LS3), BarrierState::Free);

        bool confirmed = false;
        QTimer::singleShot(0, [&] {
            TCfgDialog* d = nullptr;
            if (!QTest::qWaitFor(
                    [&] { return (d = qobject_cast<TCfgDialog*>(QApplication::activeModalWidget())); }, 5000))
                return;
            confirmed = d->OKBtn->isEnabled();
            QTest::mouseClick(d->OKBtn, Qt::LeftButton);
        });
        f.Key(Qt::Key_E, Qt::AltModifier);
        QVERIFY(confirmed);
        f.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.w));
        QCOMPARE(f.w->Barriers().State(BarrierRole::LS3), BarrierState::Free);
        QCOMPARE(f.w->Barriers().State(BarrierRole::LS1), BarrierState::Locked);

        f.Advance(25000);
        Lines(line, TIOCM_CTS, 1); // finish
        QVERIFY(!f.w->Machine().ClockRunning());
        QCOMPARE(f.w->Round().StopTick - f.w->Round().PhaseStartTick, 25000u);
    }

    // The adapter is pulled out: the status line says so and the
    // elimination gong sounds; once the same device is listed again the
    // port opens by itself and times again.
    void pulledAdapterIsReportedAndReopenedWhenBack()
    {
        FakeSerialLine line;
        const QString device = line.Path();
        auto present = std::make_shared<bool>(true);
        f.portProbe = [device, present] { return SerialPortDirectory({{1, device, *present}}); };
        f.Start(StoreWith([](SettingsRecord& r) {
            r.timer = 0;
            r.portNumber = {1, 0, 0};
            r.linePair = {0, 0, 0};
        }));
        QCOMPARE(f.w->Barriers().State(BarrierRole::LS1), BarrierState::Locked);
        f.player.plays.clear();
        auto* status = f.Find<QStatusBar>("StatusLine");
        auto* ports = f.Find<BarrierPorts>("BarrierPorts");

        *present = false;
        line.Fail(EIO);
        QTRY_COMPARE(f.w->Barriers().State(BarrierRole::LS1), BarrierState::NoPort);
        QVERIFY2(status->currentMessage().contains(QStringLiteral("COM1 ist getrennt")),
            qPrintable(status->currentMessage()));
        QCOMPARE(f.player.Files(), (QStringList{QStringLiteral("chord.wav"), QStringLiteral("chord.wav")}));

        ports->LookForLostDevices(); // not listed yet
        QCOMPARE(f.w->Barriers().State(BarrierRole::LS1), BarrierState::NoPort);
        line.Fail(0);
        *present = true;
        ports->LookForLostDevices();
        QCOMPARE(f.w->Barriers().State(BarrierRole::LS1), BarrierState::Locked);
        QVERIFY2(status->currentMessage().contains(QStringLiteral("COM1 ist wieder verbunden")),
            qPrintable(status->currentMessage()));

        f.Key(Qt::Key_F1);
        const std::uint32_t start = f.now;
        Contact(line, true);
        QVERIFY(f.w->Machine().ClockRunning());
        QCOMPARE(f.w->Round().PhaseStartTick, start);
    }

    // A pulse the port's thread wakes too late to see as a level: the
    // counters give it back and it starts the round at its tick.
    void pulseSeenOnlyByTheCountersStartsTheRound()
    {
        FakeSerialLine line;
        StartWithPort(line, [](SettingsRecord& r) {
            r.timer = 0;
            r.portNumber = {1, 0, 0};
            r.linePair = {0, 0, 0};
        });
        f.Key(Qt::Key_F1);
        QTRY_VERIFY(ModemShim::Get().waiters() > 0);
        const std::uint32_t at = f.now;
        line.Pulse(TIOCM_DSR);
        QTRY_VERIFY(f.w->Machine().ClockRunning());
        QCOMPARE(f.w->Round().PhaseStartTick, at);
    }

    // One contact shared by all three roles: start, phase change and finish.
    void sharedContactTimesTheRound()
    {
        FakeSerialLine line;
        const QString device = line.Path();
        f.portProbe = [device] { return SerialPortDirectory({{1, device, true}}); };
        f.Start(StoreWith([](SettingsRecord& r) {
            r.timer = 0;
            r.autoFrei = true;
            r.portNumber = {1, 1, 1};
            r.linePair = {0, 0, 0};
        }));
        QCOMPARE(f.w->Barriers().State(BarrierRole::LS1), BarrierState::Locked);
        f.Key(Qt::Key_F1); // the operator releases the start barrier
        QCOMPARE(f.w->Barriers().State(BarrierRole::LS1), BarrierState::Free);

        const std::uint32_t start = f.now;
        Contact(line, true);
        QVERIFY(f.w->Machine().ClockRunning());
        QCOMPARE(f.w->Round().PhaseStartTick, start);
        Contact(line, false);

        f.Advance(38420);
        Contact(line, true); // the same contact, second impulse: the phase change
        QCOMPARE(f.w->Round().CurrentPhase, 2);
        QCOMPARE(f.w->Round().PhaseOneMs, 38420);
        Contact(line, false);

        f.Advance(30010);
        Contact(line, true); // third impulse: the finish
        QVERIFY(!f.w->Machine().ClockRunning());
        f.Key(Qt::Key_F12);
        const ResultRow& row = f.w->Results().Row(0);
        QCOMPARE((QStringList{row[ColPoints1], row[ColTime1], row[ColPoints2], row[ColTime2]}),
                 (QStringList{"0,00", "38,42", "0,00", "30,01"}));
        const QStringList log = f.w->Barriers().ImpulseLog();
        QCOMPARE(log.size(), 3);
        for (const QString& entry : log)
            QVERIFY2(entry.startsWith(QStringLiteral("1. ")), qPrintable(entry));
    }

    // A stop contact during a halt is logged and does nothing.
    void stopContactDuringAHaltIsIgnored()
    {
        FakeSerialLine line;
        const QString device = line.Path();
        f.portProbe = [device] { return SerialPortDirectory({{1, device, true}}); };
        f.Start(StoreWith([](SettingsRecord& r) {
            r.autoFrei = true;
            r.portNumber = {0, 1, 0};
            r.linePair = {0, 0, 0};
        }));
        f.Key(Qt::Key_F5);
        QCOMPARE(f.w->Barriers().State(BarrierRole::LS2), BarrierState::Free);
        f.Advance(20000);
        f.Key(Qt::Key_F7);
        Contact(line, true);
        QCOMPARE(f.w->Round().CurrentPhase, 1);
        QCOMPARE(int(f.w->Machine().Stage()), int(RoundStage::Halted));
        QCOMPARE(f.w->Barriers().ImpulseCount(BarrierRole::LS2), 0);
    }
};

MODEM_SHIM_TEST_MAIN(TestBarrierWindow, QApplication)
#include "test_barrier_window.moc"
