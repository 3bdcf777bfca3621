// The POSIX serial device on a pseudo-terminal whose modem lines the
// preloaded shim plays.
#include "modem_shim/modem_shim_client.h"
#include "platform/serial/serial_device.h"

#include <QCoreApplication>
#include <QTest>
#include <atomic>
#include <cerrno>
#include <future>
#include <sys/ioctl.h>

namespace {

// Atomic because the waiting thread reads it while the test thread writes it: the test stores a
// value such as 777 before changing the line, and the LineChange must carry that same tick.
std::atomic<std::uint32_t> g_tick{0};
// Passed to WaitForLineChange as a plain function pointer; it only reads g_tick.
std::uint32_t TestClock()
{
    return g_tick.load();
}

} // namespace

class TestSerialDevice : public QObject {
    Q_OBJECT

private slots:
    // Puts the shim back into counter mode before each test, so a test that switched counters off
    // does not carry that into the next one.
    void init() { ModemShim::Get().useCounters(1); }

    void opensWithTheBarrierSettings()
    {
        FakeSerialLine line;
        serial::SerialDevice device;
        device.Open(line.Path().toStdString());
        QVERIFY(device.IsOpen());
        // Both outputs must be raised by Open; the mask ignores any other bits the line reports.
        QCOMPARE(line.Lines() & (TIOCM_DTR | TIOCM_RTS), TIOCM_DTR | TIOCM_RTS);
        // The shim must count one exclusive claim of this path.
        QCOMPARE(ModemShim::Get().exclusive(qPrintable(line.Path())), 1);
        line.SetInputs(TIOCM_CTS | TIOCM_RNG);
        QCOMPARE(device.ModemStatus(), serial::kStatusCts | serial::kStatusRing);
        line.SetInputs(TIOCM_DSR | TIOCM_CAR);
        // Carrier maps to kStatusRlsd; CTS and RNG set earlier are gone, so SetInputs replaces the
        // inputs rather than adding to them.
        QCOMPARE(device.ModemStatus(), serial::kStatusDsr | serial::kStatusRlsd);
        device.Close();
        QVERIFY(!device.IsOpen());
        // A closed device reports no status bits rather than throwing.
        QCOMPARE(device.ModemStatus(), 0u);
    }

    void openFailures()
    {
        serial::SerialDevice device;
        try {
            device.Open("/dev/chronalis-no-such-port");
            QFAIL("opened a missing device");
        } catch (const serial::EComHandle& e) {
            // The message carries the errno of the failed open as a number.
            QCOMPARE(QString(e.what()), QStringLiteral("Unable to open com port: %1").arg(ENOENT));
        }
        QVERIFY(!device.IsOpen());
        // Not a terminal at all.
        QVERIFY_THROWS_EXCEPTION(serial::EComHandle, device.Open("/dev/null"));
        // A terminal without modem lines (a pty the shim does not play).
        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        // A fresh pseudo-terminal that the shim does not serve; its slave side is a terminal
        // without modem lines.
        QVERIFY(master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0);
        try {
            device.Open(ptsname(master));
            QFAIL("opened a line without modem lines");
        } catch (const serial::EComState& e) {
            // Opening the path works but setting the line state fails with ENOTTY, and the device
            // must end up closed.
            QCOMPARE(QString(e.what()), QStringLiteral("Unable to set com state: %1").arg(ENOTTY));
            QCOMPARE(e.Code(), long{ENOTTY});
        }
        QVERIFY(!device.IsOpen());
        ::close(master);
    }

    void waitReportsTheLineAndTheTick_data()
    {
        QTest::addColumn<bool>("counters");
        QTest::addColumn<int>("inputs");
        QTest::addColumn<std::uint32_t>("events");
        QTest::addColumn<std::uint32_t>("status");
        // The TIOCM constants are int, hence the int column for the inputs.
        QTest::newRow("CTS") << true << TIOCM_CTS << serial::kEventCts << serial::kStatusCts;
        QTest::newRow("DSR") << true << TIOCM_DSR << serial::kEventDsr << serial::kStatusDsr;
        QTest::newRow("both") << true << (TIOCM_CTS | TIOCM_DSR) << (serial::kEventCts | serial::kEventDsr)
                              << (serial::kStatusCts | serial::kStatusDsr);
        QTest::newRow("CTS, no counters") << false << TIOCM_CTS << serial::kEventCts << serial::kStatusCts;
        QTest::newRow("both, no counters")
            << false << (TIOCM_CTS | TIOCM_DSR) << (serial::kEventCts | serial::kEventDsr)
            << (serial::kStatusCts | serial::kStatusDsr);
    }

