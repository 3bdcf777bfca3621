// The clock display of a round and the fault fields that feed it: the
// countdown with its ten-second warning, the over-time switch with its time
// points, and penalty seconds that move the clock.
#include "core/round/round_machine.h"

#include "core/round/ticks.h"
#include "core/round/time_text.h"
#include "core/scoring/field_number.h"
#include "core/scoring/time_points.h"

#include <cmath>

namespace {

// The phase whose fields a hot key adds to: once phase 2 is over its time
// allowed, its fields take nothing more from the keys (0).
int HotKeyPhase(const RoundState& state)
{
    if (state.CurrentPhase == 1)
        return 1;
    return state.OverTime ? 0 : 2;
}

} // namespace

void RoundMachine::ApplyRowColours()
{
    display_.ApplyRowColours(state_.CurrentPhase, state_.ColourIndex);
}

void RoundMachine::ShowTime(int row, std::int32_t elapsedMs, std::uint32_t now)
{
    std::int32_t h = elapsedMs / 10;
    if (state_.CountdownMode) {
        h = countdownLength_ * 100 - h;
        if (h <= 1000 && state_.ColourIndex != 4) { // the ten-second warning, once
            emit SoundRequested(RoundSound::TenSeconds, 1);
            state_.ColourIndex = 4;
            display_.CountdownWarning();
        }
        if (h < 1) {
            if (eli_) {
                display_.ShowDigits(row, 0, 0, clockRunning_);
                Eliminate();
                return;
            }
            Start(now);
        }
    } else {
        const int allowed = TimeAllowed(state_.CurrentPhase);
        if (h > allowed * 100) {
            state_.OverTime = true;
            if (state_.ColourIndex != 4) {
                state_.ColourIndex = 4;
                ApplyRowColours();
            }
            SetTimePoints(state_.CurrentPhase, ComputeTimePoints(h, allowed, sekPachka_, pktSek_));
        }
    }
    display_.ShowDigits(row, h / 100, h % 100, clockRunning_);
}

void RoundMachine::SetTimePoints(int phase, double points)
{
    PhaseFaults& faults = faults_.Phase(phase);
    const QString text = PointsText(points);
    if (text == PointsText(faults.timePoints))
        return;
    // Kept as the field shows it, so the total adds what the operator sees.
    faults.timePoints = ReadFieldNumber(text).value_or(points);
    timePointsChanged_ = true;
    UpdatePointsTotal();
}

void RoundMachine::UpdatePointsTotal()
{
    state_.StatusText = QStringLiteral("Punkte:%1  ").arg(GeneralNumberText(faults_.Total()));
    emit SpectatorRefreshRequested();
}

void RoundMachine::ClearFaultFields()
{
    // The clock must not move when the fields are cleared for a new round.
    faults_.ClearValues();
}

void RoundMachine::AddObstaclePoints(int amount)
{
    const int phase = HotKeyPhase(state_);
    PhaseFaults* target = phase ? &faults_.Phase(phase) : nullptr;
    if (target && target->obstacleOpen)
        target->obstacle = BoundedFaultValue(target->obstacle + amount);
    UpdatePointsTotal();
    Done();
}

void RoundMachine::AddPenaltySeconds(int amount, std::uint32_t now)
{
    if (!faults_.penaltyGroup || !faults_.penaltyItems)
        return;
    const int phase = HotKeyPhase(state_);
    if (phase && faults_.Phase(phase).penaltyOpen)
        ApplyPenalty(phase, faults_.Phase(phase).penalty + amount, now);
    UpdatePointsTotal();
    Done();
}

void RoundMachine::PickIncrement(int list, int amount, std::uint32_t now)
{
    switch (list) {
    case 1:
    case 2:
        ApplyPenalty(list, faults_.Phase(list).penalty + amount, now);
        break;
    case 3:
        faults_.Phase(1).obstacle = BoundedFaultValue(faults_.Phase(1).obstacle + amount);
        // A phase-1 fault found while phase 2 runs ends the round (not in
        // the special competition, where phase 2 follows any phase 1).
        if (state_.CurrentPhase == 2 && !phase2AfterFaults_)
            Stop(now);
        break;
    default:
        faults_.Phase(2).obstacle = BoundedFaultValue(faults_.Phase(2).obstacle + amount);
        break;
    }
    UpdatePointsTotal();
    Done();
}

void RoundMachine::SetPenaltySeconds(int phase, double seconds, std::uint32_t now)
{
    if (!faults_.Phase(phase).penaltyOpen)
        return;
    ApplyPenalty(phase, seconds, now);
    Done();
}

void RoundMachine::SetObstaclePoints(int phase, double points)
{
    PhaseFaults& faults = faults_.Phase(phase);
    if (!faults.obstacleOpen)
        return;
    faults.obstacle = BoundedFaultValue(points);
    Done();
}

void RoundMachine::ApplyPenalty(int phase, double seconds, std::uint32_t now)
{
    PhaseFaults& faults = faults_.Phase(phase);
    faults.penalty = BoundedFaultValue(seconds);
    const double d = faults.penalty - faults.applied;
    if (d == 0)
        return;
    faults.applied = faults.penalty;
    state_.PhaseStartTick -= std::uint32_t(std::int64_t(std::nearbyint(1000 * d)));
    RefreshAfterPenalty(phase, now);
}

void RoundMachine::RefreshAfterPenalty(int phase, std::uint32_t now)
{
    // From the moment the clock stood still: the later of the stop and the
    // halt. The later one is the fewer ticks ago, which holds across a wrap
    // of the counter and for the stop tick 0 of a fresh start.
    std::uint32_t x = state_.StopTick;
    if (state_.HaltTick != -1 && now - std::uint32_t(state_.HaltTick) < now - state_.StopTick)
        x = std::uint32_t(state_.HaltTick);
    const std::int32_t elapsed = TicksBetween(state_.PhaseStartTick, x);

    // A penalty taken back can bring the phase under its time allowed again:
    // its time points and the over-time state follow.
    const bool timed = !state_.CountdownMode && phase == state_.CurrentPhase;
    if (timed && state_.OverTime && elapsed / 10 <= TimeAllowed(phase) * 100) {
        state_.OverTime = false;
        if (state_.ColourIndex == 4) {
            state_.ColourIndex = 3;
            ApplyRowColours();
        }
        SetTimePoints(phase, 0);
    }
    ShowTime(phase, elapsed, now);
}
