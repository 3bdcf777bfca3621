/*
 * Rebuilds the CTS and DSR states between two looks from the final modem status and each line's
 * edge count. Counts are capped, the start state is found by undoing every odd count, and each
 * step toggles the lines that still have edges left.
 */
#include "platform/serial/line_steps.h"

#include "platform/serial/serial_device.h"

#include <algorithm>

namespace serial {

namespace {

int Capped(int edges)
{
    if (edges <= kMaxEdgesPerLook)
        return std::max(edges, 0);
    // Past the cap only parity is kept: 7 edges give 4 - 3 % 2 = 3, and 6 edges give 4.
    return kMaxEdgesPerLook - (edges - kMaxEdgesPerLook) % 2;
}

} // namespace

std::vector<LineStep> LineSteps(std::uint32_t events, std::uint32_t status, int ctsEdges, int dsrEdges)
{
    struct Line {
        std::uint32_t event, bit;
        int edges;
    };
    Line lines[2] = {{kEventCts, kStatusCts, (events & kEventCts) ? Capped(std::max(ctsEdges, 1)) : 0},
        {kEventDsr, kStatusDsr, (events & kEventDsr) ? Capped(std::max(dsrEdges, 1)) : 0}};
    // Walk back to the state before the first edge.
    std::uint32_t state = status;
    for (const Line& line : lines)
        if (line.edges % 2 == 1)
            state ^= line.bit;
    std::vector<LineStep> steps;
    const int count = std::max(lines[0].edges, lines[1].edges);
    for (int k = 0; k < count; ++k) {
        LineStep step;
        for (const Line& line : lines) {
            if (k < line.edges) {
                state ^= line.bit;
                step.events |= line.event;
            }
        }
        step.status = state;
        steps.push_back(step);
    }
    return steps;
}

} // namespace serial
