// The clock display: two rows of seven-segment digits, their colours, the
// countdown with its ten-second warning and the over-time switch.
#include "ui/controls/colour_button.h"
#include "ui/controls/colours.h"
#include "ui/main_window/form_main.h"
#include "ui/controls/spin_edit.h"
#include "ui/controls/tdigit.h"
#include "ui/controls/sort_grid.h"
#include "core/scoring/time_points.h"
#include "platform/signal_sound.h"
#include "platform/system_paths.h"
#include "platform/tick_count.h"
#include "core/round/time_text.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

// Places one row of five digits with the comma after the units digit.
void LayoutRow(const std::array<TDigit*, 5>& digits, QLabel* comma, int top, int height)
{
    // Digit width is 55% of the row height, capped at 75 pixels: a 105-high row gets 57-wide
    // digits, and a 190-high row would get 104, so it gets 75.
    const int width = std::min(height * 55 / 100, 75);
    const int commaWidth = 24, gap = 4;
    // Each row starts 12 pixels from the left and steps right by one digit width plus the gap.
    int x = 12;
    for (int i = 0; i < 5; ++i) {
        digits[i]->setGeometry(x, top, width, height);
        x += width + gap;
        // The comma goes after the third digit, so a row reads three second digits, the comma,
        // then two hundredths digits. It sits bottom-aligned in the row, 70 pixels high, and pulls
        // back over the gap.
        if (i == 2) {
            comma->setGeometry(x - gap, top + height - 70, commaWidth, 70);
            x += commaWidth;
        }
    }
}

} // namespace

int TFormMain::TimeAllowed(int phase) const
{
    // A one-phase round is timed against the one visible box, "EZ:".
    if (Round.PhaseCount == 1)
        return seELZ2->value();
    // In a two-phase round, phase 1 uses the first box and every other phase value uses the
    // second.
    return phase == 1 ? seELZ1->value() : seELZ2->value();
}

void TFormMain::ClockTimer()
{
    // Elapsed time is measured from the phase's start tick, so a late tick of the timer loses no
    // time.
    ShowTime(Round.CurrentPhase, TicksBetween(Round.PhaseStartTick, Now()));
}

void TFormMain::ShowTime(int row, std::int32_t elapsedMs)
{
    // The display works in hundredths of a second: 12345 ms gives 1234.
    std::int32_t h = elapsedMs / 10;
    if (Round.CountdownMode) {
        // In countdown mode h becomes the remaining hundredths, with the length in seconds: a
        // 45-second countdown after 12.34 s gives 4500 - 1234 = 3266.
        h = CountdownLength() * 100 - h;
        // ColourIndex 4 also marks the warning as given, so the sound plays on the first tick at
        // or under 1000 and never again in this countdown.
        if (h <= 1000 && Round.ColourIndex != 4) { // the ten-second warning, once
            PlaySignal(QDir(ProgramFolder()).filePath(QStringLiteral("10.wav")));
            Round.ColourIndex = 4;
            RowColours[1].active = DigitColours[4];
            for (int i = 2; i < 5; ++i)
                Row1Digits[i]->SetColorOn(BgrColor(DigitColours[4]));
            for (QLabel* label : {LabSec, Lab_sek, Lab_100})
                SetTextColour(label, DigitColours[4]);
        }
        // At zero the round is eliminated if the box is ticked, with 0,00 shown and no further
        // display; otherwise the start command runs.
        if (h < 1) {
            if (cbEliminieren->isChecked()) {
                ShowDigits(row, 0, 0);
                bAbbruchClick();
                return;
            }
            mStartClick();
        }
    } else {
        const int allowed = TimeAllowed(Round.CurrentPhase);
        // With 60 seconds allowed, over time begins at 6001 hundredths.
        if (h > allowed * 100) {
            Round.OverTime = true;
            // The row is recoloured only on the first over-time tick; later ticks only update the
            // points.
            if (Round.ColourIndex != 4) {
                Round.ColourIndex = 4;
                RowColours[Round.CurrentPhase].active = DigitColours[4];
                ApplyRowColours();
            }
            // The time points are recomputed on every tick and written to the field of the current
            // phase.
            const double points = ComputeTimePoints(h, allowed, Settings.sekPachka, Settings.pktSek);
            (Round.CurrentPhase == 1 ? ePktSek1 : ePktSek2)->setText(PointsText(points));
        }
    }
    // h splits into seconds and hundredths: 3266 shows as 32 and 66.
    ShowDigits(row, h / 100, h % 100);
}

