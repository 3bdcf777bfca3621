// TComPort over a pseudo-terminal with shim-played modem lines: events with
// their ticks on the user-interface thread, the synchronous hand-over, and
// closing while the event thread waits or from inside a handler.
#include "modem_shim/modem_shim_client.h"
#include "modem_shim/counted_ticks.h"
#include "platform/serial/com_port.h"
#include "platform/serial/line_steps.h"
#include "platform/tick_count.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <cerrno>
#include <sys/ioctl.h>

namespace {


struct Received {
    QString line;
    ModemEvent event;
    bool onUiThread = false;
};

} // namespace

class TestComPort : public QObject {
    Q_OBJECT

    // Collects the port's CTS and DSR events in the order they arrive.
    void Record(TComPort& port, QList<Received>& received)
    {
        auto record = [&received](const char* name) {
            return [&received, name](TComPort*, ModemEvent e) {
                received << Received{QString::fromLatin1(name), e,
                    QThread::currentThread() == QCoreApplication::instance()->thread()};
            };
        };
        connect(&port, &TComPort::OnCTS, this, record("CTS"));
        connect(&port, &TComPort::OnDSR, this, record("DSR"));
    }

private slots:
    void initTestCase()
    {
        CountedTicks::Install();
    }
    void cleanupTestCase() { SetTickSource({}); }

    void openAndClose()
    {
        FakeSerialLine line;
        TComPort port;
        port.SetPort(3);
        port.SetDeviceName(line.Path());
        QSignalSpy opened(&port, &TComPort::OnOpen);
        QSignalSpy closed(&port, &TComPort::OnClose);
        port.Close(); // closed: nothing
        QCOMPARE(closed.size(), 0);
        port.Open();
        QVERIFY(port.Connected());
        QCOMPARE(opened.size(), 1);
        QCOMPARE(line.Lines() & (TIOCM_DTR | TIOCM_RTS), TIOCM_DTR | TIOCM_RTS);
        port.Open(); // reopening closes first
        QCOMPARE(closed.size(), 1);
        QCOMPARE(opened.size(), 2);
        line.SetInputs(TIOCM_DSR);
        QCOMPARE(port.GetModemStatus(), 0x20u);
        port.Close();
        QVERIFY(!port.Connected());
        QCOMPARE(closed.size(), 2);

        TComPort missing;
        QSignalSpy missingOpened(&missing, &TComPort::OnOpen);
        missing.SetDeviceName(QStringLiteral("/dev/chronalis-no-such-port"));
        QVERIFY_THROWS_EXCEPTION(serial::EComHandle, missing.Open());
        QVERIFY(!missing.Connected());
        QCOMPARE(missingOpened.size(), 0);
    }

    void lineChangesArriveWithTheirTick()
    {
        FakeSerialLine line;
        TComPort port;
        port.SetDeviceName(line.Path());
        QList<Received> received;
        Record(port, received);
        port.Open();
        QTRY_COMPARE(ModemShim::Get().waiters(), 1);

        CountedTicks::tick = 1000;
        int reads = CountedTicks::reads;
        line.SetInputs(TIOCM_DSR);
        QVERIFY(CountedTicks::WaitForRead(reads));
        CountedTicks::tick = 5000; // the user-interface thread sees the change later
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received[0].line, QStringLiteral("DSR"));
        QCOMPARE(received[0].event.tick, 1000u);
        QCOMPARE(received[0].event.status, 0x20u);
        QVERIFY(received[0].onUiThread);

