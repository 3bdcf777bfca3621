#include "ui/display/form_monitor2.h"

#include "core/round/round_machine.h"
#include "ui/controls/colours.h"
#include "ui/controls/form_style.h"
#include "ui/controls/show_digit.h"
#include "ui/display/logo_image.h"
#include "ui/display/monitors.h"

#include <QApplication>
#include <QDate>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

constexpr std::uint32_t kDarkRed = 0x0000C0; // RGB 192,0,0
constexpr std::uint32_t kSilver = 0xC0C0C0;

QFont BoldArial(int px)
{
    return BoldFont(QStringLiteral("Arial"), px);
}

QLabel* Bar(QWidget* parent, const char* name, std::uint32_t ground, std::uint32_t text)
{
    auto* bar = new QLabel(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setAlignment(Qt::AlignCenter);
    bar->setFont(BoldArial(19));
    bar->setTextFormat(Qt::PlainText);
    SetGround(bar, ground);
    SetTextColour(bar, text);
    return bar;
}

QLabel* ClockLabel(QWidget* parent, const char* name, const QString& text, const QFont& font)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    label->setAttribute(Qt::WA_TranslucentBackground);
    SetTextColour(label, Colours::Yellow);
    return label;
}

} // namespace

TFormMonitor2::TFormMonitor2(const RoundMachine& machine, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      machine_(machine)
{
    setObjectName(QStringLiteral("FormMonitor2"));
    setWindowTitle(QStringLiteral("Monitor 2"));
    setFont(BoldArial(19));
    SetGround(this, Colours::Black);
    SetTextColour(this, Colours::White);

    PanelText1 = Bar(this, "PanelText1", Colours::White, Colours::Black);
    PanelText2 = Bar(this, "PanelText2", Colours::White, Colours::Black);
    PanelPferd = Bar(this, "PanelPferd", kDarkRed, Colours::White);
    PanelName = Bar(this, "PanelName", Colours::Yellow, Colours::Black);
    PanelVerein = Bar(this, "PanelVerein", kDarkRed, Colours::White);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    SetGround(Panel1, Colours::Black);
    PanelTimer = new QFrame(Panel1);
    PanelTimer->setObjectName(QStringLiteral("PanelTimer"));
    SetGround(PanelTimer, Colours::Black);
    for (int i = 0; i < 5; ++i) {
        auto* digit = new TDigit(PanelTimer);
        digit->setObjectName(QStringLiteral("Digit%1").arg(4 + i));
        digit->SetSegmentThickness(5);
        digit->SetSegmentSeparation(1);
        digit->SetColorOn(BgrColor(i < 2 ? 0x404040 : Colours::Yellow));
        Digits[std::size_t(i)] = digit;
    }
    LabSec = ClockLabel(PanelTimer, "LabSec", QStringLiteral(","), BoldFont(QStringLiteral("Times New Roman"), 64));
    Lab_sek = ClockLabel(PanelTimer, "Lab_sek", QStringLiteral("Sek."), BoldArial(19));
    Lab_100 = ClockLabel(PanelTimer, "Lab_100", QStringLiteral("1/100"), BoldArial(19));

    PanelDate = Bar(this, "PanelDate", kSilver, Colours::Black);
    PanelDate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Image1 = new TLogoImage(PanelDate);

    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
        if (focus && focus != windowHandle())
            keysOwner_ = focus;
    });
    connect(qApp, &QGuiApplication::screenAdded, this, [this] { ScreensChanged(); });
    connect(qApp, &QGuiApplication::screenRemoved, this, [this](QScreen* gone) {
        // Not a moment on a monitor that is no more.
        if (gone == screen_) {
            hide();
            placedMonitor_ = -1;
        }
        ScreensChanged();
    });
    ShowFace();
}

void TFormMonitor2::RefreshSpectator(const QString& title1, const QString& title2)
{
    const Starter& starter = machine_.CurrentStarter();
    PanelName->setText(starter.rider);
    PanelPferd->setText(HorseLine(starter));
    PanelText1->setText(title1);
    PanelText2->setText(title2);
    PanelVerein->setText(starter.club);
    ShowStatus();
}

void TFormMonitor2::ShowFace()
{
    const ClockFace& face = machine_.Face();
    for (std::size_t i = 0; i < Digits.size(); ++i)
        ShowDigit(Digits[i], face.spectator.digits[i], face.background);
    for (QLabel* label : {LabSec, Lab_sek, Lab_100})
        ShowTextColour(label, face.spectatorLabels);
    ShowGround(PanelTimer, face.background);
}

void TFormMonitor2::PlaceSpectator(int monitorIndex, bool shown)
{
    Place(monitorIndex, shown, false);
}

