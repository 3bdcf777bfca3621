/*
 * Sets digit values and colours of a two-row clock face plus a spectator copy, all held in face_.
 * pairs_ keeps each row's dim and active colour; ApplyRowColours sets a row's pair, and later
 * ShowDigits calls read it to colour the leading digits. CountdownWarning and DimRow2 recolour
 * parts of the face afterwards.
 */
#include "core/round/clock_face.h"

namespace {

// A digit shows 0 for anything outside 0..9 (1234,56 s reads 034,56).
int Shown(int value)
{
    return value >= 0 && value <= 9 ? value : 0;
}

void SetValues(RowFace& row, int seconds, int hundredths, std::uint32_t dim, std::uint32_t active)
{
    // Only the two leading seconds digits switch colour, active when the value reaches them: 45,30
    // s shows 0 dim, then 4 active; the other three digits keep their colour.
    row.digits[0] = {Shown(seconds / 100), seconds > 99 ? active : dim};
    row.digits[1] = {Shown((seconds / 10) % 10), seconds > 9 ? active : dim};
    row.digits[2].value = Shown(seconds % 10);
    row.digits[3].value = Shown(hundredths / 10);
    row.digits[4].value = Shown(hundredths % 10);
}

} // namespace

void ClockDisplay::ShowDigits(int row, int seconds, int hundredths, bool runningForSpectator)
{
    // row is 1-based, so row 1 uses pairs_[0] and face_.rows[0].
    const Pair& pair = pairs_[row - 1];
    SetValues(face_.rows[row - 1], seconds, hundredths, pair.dim, pair.active);
    const Pair& spectatorPair = pair; // the spectator shows the row just shown
    // While runningForSpectator, the spectator copy shows 00 as hundredths.
    SetValues(face_.spectator, seconds, runningForSpectator ? 0 : hundredths, spectatorPair.dim,
              spectatorPair.active);
}

void ClockDisplay::ApplyRowColours(int row, int colourIndex)
{
    const std::uint32_t active = colours[colourIndex];
    pairs_[row - 1] = {colours[1], active};
    for (DigitFace& digit : face_.rows[row - 1].digits)
        digit.lit = active;
    face_.rows[row - 1].comma = active;
    face_.labels = active;
    for (DigitFace& digit : face_.spectator.digits)
        digit.lit = active;
    face_.spectatorLabels = active;
    face_.background = colours[0];
}

void ClockDisplay::CountdownWarning()
{
    const std::uint32_t red = colours[4];
    // Changing the pair too makes later ShowDigits calls for row 1 light its leading digits red.
    pairs_[0].active = red;
    // Indices 2 to 4 are the last seconds digit and both hundredths digits.
    for (int i = 2; i < 5; ++i) {
        face_.rows[0].digits[i].lit = red;
        face_.spectator.digits[i].lit = red;
    }
    face_.rows[0].comma = red;
    face_.labels = red;
    face_.spectatorLabels = red;
}

void ClockDisplay::DimRow2()
{
    for (int i = 2; i < 5; ++i)
        face_.rows[1].digits[i].lit = colours[1];
    face_.rows[1].comma = colours[1];
}
