// Loading, saving and resetting the settings record of the main window.
#include "ui/main_window/form_main.h"
#include "ui/controls/spin_edit.h"
#include "core/settings/settings_io.h"
#include "platform/settings_store.h"
#include "platform/signal_sound.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

void TFormMain::LoadSettings()
{
    const auto store = OpenSettingsStore();
    ::LoadSettings(*store, Settings);
    ApplySettingsRecord();
}

void TFormMain::ApplySettingsRecord()
{
    seELZ1->setValue(Settings.elz1); // the spin boxes clamp into 5..999
    seELZ2->setValue(Settings.elz2);
    Settings.elz1 = seELZ1->value();
    Settings.elz2 = seELZ2->value();
    if (Settings.left && Settings.top)
        move(*Settings.left, *Settings.top);
    resize(std::max(Settings.width, minimumWidth()), std::max(Settings.height, minimumHeight()));
    cbEliminieren->setChecked(Settings.eli);
    eFText1->setText(Settings.zeile1);
    eFText2->setText(Settings.zeile2);
    DigitColours = Settings.colour;
    Round.PhaseCount = Settings.phases;
    SetSignalsOn(Settings.sound);
}

void TFormMain::CollectSettingsRecord()
{
    // Values with a control on the window are taken from it, so whatever the
    // operator typed there is kept.
    Settings.left = x();
    Settings.top = y();
    Settings.width = width();
    Settings.height = height();
    Settings.elz1 = seELZ1->value();
    Settings.elz2 = seELZ2->value();
    Settings.zeile1 = eFText1->text();
    Settings.zeile2 = eFText2->text();
    Settings.eli = cbEliminieren->isChecked();
    Settings.colour = DigitColours;
    Settings.phases = Round.PhaseCount;
    Settings.sound = SignalsOn();
}

void TFormMain::SaveSettings()
{
    if (SaveGuard)
        return;
    CollectSettingsRecord();
    const auto store = OpenSettingsStore();
    ::SaveSettings(*store, Settings);
}

void TFormMain::ResetSettings()
{
    const auto store = OpenSettingsStore();
    if (!::ResetSettings(*store))
        return;
    SaveGuard = true; // the end of the program must not write the store again
    QCoreApplication::quit();
}
