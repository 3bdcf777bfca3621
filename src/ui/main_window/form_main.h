#pragma once
#include "core/barriers/light_barriers.h"
#include "core/protocol/journal.h"
#include "core/round/round_barrier_link.h"
#include "core/round/round_machine.h"
#include "core/scoring/results_model.h"
#include "core/settings/settings_record.h"
#include "core/startlist/start_list.h"
#include "ui/main_window/held_keys.h"

#include "ui/controls/design_scale.h"

#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class TCfgDialog;
class TFormMonitor2;
class QFileDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStatusBar;
class QTimer;
class TBitBtnWithColor;
class TDigit;
class TFDlgYesNo;
class TLbSpeedButton;
class TOvalButton;
class TSortGrid;
class TSpinEdit;
class StartListView;
class BarrierPorts;
class ResultsPrinter;
class WordExport;
struct OfficeExportResult;
class BarrierView;
class QStatusBar;

// The operator's working surface: clock, round commands, starter and fault
// fields, protocol toolbar and results grid. A view: its handlers read the
// tick, call the round machine or the results model, and render what those
// report. Its parts lie in the form_main_*.cpp files of this folder.
// Controls carry their names as object names; tests find them by those.
class TFormMain : public QWidget {
    Q_OBJECT
public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    // Windows created after the main window are handed in by the program entry.
    void SetConfirmDialog(TFDlgYesNo* dialog) { FDlgYesNo = dialog; }
    void SetSettingsDialog(TCfgDialog* dialog);
    void SetSpectator(TFormMonitor2* spectator);
    // The serial device of each port number (1..16; 0 unused) for the
    // settings dialog's port lists.
    const std::vector<QString>& PortDeviceNames() const { return portDevices_; }
    TFDlgYesNo* ConfirmDialog() const { return FDlgYesNo; }

    RoundMachine& Machine() { return machine_; }
    const RoundMachine& Machine() const { return machine_; }
    const RoundState& Round() const { return machine_.State(); }
    ResultsModel& Results() { return results_; }
    LightBarriers& Barriers() { return *barriers_; }
    SettingsRecord& Settings() { return settings_; }
    // While raised, the end of the program does not write the settings.
    bool SettingsSaveSuppressed() const { return saveGuard_; }

    // The 10 ms display refresh of the clock.
    void ClockTimer();
    // Deletes the stored settings and ends the program (settings dialog).
    void ResetSettings();
    // The address of the live results for the stream PC, or why there are none.
    void SetLiveAddress(const QString& text, const QString& hint);

signals:
    // The title lines as typed, for readers outside the window.
    void TitlesChanged(const QString& line1, const QString& line2);
    // "OK" in the settings dialog: the live results port may have changed.
    void LiveSettingsChanged();
    // The settings were reset: the program ends and starts anew.
    void RestartRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- start-up, layout, closing, top bar (form_main.cpp) ----
    void FormCreate();
    void FormResize();
    bool FormCloseQuery();
    void FormDestroy();
    void bHelpClick();
    void sbInfoClick();
    void ImageDEClick();
    void bExitClick();
    void PanelTimerClick();
    void Drucker1Click();
    void bCFGClick();
    void ApplySettingsDialog(const SettingsRecord& edited);
    void RestartAfterReset();
    void Monitor11Click();
    void RefreshSpectator();
    void UpdateTvMode();
    QString HelpFile() const;
    void PointAtStartList();

    // ---- building the controls (form_main_layout.cpp) ----
    void BuildTopBar();
    void BuildTimePanel();
    void BuildStarterPanel();
    void BuildFaultBlock();
    void BuildLowerArea();
    // Clock panel, starter fields and grid grow with the window.
    void ApplyScale();

    // ---- key map and wiring (form_main_keys.cpp) ----
    void BuildMenus();
    void WireHandlers();
    QAction* AddKey(QActionGroup* group, const char* name, const QString& caption, const QKeySequence& key);
    // The menu item whose key this is (an enabled one first), or none.
    QAction* MenuItemFor(const QKeyEvent* key) const;
    bool RoundKeyReachesFrom(const QAction* item) const;
    // As if chosen by the operator: only while enabled.
    void PerformMenuItem(QAction* item);

