// Loading, saving and resetting the settings record of the main window.
#include "ui/main_window/form_main.h"

#include "core/settings/settings_io.h"
#include "core/settings/window_place.h"
#include "platform/settings_store.h"
#include "platform/signal_sound.h"
#include "ui/controls/spin_edit.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

namespace {

QList<QRect> AvailableScreens()
{
    QList<QRect> areas;
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        areas << primary->availableGeometry();
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            areas << screen->availableGeometry();
    }
    return areas;
}

} // namespace

void TFormMain::LoadSettings()
{
    const auto store = OpenSettingsStore();
    ::LoadSettings(*store, settings_);
    ApplySettingsRecord();
}

void TFormMain::ApplySettingsRecord()
{
    seELZ1->setValue(settings_.elz1); // the spin boxes clamp into 5..999
    seELZ2->setValue(settings_.elz2);
    settings_.elz1 = seELZ1->value();
    settings_.elz2 = seELZ2->value();
    std::optional<QPoint> topLeft;
    if (settings_.left && settings_.top)
        topLeft = QPoint(*settings_.left, *settings_.top);
    const WindowPlace place =
        PlaceMainWindow(topLeft, QSize(settings_.width, settings_.height), minimumSize(), AvailableScreens());
    if (place.topLeft)
        move(*place.topLeft);
    resize(place.size);
    placeStored_ = place.topLeft.has_value();
    cbEliminieren->setChecked(settings_.eli);
    eFText1->setText(settings_.zeile1);
    eFText2->setText(settings_.zeile2);

    machine_.SetTimeAllowed(1, settings_.elz1);
    machine_.SetTimeAllowed(2, settings_.elz2);
    machine_.SetDisplayColours(settings_.colour);
    machine_.SetPhaseCount(settings_.phases);
    machine_.SetCountdownLength(settings_.timer);
    machine_.SetEliminateAtCountdownEnd(settings_.eli);
    machine_.SetTimePointRule(settings_.sekPachka, settings_.pktSek);
    machine_.SetOperatorBlockingMs(settings_.sperrzeit);
    machine_.SetPhase2AfterFaults(settings_.phase2NachFehler);
    SetSignalsOn(settings_.sound);
}

void TFormMain::KeepOnScreen()
{
    // Once shown, the window has its frame: that must fit on the screen too.
    const QMargins frame(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                         frameGeometry().right() - geometry().right(),
                         frameGeometry().bottom() - geometry().bottom());
    std::optional<QPoint> topLeft;
    if (placeStored_)
        topLeft = pos();
    const WindowPlace place = PlaceMainWindow(topLeft, size(), minimumSize(), AvailableScreens(), frame);
    if (place.topLeft && *place.topLeft != pos())
        move(*place.topLeft);
    if (place.size != size())
        resize(place.size);
}

void TFormMain::CollectSettingsRecord()
{
    // Values with a control on the window are taken from it, so whatever the
    // operator typed there is kept.
    settings_.left = x();
    settings_.top = y();
    settings_.width = width();
    settings_.height = height();
    settings_.elz1 = seELZ1->value();
    settings_.elz2 = seELZ2->value();
    settings_.zeile1 = eFText1->text();
    settings_.zeile2 = eFText2->text();
    settings_.eli = cbEliminieren->isChecked();
    settings_.colour = machine_.DisplayColours();
    settings_.phases = Round().PhaseCount;
    settings_.sound = SignalsOn();
    CollectStartListPlace();
}

void TFormMain::SaveSettings()
{
    if (saveGuard_)
        return;
    CollectSettingsRecord();
    // Moves, resizes and the dialog ask often; the store is written only
    // when something has changed since the last write.
    if (savedSettings_ == settings_)
        return;
    const QString error = SaveSettingsStore(settings_);
    if (error.isEmpty()) {
        savedSettings_ = settings_;
        settingsErrorShown_ = false;
        return;
    }
    // Said once until a save succeeds again: moves and resizes save often.
    if (!settingsErrorShown_) {
        settingsErrorShown_ = true;
        QMessageBox::warning(this, SettingsTitle(), error);
    }
}

void TFormMain::ScheduleSettingsSave()
{
    if (saveGuard_ || settingsSaveQueued_)
        return;
    settingsSaveQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        settingsSaveQueued_ = false;
        SaveSettings();
    });
}

void TFormMain::ResetSettings()
{
    const auto store = OpenSettingsStore();
    if (!::ResetSettings(*store))
        return;
    RestartAfterReset();
}
