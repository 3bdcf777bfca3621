#pragma once
#include <array>

// The most penalty seconds or fault points one phase can carry; more is a
// held key or a slip, never a real round.
constexpr double kMaxFaultValue = 999;

// The values of one phase's fault fields and whether the operator may use them.
struct PhaseFaults {
    double penalty = 0;     // "StrafSek:", added to the phase's time
    double obstacle = 0;    // "Punkte:", obstacle fault points
    double timePoints = 0;  // "EZ-Pkt:", as the field shows it (two decimals)
    double applied = 0;     // penalty seconds already moved into the clock
    bool penaltyOpen = false;
    bool obstacleOpen = false;
};

// Both phases' fault fields, plus the penalty key group (F6/F8/F10) and the
// penalty items themselves, which are switched apart.
struct FaultSheet {
    std::array<PhaseFaults, 2> phases{};
    bool penaltyGroup = true;
    bool penaltyItems = true;

    PhaseFaults& Phase(int phase) { return phases[phase == 2 ? 1 : 0]; }
    const PhaseFaults& Phase(int phase) const { return phases[phase == 2 ? 1 : 0]; }

    // Obstacle points and time points of both phases: the running total.
    double Total() const;
    // Every value back to 0 (the clock is not touched).
    void ClearValues();
};

// A value typed or added, held to what a phase can carry.
double BoundedFaultValue(double value);
