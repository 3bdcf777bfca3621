// Shows the round as the machine reports it: the clock face, the command
// buttons with their menu items, the fault fields and the starter boxes.
#include "ui/main_window/form_main.h"

#include "core/display/spectator_layout.h"
#include "core/round/time_text.h"
#include "core/scoring/field_number.h"
#include "platform/signal_sound.h"
#include "platform/system_paths.h"
#include "ui/controls/colour_button.h"
#include "ui/controls/colours.h"
#include "ui/controls/glyph_button.h"
#include "ui/controls/oval_button.h"
#include "ui/controls/sort_grid.h"
#include "ui/controls/spin_edit.h"
#include "ui/controls/show_digit.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

// A button and its menu item together; "off" is disabled and clBtnFace.
void ShowCommand(TBitBtnWithColor* button, QAction* item, bool on, std::uint32_t colour)
{
    // The menu item may be null, as for bTimer, which has no item here; an off command is both
    // disabled and drawn in the button-face colour.
    button->setEnabled(on);
    if (item)
        item->setEnabled(on);
    button->SetColor(BgrColor(on ? colour : Colours::BtnFace));
}

// A field shows the machine's value; what the operator is typing stays as
// typed as long as it reads as that value ("1," while typing 1,5).
void ShowValue(QLineEdit* field, double value)
{
    // If the field reads as the machine's value it is left untouched: typing "1," reads as 1 and
    // stays while the value is 1, but is replaced when the value is 1.5; text that does not read
    // as a number is always replaced.
    const auto typed = ReadFieldNumber(field->text());
    if (!typed || *typed != value)
        field->setText(GeneralNumberText(value));
}

void ShowText(QLineEdit* edit, const QString& text)
{
    // Writes only on a difference, so an unchanged field keeps its cursor and selection.
    if (edit->text() != text)
        edit->setText(text);
}

} // namespace

void TFormMain::Render()
{
    // The flag stays true for the whole pass, so any handler run synchronously by these updates
    // sees rendering_ set.
    rendering_ = true;
    RenderCommands();
    RenderFaultFields();
    RenderFace();
    // The phase layout comes last and does work only when the phase count or phase has changed.
    ApplyPhaseLayout();
    rendering_ = false;
}

void TFormMain::RenderFace()
{
    const ClockFace& face = machine_.Face();
    for (int i = 0; i < 5; ++i) {
        ShowDigit(Row1Digits[i], face.rows[0].digits[i], face.background);
        ShowDigit(Row2Digits[i], face.rows[1].digits[i], face.background);
    }
    ShowTextColour(LabSec, face.rows[0].comma);
    ShowTextColour(LabSec2, face.rows[1].comma);
    ShowTextColour(Lab_sek, face.labels);
    ShowTextColour(Lab_100, face.labels);
    ShowGround(PanelTimer, face.background);
    // The refresh timer runs exactly while the machine's clock does.
    if (machine_.ClockRunning() != Clock->isActive()) {
        if (machine_.ClockRunning())
            Clock->start();
        else
            Clock->stop();
    }
}

void TFormMain::RenderCommands()
{
    const RoundMachine& m = machine_;
    const auto on = [&m](RoundCommand c) { return m.Available(c); };
    // The timer button shows only when a countdown length is set; its menu item follows
    // CountdownKeyAvailable instead.
    bTimer->setVisible(m.CountdownLength() > 0);
    ShowCommand(bTimer, nullptr, on(RoundCommand::Countdown), Colours::Yellow);
    mTimer->setEnabled(m.CountdownKeyAvailable());
    // A paused countdown is shown by red text on the timer button.
    bTimer->SetFontColor(m.CountdownPaused() ? BgrColor(Colours::Red) : QColor(Qt::black));
    ShowCommand(bSTART, mStart, on(RoundCommand::Start), Colours::Green);
    ShowCommand(bSTOP, mStop, on(RoundCommand::Stop), Colours::Red);
    bSTOP->setText(m.StopCaption());
    ShowCommand(bAbbruch, mAbbruch, on(RoundCommand::Eliminate), Colours::Red);
    ShowCommand(bEINTRAGEN, mEintragen, on(RoundCommand::Enter), Colours::EntryBlue);
    ShowCommand(bRESET, mReset, on(RoundCommand::Reset), Colours::Black);
    bHF->setEnabled(on(RoundCommand::HaltContinue));
    bHF->SetDown(m.HaltButtonDown());
    sbS1->setEnabled(on(RoundCommand::Signal));
    sbS2->setEnabled(on(RoundCommand::Halt));
    sbS3->setEnabled(on(RoundCommand::Continue));
    bAbsage->setEnabled(on(RoundCommand::Withdraw));
    // The settings, database and time-allowed controls are enabled together, only while Setup is
    // available.
    for (QWidget* w : {static_cast<QWidget*>(bCFG), static_cast<QWidget*>(bDB), static_cast<QWidget*>(seELZ1),
                       static_cast<QWidget*>(seELZ2)})
        w->setEnabled(on(RoundCommand::Setup));
    ShowTextColour(Label1P, m.PhaseLabelActive(1) ? Colours::Green : Colours::Black);
    ShowTextColour(Label2P, m.PhaseLabelActive(2) ? Colours::Green : Colours::Black);
}

