// The barrier logic against a scripted round and two fake port components.
#include "core/barriers/light_barriers.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <set>

namespace {

// A round that moves like the real one as far as the barriers see it:
// ready -> phase 1 -> (phase 2) -> finished, applying the release rules.
class ScriptedRound : public BarrierRound {
public:
    // Set by Rig right after construction; Start and Stop call back through it, so it must point
    // at the rig's LightBarriers before any command reaches the round.
    LightBarriers* barriers = nullptr;
    // Passed as the AutoFrei flag to every ApplyReleaseRule call that Start and Stop make, so a
    // row can switch automatic release on or off for the whole round.
    bool autoFrei = false;
    bool countdown = false;
    // Stop moves to phase 2 only when this is 2, the current phase is 1 and phaseOneClear holds;
    // in every other case Stop finishes the round.
    int phases = 2;
    bool phaseOneClear = true;
    enum class Stage { Ready, Running, Finished } stage = Stage::Ready;
    int phase = 1;
    // Each command is recorded with its tick, so a case can compare the exact order and timing of
    // starts and stops.
    QStringList commands; // "start@tick", "stop@tick"
    // Runs inside Start after the stage has become Running but before the start's release rule,
    // which lets a case inject a line event that arrives while the command is still being handled.
    std::function<void()> duringCommand;

    // Availability follows only the stage: start while Ready, stop while Running. Whether a
    // barrier impulse can act therefore depends on setting the stage.
    bool StartAvailable() const override { return stage == Stage::Ready; }
    bool StopAvailable() const override { return stage == Stage::Running; }
    int CurrentPhase() const override { return phase; }
    bool CountdownConfigured() const override { return countdown; }
    // The order matters: the stage is Running before the hook runs, and the release rule comes
    // last, so an event injected by the hook still sees the barrier states from before the start.
    void Start(std::uint32_t tick) override
    {
        commands << QStringLiteral("start@%1").arg(tick);
        stage = Stage::Running;
        if (duringCommand)
            duringCommand();
        barriers->ApplyReleaseRule(ReleaseMoment::StartCommand, autoFrei);
    }
    void Stop(std::uint32_t tick) override
    {
        commands << QStringLiteral("stop@%1").arg(tick);
        // Example: with phases 2 and phase 1 the first stop moves to phase 2 and the stage stays
        // Running; the next stop finishes the round.
        if (phase == 1 && phases == 2 && phaseOneClear)
            phase = 2;
        else
            stage = Stage::Finished;
        // The third argument tells the barriers whether the clock still runs, which is how a phase
        // change is told apart from a finish in the release rules.
        barriers->ApplyReleaseRule(ReleaseMoment::StopCommand, autoFrei, stage == Stage::Running);
    }
};

// Port components that open unless told to fail, reporting back as the real
// ones do through OnOpen / OnClose.
class FakePorts : public BarrierPortControl {
public:
    LightBarriers* barriers = nullptr;
    // Port numbers whose OpenPort call fails; those ports are never stored and never reported as
    // open.
    std::set<int> failing;
    // Port held by each of the two components, with 0 meaning none is open.
    std::array<int, 2> open{0, 0};
    // Every call is logged as "open<component+1>:<port>" or "close<component+1>", failed opens
    // included.
    QStringList calls;

    // On success the port is stored and ComPortOpen is reported before returning, so the barriers
    // see the port as open while their own bind call is still running.
    bool OpenPort(int component, int port) override
    {
        calls << QStringLiteral("open%1:%2").arg(component + 1).arg(port);
        if (failing.count(port))
            return false;
        open[component] = port;
        barriers->ComPortOpen(component);
        return true;
    }
    // The call is always logged, but ComPortClose is reported only when the component held a port,
    // so closing an unused component triggers no callback.
    void ClosePort(int component) override
    {
        calls << QStringLiteral("close%1").arg(component + 1);
        if (open[component] == 0)
            return;
        open[component] = 0;
        barriers->ComPortClose(component);
    }
};

// Builds a round, fake ports and the barriers that use them, then links the back-pointers so that
// callbacks from the fakes reach the same LightBarriers.
struct Rig {
    ScriptedRound round;
    FakePorts ports;
    // Declared after round and ports so that both exist when the barriers are constructed with
    // references to them; reordering the members would hand over references to unconstructed
    // objects.
    LightBarriers barriers{round, ports};
    Rig()
    {
        round.barriers = &barriers;
        ports.barriers = &barriers;
    }
    // Defaults to the start-up occasion, so only cases about the settings dialog have to name one.
    BindResult Bind(const BarrierWiring& w, BindOccasion o = BindOccasion::StartUp)
    {
        return barriers.RebindBarrierPorts(w, o);
    }
    // Role numbers of the logged impulses, "1,3".
    QString LoggedRoles() const
    {
        QStringList roles;
        for (const QString& entry : barriers.ImpulseLog())
            roles << entry.section(QLatin1Char('.'), 0, 0);
        return roles.join(QLatin1Char(','));
    }
};

// The wiring's line field is an int, so the two line pairs are cast once here for use in
// RoleWiring literals.
constexpr int DSR = static_cast<int>(LinePair::DtrDsr);
constexpr int CTS = static_cast<int>(LinePair::RtsCts);

// One line event: component, line that changed, modem status after it.
struct LineEvent {
    int component;
    LinePair line;
    // The whole modem status word after the change, not only the bit of the changed line.
    std::uint32_t status;
};

} // namespace

