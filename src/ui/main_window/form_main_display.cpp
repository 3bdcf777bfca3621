// The spectator window and the settings dialog as the main window uses them.
#include "ui/main_window/form_main.h"

#include "core/display/spectator_layout.h"
#include "core/settings/settings_io.h"
#include "platform/settings_store.h"
#include "platform/signal_sound.h"
#include "ui/controls/colour_button.h"
#include "ui/display/form_monitor2.h"
#include "ui/settings/cfg_dialog.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

void TFormMain::SetSettingsDialog(TCfgDialog* dialog)
{
    CfgDialog = dialog;
    connect(CfgDialog, &TCfgDialog::RestartRequested, this, &TFormMain::RestartAfterReset);
    // A monitor chosen in the dialog takes effect at once; "Abbrechen" keeps it.
    connect(CfgDialog, &TCfgDialog::MonitorChanged, this, [this](int monitor) {
        settings_.monitor = monitor;
        ScheduleSettingsSave();
        if (FormMonitor2)
            FormMonitor2->PlaceSpectator(monitor, Monitor11->isChecked());
    });
}

void TFormMain::SetSpectator(TFormMonitor2* spectator)
{
    FormMonitor2 = spectator;
    connect(&machine_, &RoundMachine::Changed, FormMonitor2, &TFormMonitor2::ShowFace);
    connect(&machine_, &RoundMachine::FaceChanged, FormMonitor2, &TFormMonitor2::ShowFace);
    connect(FormMonitor2, &TFormMonitor2::Monitor11Requested, this, [this] { PerformMenuItem(Monitor11); });
    for (QLineEdit* title : {eFText1, eFText2})
        connect(title, &QLineEdit::textChanged, this, &TFormMain::RefreshSpectator);
    FormMonitor2->PlaceSpectator(settings_.monitor, Monitor11->isChecked());
    FormMonitor2->ShowFace();
    RefreshSpectator();
}

void TFormMain::SetLiveAddress(const QString& text, const QString& hint)
{
    LabLive->setText(text);
    LabLive->setToolTip(hint);
}

void TFormMain::RefreshSpectator()
{
    if (FormMonitor2)
        FormMonitor2->RefreshSpectator(eFText1->text(), eFText2->text());
}

void TFormMain::Monitor11Click()
{
    if (!FormMonitor2)
        return;
    FormMonitor2->PlaceSpectator(settings_.monitor, Monitor11->isChecked());
    if (Monitor11->isChecked())
        RefreshSpectator();
}

void TFormMain::UpdateTvMode()
{
    bMon2->setEnabled(TvModeAvailable(int(QGuiApplication::screens().size())));
}

void TFormMain::bCFGClick()
{
    if (!CfgDialog)
        return;
    CollectSettingsRecord(); // the dialog writes the whole record on "OK"
    const std::optional<SettingsRecord> edited = CfgDialog->Edit(settings_);
    PanelLeft->setFocus();
    if (edited)
        ApplySettingsDialog(*edited);
}

void TFormMain::ApplySettingsDialog(const SettingsRecord& edited)
{
    settings_.monitor = edited.monitor;
    if (FormMonitor2)
        FormMonitor2->PlaceSpectator(settings_.monitor, Monitor11->isChecked());
    settings_.autoFrei = edited.autoFrei;
    settings_.phases = edited.phases;
    settings_.colour = edited.colour;
    settings_.pktSek = edited.pktSek;
    settings_.sekPachka = edited.sekPachka;
    settings_.phase2NachFehler = edited.phase2NachFehler;
    machine_.SetTimePointRule(settings_.sekPachka, settings_.pktSek);
    machine_.SetPhase2AfterFaults(settings_.phase2NachFehler);
    settings_.timer = edited.timer;
    machine_.ApplySettings(settings_.phases, settings_.colour, settings_.timer);

    settings_.portNumber = edited.portNumber;
    settings_.linePair = edited.linePair;
    settings_.alg = edited.alg;
    const BindResult bound = barriers_->RebindBarrierPorts(WiringFromSettings(settings_), BindOccasion::SettingsConfirmed);
    settings_.livePort = edited.livePort;
    settings_.liveShared = edited.liveShared;
    emit LiveSettingsChanged();
    settings_.soundFile = edited.soundFile;
    settings_.sound = edited.sound;
    SetSignalsOn(settings_.sound);
    ScheduleSettingsSave();
    if (!bound.message.isEmpty())
        QMessageBox::warning(this, SettingsTitle(), bound.message);
}

void TFormMain::RestartAfterReset()
{
    // The store is empty now and must stay so: nothing is saved at the end,
    // and no closing question stands between the operator and the new start.
    // Hence exit(), which cannot be refused: quit() closes the windows first,
    // and a "Nein" to "Beenden?" during a round would keep a program running
    // whose settings are gone and which starts anew at its next end.
    saveGuard_ = true;
    emit RestartRequested();
    QCoreApplication::exit(0);
}
