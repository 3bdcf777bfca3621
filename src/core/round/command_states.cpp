#include "core/round/command_states.h"

#include <array>

namespace {

using Row = std::array<bool, kRoundCommandCount>;
constexpr bool X = true, o = false;

// Columns in the order of RoundCommand:
//   Countdown Start Stop HaltContinue Signal Halt Continue Eliminate Enter Reset Withdraw Setup
constexpr std::array<Row, 7> kTable = {{
    /* Ready           */ {X, X, o, o, o, o, o, o, o, o, X, X},
    /* Countdown       */ {X, X, o, o, o, o, o, X, o, X, X, o},
    /* CountdownPaused */ {X, X, o, o, o, o, o, X, o, X, X, o},
    /* Running         */ {o, o, X, X, X, X, o, X, o, o, o, o},
    /* Halted          */ {o, o, o, X, X, o, X, X, o, o, o, o},
    /* Finished        */ {o, o, o, o, o, o, o, X, X, o, o, o},
    /* Entered         */ {o, o, o, o, o, o, o, o, o, X, o, X},
}};

} // namespace

bool CommandAvailable(RoundStage stage, RoundCommand command)
{
    return kTable[static_cast<std::size_t>(stage)][static_cast<std::size_t>(command)];
}