// Registers the wiring and event list types so that QTest data columns can carry them.
Q_DECLARE_METATYPE(BarrierWiring)
Q_DECLARE_METATYPE(QList<LineEvent>)

class TestLightBarriers : public QObject {
    Q_OBJECT

private slots:
    void lineEventsBecomeImpulses_data();
    void lineEventsBecomeImpulses();
    void blockingTime();
    void impulseOnLockedRoleIsLoggedNotCounted();
    void stopOnlyInItsPhase_data();
    void stopOnlyInItsPhase();
    void sharedContactForAllThreeRoles();
    void sharedContactOfPhaseTwoStartAndFinish();
    void impulseDuringItsOwnCommandIsOnlyLogged();
    void binding_data();
    void binding();
    void settingsConfirmationReleasesStart();
    void settingsConfirmationLeavesTheRoundsPortsAlone_data();
    void settingsConfirmationLeavesTheRoundsPortsAlone();
    void portThatFailsToOpenShowsNoPort();
    void closedPortTakesItsRolesToNoPort();
    void lockToggle();
    void releaseRules_data();
    void releaseRules();
    void resetForNextRider();
    void logText();
};

// Each row binds a wiring, feeds the line events in order and expects the comma-separated role
// numbers that reach the impulse log. The rows treat status bit 0x20 as the DtrDsr contact and
// 0x10 as the RtsCts contact. A third wiring value of 0 fires on closing, 1 ("Aus") on opening.
void TestLightBarriers::lineEventsBecomeImpulses_data()
{
    QTest::addColumn<BarrierWiring>("wiring");
    QTest::addColumn<QList<LineEvent>>("events");
    QTest::addColumn<QString>("roles");

    // A default RoleWiring has no port, as the binding rows show, so here only LS1 is wired, to
    // port 1 on DtrDsr.
    const BarrierWiring ls1Only{RoleWiring{1, DSR, 0}, RoleWiring{}, RoleWiring{}};
    QTest::newRow("closing fires") << ls1Only << QList<LineEvent>{{0, LinePair::DtrDsr, 0x20}} << "1";
    QTest::newRow("opening does not fire")
        << ls1Only << QList<LineEvent>{{0, LinePair::DtrDsr, 0x20}, {0, LinePair::DtrDsr, 0x00}} << "1";
    // Only a change from open to closed counts; a repeated closed status is no new edge.
    QTest::newRow("same state twice fires once")
        << ls1Only << QList<LineEvent>{{0, LinePair::DtrDsr, 0x20}, {0, LinePair::DtrDsr, 0x20}} << "1";
    QTest::newRow("close, open, close fires twice")
        << ls1Only
        << QList<LineEvent>{{0, LinePair::DtrDsr, 0x20}, {0, LinePair::DtrDsr, 0},
               {0, LinePair::DtrDsr, 0x20}}
        << "1,1";
    // The second status also has 0x20 set, yet nothing fires, because only the line named by the
    // event is looked at.
    QTest::newRow("other line of the port is no role")
        << ls1Only << QList<LineEvent>{{0, LinePair::RtsCts, 0x10}, {0, LinePair::RtsCts, 0x30}} << "";
    QTest::newRow("RTS/CTS contact") << BarrierWiring{RoleWiring{1, CTS, 0}, RoleWiring{}, RoleWiring{}}
                                     << QList<LineEvent>{{0, LinePair::RtsCts, 0x10}} << "1";

    // LS2 on its own port, LS3 on LS2's port with the other pair.
    const BarrierWiring ls2ls3{RoleWiring{1, DSR, 0}, RoleWiring{2, DSR, 0}, RoleWiring{2, CTS, 0}};
    QTest::newRow("LS3 on LS2's port") << ls2ls3 << QList<LineEvent>{{1, LinePair::RtsCts, 0x10}} << "3";
    QTest::newRow("LS2 on the second port") << ls2ls3 << QList<LineEvent>{{1, LinePair::DtrDsr, 0x20}} << "2";
    // Two contacts on one port: each line is its own barrier, also while the
    // other contact is still closed.
    const BarrierWiring onePort{RoleWiring{1, DSR, 0}, RoleWiring{1, CTS, 0}, RoleWiring{}};
    // 0x30 keeps DSR closed while CTS closes; the CTS closing still fires LS2, so one closed
    // contact does not hide the other.
    QTest::newRow("second contact while first closed")
        << onePort << QList<LineEvent>{{0, LinePair::DtrDsr, 0x20}, {0, LinePair::RtsCts, 0x30}} << "1,2";
    // Both events carry 0x30; the log follows the order of the events, not the role numbers.
    QTest::newRow("one wait reports both, CTS first")
        << onePort << QList<LineEvent>{{0, LinePair::RtsCts, 0x30}, {0, LinePair::DtrDsr, 0x30}} << "2,1";
    // Several roles on one contact: the first of them takes the line.
    QTest::newRow("shared contact: first role wins")
        << BarrierWiring{RoleWiring{1, DSR, 0}, RoleWiring{1, DSR, 0}, RoleWiring{1, DSR, 0}}
        << QList<LineEvent>{{0, LinePair::DtrDsr, 0x20}} << "1";
    // LS2 and LS3 share the CTS contact of port 2, and LS2, coming first, takes the line.
    QTest::newRow("shared contact of LS2 and LS3")
        << BarrierWiring{RoleWiring{1, DSR, 0}, RoleWiring{2, CTS, 0}, RoleWiring{2, CTS, 0}}
        << QList<LineEvent>{{1, LinePair::RtsCts, 0x10}} << "2";
    // "Aus": the impulse is the opening of the contact.
    QTest::newRow("Aus fires on opening")
        << BarrierWiring{RoleWiring{1, DSR, 1}, RoleWiring{}, RoleWiring{}}
        << QList<LineEvent>{{0, LinePair::DtrDsr, 0x20}, {0, LinePair::DtrDsr, 0x00}} << "1";
    // With no earlier state after the port opened, a first status with the bit clear already
    // counts as an opening.
    QTest::newRow("Aus: opening seen first after opening the port")
        << BarrierWiring{RoleWiring{1, DSR, 1}, RoleWiring{}, RoleWiring{}}
        << QList<LineEvent>{{0, LinePair::DtrDsr, 0x00}} << "1";
    // Trace: CTS clear in 0x20 is a first-seen opening and fires LS2; 0x30 closes CTS again
    // without firing; DSR clear in 0x10 is LS1's first-seen opening, so the log reads "2,1".
    QTest::newRow("Aus: two normally closed contacts on one port")
        << BarrierWiring{RoleWiring{1, DSR, 1}, RoleWiring{1, CTS, 1}, RoleWiring{}}
        << QList<LineEvent>{{0, LinePair::RtsCts, 0x20}, {0, LinePair::RtsCts, 0x30},
               {0, LinePair::DtrDsr, 0x10}}
        << "2,1";
    // Trace: CTS closing (0x10) does not fire the Aus role LS2; DSR closing in 0x30 fires LS1; CTS
    // clearing in 0x20 opens LS2's contact and fires it.
    QTest::newRow("Ein and Aus mixed")
        << BarrierWiring{RoleWiring{1, DSR, 0}, RoleWiring{1, CTS, 1}, RoleWiring{}}
        << QList<LineEvent>{{0, LinePair::RtsCts, 0x10}, {0, LinePair::DtrDsr, 0x30},
               {0, LinePair::RtsCts, 0x20}}
        << "1,2";
    // Component 1 has no port in this wiring, so its event reaches no role.
    QTest::newRow("component without a port")
        << ls1Only << QList<LineEvent>{{1, LinePair::DtrDsr, 0x20}} << "";
}

