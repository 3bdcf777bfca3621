#pragma once
#include "core/startlist/start_entry.h"

#include <QString>
#include <cstdint>

// The state of the round in progress; one instance for the program's life.
// Ticks are readings of the millisecond tick count; HaltTick keeps -1 as
// "countdown not yet begun", so it is wider than a tick.
struct RoundState {
    int CurrentPhase = 1;            // phase being timed, display row the clock updates
    int PhaseCount = 2;              // 1 or 2 phases
    std::uint32_t PhaseStartTick = 0;
    std::uint32_t StopTick = 0;      // 0xFFFFFFFF (-1) after a withdrawal
    std::int32_t PhaseOneMs = 0;     // phase-1 time at the phase change, -1 after withdrawal
    std::int64_t HaltTick = -1;
    bool CountdownMode = false;
    bool OverTime = false;
    int ColourIndex = 2;             // 2 ready, 3 running, 4 over time / last ten seconds
    bool Eliminated = false;         // the round was ended by the elimination command
    QString StatusText;              // shown on the spectator window instead of the date
};

// Where a round stands; decides which commands are available.
enum class RoundStage {
    Ready,           // after start-up and the reset
    Countdown,       // countdown running
    CountdownPaused,
    Running,         // a phase is timed
    Halted,          // a phase is halted at the judges' bell
    Finished,        // stopped, waiting for the entry
    Entered,         // the result is in the protocol (an elimination in the
                     // countdown included: the rider has a row, no withdrawal)
};

// The starter of the round: the start-number box and the three name boxes.
using Starter = StartEntry;
