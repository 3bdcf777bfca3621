// The commands that move a round: countdown, start, stop, halt and continue,
// elimination and the reset for the next rider. Each reads its tick first, so
// the recorded times do not include the cost of updating the window.
#include "ui/controls/colour_button.h"
#include "ui/controls/colours.h"
#include "ui/main_window/form_main.h"
#include "ui/controls/glyph_button.h"
#include "ui/controls/oval_button.h"
#include "ui/controls/spin_edit.h"
#include "ui/controls/tdigit.h"
#include "core/settings/settings_io.h"
#include "platform/signal_sound.h"
#include "platform/tick_count.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

enum BarrierRole { LS1 = 0, LS2 = 1, LS3 = 2 };

} // namespace

bool TFormMain::ClockRunning() const
{
    return Clock->isActive();
}

void TFormMain::EnableSetup(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(bCFG), static_cast<QWidget*>(bDB),
                       static_cast<QWidget*>(seELZ1), static_cast<QWidget*>(seELZ2)})
        w->setEnabled(on);
}

void TFormMain::mTimerClick()
{
    const std::uint32_t now = Now();
    Round.CountdownMode = CountdownLength() > 0;
    if (!ClockRunning() && Round.HaltTick == -1)
        Round.PhaseStartTick = now;
    if (ClockRunning()) {
        Clock->stop();
        Round.HaltTick = now;
        bTimer->SetFontColor(BgrColor(Colours::Red));
    } else {
        Clock->start();
        bTimer->SetFontColor(Qt::black);
        if (Round.HaltTick != -1) // resume: the paused time is not counted
            Round.PhaseStartTick += now - std::uint32_t(Round.HaltTick);
    }

    EnableSetup(false);
    SetRoundCommand(bRESET, mReset, false, Colours::Black);
    SetRoundCommand(bAbbruch, mAbbruch, true, Colours::Red);
    SetRoundCommand(bSTART, mStart, true, Colours::Green);
    SetRoundCommand(bSTOP, mStop, false, Colours::Red);
    SetRoundCommand(bEINTRAGEN, mEintragen, false, Colours::EntryBlue);
    if (ClockRunning()) {
        PlaySignal(Settings.soundFile[0]);
        bSTART->setFocus();
    }
    if (Settings.autoFrei)
        SetBarrierState(LS1, true);
    Round.StatusText.clear();
    RefreshSpectator();
}

void TFormMain::mStartClick()
{
    Round.PhaseStartTick = Now();
    Round.CountdownMode = false;
    Round.PhaseOneMs = 0;
    Round.Eliminated = false;
    ResetFaultFields();

    Round.ColourIndex = 3;
    RowColours[1].active = DigitColours[3];
    ApplyRowColours();
    Clock->start();
    Round.HaltTick = 0;

    bAbsage->setEnabled(false);
    eHindPkt1->setEnabled(true);
    eHindPkt1a->setEnabled(true);
    SetRoundCommand(bTimer, mTimer, false, Colours::Yellow);
    bTimer->SetFontColor(Qt::black);
    bHF->setEnabled(true);
    sbS1->setEnabled(true);
    sbS2->setEnabled(true);
    SetRoundCommand(bAbbruch, mAbbruch, true, Colours::Red);
    SetRoundCommand(bSTART, mStart, false, Colours::Green);
    SetRoundCommand(bSTOP, mStop, true, Colours::Red);
    SetRoundCommand(bRESET, mReset, false, Colours::Black);
    SetRoundCommand(bEINTRAGEN, mEintragen, false, Colours::EntryBlue);
    StrafSek1->setEnabled(true);

    SetTextColour(Label1P, Colours::Green);
    bSTOP->setFocus();
    EnableSetup(false);
    SetBarrierState(LS1, false);
    if (Settings.autoFrei)
        SetBarrierState(LS2, true);
    RefreshSpectator();
    UpdatePointsTotal();
}

void TFormMain::mStopClick()
{
    Round.StopTick = Now();

    bool goOn = Round.PhaseCount == 2 && Round.CurrentPhase == 1;
    for (QLineEdit* field : {eStrafPkt1, eHindPkt1}) {
        if (!goOn)
            break;
        bool whole = false;
        const int value = field->text().toInt(&whole);
        if (!whole) { // the stop is abandoned; the clock runs on
            QMessageBox::critical(this, SettingsTitle(),
                                  QStringLiteral("'%1' is not a valid integer value").arg(field->text()));
            return;
        }
        goOn = value == 0;
    }

    if (goOn)
        Clock->start();
    else
        Clock->stop();

    if (goOn) { // phase change: phase 2 begins at the tick that ended phase 1
        ShowTime(1, TicksBetween(Round.PhaseStartTick, Round.StopTick));
        Round.CurrentPhase = 2;
        ApplyPhaseLayout();
        Round.PhaseOneMs = TicksBetween(Round.PhaseStartTick, Round.StopTick);
        Round.PhaseStartTick = Round.StopTick;
        if (Round.PhaseOneMs > TimeAllowed(1) * 1000) {
            Clock->stop();
            bSTOP->setText(QStringLiteral("STOPP"));
        } else {
            Round.ColourIndex = 3;
            RowColours[2].active = DigitColours[3];
            ApplyRowColours();
            bSTOP->setText(QStringLiteral("STOPP2"));
            eHindPkt2->setEnabled(true);
            eHindPkt2a->setEnabled(true);
            SetTextColour(Label1P, Colours::Black);
            SetTextColour(Label2P, Colours::Green);
        }
    } else {
        SetTextColour(Label2P, Colours::Black);
    }

    const bool running = ClockRunning();
    for (int role : {LS1, LS2, LS3})
        SetBarrierState(role, false);
    if (Settings.autoFrei)
        SetBarrierState(LS3, running);
    bHF->SetDown(false);
    bHF->setEnabled(running);
    SetRoundCommand(bSTART, mStart, false, Colours::Green);
    SetRoundCommand(bSTOP, mStop, running, Colours::Red);
    sbS1->setEnabled(running);
    sbS2->setEnabled(running);
    sbS3->setEnabled(false);
    SetRoundCommand(bEINTRAGEN, mEintragen, !running, Colours::EntryBlue);

    ShowTime(Round.CurrentPhase, TicksBetween(Round.PhaseStartTick, Round.StopTick));
    if (bEINTRAGEN->isEnabled())
        bEINTRAGEN->setFocus();
    QCoreApplication::processEvents();
}