// Roles are Locked after a start-up binding, so these impulses are only logged; the case checks
// the log alone and ignores counts and commands.
void TestLightBarriers::lineEventsBecomeImpulses()
{
    QFETCH(BarrierWiring, wiring);
    QFETCH(QList<LineEvent>, events);
    QFETCH(QString, roles);
    Rig rig;
    rig.Bind(wiring);
    // Steps of 2000 ms keep every event outside the 1000 ms blocking time, so blocking never hides
    // an edge.
    std::uint32_t tick = 10'000;
    for (const LineEvent& e : events) {
        rig.barriers.ComPortDSR(e.component, e.line, e.status, tick);
        tick += 2000; // past the blocking time
    }
    QCOMPARE(rig.LoggedRoles(), roles);
}

void TestLightBarriers::blockingTime()
{
    Rig rig;
    rig.Bind({RoleWiring{1, DSR, 0}, RoleWiring{}, RoleWiring{}});
    // Freed first so that the impulse acts and starts the round.
    rig.barriers.SetBarrierState(BarrierRole::LS1, true);
    rig.barriers.BarrierImpulse(BarrierRole::LS1, 5000);
    QCOMPARE(rig.round.commands, QStringList{"start@5000"});
    // The blocking time covers the 1000 ms from the accepted tick 5000 up to 5999 and ends at
    // 6000.
    QVERIFY(rig.barriers.Blocking(5999));
    QVERIFY(!rig.barriers.Blocking(6000));
    // A tick earlier than the accepted one also counts as blocked.
    QVERIFY(rig.barriers.Blocking(4990)); // handed over late from the other port

    // A second closing within 1000 ms is logged and does nothing else.
    rig.round.stage = ScriptedRound::Stage::Ready;
    // Freed again because the start's release rule without AutoFrei left LS1 locked.
    rig.barriers.SetBarrierState(BarrierRole::LS1, true);
    rig.barriers.BarrierImpulse(BarrierRole::LS1, 5999);
    QCOMPARE(rig.barriers.ImpulseLog().size(), 2);
    QCOMPARE(rig.round.commands.size(), 1);
    QCOMPARE(rig.barriers.ImpulseCount(BarrierRole::LS1), 1);
    // The blocking time runs from the accepted impulse, not from the blocked one.
    rig.barriers.BarrierImpulse(BarrierRole::LS1, 6000);
    QCOMPARE(rig.round.commands, (QStringList{"start@5000", "start@6000"}));

    // Across the wrap of the tick counter.
    Rig wrap;
    wrap.Bind({RoleWiring{1, DSR, 0}, RoleWiring{}, RoleWiring{}});
    // Near the top of the 32-bit tick range: 0x100 lies 0x200 = 512 ms later across the wrap and
    // is blocked, 0x300 lies 0x400 = 1024 ms later and is not, so the distance is taken modulo
    // 2^32.
    wrap.barriers.BarrierImpulse(BarrierRole::LS1, 0xFFFFFF00u);
    QVERIFY(wrap.barriers.Blocking(0x100));
    QVERIFY(!wrap.barriers.Blocking(0x300));
}

