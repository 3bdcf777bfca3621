/*
 * Edits the settings record in a fixed-size modal dialog: the constructor builds every control
 * once, and Edit loads a record into them, runs the dialog and reads the controls back into a copy
 * of that record. Fields with no control ride along in record_ unchanged. Each port choice re-runs
 * a conflict check, which blocks OK while a conflict exists. The rule-preset list follows the
 * time-point values as they change. The default button resets the store and ends the dialog with a
 * restart request instead of a result.
 */
#include "ui/settings/cfg_dialog.h"

#include "core/settings/rule_presets.h"
#include "core/settings/settings_io.h"
#include "platform/settings_store.h"
#include "platform/system_paths.h"
#include "ui/controls/colour_combo.h"
#include "ui/controls/colours.h"
#include "ui/controls/form_style.h"
#include "ui/controls/spin_edit.h"
#include "ui/dialogs/dlg_yes_no.h"
#include "ui/display/monitors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Every drop-down list opens showing at most 10 items.
QComboBox* DropDown(QWidget* parent, const char* name)
{
    auto* list = Named(new QComboBox(parent), name);
    list->setMaxVisibleItems(10);
    return list;
}

// Two decimals step by 0.01 and one decimal by 0.1, with 999 as the upper limit. For example,
// sePktSek covers 0 to 999 in steps of 0.01, and seSekInPachka covers 0.1 to 999 in steps of 0.1.
QDoubleSpinBox* DecimalSpin(QWidget* parent, const char* name, int decimals, double minimum)
{
    auto* spin = Named(new QDoubleSpinBox(parent), name);
    spin->setDecimals(decimals);
    spin->setSingleStep(decimals == 2 ? 0.01 : 0.1);
    spin->setRange(minimum, 999);
    spin->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return spin;
}

} // namespace

