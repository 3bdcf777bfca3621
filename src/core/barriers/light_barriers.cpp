#include "core/barriers/light_barriers.h"

#include "core/round/ticks.h"

#include <QDateTime>

namespace {

QString RoleTitle(BarrierRole role)
{
    switch (role) {
    case BarrierRole::LS1:
        return QStringLiteral("START 1. Phase");
    case BarrierRole::LS2:
        return QStringLiteral("START 2. Phase");
    case BarrierRole::LS3:
        break;
    }
    return QStringLiteral("ZIEL");
}

} // namespace

LightBarriers::LightBarriers(BarrierRound& round, BarrierPortControl& ports, QObject* parent)
    : QObject(parent), round_(round), ports_(ports)
{
}

BindResult LightBarriers::RebindBarrierPorts(const BarrierWiring& wiring, BindOccasion occasion)
{
    BindResult result;
    QStringList messages;
    BarrierWiring bound = wiring;
    std::array<int, 2> served{0, 0};
    for (BarrierRole role : kBarrierRoles) {
        RoleWiring& w = bound[RoleIndex(role)];
        if (w.port == 0)
            continue;
        if (w.linePair != 0 && w.linePair != 1) {
            messages << QStringLiteral("Die Lichtschranke „%1“ an COM%2 hat eine ungültige "
                                       "Leitungsangabe (%3) und wird nicht benutzt.")
                            .arg(RoleTitle(role))
                            .arg(w.port)
                            .arg(w.linePair);
        } else if (w.port < 0 || w.port > 255) {
            messages << QStringLiteral("Die Lichtschranke „%1“ hat eine ungültige "
                                       "Schnittstellennummer (%2) und wird nicht benutzt.")
                            .arg(RoleTitle(role))
                            .arg(w.port);
        } else if (w.port == served[0] || w.port == served[1]) {
            continue;
        } else if (served[0] == 0) {
            served[0] = w.port;
            continue;
        } else if (served[1] == 0) {
            served[1] = w.port;
            continue;
        } else {
            messages << QStringLiteral("Die Lichtschranke „%1“ an COM%2 wird nicht benutzt: "
                                       "Es können höchstens zwei verschiedene Schnittstellen "
                                       "benutzt werden.")
                            .arg(RoleTitle(role))
                            .arg(w.port);
        }
        result.refused[RoleIndex(role)] = true;
        w.port = 0;
    }
    result.message = messages.join(QLatin1Char('\n'));

    // A component that stays on its open port is left open: its roles whose
    // port and line did not change keep their lock and line state, so a
    // running round goes on being timed.
    std::array<bool, 2> keep{false, false};
    for (int c = 0; c < 2; ++c) {
        keep[c] = served[c] != 0 && componentOpen_[c] && componentPort_[c] == served[c];
        if (keep[c])
            continue;
        ports_.ClosePort(c);
        if (componentOpen_[c])
            ComPortClose(c);
        componentPort_[c] = 0;
    }
    const auto kept = [&](BarrierRole role) {
        const RoleWiring& now = bound[RoleIndex(role)];
        const RoleWiring& before = Wiring(role);
        const bool onKeptPort = (keep[0] && now.port == served[0]) || (keep[1] && now.port == served[1]);
        return onKeptPort && now.port == before.port && now.linePair == before.linePair;
    };
    std::array<bool, 3> keptRole{};
    for (BarrierRole role : kBarrierRoles)
        keptRole[RoleIndex(role)] = kept(role);

    const bool enabledChanged = [&] {
        for (BarrierRole role : kBarrierRoles)
            if ((bound[RoleIndex(role)].port != 0) != IndicatorEnabled(role))
                return true;
        return false;
    }();
    wiring_ = bound;
    for (BarrierRole role : kBarrierRoles) {
        if (keptRole[RoleIndex(role)])
            continue;
        lineState_[RoleIndex(role)].reset();
        SetState(role, PortOpen(role) ? BarrierState::Locked : BarrierState::NoPort);
    }
    if (enabledChanged)
        emit IndicatorsEnabledChanged();

    for (int c = 0; c < 2; ++c) {
        if (keep[c])
            continue;
        componentPort_[c] = served[c];
        if (served[c] != 0)
            ports_.OpenPort(c, served[c]); // reports back through ComPortOpen
    }
    if (occasion == BindOccasion::SettingsConfirmed && !keptRole[RoleIndex(BarrierRole::LS1)])
        SetBarrierState(BarrierRole::LS1, !round_.CountdownConfigured());
    return result;
}

void LightBarriers::ComPortOpen(int component)
{
    componentOpen_[component] = true;
    for (BarrierRole role : kBarrierRoles) {
        if (Wiring(role).port != 0 && Wiring(role).port == componentPort_[component]) {
            lineState_[RoleIndex(role)].reset();
            SetState(role, BarrierState::Locked);
        }
    }
}

void LightBarriers::ComPortClose(int component)
{
    componentOpen_[component] = false;
    for (BarrierRole role : kBarrierRoles) {
        if (Wiring(role).port != 0 && Wiring(role).port == componentPort_[component]) {
            lineState_[RoleIndex(role)].reset();
            SetState(role, BarrierState::NoPort);
        }
    }
}

void LightBarriers::ComPortDSR(int component, LinePair line, std::uint32_t modemStatus, std::uint32_t tick)
{
    const int port = componentPort_[component];
    if (port == 0 || !componentOpen_[component])
        return;
    // The line belongs to the first role wired to it; further roles on the
    // same contact are reached through the impulse count.
    for (BarrierRole role : kBarrierRoles) {
        const RoleWiring& w = Wiring(role);
        if (w.port != port || w.linePair != static_cast<int>(line))
            continue;
        const std::uint32_t value = modemStatus & LineBit(line);
        auto& known = lineState_[RoleIndex(role)];
        if (known == value)
            return; // no change of this contact since it was last evaluated
        known = value;
        const bool fires = w.alg == kEvaluationAus ? value == 0 : value != 0;
        if (fires)
            BarrierImpulse(role, tick);
        return;
    }
}