void TestLightBarriers::impulseOnLockedRoleIsLoggedNotCounted()
{
    Rig rig;
    rig.Bind({RoleWiring{1, DSR, 0}, RoleWiring{}, RoleWiring{}});
    // A start-up binding leaves LS1 Locked.
    QCOMPARE(rig.barriers.State(BarrierRole::LS1), BarrierState::Locked);
    rig.barriers.ComPortDSR(0, LinePair::DtrDsr, 0x20, 1000);
    QCOMPARE(rig.barriers.ImpulseLog().size(), 1);
    QCOMPARE(rig.barriers.ImpulseCount(BarrierRole::LS1), 0);
    QVERIFY(rig.round.commands.isEmpty());
    // It started the blocking time all the same.
    rig.barriers.SetBarrierState(BarrierRole::LS1, true);
    rig.barriers.ComPortDSR(0, LinePair::DtrDsr, 0, 1200);
    // 500 ms after the locked impulse at 1000, so still blocked even though LS1 is now free.
    rig.barriers.ComPortDSR(0, LinePair::DtrDsr, 0x20, 1500);
    QVERIFY(rig.round.commands.isEmpty());
    rig.barriers.ComPortDSR(0, LinePair::DtrDsr, 0, 1800);
    // 1100 ms after 1000, so it acts; had the blocked closing at 1500 restarted the window, 2100
    // would still be blocked.
    rig.barriers.ComPortDSR(0, LinePair::DtrDsr, 0x20, 2100);
    QCOMPARE(rig.round.commands, QStringList{"start@2100"});
    QCOMPARE(rig.barriers.ImpulseCount(BarrierRole::LS1), 1);
}

// The role column holds the index of the role, so 1 is LS2 and 2 is LS3; "acts" means one stop
// command and one counted impulse.
void TestLightBarriers::stopOnlyInItsPhase_data()
{
    QTest::addColumn<int>("phases");
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("acts");
    QTest::newRow("LS2 in phase 1") << 2 << 1 << 1 << true;
    QTest::newRow("LS3 in phase 1") << 2 << 1 << 2 << false;
    QTest::newRow("LS3 in phase 2") << 2 << 2 << 2 << true;
    QTest::newRow("LS2 in phase 2") << 2 << 2 << 1 << false;
    QTest::newRow("one phase: LS2 ends the round") << 1 << 1 << 1 << true;
    // With one phase there is no phase 2, so LS3 has no moment at which it can stop the clock.
    QTest::newRow("one phase: LS3 never acts") << 1 << 1 << 2 << false;
}

void TestLightBarriers::stopOnlyInItsPhase()
{
    QFETCH(int, phases);
    QFETCH(int, phase);
    QFETCH(int, role);
    QFETCH(bool, acts);
    Rig rig;
    rig.Bind({RoleWiring{1, DSR, 0}, RoleWiring{2, DSR, 0}, RoleWiring{2, CTS, 0}});
    rig.round.phases = phases;
    rig.round.phase = phase;
    // The stage is set directly so the case needs no start; the impulse then meets an empty
    // blocking state.
    rig.round.stage = ScriptedRound::Stage::Running;
    const auto r = static_cast<BarrierRole>(role);
    rig.barriers.SetBarrierState(r, true);
    rig.barriers.BarrierImpulse(r, 7000);
    QCOMPARE(rig.round.commands.size(), acts ? 1 : 0);
    QCOMPARE(rig.barriers.ImpulseCount(r), acts ? 1 : 0);
    // The log receives the impulse whether or not it acted.
    QCOMPARE(rig.barriers.ImpulseLog().size(), 1);
}

// All three roles sit on the same contact of COM4. The log shows role 1 each time because LS1 owns
// the line, yet the closings act as start, phase change and finish in turn, and all three are
// counted for LS1.
void TestLightBarriers::sharedContactForAllThreeRoles()
{
    Rig rig;
    rig.round.autoFrei = true;
    rig.Bind({RoleWiring{4, CTS, 0}, RoleWiring{4, CTS, 0}, RoleWiring{4, CTS, 0}});
    // Only one component is opened when all roles share a port number; component 1 stays at 0.
    QCOMPARE(rig.barriers.ComponentPort(0), 4);
    QCOMPARE(rig.barriers.ComponentPort(1), 0);
    // The reset rule with AutoFrei frees LS1, which is needed for the first closing to start.
    rig.barriers.ApplyReleaseRule(ReleaseMoment::ResetForNextRider, true);
    std::uint32_t tick = 20'000;
    for (int i = 0; i < 3; ++i) {
        rig.barriers.ComPortDSR(0, LinePair::RtsCts, 0x10, tick);
        // The opening 300 ms later falls inside the blocking time, and the closings 1500 ms apart
        // stay outside it.
        rig.barriers.ComPortDSR(0, LinePair::RtsCts, 0x00, tick + 300);
        tick += 1500;
    }
    QCOMPARE(rig.round.commands, (QStringList{"start@20000", "stop@21500", "stop@23000"}));
    QCOMPARE(rig.round.stage, ScriptedRound::Stage::Finished);
    QCOMPARE(rig.LoggedRoles(), QStringLiteral("1,1,1"));
    QCOMPARE(rig.barriers.ImpulseCount(BarrierRole::LS1), 3);
}