void TFormMain::ShowDigits(int row, std::int32_t s, std::int32_t c)
{
    const auto& digits = row == 1 ? Row1Digits : Row2Digits;
    const RowColourPair& pair = RowColours[row];
    // The hundreds and tens digits take the dim colour while they are leading zeros: for s = 32,
    // only the hundreds digit is dim.
    digits[0]->SetValue(s / 100);
    digits[0]->SetColorOn(BgrColor(s > 99 ? pair.active : pair.dim));
    digits[1]->SetValue((s / 10) % 10);
    digits[1]->SetColorOn(BgrColor(s > 9 ? pair.active : pair.dim));
    digits[2]->SetValue(s % 10);
    digits[3]->SetValue(c / 10);
    digits[4]->SetValue(c % 10);
}

void TFormMain::ApplyRowColours()
{
    const int row = Round.CurrentPhase;
    // The row's colour pair is rebuilt from colour 1 and the colour of the current index, so
    // ShowDigits picks these up on the next tick.
    RowColours[row] = {DigitColours[1], DigitColours[Round.ColourIndex]};
    for (TDigit* digit : row == 1 ? Row1Digits : Row2Digits)
        ColourDigit(digit);
    // Row 2 has its own comma label, while the two unit labels are shared by both rows.
    for (QLabel* label : {row == 1 ? LabSec : LabSec2, Lab_sek, Lab_100})
        SetTextColour(label, DigitColours[Round.ColourIndex]);
}

void TFormMain::ColourDigit(TDigit* digit)
{
    // The on-segments take the current colour, and the off-segments and background take colour 0.
    digit->SetColorOn(BgrColor(DigitColours[Round.ColourIndex]));
    digit->SetColorOff(BgrColor(DigitColours[0]));
    digit->SetColor(BgrColor(DigitColours[0]));
}

void TFormMain::ApplyPhaseLayout()
{
    const bool twoPhases = Round.PhaseCount == 2;
    // The row of the current phase is drawn larger. In phase 1 of a two-phase round, row 1 is 105
    // high and row 2 is 170 - 105 = 65. In phase 2, row 1 is 65 high and row 2 is 105.
    const int row1Height = (twoPhases ? 105 : 190) - 40 * (Round.CurrentPhase - 1);
    const int top = 5;
    LayoutRow(Row1Digits, LabSec, top, row1Height);
    Lab_sek->move(Row1Digits[1]->x(), top + row1Height + 6);
    Lab_100->move(Row1Digits[3]->x(), top + row1Height + 6);
    // Row 2 starts 27 pixels below row 1, which leaves room for the unit labels.
    if (twoPhases)
        LayoutRow(Row2Digits, LabSec2, top + row1Height + 27, 170 - row1Height);
    // Row 2, its comma and the first time box exist on screen only in a two-phase round.
    for (TDigit* digit : Row2Digits)
        digit->setVisible(twoPhases);
    LabSec2->setVisible(twoPhases);
    LabelELZ1->setVisible(twoPhases);
    seELZ1->setVisible(twoPhases);

    WriteGridHeaders();
    FormResize(); // column widths follow the phase count
    LabelELZ2->setText(twoPhases ? QStringLiteral("EZ 2:") : QStringLiteral("EZ:"));
    bSTOP->setText(twoPhases ? QStringLiteral("STOPP1") : QStringLiteral("STOPP"));
}
