#include "core/scoring/fault_sheet.h"

#include <algorithm>
#include <cmath>

double FaultSheet::Total() const
{
    // The order of the sum is that of the fields: points 1, points 2, time points 1, 2.
    return phases[0].obstacle + phases[1].obstacle + phases[0].timePoints + phases[1].timePoints;
}

void FaultSheet::ClearValues()
{
    for (PhaseFaults& phase : phases) {
        phase.penalty = 0;
        phase.obstacle = 0;
        phase.timePoints = 0;
        phase.applied = 0;
    }
}

double BoundedFaultValue(double value)
{
    if (!std::isfinite(value))
        return 0;
    return std::clamp(value, 0.0, kMaxFaultValue);
}
