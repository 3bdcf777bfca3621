// The round commands as the keys, buttons and menu items give them: each
// reads the tick first, so the recorded times do not include the cost of
// updating the window, and hands it to the round machine.
#include "ui/main_window/form_main.h"

#include "ui/dialogs/dlg_yes_no.h"

#include <QStatusBar>

void TFormMain::ClockTimer()
{
    machine_.Tick(Now());
}

void TFormMain::mTimerClick()
{
    machine_.Countdown(Now());
}

void TFormMain::mStartClick()
{
    machine_.Start(Now());
}

void TFormMain::mStopClick()
{
    machine_.StopByOperator(Now());
}

void TFormMain::HF1Click(HaltSource source)
{
    machine_.HaltContinue(Now(), source);
}

void TFormMain::bAbbruchClick()
{
    if (machine_.Available(RoundCommand::Eliminate) && NewResultConfirmed())
        machine_.Eliminate();
}

void TFormMain::mEintragenClick()
{
    if (machine_.Available(RoundCommand::Enter) && NewResultConfirmed())
        machine_.Enter();
}

void TFormMain::bAbsageClick()
{
    if (machine_.Available(RoundCommand::Withdraw) && NewResultConfirmed())
        machine_.Withdraw();
}

bool TFormMain::NewResultConfirmed()
{
    if (!machine_.StartNumberHasResult() || !FDlgYesNo)
        return true;
    const bool yes = FDlgYesNo->Ask(QStringLiteral("Startnummer %1 hat schon ein Ergebnis. Trotzdem eintragen?")
                                        .arg(machine_.CurrentStarter().startNo));
    activateWindow(); // the round's keys go on working in the main window
    return yes;
}

void TFormMain::bRESETClick()
{
    machine_.Reset();
}

void TFormMain::ShowStatus(const QString& message, int timeoutMs)
{
    StatusLine->showMessage(message, timeoutMs);
}

void TFormMain::ReiterKeyDown()
{
    // Enter in a starter edit goes on to the round's first command.
    MoveFocus(RoundFocus::TimerOrStart);
}