        // Both lines in one wait: CTS first, both with the one tick of the
        // change (that it is taken at the change the first event showed).
        QTRY_COMPARE(ModemShim::Get().waiters(), 1);
        CountedTicks::tick = 2000;
        line.SetInputs(TIOCM_CTS); // CTS on and DSR off together
        QTRY_VERIFY(received.size() >= 2);
        QTRY_VERIFY(ModemShim::Get().waiters() == 1);
        QCOMPARE(received.size(), 3);
        QCOMPARE(received[1].line, QStringLiteral("CTS"));
        QCOMPARE(received[2].line, QStringLiteral("DSR"));
        QCOMPARE(received[1].event.tick, 2000u);
        QCOMPARE(received[2].event.tick, 2000u);
        QCOMPARE(received[2].event.status, 0x10u);
    }

    // The window is busy (no events run) while the contacts change: the
    // thread stamps each change and is back in its wait, and the window later
    // gets every change in order with its own tick.
    void changesWhileTheWindowIsBusyKeepTheirTicks()
    {
        FakeSerialLine line;
        TComPort port;
        port.SetDeviceName(line.Path());
        QList<Received> received;
        Record(port, received);
        port.Open();
        QTRY_COMPARE(ModemShim::Get().waiters(), 1);
        const struct {
            std::uint32_t tick;
            int inputs;
        } changes[] = {{1000, TIOCM_DSR}, {1040, TIOCM_DSR | TIOCM_CTS}, {1080, TIOCM_CTS}};
        for (const auto& change : changes) {
            CountedTicks::tick = change.tick;
            const int reads = CountedTicks::reads;
            line.SetInputs(change.inputs);
            QVERIFY(CountedTicks::WaitForRead(reads));
            // Back in the wait without the window having run.
            QElapsedTimer bound;
            bound.start();
            while (ModemShim::Get().waiters() != 1 && bound.elapsed() < 5000)
                QThread::yieldCurrentThread();
            QCOMPARE(ModemShim::Get().waiters(), 1);
        }
        QVERIFY(received.isEmpty());
        QTRY_COMPARE(received.size(), 3);
        QCOMPARE(received[0].line, QStringLiteral("DSR"));
        QCOMPARE(received[0].event.tick, 1000u);
        QCOMPARE(received[1].line, QStringLiteral("CTS"));
        QCOMPARE(received[1].event.tick, 1040u);
        QCOMPARE(received[1].event.status, 0x30u);
        QCOMPARE(received[2].line, QStringLiteral("DSR"));
        QCOMPARE(received[2].event.tick, 1080u);
        QCOMPARE(received[2].event.status, 0x10u);
    }

    // A pulse the thread woke too late to see as a level: its two edges
    // come as two events with the tick of the wake-up.
    void pulseSeenOnlyByTheCountersGivesBothEdges()
    {
        FakeSerialLine line;
        TComPort port;
        port.SetDeviceName(line.Path());
        QList<ModemEvent> received;
        connect(&port, &TComPort::OnDSR, this, [&](TComPort*, ModemEvent e) { received << e; });
        port.Open();
        QTRY_COMPARE(ModemShim::Get().waiters(), 1);
        CountedTicks::tick = 3000;
        line.Pulse(TIOCM_DSR);
        QTRY_COMPARE(received.size(), 2);
        QCOMPARE(received[0].status, 0x20u);
        QCOMPARE(received[1].status, 0x00u);
        QCOMPARE(received[0].tick, 3000u);
        QCOMPARE(received[1].tick, 3000u);
    }

    void lineStepsGiveBackMissedEdges_data()
    {
        QTest::addColumn<std::uint32_t>("events");
        QTest::addColumn<std::uint32_t>("status");
        QTest::addColumn<int>("ctsEdges");
        QTest::addColumn<int>("dsrEdges");
        QTest::addColumn<QString>("steps"); // "events:status" per step, hexadecimal
        const std::uint32_t cts = serial::kEventCts, dsr = serial::kEventDsr;
        QTest::newRow("one edge") << dsr << 0x20u << 0 << 1 << "10:20";
        QTest::newRow("pulse on an open line") << dsr << 0x00u << 0 << 2 << "10:20 10:0";
        QTest::newRow("pulse on a closed line") << cts << 0x10u << 2 << 0 << "8:0 8:10";
        QTest::newRow("three edges") << dsr << 0x20u << 0 << 3 << "10:20 10:0 10:20";
        QTest::newRow("bounce: the last edges, same end")
            << dsr << 0x20u << 0 << 8 << "10:0 10:20 10:0 10:20";
        QTest::newRow("both lines, CTS pulsed") << (cts | dsr) << 0x20u << 2 << 1 << "18:30 8:20";
        QTest::newRow("named without a count: one edge") << cts << 0x10u << 0 << 0 << "8:10";
        QTest::newRow("nothing") << 0u << 0x30u << 0 << 0 << "";
    }
    void lineStepsGiveBackMissedEdges()
    {
        QFETCH(std::uint32_t, events);
        QFETCH(std::uint32_t, status);
        QFETCH(int, ctsEdges);
        QFETCH(int, dsrEdges);
        QFETCH(QString, steps);
        QStringList seen;
        for (const serial::LineStep& step : serial::LineSteps(events, status, ctsEdges, dsrEdges))
            seen << QStringLiteral("%1:%2").arg(step.events, 0, 16).arg(step.status, 0, 16);
        QCOMPARE(seen.join(QLatin1Char(' ')), steps);
    }

    void closeWhileTheThreadWaits()
    {
        FakeSerialLine line;
        TComPort port;
        port.SetDeviceName(line.Path());
        port.Open();
        QTRY_COMPARE(ModemShim::Get().waiters(), 1);
        port.Close();
        QCOMPARE(ModemShim::Get().waiters(), 0);
        QVERIFY(!port.Connected());
    }

    void closeFromInsideAHandler()
    {
        FakeSerialLine line;
        TComPort port;
        port.SetDeviceName(line.Path());
        QSignalSpy closed(&port, &TComPort::OnClose);
        int handled = 0;
        connect(&port, &TComPort::OnCTS, this, [&](TComPort* sender, ModemEvent) {
            ++handled;
            sender->Close();
        });
        connect(&port, &TComPort::OnDSR, this, [&](TComPort*, ModemEvent) { ++handled; });
        port.Open();
        QTRY_COMPARE(ModemShim::Get().waiters(), 1);
        line.SetInputs(TIOCM_CTS | TIOCM_DSR);
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(handled, 1); // the closed port reports nothing more
        QVERIFY(!port.Connected());
        // Opened again, it reports again.
        port.Open();
        QTRY_COMPARE(ModemShim::Get().waiters(), 1);
        line.SetInputs(0);
        QTRY_COMPARE(handled, 2);
    }

    void vanishedDeviceClosesThePort()
    {
        FakeSerialLine line;
        TComPort port;
        port.SetDeviceName(line.Path());
        QSignalSpy closed(&port, &TComPort::OnClose);
        QSignalSpy lost(&port, &TComPort::OnLost);
        port.Open();
        QTRY_COMPARE(ModemShim::Get().waiters(), 1);
        line.Fail(EIO);
        QTRY_COMPARE(lost.size(), 1);
        QCOMPARE(closed.size(), 1);
        QCOMPARE(lost[0][1].value<long>(), long{EIO});
        QVERIFY(!port.Connected());
        line.Fail(0);
        port.Open();
        QVERIFY(port.Connected());
    }

    void destroyedWhileAChangeIsHandedOver()
    {
        FakeSerialLine line;
        auto* port = new TComPort;
        port->SetDeviceName(line.Path());
        port->Open();
        QTRY_COMPARE(ModemShim::Get().waiters(), 1);
        const int reads = CountedTicks::reads;
        line.SetInputs(TIOCM_CTS);
        // The change is queued, its drain not yet run (no events are
        // processed here): the port goes first.
        QVERIFY(CountedTicks::WaitForRead(reads));
        delete port;
        QCoreApplication::processEvents(); // the queued hand-over is dropped
    }
};

MODEM_SHIM_TEST_MAIN(TestComPort, QCoreApplication)
#include "test_com_port.moc"
