#pragma once
#include "core/settings/settings_choices.h"
#include "core/settings/settings_record.h"

#include <QDialog>
#include <array>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TFDlgYesNo;
class TSpinEdit;
class ToColorCombo;

// "Einstellungen": the settings that have no control on the main window —
// barrier ports and their evaluation, automatic release, countdown,
// time-fault rule, display colours, spectator monitor, live results port
// and signal sounds —
// and the reset to the standard settings. It edits a copy of the record.
class TCfgDialog : public QDialog {
    Q_OBJECT
public:
    // deviceNames[n] is the device of serial port n (1..16; element 0 is not
    // used), empty when the port is not there. The port lists are built
    // from it once.
    explicit TCfgDialog(const std::vector<QString>& deviceNames, QWidget* parent = nullptr);

    // The program's yes/no dialog for the reset question; without one the
    // dialog asks with one of its own.
    void SetConfirmDialog(TFDlgYesNo* dialog) { confirm_ = dialog; }

    // Loads the controls from the record and shows the dialog modally. On
    // "OK" the edited record is written to the store and handed back; on
    // "Abbrechen", Esc or the reset nothing is handed back (a monitor chosen
    // meanwhile has been reported through MonitorChanged already).
    std::optional<SettingsRecord> Edit(const SettingsRecord& record);

    // The record as the controls describe it now.
    SettingsRecord Record() const;

    // The controls, named as on the form.
    std::array<QComboBox*, 3> cbPort{};  // cbPort1..cbPort3
    std::array<QComboBox*, 3> cbAlg{};   // cbAlg1..cbAlg3
    QCheckBox* cbLSautoFrei{};
    QLabel* LabelPortConflict{};
    TSpinEdit* seTimer{};
    QComboBox* cbRegel{};              // rule presets: fill the three values below
    QCheckBox* cbPhase2NachFehler{};   // "Phase2NachFehler"
    QDoubleSpinBox *sePktSek{}, *seSekInPachka{};
    std::array<ToColorCombo*, 5> cbColor{}; // cbColor0..cbColor4 (C0..C4)
    QLabel* LabelMonitor{};
    QComboBox* cbMonitor{};
    QLineEdit *sSoundTimer{}, *sSoundHaltFort{}, *sSoundEliminieren{};
    QPushButton *bDefault{}, *OKBtn{}, *CancelBtn{};
    QCheckBox* cb2{};
    TSpinEdit* seLivePort{};   // LivePort
    QCheckBox* cbLiveShared{}; // LiveShared

signals:
    // "Multimonitor:" takes effect at once; "Abbrechen" does not undo it.
    void MonitorChanged(int index);
    // The stored settings are gone: end the program and start it anew.
    void RestartRequested();

public slots:
    // Refuses to close while a barrier's port cannot be served.
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void Load(const SettingsRecord& record);
    void LoadMonitors();
    void cbPort1Change();
    void cbMonitorChange(int index);
    void cbRegelChange(int index);
    // The preset list follows values typed by hand.
    void ShowMatchingPreset();
    void SoundDblClick(QLineEdit* edit);
    void bDefaultClick();
    bool ResetStore();

    std::vector<PortItem> portItems_;
    SettingsRecord record_;
    // The block length as the box showed it after loading: a stored value
    // finer than the box's tenths survives a dialog that did not touch it.
    double sekShown_ = 0;
    TFDlgYesNo* confirm_ = nullptr;
    bool loading_ = false;
    bool restart_ = false;
};