// portItems_ is built in the initialiser list, so it exists before BuildControls fills the three
// port lists from it.
TCfgDialog::TCfgDialog(const std::vector<QString>& deviceNames, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      portItems_(PortItems(deviceNames))
{
    setObjectName(QStringLiteral("CfgDialog"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    setFont(FormFont(font()));
    BuildControls();
    // This must follow BuildControls, which creates the dialog's layout. Before that call,
    // layout() has nothing to return.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TCfgDialog::BuildControls()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);

    // ---- barriers ----
    auto* barriers = Named(new QGroupBox(QStringLiteral("Lichtschranke(n)"), this), "GroupLS");
    auto* grid = new QGridLayout(barriers);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->setVerticalSpacing(3);
    grid->addWidget(new QLabel(QStringLiteral("Algorithmus:"), barriers), 0, 2);
    const QString roles[3] = {QStringLiteral("START 1. Phase:"), QStringLiteral("START 2. Phase:"),
                              QStringLiteral("ZIEL 2  Phasen:")};
    const char* portNames[3] = {"cbPort1", "cbPort2", "cbPort3"};
    const char* algNames[3] = {"cbAlg1", "cbAlg2", "cbAlg3"};
    // Row 0 holds the "Algorithmus" title, so each role sits on row role + 1.
    for (int role = 0; role < 3; ++role) {
        const auto r = std::size_t(role);
        grid->addWidget(new QLabel(roles[role], barriers), role + 1, 0);
        cbPort[r] = DropDown(barriers, portNames[role]);
        for (const PortItem& item : portItems_)
            cbPort[r]->addItem(item.text);
        cbPort[r]->setSizeAdjustPolicy(QComboBox::AdjustToContents); // device names shown whole
        grid->addWidget(cbPort[r], role + 1, 1);
        cbAlg[r] = DropDown(barriers, algNames[role]);
        cbAlg[r]->addItems({QStringLiteral("Ein"), QStringLiteral("Aus")});
        grid->addWidget(cbAlg[r], role + 1, 2);
        // All three port lists share one handler, because a conflict depends on all three choices
        // together.
        connect(cbPort[r], &QComboBox::currentIndexChanged, this, &TCfgDialog::cbPort1Change);
    }
    cbLSautoFrei = Named(new QCheckBox(QStringLiteral("Automatisch frei"), barriers), "cbLSautoFrei");
    cbLSautoFrei->setLayoutDirection(Qt::RightToLeft); // text on the left
    grid->addWidget(cbLSautoFrei, 4, 0, 1, 2, Qt::AlignLeft | Qt::AlignAbsolute);
    LabelPortConflict = Named(new QLabel(barriers), "LabelPortConflict");
    LabelPortConflict->setWordWrap(true);
    // The message wraps within the group; it does not widen the dialog.
    QSizePolicy wrap(QSizePolicy::Ignored, QSizePolicy::Preferred);
    wrap.setHeightForWidth(true);
    LabelPortConflict->setSizePolicy(wrap);
    SetTextColour(LabelPortConflict, Colours::Red);
    LabelPortConflict->hide();
    grid->addWidget(LabelPortConflict, 5, 0, 1, 3);
    column->addWidget(barriers);

    // ---- time-fault rule presets ----
    auto* ruleRow = new QHBoxLayout;
    cbRegel = DropDown(this, "cbRegel");
    // The description becomes the tool tip of the item just added, at index count() - 1.
    for (const RulePreset& preset : RulePresets()) {
        cbRegel->addItem(preset.name);
        cbRegel->setItemData(cbRegel->count() - 1, preset.description, Qt::ToolTipRole);
    }
    auto* ruleLabel = new QLabel(QStringLiteral("&Regel:"), this);
    ruleLabel->setBuddy(cbRegel);
    ruleRow->addWidget(ruleLabel);
    ruleRow->addWidget(cbRegel, 1);
    column->addLayout(ruleRow);
    // activated fires only on the operator's choice, not on setCurrentIndex. So ShowMatchingPreset
    // setting the index does not call cbRegelChange back.
    connect(cbRegel, &QComboBox::activated, this, &TCfgDialog::cbRegelChange);
    cbPhase2NachFehler =
        Named(new QCheckBox(QStringLiteral("2. Phase auch nach Fehlern in der 1. Phase"), this), "cbPhase2NachFehler");
    column->addWidget(cbPhase2NachFehler);

    // ---- countdown and time faults, with the colours beside them ----
    auto* middle = new QHBoxLayout;
    auto* numbers = new QGridLayout;
    numbers->setVerticalSpacing(3);
    seTimer = Named(new TSpinEdit(0, kMaxCountdownSeconds, this), "seTimer");
    sePktSek = DecimalSpin(this, "sePktSek", 2, 0);
    seSekInPachka = DecimalSpin(this, "seSekInPachka", 1, 0.1);
    const std::pair<QString, QWidget*> rows[] = {{QStringLiteral("Timer:"), seTimer},
                                                 {QStringLiteral("Zeit-Pkt.:"), sePktSek},
                                                 {QStringLiteral("Pro Sekunde(n):"), seSekInPachka}};
    int row = 0;
    for (const auto& [text, box] : rows) {
        numbers->addWidget(new QLabel(text, this), row, 0);
        numbers->addWidget(box, row++, 1);
    }
    numbers->setRowStretch(row, 1);
    middle->addLayout(numbers);
    // Any change to the values or the checkbox re-picks the preset shown, including the changes
    // cbRegelChange and Load make.
    connect(sePktSek, &QDoubleSpinBox::valueChanged, this, &TCfgDialog::ShowMatchingPreset);
    connect(seSekInPachka, &QDoubleSpinBox::valueChanged, this, &TCfgDialog::ShowMatchingPreset);
    connect(cbPhase2NachFehler, &QCheckBox::toggled, this, &TCfgDialog::ShowMatchingPreset);


    auto* colours = Named(new QGroupBox(QStringLiteral("Farben"), this), "GroupFarben");
    auto* colourGrid = new QGridLayout(colours);
    colourGrid->setContentsMargins(6, 4, 6, 6);
    colourGrid->setVerticalSpacing(3);
    // From the top: Display (C0), Straf (C4), Zeit (C3), Timer (C2), Ziffern (C1).
    const std::pair<QString, int> colourRows[] = {{QStringLiteral("Display:"), 0},
                                                  {QStringLiteral("Straf:"), 4},
                                                  {QStringLiteral("Zeit:"), 3},
                                                  {QStringLiteral("Timer:"), 2},
                                                  {QStringLiteral("Ziffern:"), 1}};
    row = 0;
    for (const auto& [text, index] : colourRows) {
        auto* picker = new ToColorCombo(colours);
        picker->setObjectName(QStringLiteral("cbColor%1").arg(index));
        // The pickers are stored by colour index, not by row, so cbColor[i] matches
        // record.colour[i] in Load and Record.
        cbColor[std::size_t(index)] = picker;
        colourGrid->addWidget(new QLabel(text, colours), row, 0);
        colourGrid->addWidget(picker, row++, 1);
    }
    middle->addWidget(colours);
    column->addLayout(middle);

    // ---- spectator monitor ----
    auto* monitorRow = new QHBoxLayout;
    LabelMonitor = Named(new QLabel(QStringLiteral("Multimonitor:"), this), "LabelMonitor");
    cbMonitor = DropDown(this, "cbMonitor");
    monitorRow->addWidget(LabelMonitor);
    monitorRow->addWidget(cbMonitor, 1);
    column->addLayout(monitorRow);
    connect(cbMonitor, &QComboBox::currentIndexChanged, this, &TCfgDialog::cbMonitorChange);

    // ---- live results for browsers (overlay, scoreboard) ----
    auto* liveRow = new QHBoxLayout;
    seLivePort = Named(new TSpinEdit(kMinLivePort, kMaxLivePort, this), "seLivePort");
    cbLiveShared = Named(new QCheckBox(QStringLiteral("im Netzwerk freigeben"), this), "cbLiveShared");
    cbLiveShared->setToolTip(QStringLiteral("Aus: nur auf diesem PC (127.0.0.1). An: auch andere PCs im Netzwerk."));
    liveRow->addWidget(new QLabel(QStringLiteral("Live-Ergebnisse, Port:"), this));
    liveRow->addWidget(seLivePort);
    liveRow->addWidget(cbLiveShared, 1);
    column->addLayout(liveRow);

    // ---- signal sounds ----
    auto* gong = Named(new QGroupBox(QStringLiteral("Gong"), this), "GroupGong");
    auto* gongGrid = new QGridLayout(gong);
    gongGrid->setContentsMargins(6, 4, 6, 6);
    gongGrid->setVerticalSpacing(3);
    sSoundTimer = Named(new QLineEdit(gong), "sSoundTimer");
    sSoundHaltFort = Named(new QLineEdit(gong), "sSoundHaltFort");
    sSoundEliminieren = Named(new QLineEdit(gong), "sSoundEliminieren");
    const std::pair<QString, QLineEdit*> sounds[] = {{QStringLiteral("Timer:"), sSoundTimer},
                                                     {QStringLiteral("Anhalten:"), sSoundHaltFort},
                                                     {QStringLiteral("Eliminieren:"), sSoundEliminieren}};
    row = 0;
    for (const auto& [text, edit] : sounds) {
        gongGrid->addWidget(new QLabel(text, gong), row, 0);
        gongGrid->addWidget(edit, row++, 1);
        edit->setToolTip(QStringLiteral("Doppelklick: Wave-Datei wählen"));
        // The dialog filters the edit's events so that a double click opens the file chooser.
        edit->installEventFilter(this);
    }
    column->addWidget(gong);

    // ---- buttons ----
    bDefault = Named(new QPushButton(QStringLiteral("Standard Einstellungen und neu starten"), this), "bDefault");
    bDefault->setAutoDefault(false);
    QPalette red = bDefault->palette();
    red.setColor(QPalette::ButtonText, BgrColor(Colours::Red));
    bDefault->setPalette(red);
    connect(bDefault, &QPushButton::clicked, this, &TCfgDialog::bDefaultClick);
    column->addWidget(bDefault);

    auto* buttons = new QHBoxLayout;
    OKBtn = Named(new QPushButton(QStringLiteral("OK"), this), "OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = Named(new QPushButton(QStringLiteral("Abbrechen"), this), "CancelBtn");
    CancelBtn->setAutoDefault(false);
    connect(OKBtn, &QPushButton::clicked, this, &TCfgDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &TCfgDialog::reject);
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    column->addLayout(buttons);

    // Carries the phase count through the dialog; never shown.
    cb2 = Named(new QCheckBox(QStringLiteral("2 Phasen"), this), "cb2");
    cb2->setChecked(true);
    cb2->hide();
}

// restart_ is cleared before exec and checked first, because bDefaultClick ends the dialog as
// rejected. A restart emits RestartRequested, and both a restart and a cancel return nothing. On
// OK the edited record is written to the store, and a failed write only warns; the record is still
// returned.
std::optional<SettingsRecord> TCfgDialog::Edit(const SettingsRecord& record)
{
    Load(record);
    restart_ = false;
    const int result = exec();
    if (restart_) {
        emit RestartRequested();
        return std::nullopt;
    }
    if (result != QDialog::Accepted)
        return std::nullopt;
    const SettingsRecord edited = Record();
    const QString error = SaveSettingsStore(edited);
    if (!error.isEmpty())
        QMessageBox::warning(parentWidget(), windowTitle(), error);
    return edited;
}

// loading_ keeps cbPort1Change and cbMonitorChange quiet while the controls are filled.
// cbPort1Change then runs once at the end to set the algorithm lists' enabled state and the
// conflict message. Amounts are stored in hundredths: pktSek 25 is shown as 0.25.
void TCfgDialog::Load(const SettingsRecord& record)
{
    loading_ = true;
    // record_ must be set before LoadMonitors, which reads record_.monitor from it.
    record_ = record;
    for (std::size_t i = 0; i < cbColor.size(); ++i)
        cbColor[i]->SetColour(record.colour[i]);
    for (std::size_t role = 0; role < 3; ++role) {
        cbPort[role]->setCurrentIndex(PortItemIndex(portItems_, record.portNumber[role], record.linePair[role]));
        // An algorithm of 1 selects "Aus" at index 1, and any other value selects "Ein".
        cbAlg[role]->setCurrentIndex(record.alg[role] == 1 ? 1 : 0);
    }
    seTimer->setValue(record.timer);
    sePktSek->setValue(record.pktSek / 100.0);
    seSekInPachka->setValue(record.sekPachka / 100.0);
    // This is the value as shown after rounding to one decimal. A stored 33 shows as 0.3, and
    // Record keeps 33 unless the operator changes the box.
    sekShown_ = seSekInPachka->value();
    cbLSautoFrei->setChecked(record.autoFrei);
    cbPhase2NachFehler->setChecked(record.phase2NachFehler);
    // Load passes -1 as the current index, since no preset is chosen yet. The valueChanged calls
    // made above are overridden here.
    cbRegel->setCurrentIndex(RulePresetToShow(-1, record.pktSek, record.sekPachka, record.phase2NachFehler));
    seLivePort->setValue(record.livePort);
    cbLiveShared->setChecked(record.liveShared);
    sSoundTimer->setText(record.soundFile[0]);
    sSoundHaltFort->setText(record.soundFile[1]);
    sSoundEliminieren->setText(record.soundFile[2]);
    cb2->setChecked(record.phases > 1);
    LoadMonitors();
    loading_ = false;
    cbPort1Change();
}

// With one monitor or none, the list is disabled and holds a single placeholder entry.
// cbMonitorChange ignores that entry.
void TCfgDialog::LoadMonitors()
{
    const QList<QRect> monitors = MonitorRects();
    const bool several = monitors.size() > 1;
    cbMonitor->setEnabled(several);
    LabelMonitor->setEnabled(several);
    cbMonitor->clear();
    if (!several) {
        cbMonitor->addItem(QStringLiteral("Anfangswert"));
        cbMonitor->setCurrentIndex(0);
        return;
    }
    for (int i = 0; i < monitors.size(); ++i)
        cbMonitor->addItem(MonitorEntry(i, monitors[i]));
    // A monitor unplugged meanwhile shows no entry and keeps its index.
    cbMonitor->setCurrentIndex(record_.monitor < monitors.size() ? record_.monitor : -1);
}

// Starting from record_ keeps every field without a control, including the monitor that
// cbMonitorChange stored there.
SettingsRecord TCfgDialog::Record() const
{
    SettingsRecord r = record_;
    for (std::size_t role = 0; role < 3; ++role) {
        // An empty selection (-1) is read as item 0.
        const int item = std::max(0, cbPort[role]->currentIndex());
        SetBarrierChoice(r, int(role), portItems_[std::size_t(item)], cbAlg[role]->currentIndex());
    }
    r.autoFrei = cbLSautoFrei->isChecked();
    r.phases = cb2->isChecked() ? 2 : 1;
    for (std::size_t i = 0; i < cbColor.size(); ++i)
        r.colour[i] = cbColor[i]->Colour();
    r.pktSek = Hundredths(sePktSek->value());
    // The one-decimal box could otherwise round a stored value, as described at sekShown_.
    if (seSekInPachka->value() != sekShown_)
        r.sekPachka = Hundredths(seSekInPachka->value());
    r.phase2NachFehler = cbPhase2NachFehler->isChecked();
    r.timer = seTimer->value();
    r.livePort = seLivePort->value();
    r.liveShared = cbLiveShared->isChecked();
    r.soundFile = {sSoundTimer->text(), sSoundHaltFort->text(), sSoundEliminieren->text()};
    return r;
}

// The conflict label is checked here too, not only by disabling OKBtn, so no other path to accept
// bypasses it.
void TCfgDialog::accept()
{
    if (!LabelPortConflict->isHidden())
        return;
    QDialog::accept();
}

// Item 0 means no port: its algorithm list is disabled and port 0 goes into the check. A non-empty
// conflict text shows the label and disables OK.
void TCfgDialog::cbPort1Change()
{
    if (loading_)
        return;
    std::array<int, 3> ports{};
    for (std::size_t role = 0; role < 3; ++role) {
        const int item = cbPort[role]->currentIndex();
        cbAlg[role]->setEnabled(item > 0);
        ports[role] = item > 0 ? portItems_[std::size_t(item)].port : 0;
    }
    const QString conflict = BarrierPortConflict(ports);
    LabelPortConflict->setText(conflict);
    LabelPortConflict->setVisible(!conflict.isEmpty());
    OKBtn->setEnabled(conflict.isEmpty());
}

// The preset's values are written into the boxes, and the handlers connected to them re-pick the
// preset shown. Several presets may share the same values.
void TCfgDialog::cbRegelChange(int index)
{
    if (index < 0 || index >= int(RulePresets().size()))
        return;
    const RulePreset& preset = RulePresets()[std::size_t(index)];
    sePktSek->setValue(preset.pktSek / 100.0);
    seSekInPachka->setValue(preset.sekPachka / 100.0);
    cbPhase2NachFehler->setChecked(preset.phase2AfterFaults);
    cbRegel->setCurrentIndex(index); // of presets with the same values, the one chosen
}

void TCfgDialog::ShowMatchingPreset()
{
    cbRegel->setCurrentIndex(RulePresetToShow(cbRegel->currentIndex(), Hundredths(sePktSek->value()),
                                              Hundredths(seSekInPachka->value()), cbPhase2NachFehler->isChecked()));
}

// The index is ignored while loading, when it is -1 after a clear, and when the list is disabled
// for a single monitor. Otherwise it goes into record_, and MonitorChanged is emitted at once,
// while the dialog is still open.
void TCfgDialog::cbMonitorChange(int index)
{
    if (loading_ || index < 0 || !cbMonitor->isEnabled())
        return;
    record_.monitor = index;
    emit MonitorChanged(index);
}

// Returning true consumes the double click, so the edit does not also handle it.
bool TCfgDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (QLineEdit* edit : {sSoundTimer, sSoundHaltFort, sSoundEliminieren}) {
            if (watched == edit) {
                SoundDblClick(edit);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The chooser opens in the system media folder and accepts only an existing file. Cancelling
// leaves the text unchanged. The choice is stored as an absolute path with native separators.
void TCfgDialog::SoundDblClick(QLineEdit* edit)
{
    QFileDialog dialog(this, QString(), SystemMediaFolder(), QStringLiteral("WAVE files (*.wav)"));
    dialog.setObjectName(QStringLiteral("SoundDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(QStringLiteral("wav"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    edit->setText(QDir::toNativeSeparators(QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath()));
}

// The confirm_ dialog is used when it is set, otherwise a local one. The dialog stays open when
// the answer is no or the reset fails. Otherwise restart_ makes Edit request a restart instead of
// saving.
void TCfgDialog::bDefaultClick()
{
    const QString question = QStringLiteral("Möchten Sie Standard Einstellungen verwenden?");
    bool yes = false;
    if (confirm_) {
        yes = confirm_->Ask(question);
    } else {
        TFDlgYesNo own(this);
        yes = own.Ask(question);
    }
    if (!yes || !ResetStore())
        return;
    restart_ = true;
    done(QDialog::Rejected);
}

// An empty store counts as reset. A failed reset names the store's file in a warning and returns
// false.
bool TCfgDialog::ResetStore()
{
    const auto store = OpenSettingsStore();
    // Nothing stored: the next start runs with the standard settings anyway.
    if (store->allKeys().isEmpty())
        return true;
    if (ResetSettings(*store))
        return true;
    QMessageBox::warning(this, windowTitle(),
                         QStringLiteral("Die gespeicherten Einstellungen in „%1“ konnten nicht gelöscht werden: "
                                        "kein Schreibzugriff.")
                             .arg(QDir::toNativeSeparators(store->fileName())));
    return false;
}