void TFormMonitor2::Place(int monitorIndex, bool shown, bool afterScreenChange)
{
    placement_ = std::pair{monitorIndex, shown};
    ShowStatus();
    const QList<QScreen*> monitors = Monitors();
    std::optional<int> monitor = SpectatorMonitor(monitorIndex, int(monitors.size()), shown);
    // A monitor that comes or goes never puts the spectator over the
    // operator's window in the middle of a show; Ctrl+Alt+M still does.
    if (afterScreenChange && monitor == 0 && placedMonitor_ != 0)
        monitor.reset();
    if (!monitor) {
        hide();
        placedMonitor_ = -1;
        WatchScreen(nullptr);
        return;
    }
    QScreen* screen = monitors[*monitor];
    ShowFace();
    WatchScreen(screen);
    placedMonitor_ = *monitor;
    const QRect bounds = screen->geometry();
    setScreen(screen);
    setGeometry(bounds);
    LayoutSpectator(bounds.size());

    // Covering the operator's own window it takes the keys, so Escape can
    // remove it; on a monitor of its own it leaves them to the operator.
    const QWidget* operatorWindow = QApplication::activeWindow();
    const bool coversOperator = operatorWindow && operatorWindow != this && operatorWindow->screen() == screen;
    takesKeys_ = coversOperator;
    // On a monitor of its own it must never take the keyboard, not even when
    // a window manager activates a window that is shown again.
    // (A change of the flag hides the window; it is shown again below.)
    setWindowFlag(Qt::WindowDoesNotAcceptFocus, !takesKeys_);
    setAttribute(Qt::WA_ShowWithoutActivating, !takesKeys_);
    show();
    if (takesKeys_)
        activateWindow();
}

void TFormMonitor2::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Activated all the same (by the window manager): the keys go back to
    // the window that had them, once this activation is through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !takesKeys_)
        QTimer::singleShot(0, this, [this] {
            if (keysOwner_ && isActiveWindow() && !takesKeys_)
                keysOwner_->requestActivate();
        });
}

void TFormMonitor2::LayoutSpectator(QSize client)
{
    const MainClockGeometry main = MainClockLayout(machine_.State().PhaseCount);
    layout_ = ::LayoutSpectator(main, client, machine_.State().PhaseCount);
    const int b = layout_.barHeight;
    const int w = client.width();

    QFont barFont = font();
    barFont.setPointSize(std::max(1, layout_.fontPoints));
    setFont(barFont);
    int y = 0;
    for (QLabel* bar : {PanelText1, PanelText2, PanelPferd, PanelName, PanelVerein}) {
        bar->setFont(barFont);
        bar->setGeometry(0, y, w, b);
        y += b;
    }
    PanelDate->setFont(barFont);
    PanelDate->setGeometry(0, client.height() - b, w, b);
    Image1->setGeometry(0, 0, w / 3, b);

    Panel1->setGeometry(layout_.clock);
    PanelTimer->setGeometry(layout_.timer);
    for (std::size_t i = 0; i < Digits.size(); ++i) {
        Digits[i]->setGeometry(layout_.digits[i]);
        Digits[i]->SetSegmentThickness(layout_.segmentThickness);
    }
    // The labels stand on the clock's bottom edge, sized to their text.
    // "Sek." and "1/100" stand under the digits: where the scaled font would
    // reach into them, it shrinks to the room left below.
    const int room = PanelTimer->height() - (layout_.digits[0].top() + layout_.digits[0].height());
    const auto place = [this](QLabel* label, int left, int px, int maxHeight) {
        QFont f = label->font();
        f.setPixelSize(px);
        label->setFont(f);
        label->adjustSize();
        while (label->height() > maxHeight && f.pixelSize() > 1) {
            f.setPixelSize(std::max(1, std::min(f.pixelSize() - 1, f.pixelSize() * maxHeight / label->height())));
            label->setFont(f);
            label->adjustSize();
        }
        label->move(left, PanelTimer->height() - label->height());
    };
    place(LabSec, layout_.commaLeft, layout_.commaFontPx, PanelTimer->height());
    place(Lab_sek, layout_.sekLeft, layout_.labelFontPx, room);
    place(Lab_100, layout_.hundredthsLeft, layout_.labelFontPx, room);
}

void TFormMonitor2::ShowStatus()
{
    const QString& status = machine_.State().StatusText;
    if (status.isEmpty())
        ShowDate();
    else
        PanelDate->setText(status);
}

void TFormMonitor2::ShowDate()
{
    PanelDate->setText(QLocale().toString(QDate::currentDate(), QLocale::LongFormat) + QStringLiteral("  "));
}

void TFormMonitor2::keyPressEvent(QKeyEvent* event)
{
    const bool escape = event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier;
    const bool menuKey = event->key() == Qt::Key_M
                         && event->modifiers() == (Qt::ControlModifier | Qt::AltModifier);
    if (escape || menuKey) {
        emit Monitor11Requested();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFormMonitor2::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Each time it becomes visible it opens with the date; a status text
    // returns with the next refresh.
    if (!event->spontaneous())
        ShowDate();
}

void TFormMonitor2::ScreensChanged()
{
    if (!placement_ || replaceQueued_)
        return;
    // Several monitors may come and go in one change; place once after them.
    replaceQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        replaceQueued_ = false;
        if (placement_)
            Place(placement_->first, placement_->second, true);
    });
}

void TFormMonitor2::WatchScreen(QScreen* screen)
{
    if (screen == screen_)
        return;
    if (screen_)
        disconnect(screen_, nullptr, this, nullptr);
    screen_ = screen;
    if (screen)
        connect(screen, &QScreen::geometryChanged, this, [this] { ScreensChanged(); });
}
