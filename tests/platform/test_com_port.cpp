// TComPort over a pseudo-terminal with shim-played modem lines: events with
// their ticks on the user-interface thread, the synchronous hand-over, and
// closing while the event thread waits or from inside a handler.
#include "modem_shim/modem_shim_client.h"
#include "modem_shim/counted_ticks.h"
#include "platform/serial/com_port.h"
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
    int waitersDuringHandler = -1;
};

} // namespace

class TestComPort : public QObject {
    Q_OBJECT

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
        auto record = [&](const char* name) {
            return [&received, name](TComPort*, ModemEvent e) {
                received << Received{QString::fromLatin1(name), e,
                    QThread::currentThread() == QCoreApplication::instance()->thread(),
                    ModemShim::Get().waiters()};
            };
        };
        connect(&port, &TComPort::OnCTS, this, record("CTS"));
        connect(&port, &TComPort::OnDSR, this, record("DSR"));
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
        // The event thread waits for the handler: it is not in the change wait.
        QCOMPARE(received[0].waitersDuringHandler, 0);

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
        line.SetInputs(TIOCM_CTS);
        // The hand-over is queued, not yet run (no events are processed
        // here): the port goes first.
        QElapsedTimer bound;
        bound.start();
        while (ModemShim::Get().waiters() != 0 && bound.elapsed() < 5000)
            QThread::yieldCurrentThread();
        QCOMPARE(ModemShim::Get().waiters(), 0);
        delete port;
        QCoreApplication::processEvents(); // the queued hand-over is dropped
    }
};

MODEM_SHIM_TEST_MAIN(TestComPort, QCoreApplication)
#include "test_com_port.moc"