// LS2 and LS3 share COM2's DtrDsr contact. Trace: start at 1000, phase change at 3000, a closing
// at 3500 only 500 ms later is blocked but logged, and the closing at 9000 finishes. All port-2
// entries log as role 2 because LS2 owns the line.
void TestLightBarriers::sharedContactOfPhaseTwoStartAndFinish()
{
    Rig rig;
    rig.round.autoFrei = true;
    rig.Bind({RoleWiring{1, DSR, 0}, RoleWiring{2, DSR, 0}, RoleWiring{2, DSR, 0}});
    rig.barriers.ApplyReleaseRule(ReleaseMoment::ResetForNextRider, true);
    rig.barriers.ComPortDSR(0, LinePair::DtrDsr, 0x20, 1000); // start
    rig.barriers.ComPortDSR(1, LinePair::DtrDsr, 0x20, 3000); // phase change
    rig.barriers.ComPortDSR(1, LinePair::DtrDsr, 0x00, 3100);
    rig.barriers.ComPortDSR(1, LinePair::DtrDsr, 0x20, 3500); // blocked, logged
    rig.barriers.ComPortDSR(1, LinePair::DtrDsr, 0x00, 3600);
    rig.barriers.ComPortDSR(1, LinePair::DtrDsr, 0x20, 9000); // finish
    QCOMPARE(rig.round.commands, (QStringList{"start@1000", "stop@3000", "stop@9000"}));
    QCOMPARE(rig.LoggedRoles(), QStringLiteral("1,2,2,2"));
}

void TestLightBarriers::impulseDuringItsOwnCommandIsOnlyLogged()
{
    // The stop command lets pending events through; an impulse of the other
    // port arriving then must not act as well.
    Rig rig;
    rig.round.autoFrei = true;
    rig.Bind({RoleWiring{1, DSR, 0}, RoleWiring{2, DSR, 0}, RoleWiring{}});
    rig.barriers.ApplyReleaseRule(ReleaseMoment::ResetForNextRider, true);
    rig.round.duringCommand = [&] { rig.barriers.ComPortDSR(1, LinePair::DtrDsr, 0x20, 1002); };
    rig.barriers.ComPortDSR(0, LinePair::DtrDsr, 0x20, 1000);
    QCOMPARE(rig.round.commands, QStringList{"start@1000"});
    QCOMPARE(rig.LoggedRoles(), QStringLiteral("1,2"));
    QCOMPARE(rig.barriers.ImpulseCount(BarrierRole::LS2), 0);
}

// Each row binds a wiring and expects the ports held by components 1 and 2, "L" for Locked or "N"
// for any other state per role, and the numbers of refused roles.
void TestLightBarriers::binding_data()
{
    QTest::addColumn<BarrierWiring>("wiring");
    QTest::addColumn<QString>("opened"); // components' ports
    QTest::addColumn<QString>("states"); // N/L per role after the binding
    QTest::addColumn<QString>("refused"); // refused role numbers

    QTest::newRow("one port for all")
        << BarrierWiring{RoleWiring{1, DSR, 0}, RoleWiring{1, CTS, 0}, RoleWiring{1, DSR, 0}} << "1,0"
        << "LLL"
        << "";
    QTest::newRow("LS2 and LS3 on a second port")
        << BarrierWiring{RoleWiring{1, DSR, 0}, RoleWiring{2, DSR, 0}, RoleWiring{2, CTS, 0}} << "1,2"
        << "LLL"
        << "";
    QTest::newRow("(a) LS2 without port, LS3 elsewhere")
        << BarrierWiring{RoleWiring{1, DSR, 0}, RoleWiring{0, DSR, 0}, RoleWiring{3, DSR, 0}} << "1,3"
        << "LNL"
        << "";
    // Two components hold at most two ports, so the third distinct port is refused and LS3 stays
    // without a port.
    QTest::newRow("(b) three different ports")
        << BarrierWiring{RoleWiring{1, DSR, 0}, RoleWiring{2, DSR, 0}, RoleWiring{3, DSR, 0}} << "1,2"
        << "LLN"
        << "3";
    QTest::newRow("LS1 without port")
        << BarrierWiring{RoleWiring{0, DSR, 0}, RoleWiring{2, DSR, 0}, RoleWiring{3, DSR, 0}} << "2,3"
        << "NLL"
        << "";
    QTest::newRow("LS3 on LS1's port, LS2 elsewhere")
        << BarrierWiring{RoleWiring{5, DSR, 0}, RoleWiring{2, DSR, 0}, RoleWiring{5, CTS, 0}} << "5,2"
        << "LLL"
        << "";
    // The row expects a line value of 2 to be refused for LS1, while port 1 still opens for LS2.
    QTest::newRow("unknown line pair")
        << BarrierWiring{RoleWiring{1, 2, 0}, RoleWiring{1, CTS, 0}, RoleWiring{}} << "1,0"
        << "NLN"
        << "1";
    QTest::newRow("no ports") << BarrierWiring{} << "0,0"
                              << "NNN"
                              << "";
}

