#include "core/scoring/time_points.h"

namespace {

// Blocks shorter than this come only from an unset or damaged setting; a
// zero would divide by zero.
constexpr int kShortestBlock = 10;

// Whole seconds of a block of s hundredths (s >= 100), halves to even.
int BlockSeconds(int s)
{
    const int whole = s / 100;
    const int rest = s % 100;
    if (rest > 50 || (rest == 50 && whole % 2 != 0))
        return whole + 1;
    return whole;
}

} // namespace

double ComputeTimePoints(int t, int allowedSeconds, int sekPachka, int pktSek)
{
    const int s = sekPachka < kShortestBlock ? kShortestBlock : sekPachka;
    const int a = allowedSeconds;
    const int p = pktSek;
    if (s >= 100) {
        // Started whole seconds beyond the allowance, counted in blocks.
        const int blocks = ((t + s - 1) / 100 - a) / BlockSeconds(s);
        return blocks * (p / 100.0);
    }
    // Blocks below a second: started blocks of the whole time, minus the
    // allowance expressed in blocks (which may be fractional).
    const double f = 100.0 / s;
    const int b = (t + s - 1) / s;
    return ((b - a * f) / s) * p / f;
}
