// Start-up, resize rule, closing and the small handlers of the top bar.
#include "ui/main_window/form_main.h"

#include "ui/dialogs/help_window.h"

#include "core/protocol/journal.h"
#include "core/protocol/protocol_paths.h"
#include "core/settings/settings_io.h"
#include "platform/shell_open.h"
#include "platform/system_paths.h"
#include "platform/tick_count.h"
#include "ui/controls/colour_button.h"
#include "ui/controls/colours.h"
#include "ui/controls/design_scale.h"
#include "ui/controls/form_style.h"
#include "ui/controls/glyph_button.h"
#include "ui/controls/sort_grid.h"
#include "ui/dialogs/dlg_yes_no.h"
#include "ui/print/results_printer.h"
#include "ui/barriers/barrier_ports.h"
#include "ui/barriers/barrier_view.h"
#include "ui/startlist/start_list_view.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kVersionCaption = QStringLiteral("v 5.5");
}

TFormMain::TFormMain(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FormMain"));
    setFont(FormFont(font()));
    setMinimumSize(800, 445);
    resize(800, 551);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    BuildTopBar();
    column->addWidget(Panel1);
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(235);
    Panel2->setAutoFillBackground(true);
    QPalette grey = Panel2->palette();
    grey.setColor(QPalette::Window, BgrColor(Colours::BtnShadow));
    Panel2->setPalette(grey);
    auto* upper = new QHBoxLayout(Panel2);
    upper->setContentsMargins(0, 0, 0, 0);
    upper->setSpacing(0);
    BuildTimePanel();
    BuildStarterPanel();
    upper->addWidget(PanelLeft);
    upper->addWidget(Panel5, 1);
    column->addWidget(Panel2);
    BuildLowerArea();
    column->addWidget(Panel3, 1);
    StatusLine = new QStatusBar(this);
    StatusLine->setObjectName(QStringLiteral("StatusLine"));
    StatusLine->setSizeGripEnabled(false);
    column->addWidget(StatusLine);

    Clock = new QTimer(this);
    Clock->setObjectName(QStringLiteral("Clock"));
    Clock->setInterval(10);
    Clock->setTimerType(Qt::PreciseTimer);

    BuildMenus();
    WireHandlers();
    qApp->installEventFilter(this);
    FormCreate();
}

TFormMain::~TFormMain()
{
    qApp->removeEventFilter(this);
    FormDestroy();
    // The helpers that watch the controls go first, then the controls,
    // before the models they show and this window's members that their
    // handlers use.
    delete startListView_;
    startListView_ = nullptr;
    delete barrierView_;
    barrierView_ = nullptr;
    const QObjectList kids = children();
    for (QObject* child : kids) {
        if (child->isWidgetType())
            delete child;
    }
    // The ports close before the barrier logic they report to.
    delete barrierPorts_;
    delete barriers_;
}

std::uint32_t TFormMain::Now() const
{
    return TickCount();
}

void TFormMain::FormCreate()
{
    const QString title = SettingsTitle();
    QCoreApplication::setApplicationName(title);
    setWindowTitle(title + QLatin1Char(' ') + kVersionCaption);
    // Looked at before anything can change the protocol: the question comes
    // once the window stands.
    unsavedJournal_ = UnsavedJournal(JournalPath());

    const QDir media(SystemMediaFolder());
    settings_.soundFile = {QDir::toNativeSeparators(media.filePath(QStringLiteral("chimes.wav"))),
                           QDir::toNativeSeparators(media.filePath(QStringLiteral("ding.wav"))),
                           QDir::toNativeSeparators(media.filePath(QStringLiteral("chord.wav")))};

    saveGuard_ = true;
    LoadSettings();
    saveGuard_ = false;

    const int monitors = int(QGuiApplication::screens().size());
    if (settings_.monitor > monitors - 1)
        settings_.monitor = 0;
    UpdateTvMode();

    machine_.StartUp(); // its first rendering lays out the clock and the grid's columns
    BindBarrierPorts();
    UpdateProtocolCommands();
    RestoreStartList();

    sbCLS->setToolTip(QStringLiteral("Protokoll  löschen"));
    sbLoad->setToolTip(QStringLiteral("Protokoll öffnen"));
    bDB->setToolTip(QStringLiteral("Starterliste öffnen"));
    bRESET->setText(QStringLiteral("NÄCHSTE"));

    // No stray key may change anything before the operator chooses: the
    // start-list button is where the pointer goes too.
    bDB->setFocus();
}

void TFormMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (pointerPlaced_)
        return;
    pointerPlaced_ = true;
    KeepOnScreen();
    // The operator's first click should open the start list. The window
    // manager may still move the shown window into place: the pointer
    // follows it until the operator first touches a key or the mouse.
    pointerFollows_ = true;
    QTimer::singleShot(0, this, &TFormMain::PointAtStartList);
    // Results a crash or a power cut left unsaved are offered back once the
    // window stands.
    QTimer::singleShot(0, this, &TFormMain::OfferJournalRecovery);
}

void TFormMain::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (pointerFollows_)
        PointAtStartList();
    if (pointerPlaced_)
        ScheduleSettingsSave();
}

void TFormMain::PointAtStartList()
{
    if (pointerFollows_)
        QCursor::setPos(bDB->mapToGlobal(QPoint(16, 16)));
}

void TFormMain::FormResize()
{
    if (!SortGrid1)
        return;
    ApplyScale();
    const bool twoPhases = Round().PhaseCount == 2;
    int w[ResultColumnCount] = {45, 90, 0, 90, twoPhases ? 62 : -1, twoPhases ? 72 : -1, 63, 73, 36};
    // Each column at least as wide as its design (grown with the window),
    // its content and what the operator dragged it to; a long horse or club
    // name takes at most a fifth of the grid and is elided at its end.
    const int client = SortGrid1->ClientWidth();
    int used = 0;
    for (int col = 0; col < ResultColumnCount; ++col) {
        if (col == 2 || w[col] < 0)
            continue;
        int content = SortGrid1->ContentWidth(col);
        if (col == 1 || col == 3)
            content = std::min(content, client / 5);
        w[col] = std::max({Scaled(w[col], scale_), content, SortGrid1->OperatorWidth(col)});
        if (col != 3)
            used += w[col];
    }
    const int clubMin = w[3];
    w[2] = client - used - w[3] - ResultColumnCount;
    if (w[2] + w[3] > Scaled(270, scale_)) {
        const int sum = w[2] + w[3];
        w[3] = std::max(clubMin, sum - (sum / 3) * 2);
        w[2] = sum - w[3];
    }
    w[2] = std::max(w[2], SortGrid1->OperatorWidth(2));
    for (int col = 0; col < ResultColumnCount; ++col)
        SortGrid1->SetColWidth(col, w[col]);

    ePferd->resize(Panel5->width() - ePferd->x() - bAbsage->width() - 6, ePferd->height());
    bAbsage->move(ePferd->x() + ePferd->width() + 3, ePferd->y());
    for (auto* edit : {Reiter, eVerein})
        edit->resize(Panel5->width() - edit->x() - 4, edit->height());
}

void TFormMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
    if (pointerPlaced_)
        ScheduleSettingsSave();
}

bool TFormMain::FormCloseQuery()
{
    if (!FDlgYesNo)
        return true;
    if (machine_.ClockRunning() || results_.RowCount() > 1)
        return FDlgYesNo->Ask(QStringLiteral("Beenden?"));
    return true;
}

void TFormMain::closeEvent(QCloseEvent* event)
{
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

void TFormMain::FormDestroy()
{
    Clock->stop();
    SaveSettings();
}

QString TFormMain::HelpFile() const
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return program.dir().filePath(program.completeBaseName() + QStringLiteral(".html"));
}

void TFormMain::bHelpClick()
{
    ShowHelp(this, HelpFile());
}

void TFormMain::sbInfoClick()
{
    QMessageBox::information(this, SettingsTitle(),
                             QStringLiteral("Chronalis %1\n\nZeitmessung und Bewertung für "
                                            "2-Phasen-Springprüfungen.\n\nHilfe: Alt+I")
                                 .arg(kVersionCaption));
}

void TFormMain::ImageDEClick()
{
    // No maker's site: the logo opens the program's own page about itself.
    ShowHelp(this, HelpFile(), QStringLiteral("ueber"));
}

void TFormMain::bExitClick()
{
    close();
}

void TFormMain::PanelTimerClick()
{
    PerformMenuItem(Monitor11);
}
