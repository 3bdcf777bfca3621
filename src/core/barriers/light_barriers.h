#pragma once
#include "core/barriers/barrier_interfaces.h"
#include "core/barriers/barrier_types.h"
#include "core/settings/settings_record.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <array>
#include <optional>

// The roles' wiring as the settings hold it (Port1..Port3, Alg1..Alg3).
inline BarrierWiring WiringFromSettings(const SettingsRecord& settings)
{
    BarrierWiring wiring;
    for (int i = 0; i < 3; ++i)
        wiring[i] = RoleWiring{settings.portNumber[i], settings.linePair[i], settings.alg[i]};
    return wiring;
}

// When the binding is made.
enum class BindOccasion {
    StartUp, // after the settings were loaded
    SettingsConfirmed, // after the settings dialog's "OK": also releases a newly bound LS1
};

// Roles the binding could not serve, with the German text to show.
struct BindResult {
    std::array<bool, 3> refused{false, false, false};
    QString message; // empty when every role with a port was bound
};

// The light barriers: which port serves which role, the indicator states,
// the evaluation of line changes into impulses, the blocking time, the
// impulse log and the round command an impulse performs. Everything runs on
// the user-interface thread; port events arrive in order from the port
// components' queues, each with the tick of its line change.
class LightBarriers : public QObject {
    Q_OBJECT

public:
    static constexpr std::int32_t kBlockingMs = 1000;

    LightBarriers(BarrierRound& round, BarrierPortControl& ports, QObject* parent = nullptr);

    // Binds the roles' ports to the two components and opens them. The
    // first two different ports in role order are served (the first by
    // ComPort1, which is LS1's port when LS1 has one); a role on a third
    // different port, or with an unknown line pair, gets no port. A
    // component already open on the port it is to serve stays open, and its
    // roles whose port and line are unchanged keep their lock; the other
    // components are closed and opened anew. After the settings dialog LS1
    // is released (no countdown) or locked only when it was bound anew.
    BindResult RebindBarrierPorts(const BarrierWiring& wiring, BindOccasion occasion);
    const RoleWiring& Wiring(BarrierRole role) const { return wiring_[RoleIndex(role)]; }
    int ComponentPort(int component) const { return componentPort_[component]; }

    // Handlers of the port components' OnOpen, OnClose and line events
    // (CTS first, then DSR when one wait reports both).
    void ComPortOpen(int component);
    void ComPortClose(int component);
    void ComPortDSR(int component, LinePair line, std::uint32_t modemStatus, std::uint32_t tick);

    // Indicators.
    BarrierState State(BarrierRole role) const { return state_[RoleIndex(role)]; }
    bool IndicatorEnabled(BarrierRole role) const { return Wiring(role).port != 0; }
    void SetBarrierState(BarrierRole role, bool free);
    void ImageLSClick(BarrierRole role); // click on an enabled indicator, or F1..F3
    void ApplyReleaseRule(ReleaseMoment moment, bool autoFrei, bool clockRuns = false);

    // Impulses.
    void BarrierImpulse(BarrierRole role, std::uint32_t tick);
    int ImpulseCount(BarrierRole role) const { return impulseCount_[RoleIndex(role)]; }
    std::optional<std::uint32_t> LineState(BarrierRole role) const { return lineState_[RoleIndex(role)]; }
    bool Blocking(std::uint32_t tick) const;
    const QStringList& ImpulseLog() const { return log_; }
    void ResetBarrierLines(); // line states unknown, counts 0, log emptied

    // Ties ticks to the wall clock for the log: `tick` was read at the local
    // time `msecsSinceEpoch`. Without an anchor the log uses the current time.
    void SetClockAnchor(std::uint32_t tick, qint64 msecsSinceEpoch);
    static QString ImpulseTimeText(const QTime& time); // 9:05.07,03

signals:
    void StateChanged(BarrierRole role, BarrierState state);
    void IndicatorsEnabledChanged();
    void ImpulseLogChanged();

private:
    bool PortOpen(BarrierRole role) const;
    void SetState(BarrierRole role, BarrierState state);
    BarrierRole CommandRole(BarrierRole role) const;
    bool PerformCommand(BarrierRole role, std::uint32_t tick);
    QTime WallTimeAt(std::uint32_t tick) const;
    bool SameContact(BarrierRole a, BarrierRole b) const;

    BarrierRound& round_;
    BarrierPortControl& ports_;
    BarrierWiring wiring_{};
    std::array<int, 2> componentPort_{0, 0};
    std::array<bool, 2> componentOpen_{false, false};
    std::array<BarrierState, 3> state_{BarrierState::NoPort, BarrierState::NoPort, BarrierState::NoPort};
    std::array<int, 3> impulseCount_{0, 0, 0};
    std::array<std::optional<std::uint32_t>, 3> lineState_{};
    std::optional<std::uint32_t> blockStart_;
    QStringList log_;
    std::optional<std::pair<std::uint32_t, qint64>> clockAnchor_;
};