    // ---- rendering the round (form_main_render.cpp) ----
    void Render();
    void RenderFace();
    void RenderCommands();
    void RenderFaultFields();
    void RenderStarter();
    void ApplyPhaseLayout();
    void MoveFocus(RoundFocus target);
    void PlayRoundSound(RoundSound sound, int count);

    // ---- the round commands (form_main_round.cpp) ----
    void mTimerClick();
    void mStartClick();
    void mStopClick();
    void HF1Click(HaltSource source);
    void bAbbruchClick();
    void mEintragenClick();
    void bAbsageClick();
    void bRESETClick();
    // Asks before a second result of one start number goes in.
    bool NewResultConfirmed();
    void ReiterKeyDown();
    // A line of text under the grid: why a key or command did nothing, or
    // what happened to a device. A note goes after a while; a timeout of 0
    // keeps it until the next one.
    void ShowStatus(const QString& message, int timeoutMs = 8000);

    // ---- faults and penalties (form_main_faults.cpp) ----
    void WireFaultHandlers();
    void FaultFieldEdited(QLineEdit* field);
    void eHindPktChange(int tag, int index);

    // ---- results grid (form_main_results.cpp) ----
    void WireGridHandlers();
    void WriteGridHeaders();
    void SortGrid1SelectCell(int col, int row, bool* canSelect);
    void SortGrid1KeyPress(int col, QChar* key);
    void SortGrid1Popup(int row, const QPoint& globalPos);
    void Nur1phase1Click(int tag);
    void StrokadeleteClick();
    void Sortieren1Click();
    void UpdateProtocolCommands();

    // ---- settings (form_main_settings.cpp) ----
    void LoadSettings();
    void SaveSettings();
    // Saves the settings once the event at hand is done: a change made on
    // the window survives a crash, not only the end of the program.
    void ScheduleSettingsSave();
    void ApplySettingsRecord();
    void CollectSettingsRecord();
    void KeepOnScreen();

    // ---- protocol files, results page, printing, journal (form_main_protocol.cpp) ----
    void WireProtocol();
    QByteArray ResultsPage() const;
    void ShowProtocolError(const QString& message);
    void sbSaveClick();
    void sbLoadClick();
    void sbCLSClick();
    void sbHTMLClick();
    void sbPrintClick();
    ResultsPrinter& ProtocolPrinter();
    Journal CurrentJournal() const;
    void WriteWholeJournal();
    void AppendToJournal(std::vector<JournalRecord> records);
    void SetJournalState(JournalState state);
    void JournalRowsChanged();
    void ReportJournalError(const QString& error);
    void OfferJournalRecovery();

    // ---- office programs and clipboard (form_main_export.cpp) ----
    void WireExport();
    void StartWordExport(int mode, const QString& fileName);
    void WordExportFinished(const OfficeExportResult& result);
    void sbExcelClick();
    void Copy1Click();

    // ---- start list (form_main_startlist.cpp) ----
    void WireStartList();
    void StartListLoaded();
    // The list of the last run, loaded again at its entry (settings values).
    void RestoreStartList();
    void CollectStartListPlace();

    // ---- light barriers (form_main_barriers.cpp) ----
    void WireBarriers();
    void BindBarrierPorts();

    std::uint32_t Now() const;

    // ---- the models this window shows ----
    ResultsModel results_;
    RoundMachine machine_{results_};
    SettingsRecord settings_;
    StartList startList_;
    StartListView* startListView_ = nullptr;
    RoundBarrierLink barrierRound_{machine_};
    BarrierPorts* barrierPorts_ = nullptr;
    LightBarriers* barriers_ = nullptr;
    BarrierView* barrierView_ = nullptr;
    std::unique_ptr<ResultsPrinter> printer_;
    WordExport* wordExport_ = nullptr;
    bool journalErrorShown_ = false;
    JournalState journalState_ = JournalState::Open;
    std::optional<JournalWriter> journalWriter_; // made at the first write, once the data folder is known
    std::optional<JournalOffer> unsavedJournal_; // the last run left these results neither saved nor cleared
    bool settingsErrorShown_ = false; // a failed settings save is said once
    std::vector<QString> portDevices_ = std::vector<QString>(17);
    bool saveGuard_ = true;
    bool pointerPlaced_ = false;
    bool placeStored_ = false; // the place came from the store, not from the system
    bool settingsSaveQueued_ = false;
    std::optional<SettingsRecord> savedSettings_; // as last written by this window
    bool pointerFollows_ = false; // until the operator's first key or click
    bool rendering_ = false; // texts written by Render() are not operator edits
    int appliedLayout_ = 0;  // phase count and phase the rows are laid out for
    double scale_ = 1;       // of the clock panel, starter fields and grid
    DesignScale starterDesign_;