    void waitReportsTheLineAndTheTick()
    {
        QFETCH(bool, counters);
        QFETCH(int, inputs);
        QFETCH(std::uint32_t, events);
        QFETCH(std::uint32_t, status);
        ModemShim::Get().useCounters(counters ? 1 : 0);
        FakeSerialLine line;
        serial::SerialDevice device;
        device.Open(line.Path().toStdString());
        // The wait blocks, so it runs on its own thread; the lambda holds device by reference, so
        // get() must be called before device is destroyed.
        auto waiting = std::async(std::launch::async, [&] { return device.WaitForLineChange(&TestClock); });
        // Polls until the shim sees one blocked waiter, so the input change below cannot happen
        // before the wait has begun.
        QTRY_COMPARE(ModemShim::Get().waiters(), 1);
        // Set after the wait began, so a reported 777 shows the clock is read when the change is
        // seen.
        g_tick = 777;
        line.SetInputs(inputs);
        const serial::LineChange change = waiting.get();
        QCOMPARE(change.kind, serial::LineChange::Kind::Changed);
        QCOMPARE(change.events, events);
        QCOMPARE(change.status, status);
        QCOMPARE(change.tick, 777u);
    }

    void changeBetweenTwoWaitsIsNotLost_data()
    {
        QTest::addColumn<bool>("counters");
        QTest::newRow("counters") << true;
        QTest::newRow("status") << false;
    }

    void changeBetweenTwoWaitsIsNotLost()
    {
        QFETCH(bool, counters);
        ModemShim::Get().useCounters(counters ? 1 : 0);
        FakeSerialLine line;
        serial::SerialDevice device;
        device.Open(line.Path().toStdString());
        line.SetInputs(TIOCM_DSR); // while nobody waits
        g_tick = 900;
        // Called on this thread: it must return with the change made before it, rather than block.
        const serial::LineChange change = device.WaitForLineChange(&TestClock);
        QCOMPARE(change.kind, serial::LineChange::Kind::Changed);
        QCOMPARE(change.events, serial::kEventDsr);
        QCOMPARE(change.tick, 900u);
    }

    // A pulse shorter than the wake-up leaves the level as it was; the
    // kernel's counters still show both edges.
    void pulseShowsInTheEdgeCounts()
    {
        FakeSerialLine line;
        serial::SerialDevice device;
        device.Open(line.Path().toStdString());
        auto waiting = std::async(std::launch::async, [&] { return device.WaitForLineChange(&TestClock); });
        QTRY_COMPARE(ModemShim::Get().waiters(), 1);
        line.Pulse(TIOCM_DSR);
        const serial::LineChange change = waiting.get();
        QCOMPARE(change.kind, serial::LineChange::Kind::Changed);
        QCOMPARE(change.events, serial::kEventDsr);
        // Two DSR edges, up and down, while the final status is 0: the event comes from the edge
        // counts, not the level.
        QCOMPARE(change.dsrEdges, 2);
        QCOMPARE(change.ctsEdges, 0);
        QCOMPARE(change.status, 0u);
    }

    void cancelEndsTheWait()
    {
        FakeSerialLine line;
        serial::SerialDevice device;
        device.Open(line.Path().toStdString());
        auto waiting = std::async(std::launch::async, [&] { return device.WaitForLineChange(&TestClock); });
        QTRY_COMPARE(ModemShim::Get().waiters(), 1);
        // Called from the test thread while the other thread is blocked in the wait.
        device.CancelWait();
        QCOMPARE(waiting.get().kind, serial::LineChange::Kind::Cancelled);
        // The cancelled wait no longer counts as a waiter in the shim.
        QCOMPARE(ModemShim::Get().waiters(), 0);
        // Later waits end at once, until the device is opened again.
        QCOMPARE(device.WaitForLineChange(&TestClock).kind, serial::LineChange::Kind::Cancelled);
        // Opening again clears the cancelled state, so the next wait reports the CTS change.
        device.Open(line.Path().toStdString());
        line.SetInputs(TIOCM_CTS);
        QCOMPARE(device.WaitForLineChange(&TestClock).kind, serial::LineChange::Kind::Changed);
    }

    void failingDeviceEndsTheWait()
    {
        FakeSerialLine line;
        serial::SerialDevice device;
        device.Open(line.Path().toStdString());
        auto waiting = std::async(std::launch::async, [&] { return device.WaitForLineChange(&TestClock); });
        QTRY_COMPARE(ModemShim::Get().waiters(), 1);
        line.Fail(EIO); // the adapter was pulled out
        const serial::LineChange change = waiting.get();
        QCOMPARE(change.kind, serial::LineChange::Kind::Failed);
        // The errno of the failure is passed on in the result.
        QCOMPARE(change.error, long{EIO});
        // After the failure the device reports no status bits.
        QCOMPARE(device.ModemStatus(), 0u);
    }
};

MODEM_SHIM_TEST_MAIN(TestSerialDevice, QCoreApplication)
#include "test_serial_device.moc"