void TFormMain::RenderFaultFields()
{
    const FaultSheet& faults = machine_.Faults();
    for (int phase : {1, 2}) {
        const PhaseFaults& p = faults.Phase(phase);
        QLineEdit* penalty = phase == 1 ? eStrafPkt1 : eStrafPkt2;
        QLineEdit* obstacle = phase == 1 ? eHindPkt1 : eHindPkt2;
        QLineEdit* timePoints = phase == 1 ? ePktSek1 : ePktSek2;
        ShowValue(penalty, p.penalty);
        ShowValue(obstacle, p.obstacle);
        // Time points are computed, so they are written as text directly and the typing tolerance
        // of ShowValue does not apply.
        ShowText(timePoints, PointsText(p.timePoints));
        penalty->setEnabled(p.penaltyOpen);
        (phase == 1 ? eStrafPkt1a : eStrafPkt2a)->setEnabled(p.penaltyOpen);
        obstacle->setEnabled(p.obstacleOpen);
        (phase == 1 ? eHindPkt1a : eHindPkt2a)->setEnabled(p.obstacleOpen);
    }
    StrafSek1->setEnabled(faults.penaltyGroup);
    for (QAction* item : {mStraf6, mStraf8, mStraf10})
        item->setEnabled(faults.penaltyItems);
}

void TFormMain::RenderStarter()
{
    rendering_ = true;
    const Starter& starter = machine_.CurrentStarter();
    // Sets the edit text only on a difference, so what is shown in the start-number box is not
    // reset needlessly.
    if (cbStartN->currentText() != starter.startNo)
        cbStartN->setEditText(starter.startNo);
    ShowText(ePferd, starter.horse);
    ShowText(Reiter, starter.rider);
    ShowText(eVerein, starter.club);
    rendering_ = false;
}

void TFormMain::ApplyPhaseLayout()
{
    const bool twoPhases = Round().PhaseCount == 2;
    // The key combines phase count and current phase, e.g. 21 for two phases in phase 1 and 22 in
    // phase 2; ApplyScale resets appliedLayout_ to 0 to force a relayout.
    const int layout = Round().PhaseCount * 10 + Round().CurrentPhase;
    if (layout == appliedLayout_)
        return;
    appliedLayout_ = layout;
    const MainClockGeometry clock = MainClockLayout(Round().PhaseCount, Round().CurrentPhase);
    // The design picture, grown with the window.
    const auto at = [this](const QRect& r) { return ScaleRect(r, scale_, scale_, 1); };
    for (std::size_t i = 0; i < 5; ++i)
        Row1Digits[i]->setGeometry(at(clock.row1[i]));
    LabSec->setGeometry(at(clock.comma));
    // Only the labels' top-left corners come from the design; their sizes follow from adjustSize
    // once the scaled fonts below are set.
    Lab_sek->move(at(QRect(clock.sek, QSize())).topLeft());
    Lab_100->move(at(QRect(clock.hundredths, QSize())).topLeft());
    // The second row is placed only with two phases; with one it keeps its old geometry and is
    // hidden below.
    if (twoPhases) {
        for (std::size_t i = 0; i < 5; ++i)
            Row2Digits[i]->setGeometry(at(clock.row2[i]));
        LabSec2->setGeometry(at(clock.comma2));
    }
    // Segment thickness is scaled on both rows, hidden or not, so a later switch to two phases
    // shows digits of the current thickness.
    for (const auto* row : {&Row1Digits, &Row2Digits})
        for (TDigit* digit : *row)
            digit->SetSegmentThickness(Scaled(clock.segmentThickness, scale_));
    for (QLabel* comma : {LabSec, LabSec2}) {
        QFont f = comma->font();
        f.setPixelSize(Scaled(clock.commaFontPx, scale_));
        comma->setFont(f);
    }
    for (QLabel* label : {Lab_sek, Lab_100}) {
        QFont f = label->font();
        f.setPixelSize(Scaled(clock.labelFontPx, scale_));
        label->setFont(f);
        label->adjustSize();
    }
    for (TDigit* digit : Row2Digits)
        digit->setVisible(twoPhases);
    LabSec2->setVisible(twoPhases);
    LabelELZ1->setVisible(twoPhases);
    seELZ1->setVisible(twoPhases);

    WriteGridHeaders();
    // Headers are written before the resize, whose column widths depend on the phase count.
    FormResize(); // column widths follow the phase count
    LabelELZ2->setText(twoPhases ? QStringLiteral("EZ 2:") : QStringLiteral("EZ:"));
}

void TFormMain::MoveFocus(RoundFocus target)
{
    QWidget* control = nullptr;
    switch (target) {
    case RoundFocus::Timer: control = bTimer; break;
    case RoundFocus::Start: control = bSTART; break;
    case RoundFocus::Stop: control = bSTOP; break;
    case RoundFocus::HaltContinue: control = bHF; break;
    case RoundFocus::Enter: control = bEINTRAGEN; break;
    case RoundFocus::Reset: control = bRESET; break;
    case RoundFocus::TimerOrStart:
        // The timer button is taken only while it is shown; a hidden timer, with no countdown
        // length, passes focus to START.
        control = bTimer->isHidden() ? static_cast<QWidget*>(bSTART) : bTimer;
        break;
    }
    // A disabled target is not focused, so focus stays where it was.
    if (control && control->isEnabled())
        control->setFocus();
}

void TFormMain::PlayRoundSound(RoundSound sound, int count)
{
    // The first three sounds come from the sound-file settings 0 to 2; the ten-second warning is
    // always 10.wav in the program folder, and count is passed on unchanged.
    QString file;
    switch (sound) {
    case RoundSound::CountdownStart: file = settings_.soundFile[0]; break;
    case RoundSound::HaltContinue: file = settings_.soundFile[1]; break;
    case RoundSound::Elimination: file = settings_.soundFile[2]; break;
    case RoundSound::TenSeconds: file = QDir(ProgramFolder()).filePath(QStringLiteral("10.wav")); break;
    }
    PlaySignal(file, count);
}
