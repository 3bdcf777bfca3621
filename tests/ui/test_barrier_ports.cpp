// The whole way of a contact: shim-played modem line -> TComPort's event
// thread -> BarrierPorts -> LightBarriers -> the round's start, timed at
// the moment the line changed.
#include "modem_shim/modem_shim_client.h"
#include "modem_shim/counted_ticks.h"
#include "platform/tick_count.h"
#include "ui/barriers/barrier_ports.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <atomic>
#include <cerrno>
#include <memory>
#include <sys/ioctl.h>

namespace {


// This round stub offers a start until Start is first called and a stop after that. It keeps every
// tick handed to Start, so a test can see which moment the barrier reported.
struct RecordingRound : BarrierRound {
    bool started = false;
    QList<std::uint32_t> starts;
    bool StartAvailable() const override { return !started; }
    bool StopAvailable() const override { return started; }
    int CurrentPhase() const override { return 1; }
    bool CountdownConfigured() const override { return false; }
    void Start(std::uint32_t tick) override
    {
        started = true;
        starts << tick;
    }
    void Stop(std::uint32_t) override { }
};

} // namespace

class TestBarrierPorts : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeSerialLine> line_;
    std::unique_ptr<BarrierPorts> ports_;
    RecordingRound round_;
    std::unique_ptr<LightBarriers> barriers_;

private slots:
    void initTestCase()
    {
        // Ticks come from CountedTicks, whose value the test sets by hand and whose reads are
        // counted; cleanupTestCase hands SetTickSource an empty source.
        CountedTicks::Install();
    }
    void cleanupTestCase() { SetTickSource({}); }

    void init()
    {
        line_ = std::make_unique<FakeSerialLine>();
        const QString path = line_->Path();
        // Only component 1 maps to the fake line. Any other number gets a device path that does
        // not exist, so that role's port fails to open and the role stays NoPort.
        ports_ = std::make_unique<BarrierPorts>(
            [path](int n) { return n == 1 ? path : QStringLiteral("/dev/chronalis-no-port-%1").arg(n); });
        // round_ is a member that outlives each test, so it is reset to a fresh stub here.
        round_ = RecordingRound{};
        barriers_ = std::make_unique<LightBarriers>(round_, *ports_);
        ports_->Attach(*barriers_);
    }
    void cleanup()
    {
        ports_.reset(); // closes the ports while the barriers still listen
        barriers_.reset();
        // The fake line is destroyed last, so it still exists while the ports close.
        line_.reset();
    }

    void contactStartsTheRoundAtItsOwnTick()
    {
        barriers_->RebindBarrierPorts(
            {RoleWiring{1, 0, 0}, RoleWiring{2, 1, 0}, RoleWiring{}}, BindOccasion::SettingsConfirmed);
        QVERIFY(ports_->ComPort(0).Connected());
        QVERIFY(!ports_->ComPort(1).Connected()); // port 2 does not exist
        QCOMPARE(barriers_->State(BarrierRole::LS1), BarrierState::Free);
        QCOMPARE(barriers_->State(BarrierRole::LS2), BarrierState::NoPort);
        // Waits until the port's thread is waiting on the line, so the change below is not missed.
        QTRY_COMPARE(ModemShim::Get().waiters(), 1);

        CountedTicks::tick = 40'000;
        const int reads = CountedTicks::reads;
        line_->SetInputs(TIOCM_DSR);
        // Once the port's thread has read the tick at 40000, the clock moves on to 40050. The
        // start must still carry 40000, the tick of the line change, and not the tick of its
        // handling.
        QVERIFY(CountedTicks::WaitForRead(reads));
        CountedTicks::tick = 40'050; // the user-interface thread was busy meanwhile
        QTRY_COMPARE(round_.starts.size(), 1);
        QCOMPARE(round_.starts[0], 40'000u);
        QCOMPARE(barriers_->ImpulseLog().size(), 1);
    }

    // The test passes if destroying the barriers before the ports, while a line change is still on
    // its way, does not crash.
    void barriersMayGoBeforeThePorts()
    {
        barriers_->RebindBarrierPorts(
            {RoleWiring{1, 0, 0}, RoleWiring{}, RoleWiring{}}, BindOccasion::StartUp);
        QTRY_COMPARE(ModemShim::Get().waiters(), 1);
        line_->SetInputs(TIOCM_DSR); // a hand-over on its way
        barriers_.reset();
        ports_.reset(); // closes without reporting to the barriers that are gone
        QCoreApplication::processEvents();
    }

    void pulledAdapterTakesTheRoleToNoPort()
    {
        barriers_->RebindBarrierPorts(
            {RoleWiring{1, 0, 0}, RoleWiring{}, RoleWiring{1, 1, 0}}, BindOccasion::StartUp);
        QCOMPARE(barriers_->State(BarrierRole::LS3), BarrierState::Locked);
        QTRY_COMPARE(ModemShim::Get().waiters(), 1);
        // EIO on the shared port takes every role wired to it to NoPort, LS3 as well as LS1.
        line_->Fail(EIO);
        QTRY_COMPARE(barriers_->State(BarrierRole::LS1), BarrierState::NoPort);
        QCOMPARE(barriers_->State(BarrierRole::LS3), BarrierState::NoPort);
        QVERIFY(!ports_->ComPort(0).Connected());
        // A click on a role that has no port changes nothing.
        barriers_->ImageLSClick(BarrierRole::LS1);
        QCOMPARE(barriers_->State(BarrierRole::LS1), BarrierState::NoPort);
        // Plugged in again, the settings dialog's binding brings it back.
        line_->Fail(0);
        barriers_->RebindBarrierPorts(
            {RoleWiring{1, 0, 0}, RoleWiring{}, RoleWiring{1, 1, 0}}, BindOccasion::SettingsConfirmed);
        // Rebinding after the settings are confirmed leaves LS1 Free, whereas the start-up binding
        // above left LS3 Locked.
        QCOMPARE(barriers_->State(BarrierRole::LS1), BarrierState::Free);
    }
};

MODEM_SHIM_TEST_MAIN(TestBarrierPorts, QCoreApplication)
#include "test_barrier_ports.moc"