void TFormMain::HF1Click(QObject* sender)
{
    if (!bHF->isEnabled())
        return;
    bHF->SetDown(!bHF->IsDown());
    const std::uint32_t now = Now();
    const bool continuing = !ClockRunning();
    sbS2->setEnabled(continuing);
    sbS3->setEnabled(!continuing);
    if (continuing) {
        Round.PhaseStartTick += now - std::uint32_t(Round.HaltTick); // the halt is not counted
        Clock->start();
    } else {
        Round.HaltTick = now;
        ShowTime(Round.CurrentPhase, TicksBetween(Round.PhaseStartTick, now));
        Clock->stop();
    }

    // Penalty seconds can be entered only while the clock is halted.
    const bool halted = !ClockRunning();
    StrafField(Round.CurrentPhase)->setEnabled(halted);
    (Round.CurrentPhase == 1 ? eStrafPkt1a : eStrafPkt2a)->setEnabled(halted);
    for (QAction* item : {mStraf6, mStraf8, mStraf10})
        item->setEnabled(halted);

    if (sender != sbS2 && sender != sbS3)
        PlaySignal(Settings.soundFile[1]);
    SetRoundCommand(bSTOP, mStop, !halted, Colours::Red);
}

void TFormMain::sbS1Click()
{
    PlaySignal(Settings.soundFile[1]);
}

void TFormMain::sbS2Click()
{
    HF1Click(sbS2);
    sbS2->setEnabled(false);
    sbS3->setEnabled(true);
}

void TFormMain::sbS3Click()
{
    HF1Click(sbS3);
    sbS2->setEnabled(true);
    sbS3->setEnabled(false);
}

void TFormMain::bAbbruchClick()
{
    Clock->stop();
    SetRoundCommand(bSTART, mStart, false, Colours::Green);
    SetRoundCommand(bSTOP, mStop, false, Colours::Red);
    Round.StopTick = 0;
    Round.PhaseStartTick = 0;
    Round.Eliminated = true;

    SetRoundCommand(bEINTRAGEN, mEintragen, true, Colours::EntryBlue);
    bEINTRAGEN->setFocus();
    SetRoundCommand(bRESET, mReset, true, Colours::Black);
    for (auto* b : {sbS1, sbS2, sbS3})
        b->setEnabled(false);
    SetRoundCommand(bTimer, mTimer, false, Colours::Yellow);
    bTimer->SetFontColor(Qt::black);
    for (QAction* item : {mStraf6, mStraf8, mStraf10})
        item->setEnabled(false);

    QCoreApplication::processEvents();
    PlaySignal(Settings.soundFile[2], 2);
    mEintragenClick();

    Round.StatusText = QStringLiteral("ELIMINIERT  ");
    UpdateProtocolCommands();
    RefreshSpectator();
}

void TFormMain::bRESETClick()
{
    Clock->stop();
    Round.CurrentPhase = 1;
    Round.ColourIndex = 2;
    RowColours[1].active = DigitColours[2];
    ApplyPhaseLayout(); // also gives STOPP1 in two-phase mode
    ApplyRowColours();
    for (int i = 2; i < 5; ++i) // row 2 wholly dim
        Row2Digits[i]->SetColorOn(BgrColor(DigitColours[1]));
    SetTextColour(LabSec2, DigitColours[1]);

    cbStartN->setEditText(QString());
    for (QLineEdit* edit : {Reiter, ePferd, eVerein})
        edit->clear();
    if (sb1p->isEnabled())
        sb1p->click();

    SetRoundCommand(bAbbruch, mAbbruch, false, Colours::Red);
    SetRoundCommand(bSTART, mStart, true, Colours::Green);
    SetRoundCommand(bRESET, mReset, false, Colours::Black);
    SetRoundCommand(bEINTRAGEN, mEintragen, false, Colours::EntryBlue);
    SetRoundCommand(bTimer, mTimer, true, Colours::Yellow);
    bTimer->SetFontColor(Qt::black);

    Round.StopTick = Round.PhaseStartTick;
    Round.OverTime = false;
    Round.Eliminated = false;
    // A rider eliminated in the countdown must not inherit the phase-1 time
    // (or the withdrawal mark) of the rider before.
    Round.PhaseOneMs = 0;
    ResetFaultFields();
    bAbsage->setEnabled(true);
    SetTextColour(Label1P, Colours::Black);
    SetTextColour(Label2P, Colours::Black);

    ResetBarrierLines();
    (!bTimer->isHidden() ? static_cast<QWidget*>(bTimer) : bSTART)->setFocus();
    SetBarrierState(LS1, bTimer->isHidden());
    SetBarrierState(LS2, false);
    SetBarrierState(LS3, false);
    Round.HaltTick = -1;

    Round.CountdownMode = false;
    ShowTime(2, 0);
    Round.CountdownMode = CountdownLength() > 0;
    ShowTime(1, 0);

    cbRezervLS->clear();
    cbRezervLS->setEnabled(false);
    EnableSetup(true);
    UpdateProtocolCommands();
    Round.StatusText.clear();
    RefreshSpectator();
}
