#pragma once
#include "core/settings/settings_record.h"
#include "core/round/round_state.h"

#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class TBitBtnWithColor;
class TDigit;
class TFDlgYesNo;
class TLbSpeedButton;
class TOvalButton;
class TSortGrid;
class TSpinEdit;

// The operator's working surface: clock, round commands, starter and fault
// fields, protocol toolbar and results grid. Its handlers are split by
// subsystem over several source files; this header keeps the names of
// controls and handlers together.
class TFormMain : public QWidget {
    Q_OBJECT
public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    // Windows created after the main window are handed in by the program entry.
    void SetConfirmDialog(TFDlgYesNo* dialog) { FDlgYesNo = dialog; }

    RoundState Round;
    SettingsRecord Settings;
    std::array<std::uint32_t, 5> DigitColours{};
    struct RowColourPair { std::uint32_t dim = 0, active = 0; };
    std::array<RowColourPair, 3> RowColours{}; // index 1 and 2
    std::array<double, 3> AppliedPenalty{0, 0, 0}; // index 1 and 2
    bool SaveGuard = true;

    // ---- app: start-up, layout, key map, top bar (form_main*.cpp) ----
    void FormCreate();
    void FormResize();
    bool FormCloseQuery();
    void FormDestroy();
    void bHelpClick();
    void sbInfoClick();
    void ImageDEClick();
    void bExitClick();
    void PanelTimerClick();
    void PerformMenuItem(QAction* item); // as if chosen by the operator: only while enabled
    void Drucker1Click();
    void bCFGClick();
    void Monitor11Click();
    QString HelpFile() const;

    // ---- timing: clock display (form_main_clock.cpp) ----
    void ClockTimer();
    void ShowTime(int row, std::int32_t elapsedMs);
    void ShowDigits(int row, std::int32_t s, std::int32_t c);
    void ApplyRowColours();
    void ColourDigit(TDigit* digit);
    void ApplyPhaseLayout();
    bool SpectatorExists() const { return false; }
    int CountdownLength() const { return Settings.timer; }
    int TimeAllowed(int phase) const;

    // ---- timing: round commands (form_main_round.cpp) ----
    void mTimerClick();
    void mStartClick();
    void mStopClick();
    void HF1Click(QObject* sender = nullptr);
    void sbS1Click();
    void sbS2Click();
    void sbS3Click();
    void bAbbruchClick();
    void bRESETClick();
    void EnableSetup(bool on);
    bool ClockRunning() const;

    // ---- scoring: faults and penalties (form_main_faults.cpp) ----
    void AddHindPkt(int amount);
    void mStrafSekClick(int amount);
    void eHindPktChange(int tag, int index);
    void eStrafPkt1Enter(int tag);
    void eStrafPkt1Exit(int tag);
    bool eStrafPkt1KeyPress(QChar key) const;
    void ePktSek1Change();
    void UpdatePointsTotal();
    void ResetFaultFields();
    QLineEdit* StrafField(int phase) const;
    QLineEdit* HindField(int phase) const;

    // ---- scoring: result entry and grid (form_main_results.cpp) ----
    void mEintragenClick();
    void bAbsageClick();
    void RankResults();
    void SortGrid1SelectCell(int col, int row, bool* canSelect);
    void SortGrid1KeyPress(int col, QChar* key);
    void SortGrid1Popup(int row, const QPoint& globalPos);
    void Nur1phase1Click(int tag);
    void StrokadeleteClick();
    void Sortieren1Click();
    void UpdateProtocolCommands();
    void WriteGridHeaders();

    // ---- settings (form_main_settings.cpp) ----
    void LoadSettings();
    void SaveSettings();
    void ResetSettings();
    void ApplySettingsRecord();
    void CollectSettingsRecord();

    // ---- barriers (form_main_barriers.cpp) ----
    enum class BarrierState { NoPort, Locked, Free };
    std::array<BarrierState, 3> Barrier{BarrierState::NoPort, BarrierState::NoPort, BarrierState::NoPort};
    void SetBarrierState(int role, bool free);
    void EnableBarrierIndicators();
    void ResetBarrierLines();
    void LockLSClick(int role);

    // ---- display ----
    void RefreshSpectator();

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
    QTimer *Clock{}, *TimerGesperrt{};

    // Hidden menus: their items exist to carry the key map.
    QActionGroup *HideMenu1{}, *StrafSek1{}, *Hind1{}, *Hind2{}, *Hind3{};
    QAction *LockLS1{}, *LockLS2{}, *LockLS3{}, *mTimer{}, *mStart{}, *HF1{}, *HF2{}, *mStop{}, *mAbbruch{},
        *mEintragen{}, *mReset{}, *EinstellunGen1{}, *Hilfe1{}, *Drucker1{}, *Beenden1{}, *Monitor11{};
    QAction *mStraf6{}, *mStraf8{}, *mStraf10{};
    QAction *Np3{}, *Np4{}, *Np6{}, *Np8{};
    QMenu* PopupMenu1{};
    QAction *Nur1phase1{}, *Eliminieren1{}, *Copy1{}, *Strokadelete{}, *Sortieren1{};

    TFDlgYesNo* FDlgYesNo = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildTopBar();
    void BuildTimePanel();
    void BuildStarterPanel();
    void BuildFaultBlock();
    void BuildLowerArea();
    void BuildMenus();
    void WireHandlers();
    void WireFaultHandlers();
    void WireGridHandlers();
    QAction* AddKey(QActionGroup* group, const char* name, const QString& caption, const QKeySequence& key);
    bool IsMenuShortcut(const QKeyEvent* key) const;
    // A round command on or off: button and menu item together; "off" is disabled and clBtnFace.
    void SetRoundCommand(TBitBtnWithColor* button, QAction* item, bool on, std::uint32_t colour);
    void PaintBarrierIndicator(int role);
    std::uint32_t Now() const;
    bool pointerPlaced_ = false;
};
