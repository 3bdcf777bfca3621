#pragma once
// The states the watched lines went through between two looks. A pulse
// shorter than the event thread's wake-up leaves the level as it was; the
// transition counts still tell that it happened, and its edges are given
// back here so no impulse is lost. Plain C++: the Windows build uses it too.
#include <cstdint>
#include <vector>

namespace serial {

struct LineStep {
    std::uint32_t events = 0; // kEventCts | kEventDsr: the lines that changed in this step
    std::uint32_t status = 0; // modem status after the step
};

// More transitions than this per line in one look are contact bounce: only
// the last ones (same parity, so the end state holds) are kept.
inline constexpr int kMaxEdgesPerLook = 4;

// The steps from the state before the look to `status`, oldest first: a
// line in `events` toggles as often as its edges say (at least once).
std::vector<LineStep> LineSteps(std::uint32_t events, std::uint32_t status, int ctsEdges, int dsrEdges);

} // namespace serial