void TestLightBarriers::binding()
{
    QFETCH(BarrierWiring, wiring);
    QFETCH(QString, opened);
    QFETCH(QString, states);
    QFETCH(QString, refused);

    // Start-up and the settings dialog bind alike, also over an old binding.
    for (BindOccasion occasion : {BindOccasion::StartUp, BindOccasion::SettingsConfirmed}) {
        Rig rig;
        // With a countdown configured the settings dialog leaves LS1 locked, so both occasions
        // expect the same states.
        rig.round.countdown = true; // keeps LS1 locked after the dialog
        rig.Bind({RoleWiring{7, DSR, 0}, RoleWiring{}, RoleWiring{}});
        // Created after the first binding, so it counts only the signals of the binding under
        // test.
        QSignalSpy enabledSpy(&rig.barriers, &LightBarriers::IndicatorsEnabledChanged);
        const BindResult result = rig.Bind(wiring, occasion);
        QCOMPARE(QStringLiteral("%1,%2").arg(rig.ports.open[0]).arg(rig.ports.open[1]), opened);
        QString shown, refusedRoles;
        for (BarrierRole role : kBarrierRoles) {
            shown += rig.barriers.State(role) == BarrierState::Locked ? 'L' : 'N';
            QCOMPARE(rig.barriers.IndicatorEnabled(role), states[RoleIndex(role)] == 'L');
            if (result.refused[RoleIndex(role)])
                refusedRoles += QString::number(RoleNumber(role));
        }
        QCOMPARE(shown, states);
        QCOMPARE(refusedRoles, refused);
        QCOMPARE(result.message.isEmpty(), refused.isEmpty());
        // The case expects calls two to four to be COM7 opened on component 1 and then both
        // components closed.
        QCOMPARE(rig.ports.calls.mid(2, 3), (QStringList{"open1:7", "close1", "close2"}));
        // Exactly one enabled-change signal per rebinding, however many roles change.
        QCOMPARE(enabledSpy.size(), 1);
    }
}

void TestLightBarriers::settingsConfirmationReleasesStart()
{
    const BarrierWiring wiring{RoleWiring{1, DSR, 0}, RoleWiring{}, RoleWiring{}};
    Rig rig;
    rig.Bind(wiring, BindOccasion::StartUp);
    QCOMPARE(rig.barriers.State(BarrierRole::LS1), BarrierState::Locked);
    // LS1 bound anew by the dialog: released without a countdown, else locked.
    rig.Bind({RoleWiring{1, CTS, 0}, RoleWiring{}, RoleWiring{}}, BindOccasion::SettingsConfirmed);
    QCOMPARE(rig.barriers.State(BarrierRole::LS1), BarrierState::Free);
    rig.round.countdown = true;
    rig.Bind(wiring, BindOccasion::SettingsConfirmed);
    QCOMPARE(rig.barriers.State(BarrierRole::LS1), BarrierState::Locked);

    const BindResult refused = rig.Bind({RoleWiring{1, DSR, 0}, RoleWiring{2, DSR, 0}, RoleWiring{3, DSR, 0}},
        BindOccasion::SettingsConfirmed);
    // A refused role is named in the message together with its port.
    QVERIFY(refused.message.contains(QStringLiteral("„ZIEL“ an COM3")));
    // The refused role is stored without a port, not with the port it asked for.
    QCOMPARE(rig.barriers.Wiring(BarrierRole::LS3).port, 0);
    // The events of LS2's port go to LS2 only.
    rig.barriers.ComPortDSR(1, LinePair::DtrDsr, 0x20, 100);
    QCOMPARE(rig.LoggedRoles(), QStringLiteral("2"));
}

void TestLightBarriers::settingsConfirmationLeavesTheRoundsPortsAlone_data()
{
    QTest::addColumn<BarrierWiring>("confirmed");
    QTest::addColumn<QString>("calls"); // port calls of the confirmation
    // The state letters are looked up as "NLF"[state], so the enum order is NoPort, Locked, Free.
    QTest::addColumn<QString>("states"); // L/F/N per role after it
    QTest::addColumn<bool>("finishStops"); // LS3's impulse stops the clock
    const BarrierWiring running{RoleWiring{1, DSR, 0}, RoleWiring{2, DSR, 0}, RoleWiring{2, CTS, 0}};
    // An unchanged wiring makes no port calls and keeps LS3 free, so the running phase 2 can still
    // finish.
    QTest::newRow("nothing changed") << running << "" << "LLF" << true;
    QTest::newRow("evaluation changed only")
        << BarrierWiring{RoleWiring{1, DSR, 1}, RoleWiring{2, DSR, 1}, RoleWiring{2, CTS, 0}} << "" << "LLF"
        << true;
    QTest::newRow("LS2's line changed: LS3 keeps its release")
        << BarrierWiring{RoleWiring{1, DSR, 0}, RoleWiring{2, 1, 0}, RoleWiring{2, CTS, 0}} << "" << "LLF"
        << true;
    // Only component 1 is closed and reopened on COM3; LS1 comes out free while component 2,
    // holding the finish, is left alone.
    QTest::newRow("LS1 on another port: the finish port stays open")
        << BarrierWiring{RoleWiring{3, DSR, 0}, RoleWiring{2, DSR, 0}, RoleWiring{2, CTS, 0}}
        << "close1,open1:3" << "FLF" << true;
    // Moving the finish reopens component 2 on COM4; LS3 comes out locked and LS2 without a port,
    // so the finish contact no longer stops the clock.
    QTest::newRow("the finish on another port: opened anew, locked")
        << BarrierWiring{RoleWiring{1, DSR, 0}, RoleWiring{}, RoleWiring{4, CTS, 0}}
        << "close2,open2:4" << "LNL" << false;
}

