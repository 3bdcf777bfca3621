#pragma once
#include "core/round/round_state.h"

// The round commands; each has a button and a menu item (key) that are
// available together.
enum class RoundCommand {
    Countdown,     // bTimer, F4
    Start,         // bSTART, F5
    Stop,          // bSTOP, F9
    HaltContinue,  // bHF, F7
    Signal,        // sbS1
    Halt,          // sbS2
    Continue,      // sbS3
    Eliminate,     // bAbbruch, F11
    Enter,         // bEINTRAGEN, F12
    Reset,         // bRESET, Alt+N
    Withdraw,      // bAbsage
    Setup,         // settings, start list and the times allowed
};
constexpr int kRoundCommandCount = 12;

// Which commands a stage offers: the one table behind every enabled flag of
// the round's buttons and menu items.
bool CommandAvailable(RoundStage stage, RoundCommand command);