    // ---- controls ----
    QFrame *Panel1{}, *Panel2{}, *PanelLeft{}, *PanelTimer{}, *Panel5{}, *Panel3{}, *Panel4{};
    TLbSpeedButton *bCFG{}, *bInfo{}, *bHelp{};
    QLabel *Label8{}, *Label8Shadow{}, *Label5{}, *Label5Shadow{}, *LabDE{};
    std::array<QLabel*, 3> ImageLS{};
    QLabel *LabelELZ1{}, *LabelELZ2{};
    TSpinEdit *seELZ1{}, *seELZ2{};
    QLineEdit *eFText1{}, *eFText2{};
    std::array<TDigit*, 5> Row1Digits{}; // Digit4..Digit8
    std::array<TDigit*, 5> Row2Digits{}; // Digit14..Digit18
    QLabel *LabSec{}, *LabSec2{}, *Lab_sek{}, *Lab_100{};
    QPushButton* bDB{};
    QLabel* LabLive{};
    QComboBox* cbStartN{};
    TLbSpeedButton *sb1m{}, *sb1p{};
    QLabel* LabelBase{};
    QLineEdit *ePferd{}, *Reiter{}, *eVerein{};
    QPushButton* bAbsage{};
    TBitBtnWithColor *bTimer{}, *bSTART{}, *bSTOP{};
    TOvalButton* bHF{};
    TLbSpeedButton *sbS1{}, *sbS2{}, *sbS3{};
    QComboBox* cbRezervLS{};
    QCheckBox* cbEliminieren{};
    QLabel *Label1P{}, *Label2P{}, *Label10{}, *LabelSekInPachka2{}, *LabelSekInPachka1{};
    QLineEdit *eStrafPkt1{}, *eStrafPkt2{}, *eHindPkt1{}, *eHindPkt2{}, *ePktSek1{}, *ePktSek2{};
    QComboBox *eStrafPkt1a{}, *eStrafPkt2a{}, *eHindPkt1a{}, *eHindPkt2a{};
    TLbSpeedButton *sbSave{}, *sbLoad{}, *sbWord{}, *sbExcel{}, *sbHTML{}, *sbPrint{}, *sbCLS{};
    QPushButton* bMon2{};
    TBitBtnWithColor *bAbbruch{}, *bEINTRAGEN{}, *bRESET{};
    TSortGrid* SortGrid1{};
    QStatusBar* StatusLine{};
    QTimer* Clock{}; // the barriers' blocking time is measured in impulse ticks, not by a timer
    QFileDialog *SaveDialog1{}, *OpenDialog1{};

    // Hidden menus: their items exist to carry the key map.
    QActionGroup *HideMenu1{}, *StrafSek1{}, *Hind1{}, *Hind2{}, *Hind3{};
    QAction *LockLS1{}, *LockLS2{}, *LockLS3{}, *mTimer{}, *mStart{}, *HF1{}, *HF2{}, *mStop{}, *mAbbruch{},
        *mEintragen{}, *mReset{}, *EinstellunGen1{}, *Hilfe1{}, *Drucker1{}, *Beenden1{}, *Monitor11{};
    QAction *mStraf6{}, *mStraf8{}, *mStraf10{};
    QList<const QAction*> roundKeys_; // the round's commands and hot keys
    HeldKeys heldKeys_;
    int eatenKey_ = 0; // a press dealt with at its shortcut check: its key event goes nowhere
    QMenu* PopupMenu1{};
    QAction *Nur1phase1{}, *Eliminieren1{}, *Copy1{}, *Strokadelete{}, *Sortieren1{};

    TFDlgYesNo* FDlgYesNo = nullptr;
    TCfgDialog* CfgDialog = nullptr;
    TFormMonitor2* FormMonitor2 = nullptr;
};