void TestLightBarriers::settingsConfirmationLeavesTheRoundsPortsAlone()
{
    QFETCH(BarrierWiring, confirmed);
    QFETCH(QString, calls);
    QFETCH(QString, states);
    QFETCH(bool, finishStops);
    Rig rig;
    rig.round.autoFrei = true;
    rig.Bind({RoleWiring{1, DSR, 0}, RoleWiring{2, DSR, 0}, RoleWiring{2, CTS, 0}});
    // Frees LS1 so the closing at 1000 starts the round; the phase change at 3000 then frees LS3
    // under AutoFrei.
    rig.barriers.ApplyReleaseRule(ReleaseMoment::ResetForNextRider, true);
    rig.barriers.ComPortDSR(0, LinePair::DtrDsr, 0x20, 1000); // start
    rig.barriers.ComPortDSR(1, LinePair::DtrDsr, 0x20, 3000); // phase change: LS3 free
    // Cleared so that only the port calls of the confirmation are compared.
    rig.ports.calls.clear();

    rig.Bind(confirmed, BindOccasion::SettingsConfirmed); // "OK" during phase 2
    QCOMPARE(rig.ports.calls.join(QLatin1Char(',')), calls);
    QString shown;
    for (BarrierRole role : kBarrierRoles)
        shown += "NLF"[int(rig.barriers.State(role))];
    QCOMPARE(shown, states);
    // 0x30 closes CTS on component 2 at 9000, far outside the blocking time of the phase change.
    rig.barriers.ComPortDSR(1, LinePair::RtsCts, 0x30, 9000); // the finish contact
    QCOMPARE(rig.round.commands.contains(QStringLiteral("stop@9000")), finishStops);
}

void TestLightBarriers::portThatFailsToOpenShowsNoPort()
{
    Rig rig;
    // OpenPort fails for COM2, so component 2 never reports an open port.
    rig.ports.failing = {2};
    rig.Bind({RoleWiring{1, DSR, 0}, RoleWiring{2, DSR, 0}, RoleWiring{}}, BindOccasion::SettingsConfirmed);
    QCOMPARE(rig.barriers.State(BarrierRole::LS2), BarrierState::NoPort);
    // The indicator stays enabled even though the role shows no port.
    QVERIFY(rig.barriers.IndicatorEnabled(BarrierRole::LS2));
    rig.barriers.SetBarrierState(BarrierRole::LS2, true);
    QCOMPARE(rig.barriers.State(BarrierRole::LS2), BarrierState::NoPort);
    rig.barriers.ImageLSClick(BarrierRole::LS2);
    QCOMPARE(rig.barriers.State(BarrierRole::LS2), BarrierState::NoPort);
    // Component 2 holds no port, so the event reaches no role and nothing is logged.
    rig.barriers.ComPortDSR(1, LinePair::DtrDsr, 0x20, 100); // a stray event
    QVERIFY(rig.barriers.ImpulseLog().isEmpty());
}

void TestLightBarriers::closedPortTakesItsRolesToNoPort()
{
    Rig rig;
    rig.Bind({RoleWiring{1, DSR, 0}, RoleWiring{2, DSR, 0}, RoleWiring{2, CTS, 0}});
    rig.barriers.SetBarrierState(BarrierRole::LS2, true);
    // The fake reports ComPortClose because component 2 held COM2.
    rig.ports.ClosePort(1); // the adapter was pulled out
    // LS1 is on component 1 and keeps its state.
    QCOMPARE(rig.barriers.State(BarrierRole::LS1), BarrierState::Locked);
    QCOMPARE(rig.barriers.State(BarrierRole::LS2), BarrierState::NoPort);
    QCOMPARE(rig.barriers.State(BarrierRole::LS3), BarrierState::NoPort);
    // The start rule with AutoFrei would free LS2, but a role without a port stays NoPort.
    rig.barriers.ApplyReleaseRule(ReleaseMoment::StartCommand, true);
    QCOMPARE(rig.barriers.State(BarrierRole::LS2), BarrierState::NoPort);
}

void TestLightBarriers::lockToggle()
{
    Rig rig;
    // LS1 has no port and LS2 is on COM3, so only LS2 can be toggled.
    rig.Bind({RoleWiring{0, DSR, 0}, RoleWiring{3, DSR, 0}, RoleWiring{}});
    QSignalSpy spy(&rig.barriers, &LightBarriers::StateChanged);
    rig.barriers.ImageLSClick(BarrierRole::LS1); // no port: nothing
    QCOMPARE(rig.barriers.State(BarrierRole::LS1), BarrierState::NoPort);
    QCOMPARE(spy.size(), 0);
    rig.barriers.ImageLSClick(BarrierRole::LS2);
    QCOMPARE(rig.barriers.State(BarrierRole::LS2), BarrierState::Free);
    rig.barriers.ImageLSClick(BarrierRole::LS2);
    QCOMPARE(rig.barriers.State(BarrierRole::LS2), BarrierState::Locked);
    // One StateChanged per real toggle; the click on the role without a port emits nothing.
    QCOMPARE(spy.size(), 2);
}

