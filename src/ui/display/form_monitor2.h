#pragma once
#include "core/display/spectator_layout.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <array>
#include <optional>

class QFrame;
class QLabel;
class QScreen;
class RoundMachine;
class TDigit;
class TLogoImage;

// The window for the public: title lines, the starter, the running time in
// large digits and a bottom bar with the status text or the date. It has
// no border, stays on top and covers the whole of its monitor. It reads
// the round machine; the main window tells it when to refresh and where to
// stand. Its only input is Escape.
class TFormMonitor2 : public QWidget {
    Q_OBJECT
public:
    explicit TFormMonitor2(const RoundMachine& machine, QWidget* parent = nullptr);

    // The monitor the window covers now, or -1 while it is hidden.
    int PlacedMonitor() const { return placedMonitor_; }
    const SpectatorLayout& Layout() const { return layout_; }

    // Bars, top to bottom, and the clock's parts, named as on the form.
    QLabel *PanelText1{}, *PanelText2{}, *PanelPferd{}, *PanelName{}, *PanelVerein{};
    QFrame *Panel1{}, *PanelTimer{};
    std::array<TDigit*, 5> Digits{}; // Digit4..Digit8
    QLabel *LabSec{}, *Lab_sek{}, *Lab_100{};
    QLabel* PanelDate{};
    TLogoImage* Image1{};

public slots:
    // Title lines, starter and status text (or the long date) into the bars.
    void RefreshSpectator(const QString& title1, const QString& title2);
    // The machine's spectator digits and colours; cheap when nothing changed.
    void ShowFace();
    // Shows the window on its monitor, laid out anew, or hides it.
    // monitorIndex: the setting "Monitor"; shown: the check mark of "Monitor1".
    void PlaceSpectator(int monitorIndex, bool shown);

signals:
    // Escape on this window: the main window's menu command "Monitor1".
    void Monitor11Requested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Place(int monitorIndex, bool shown, bool afterScreenChange);
    void LayoutSpectator(QSize client);
    void ShowStatus();
    void ShowDate();
    // A monitor came, went or changed: the last placement is made again, so
    // the window never stays on a monitor that is gone.
    void ScreensChanged();
    void WatchScreen(QScreen* screen);

    const RoundMachine& machine_;
    SpectatorLayout layout_;
    // The last placement asked for; kept when its monitor goes away, so the
    // window returns when the monitor comes back.
    std::optional<std::pair<int, bool>> placement_;
    int placedMonitor_ = -1;
    QPointer<QScreen> screen_;
    bool replaceQueued_ = false;
    bool takesKeys_ = false;       // over the operator's window: Escape must reach it
    QPointer<QWindow> keysOwner_;  // the program's window that had the keys last
};
