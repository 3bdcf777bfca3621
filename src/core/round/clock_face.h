#pragma once
#include "core/colours.h"

#include <array>
#include <cstdint>

// What the two seven-segment rows of the clock show: per digit its value and
// the colour of its lit segments (0x00BBGGRR); unlit segments and the
// background take the background colour. The spectator's five digits show
// the row shown last (the timed one) in its colours, and 0 hundredths while the
// clock runs.
struct DigitFace {
    int value = 0;
    std::uint32_t lit = 0;
};

struct RowFace {
    std::array<DigitFace, 5> digits{}; // hundreds, tens, units, tenths, hundredths
    std::uint32_t comma = 0;           // colour of the comma after the units
};

struct ClockFace {
    std::array<RowFace, 2> rows{};     // rows[0] is row 1 (upper), rows[1] row 2
    std::uint32_t labels = 0;          // "Sek." and "1/100"
    std::uint32_t background = 0;
    RowFace spectator{};
    std::uint32_t spectatorLabels = 0; // the spectator's comma, "Sek." and "1/100"
};

// The five display colours (settings C0..C4) and the (dim, active) pair each
// row is drawn with; keeps the face up to date as the round moves.
class ClockDisplay {
public:
    // 0 background and unlit, 1 dim leading digits, 2 ready, 3 running, 4 over time.
    std::array<std::uint32_t, 5> colours = kDefaultDisplayColours;

    const ClockFace& Face() const { return face_; }

    // Seconds and hundredths on a row (1 or 2); the leading digits lit dim
    // until they count. runningForSpectator: the spectator shows 0 hundredths.
    void ShowDigits(int row, int seconds, int hundredths, bool runningForSpectator);
    // Gives the row the pair (dim, colours[colourIndex]) and colours its digits.
    void ApplyRowColours(int row, int colourIndex);
    // The last ten seconds of the countdown: units, tenths, hundredths and labels red.
    void CountdownWarning();
    // Row 2 wholly dim after the reset.
    void DimRow2();

private:
    struct Pair {
        std::uint32_t dim = 0, active = 0;
    };
    std::array<Pair, 2> pairs_{};
    ClockFace face_;
};