// Before and after give F or L for LS1 to LS3 around one release rule; clockRuns is the third
// argument that marks a phase change.
void TestLightBarriers::releaseRules_data()
{
    QTest::addColumn<int>("moment");
    QTest::addColumn<bool>("autoFrei");
    QTest::addColumn<bool>("countdown");
    QTest::addColumn<bool>("clockRuns");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    using M = ReleaseMoment;
    auto row = [](const char* name, M m, bool autoFrei, bool countdown, bool clockRuns, const char* before,
                   const char* after) {
        QTest::newRow(name) << static_cast<int>(m) << autoFrei << countdown << clockRuns << QString(before)
                            << QString(after);
    };
    // A countdown command frees LS1 only with AutoFrei.
    row("countdown, AutoFrei", M::CountdownCommand, true, true, false, "LLL", "FLL");
    row("countdown", M::CountdownCommand, false, true, false, "LLL", "LLL");
    row("start, AutoFrei", M::StartCommand, true, false, false, "FLF", "LFF");
    row("start", M::StartCommand, false, false, false, "FLF", "LLF");
    // A phase change under AutoFrei locks LS1 and LS2 and frees LS3 for the finish.
    row("phase change, AutoFrei", M::StopCommand, true, false, true, "FFL", "LLF");
    row("finish, AutoFrei", M::StopCommand, true, false, false, "FFF", "LLL");
    row("phase change", M::StopCommand, false, false, true, "FFF", "LLL");
    row("result entered", M::ResultEntered, true, false, false, "FFF", "LLL");
    row("reset, no countdown", M::ResetForNextRider, false, false, false, "LFF", "FLL");
    // With a countdown the reset locks every role even under AutoFrei.
    row("reset, countdown", M::ResetForNextRider, true, true, false, "FFF", "LLL");
    row("start list, no countdown", M::StartListLoaded, false, false, false, "LFL", "FFL");
    // With a countdown a loaded start list leaves all states as they were.
    row("start list, countdown", M::StartListLoaded, false, true, false, "LFL", "LFL");
}

void TestLightBarriers::releaseRules()
{
    QFETCH(int, moment);
    QFETCH(bool, autoFrei);
    QFETCH(bool, countdown);
    QFETCH(bool, clockRuns);
    QFETCH(QString, before);
    QFETCH(QString, after);
    Rig rig;
    rig.round.countdown = countdown;
    // Every role gets a port, because a NoPort role would read as "L" in the comparison and hide
    // the rule's result.
    rig.Bind({RoleWiring{1, DSR, 0}, RoleWiring{1, CTS, 0}, RoleWiring{2, DSR, 0}});
    for (BarrierRole role : kBarrierRoles)
        rig.barriers.SetBarrierState(role, before[RoleIndex(role)] == 'F');
    rig.barriers.ApplyReleaseRule(static_cast<ReleaseMoment>(moment), autoFrei, clockRuns);
    QString shown;
    for (BarrierRole role : kBarrierRoles)
        shown += rig.barriers.State(role) == BarrierState::Free ? 'F' : 'L';
    QCOMPARE(shown, after);
}

void TestLightBarriers::resetForNextRider()
{
    Rig rig;
    rig.Bind({RoleWiring{1, DSR, 0}, RoleWiring{}, RoleWiring{}});
    rig.barriers.SetBarrierState(BarrierRole::LS1, true);
    // The impulse is counted because LS1 was freed, and the whole status word 0x20 is kept as
    // LS1's line state.
    rig.barriers.ComPortDSR(0, LinePair::DtrDsr, 0x20, 1000);
    QCOMPARE(rig.barriers.ImpulseCount(BarrierRole::LS1), 1);
    QCOMPARE(rig.barriers.LineState(BarrierRole::LS1), std::optional<std::uint32_t>(0x20));
    QSignalSpy logSpy(&rig.barriers, &LightBarriers::ImpulseLogChanged);
    // The reset clears count, stored line state and log, and emits the log-changed signal exactly
    // once.
    rig.barriers.ApplyReleaseRule(ReleaseMoment::ResetForNextRider, false);
    QCOMPARE(rig.barriers.ImpulseCount(BarrierRole::LS1), 0);
    QVERIFY(!rig.barriers.LineState(BarrierRole::LS1).has_value());
    QVERIFY(rig.barriers.ImpulseLog().isEmpty());
    QCOMPARE(logSpy.size(), 1);
}

void TestLightBarriers::logText()
{
    // Hundredths are truncated, not rounded: 34 ms gives 03, 999 ms gives 99 and 5 ms gives 00;
    // the hour has no leading zero.
    QCOMPARE(LightBarriers::ImpulseTimeText(QTime(9, 5, 7, 34)), QStringLiteral("9:05.07,03"));
    QCOMPARE(LightBarriers::ImpulseTimeText(QTime(14, 30, 0, 999)), QStringLiteral("14:30.00,99"));
    QCOMPARE(LightBarriers::ImpulseTimeText(QTime(0, 0, 9, 5)), QStringLiteral("0:00.09,00"));

    // The time is the contact's moment, not the moment the log is written.
    Rig rig;
    rig.Bind({RoleWiring{1, DSR, 0}, RoleWiring{}, RoleWiring{}});
    // Built in local time for 9:05:00 of a fixed day.
    const qint64 nineOhFive = QDateTime(QDate(2024, 5, 1), QTime(9, 5, 0)).toMSecsSinceEpoch();
    // Tick 50000 is tied to that wall time.
    rig.barriers.SetClockAnchor(50'000, nineOhFive);
    // Tick 57034 lies 7034 ms after the anchor, so the contact is logged as 9:05:07.034, written
    // as "9:05.07,03" after the role number.
    rig.barriers.ComPortDSR(0, LinePair::DtrDsr, 0x20, 57'034);
    QCOMPARE(rig.barriers.ImpulseLog(), QStringList{"1. 9:05.07,03"});
}

// Runs the case without creating a GUI application.
QTEST_GUILESS_MAIN(TestLightBarriers)
#include "test_light_barriers.moc"
