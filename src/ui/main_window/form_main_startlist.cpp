// The start list on the starter panel: loading, stepping and the reset's
// automatic step fill the round's starter.
#include "ui/main_window/form_main.h"

#include "ui/controls/colour_button.h"
#include "ui/controls/glyph_button.h"
#include "ui/startlist/start_list_view.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

void TFormMain::WireStartList()
{
    startListView_ = new StartListView({bDB, cbStartN, sb1m, sb1p, LabelBase}, startList_, this);
    connect(startListView_, &StartListView::StarterChosen, this,
            [this](const StartEntry& entry) { machine_.SetStarter(entry); });
    connect(startListView_, &StartListView::Loaded, this, &TFormMain::StartListLoaded);
    connect(&machine_, &RoundMachine::NextStarterRequested, startListView_, &StartListView::StepAfterReset);
    // The file and the entry shown are stored at once, so a restart after a
    // crash finds them as well.
    connect(startListView_, &StartListView::Loaded, this, &TFormMain::ScheduleSettingsSave);
    connect(&startList_, &StartList::CurrentChanged, this, &TFormMain::ScheduleSettingsSave);
}

void TFormMain::RestoreStartList()
{
    const StartListFormat format = settings_.startListType == 1 ? StartListFormat::Dbase : StartListFormat::Text;
    startListView_->Reopen(settings_.startList, format, settings_.startListEntry - 1);
}

void TFormMain::CollectStartListPlace()
{
    settings_.startList = startListView_->LoadedFile();
    settings_.startListType = startListView_->LoadedFormat() == StartListFormat::Dbase ? 1 : 0;
    settings_.startListEntry = startList_.Position() + 1;
}

void TFormMain::StartListLoaded()
{
    // Without a countdown the start barrier waits for the first starter.
    barriers_->ApplyReleaseRule(ReleaseMoment::StartListLoaded, settings_.autoFrei);
    if (bTimer->isHidden() && bSTART->isEnabled())
        bSTART->setFocus();
}