bool LightBarriers::PortOpen(BarrierRole role) const
{
    const int port = Wiring(role).port;
    if (port == 0)
        return false;
    for (int c = 0; c < 2; ++c)
        if (componentPort_[c] == port && componentOpen_[c])
            return true;
    return false;
}

void LightBarriers::SetState(BarrierRole role, BarrierState state)
{
    if (state_[RoleIndex(role)] == state)
        return;
    state_[RoleIndex(role)] = state;
    emit StateChanged(role, state);
}

void LightBarriers::SetBarrierState(BarrierRole role, bool free)
{
    if (!PortOpen(role))
        SetState(role, BarrierState::NoPort);
    else
        SetState(role, free ? BarrierState::Free : BarrierState::Locked);
}

void LightBarriers::ImageLSClick(BarrierRole role)
{
    switch (State(role)) {
    case BarrierState::Locked:
        SetState(role, BarrierState::Free);
        break;
    case BarrierState::Free:
        SetState(role, BarrierState::Locked);
        break;
    case BarrierState::NoPort:
        break;
    }
}

void LightBarriers::ApplyReleaseRule(ReleaseMoment moment, bool autoFrei, bool clockRuns)
{
    using enum BarrierRole;
    switch (moment) {
    case ReleaseMoment::CountdownCommand:
        if (autoFrei)
            SetBarrierState(LS1, true);
        break;
    case ReleaseMoment::StartCommand:
        SetBarrierState(LS1, false);
        if (autoFrei)
            SetBarrierState(LS2, true);
        break;
    case ReleaseMoment::StopCommand:
        SetBarrierState(LS1, false);
        SetBarrierState(LS2, false);
        SetBarrierState(LS3, autoFrei && clockRuns);
        break;
    case ReleaseMoment::ResultEntered:
        for (BarrierRole role : kBarrierRoles)
            SetBarrierState(role, false);
        break;
    case ReleaseMoment::ResetForNextRider:
        ResetBarrierLines();
        SetBarrierState(LS1, !round_.CountdownConfigured());
        SetBarrierState(LS2, false);
        SetBarrierState(LS3, false);
        break;
    case ReleaseMoment::StartListLoaded:
        if (!round_.CountdownConfigured())
            SetBarrierState(LS1, true);
        break;
    }
}

bool LightBarriers::Blocking(std::uint32_t tick) const
{
    if (!blockStart_)
        return false;
    // Two ports can hand over their impulses out of order, so an impulse
    // stamped shortly before the blocking impulse is blocked as well.
    const std::int32_t since = TicksBetween(*blockStart_, tick);
    return since < kBlockingMs && since > -kBlockingMs;
}

bool LightBarriers::SameContact(BarrierRole a, BarrierRole b) const
{
    return Wiring(a).port == Wiring(b).port && Wiring(a).linePair == Wiring(b).linePair;
}

BarrierRole LightBarriers::CommandRole(BarrierRole role) const
{
    using enum BarrierRole;
    const int count = ImpulseCount(role);
    if (role == LS1) {
        if (count == 2 && SameContact(LS1, LS2))
            return LS2;
        if ((count == 2 || count == 3) && SameContact(LS1, LS3))
            return LS3;
    } else if (role == LS2) {
        if (count == 2 && SameContact(LS2, LS3))
            return LS3;
    }
    return role;
}

bool LightBarriers::PerformCommand(BarrierRole role, std::uint32_t tick)
{
    if (State(role) != BarrierState::Free)
        return false;
    if (role == BarrierRole::LS1) {
        if (!round_.StartAvailable())
            return false;
        round_.Start(tick);
        return true;
    }
    const int phase = role == BarrierRole::LS2 ? 1 : 2;
    if (!round_.StopAvailable() || round_.CurrentPhase() != phase)
        return false;
    round_.Stop(tick);
    return true;
}

void LightBarriers::BarrierImpulse(BarrierRole role, std::uint32_t tick)
{
    log_ << QStringLiteral("%1. %2").arg(RoleNumber(role)).arg(ImpulseTimeText(WallTimeAt(tick)));
    emit ImpulseLogChanged();
    if (Blocking(tick))
        return;
    // Blocked before the command runs: a command that lets pending events
    // through must not see a second impulse act.
    blockStart_ = tick;
    int& count = impulseCount_[RoleIndex(role)];
    ++count;
    if (!PerformCommand(CommandRole(role), tick))
        --count;
}

void LightBarriers::ResetBarrierLines()
{
    lineState_ = {};
    impulseCount_ = {0, 0, 0};
    if (!log_.isEmpty()) {
        log_.clear();
        emit ImpulseLogChanged();
    }
}

void LightBarriers::SetClockAnchor(std::uint32_t tick, qint64 msecsSinceEpoch)
{
    clockAnchor_ = std::make_pair(tick, msecsSinceEpoch);
}

QTime LightBarriers::WallTimeAt(std::uint32_t tick) const
{
    if (!clockAnchor_)
        return QTime::currentTime();
    const auto [anchorTick, anchorMs] = *clockAnchor_;
    const qint64 ms = anchorMs + TicksBetween(anchorTick, tick);
    return QDateTime::fromMSecsSinceEpoch(ms).time();
}

QString LightBarriers::ImpulseTimeText(const QTime& time)
{
    return QString::asprintf("%d:%2d.%2d,%2d", time.hour(), time.minute(), time.second(), time.msec() / 10)
        .replace(QLatin1Char(' '), QLatin1Char('0'));
}
