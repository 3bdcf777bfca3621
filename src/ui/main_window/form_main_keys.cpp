// Key map: hidden menu items that carry the shortcuts, and the wiring of the
// buttons to the same handlers.
#include "ui/main_window/form_main.h"

#include "ui/controls/colour_button.h"
#include "ui/controls/colours.h"
#include "ui/controls/glyph_button.h"
#include "ui/controls/oval_button.h"
#include "ui/controls/sort_grid.h"
#include "ui/controls/spin_edit.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

namespace {

// Builds a named group that only bundles hidden menu items; it is not an exclusive choice.
QActionGroup* MenuGroup(QObject* parent, const char* name)
{
    auto* group = new QActionGroup(parent);
    group->setObjectName(QString::fromLatin1(name));
    // A QActionGroup is exclusive by default, which would make the checkable Monitor11 item
    // uncheck its neighbours.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    return group;
}

} // namespace

// The item is owned by the window and added to the window's own actions. That lets its shortcut
// work without any visible menu, and it is the list that MenuItemFor searches.
QAction* TFormMain::AddKey(QActionGroup* group, const char* name, const QString& caption, const QKeySequence& key)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    // The shortcut fires only while focus is somewhere in this window. Keys pressed in other
    // windows reach it through eventFilter instead.
    action->setShortcutContext(Qt::WindowShortcut);
    action->setAutoRepeat(false); // a held key gives one command
    group->addAction(action);
    addAction(action);
    return action;
}

void TFormMain::BuildMenus()
{
    HideMenu1 = MenuGroup(this, "HideMenu1");
    StrafSek1 = MenuGroup(this, "StrafSek1");
    Hind1 = MenuGroup(this, "Hind1");
    Hind2 = MenuGroup(this, "Hind2");
    Hind3 = MenuGroup(this, "Hind3");

    // The F keys F1 to F12 carry the round commands. F6, F8 and F10 are left for the penalty
    // seconds below.
    LockLS1 = AddKey(HideMenu1, "LockLS1", QStringLiteral("Lock START"), Qt::Key_F1);
    LockLS2 = AddKey(HideMenu1, "LockLS2", QStringLiteral("Lock START2"), Qt::Key_F2);
    LockLS3 = AddKey(HideMenu1, "LockLS3", QStringLiteral("Lock STOP"), Qt::Key_F3);
    mTimer = AddKey(HideMenu1, "mTimer", QStringLiteral("&Timer"), Qt::Key_F4);
    mStart = AddKey(HideMenu1, "mStart", QStringLiteral("&Start"), Qt::Key_F5);
    HF1 = AddKey(HideMenu1, "HF1", QStringLiteral("H"), Qt::Key_F7);
    mStop = AddKey(HideMenu1, "mStop", QStringLiteral("Sto&pp"), Qt::Key_F9);
    mAbbruch = AddKey(HideMenu1, "mAbbruch", QStringLiteral("Eliminieren"), Qt::Key_F11);
    mEintragen = AddKey(HideMenu1, "mEintragen", QStringLiteral("Eintragen"), Qt::Key_F12);
    mReset = AddKey(HideMenu1, "mReset", QStringLiteral("Reset"), Qt::ALT | Qt::Key_N);
    EinstellunGen1 = AddKey(HideMenu1, "EinstellunGen1", QStringLiteral("&Einstellungen"), Qt::ALT | Qt::Key_E);
    Hilfe1 = AddKey(HideMenu1, "Hilfe1", QStringLiteral("H&ilfe"), Qt::ALT | Qt::Key_I);
    Drucker1 = AddKey(HideMenu1, "Drucker1", QStringLiteral("&Drucker"), Qt::ALT | Qt::Key_D);
    Beenden1 = AddKey(HideMenu1, "Beenden1", QStringLiteral("&Beenden"), Qt::ALT | Qt::Key_B);
    Monitor11 = AddKey(HideMenu1, "Monitor11", QStringLiteral("Monitor1"), Qt::CTRL | Qt::ALT | Qt::Key_M);
    // HF2 has an empty shortcut, so it is triggered only from code. It gives the same halt as HF1,
    // and MenuItemFor skips it.
    HF2 = AddKey(HideMenu1, "HF2", QStringLiteral("F"), QKeySequence());
    Monitor11->setCheckable(true); // the check mark: the spectator window is wanted
    // These four start disabled, so their keys and the buttons routed through PerformMenuItem do
    // nothing until something enables them.
    for (auto* item : {mStop, mAbbruch, mEintragen, mReset})
        item->setEnabled(false);

    // The penalty-second items are only created here; WireHandlers connects them to the round
    // machine.
    mStraf6 = AddKey(StrafSek1, "mStraf6", QStringLiteral("+6"), Qt::Key_F6);
    mStraf8 = AddKey(StrafSek1, "mStraf8", QStringLiteral("+8"), Qt::Key_F8);
    mStraf10 = AddKey(StrafSek1, "mStraf10", QStringLiteral("+10"), Qt::Key_F10);

    // Each hot key holds an object name, the number of obstacle points it adds and its key.
    struct HotKey { const char* name; int amount; QKeyCombination key; };
    // Ctrl plus a top-row digit adds that many points; there is no entry for 5 or 7.
    const HotKey digits[] = {{"N3", 1, Qt::CTRL | Qt::Key_1}, {"N4", 2, Qt::CTRL | Qt::Key_2},
                             {"N5", 3, Qt::CTRL | Qt::Key_3}, {"N6", 4, Qt::CTRL | Qt::Key_4},
                             {"N8", 6, Qt::CTRL | Qt::Key_6}, {"N10", 8, Qt::CTRL | Qt::Key_8}};
    // These are the keypad keys with Num Lock off, using the usual keypad layout: End is 1, Down
    // 2, PageDown 3, Left 4, Right 6 and Up 8.
    const HotKey keypad[] = {{"N11", 1, Qt::CTRL | Qt::Key_End},      {"N21", 2, Qt::CTRL | Qt::Key_Down},
                             {"N31", 3, Qt::CTRL | Qt::Key_PageDown}, {"N41", 4, Qt::CTRL | Qt::Key_Left},
                             {"N61", 6, Qt::CTRL | Qt::Key_Right},    {"N81", 8, Qt::CTRL | Qt::Key_Up}};
    // With Num Lock on, keypad digits carry KeypadModifier, so they are separate sequences. Keypad
    // 1 and 2 still reach N3 and N4 through the plain form in MenuItemFor. Keypad 3 to 8 match
    // both an Np item and an N item, and both add the same amount.
    const HotKey numLock[] = {{"Np3", 3, QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_3)},
                              {"Np4", 4, QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_4)},
                              {"Np6", 6, QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_6)},
                              {"Np8", 8, QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_8)}};
    // Each item's caption is "+amount", and its amount is captured by value for the handler.
    auto addHotKeys = [this](QActionGroup* group, const auto& keys) {
        for (const HotKey& k : keys) {
            QAction* item = AddKey(group, k.name, QStringLiteral("+%1").arg(k.amount), QKeySequence(k.key));
            const int amount = k.amount;
            connect(item, &QAction::triggered, this, [this, amount] { machine_.AddObstaclePoints(amount); });
        }
    };
    addHotKeys(Hind1, digits);
    addHotKeys(Hind2, keypad);
    addHotKeys(Hind3, numLock);
    // These are the items that RoundKeyReachesFrom lets act from other windows while a round is
    // under way. The obstacle items are appended from their groups.
    roundKeys_ = {mTimer, mStart, HF1, mStop, mAbbruch, mEintragen, mStraf6, mStraf8, mStraf10};
    for (QActionGroup* points : {Hind1, Hind2, Hind3})
        for (const QAction* item : points->actions())
            roundKeys_.append(item);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Popup items get object names so they can be found by name like the hidden items.
    auto popupItem = [this](const char* name, const QString& caption) {
        QAction* item = PopupMenu1->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        return item;
    };
    Nur1phase1 = popupItem("Nur1phase1", QStringLiteral("Nur 1. Phase"));
    Eliminieren1 = popupItem("Eliminieren1", QStringLiteral("Eliminieren"));
    Copy1 = popupItem("Copy1", QStringLiteral("Alles kopieren"));
    Strokadelete = popupItem("Strokadelete", QStringLiteral("Zeile entfernen"));
    Sortieren1 = popupItem("Sortieren1", QStringLiteral("Sortieren"));
}

void TFormMain::WireHandlers()
{
    // Keys and buttons lead to the same slots, so one command behaves alike whichever way it is
    // given.
    connect(mTimer, &QAction::triggered, this, &TFormMain::mTimerClick);
    connect(mStart, &QAction::triggered, this, &TFormMain::mStartClick);
    // A halt by key reports HaltSource::Key, whichever of the two items gave it.
    connect(HF1, &QAction::triggered, this, [this] { HF1Click(HaltSource::Key); });
    connect(HF2, &QAction::triggered, this, [this] { HF1Click(HaltSource::Key); });
    connect(mStop, &QAction::triggered, this, &TFormMain::mStopClick);
    connect(mAbbruch, &QAction::triggered, this, &TFormMain::bAbbruchClick);
    connect(mEintragen, &QAction::triggered, this, &TFormMain::mEintragenClick);
    connect(mReset, &QAction::triggered, this, &TFormMain::bRESETClick);
    connect(EinstellunGen1, &QAction::triggered, this, &TFormMain::bCFGClick);
    connect(Hilfe1, &QAction::triggered, this, &TFormMain::bHelpClick);
    connect(Drucker1, &QAction::triggered, this, &TFormMain::Drucker1Click);
    connect(Beenden1, &QAction::triggered, this, &TFormMain::bExitClick);
    connect(Monitor11, &QAction::triggered, this, &TFormMain::Monitor11Click);
    connect(mStraf6, &QAction::triggered, this, [this] { machine_.AddPenaltySeconds(6, Now()); });
    connect(mStraf8, &QAction::triggered, this, [this] { machine_.AddPenaltySeconds(8, Now()); });
    connect(mStraf10, &QAction::triggered, this, [this] { machine_.AddPenaltySeconds(10, Now()); });

    // The round buttons act on the mouse button's press, through their menu
    // items, so a press does nothing while the item is disabled.
    connect(bTimer, &TBitBtnWithColor::MouseDown, this, [this] { PerformMenuItem(mTimer); });
    // Routing the press through PerformMenuItem ties the button to its menu item's enabled state.
    connect(bSTART, &TBitBtnWithColor::MouseDown, this, [this] { PerformMenuItem(mStart); });
    connect(bSTOP, &TBitBtnWithColor::MouseDown, this, [this] { PerformMenuItem(mStop); });
    // A press on the oval button reports its own halt source.
    connect(bHF, &TOvalButton::MouseDown, this, [this] { HF1Click(HaltSource::Button); });
    connect(bEINTRAGEN, &TBitBtnWithColor::MouseDown, this, &TFormMain::mEintragenClick);
    connect(bSTART, &QPushButton::clicked, this, &TFormMain::mStartClick);
    connect(bAbbruch, &QPushButton::clicked, this, &TFormMain::bAbbruchClick);
    connect(bEINTRAGEN, &QPushButton::clicked, this, &TFormMain::mEintragenClick);
    connect(bRESET, &QPushButton::clicked, this, &TFormMain::bRESETClick);
    connect(bAbsage, &QPushButton::clicked, this, &TFormMain::bAbsageClick);
    connect(sbS1, &QToolButton::clicked, this, [this] { machine_.Signal(); });
    // The two tool buttons halt and continue, each with a source of its own.
    connect(sbS2, &QToolButton::clicked, this, [this] { HF1Click(HaltSource::HaltButton); });
    connect(sbS3, &QToolButton::clicked, this, [this] { HF1Click(HaltSource::ContinueButton); });
    connect(bCFG, &QToolButton::clicked, this, &TFormMain::bCFGClick);
    connect(bInfo, &QToolButton::clicked, this, &TFormMain::sbInfoClick);
    connect(bHelp, &QToolButton::clicked, this, &TFormMain::bHelpClick);
    connect(bMon2, &QPushButton::clicked, this, [this] { PerformMenuItem(Monitor11); });
    // Adding or removing a screen re-evaluates whether the second-monitor button is available.
    connect(qApp, &QGuiApplication::screenAdded, this, &TFormMain::UpdateTvMode);
    connect(qApp, &QGuiApplication::screenRemoved, this, &TFormMain::UpdateTvMode);
    // Each tick of the clock timer redraws the running time through ClockTimer.
    connect(Clock, &QTimer::timeout, this, &TFormMain::ClockTimer);

    // The round machine reports; the window shows.
    connect(&machine_, &RoundMachine::Changed, this, &TFormMain::Render);
    // The window only renders what the machine reports; the machine keeps the round's state.
    connect(&machine_, &RoundMachine::FaceChanged, this, &TFormMain::RenderFace);
    connect(&machine_, &RoundMachine::StarterChanged, this, &TFormMain::RenderStarter);
    connect(&machine_, &RoundMachine::FocusRequested, this, &TFormMain::MoveFocus);
    connect(&machine_, &RoundMachine::SoundRequested, this, &TFormMain::PlayRoundSound);
    connect(&machine_, &RoundMachine::SpectatorRefreshRequested, this, &TFormMain::RefreshSpectator);
    connect(&machine_, &RoundMachine::ProtocolCommandsUpdateRequested, this, &TFormMain::UpdateProtocolCommands);
    connect(&machine_, &RoundMachine::RepaintRequested, this, [this] { repaint(); });
    connect(&machine_, &RoundMachine::CommandRefused, this, [this](const QString& why) { ShowStatus(why); });

    // What the operator types into the window's own fields.
    connect(seELZ1, &QSpinBox::valueChanged, this, [this](int v) { machine_.SetTimeAllowed(1, v); });
    // The allowed time of each phase goes to the machine as soon as the box changes.
    connect(seELZ2, &QSpinBox::valueChanged, this, [this](int v) { machine_.SetTimeAllowed(2, v); });
    connect(cbEliminieren, &QCheckBox::toggled, this, [this](bool on) { machine_.SetEliminateAtCountdownEnd(on); });
    // Settings kept on the window are stored as soon as they change.
    for (QSpinBox* box : {static_cast<QSpinBox*>(seELZ1), static_cast<QSpinBox*>(seELZ2)})
        connect(box, &QSpinBox::valueChanged, this, &TFormMain::ScheduleSettingsSave);
    for (QLineEdit* title : {eFText1, eFText2}) {
        connect(title, &QLineEdit::textChanged, this, &TFormMain::ScheduleSettingsSave);
        // The titles are also passed on as a pair on every edit of either one.
        connect(title, &QLineEdit::textChanged, this, [this] { emit TitlesChanged(eFText1->text(), eFText2->text()); });
    }
    connect(cbEliminieren, &QCheckBox::toggled, this, &TFormMain::ScheduleSettingsSave);
    // Edits made while rendering_ is set are skipped. Without this, Render writing the starter
    // fields back would be fed to the machine as operator input.
    const auto starterEdited = [this] {
        if (rendering_)
            return;
        machine_.SetStarter({cbStartN->currentText(), ePferd->text(), Reiter->text(), eVerein->text()});
    };
    // An editable box reports typing and choosing alike as a change of its text.
    connect(cbStartN, &QComboBox::currentTextChanged, this, starterEdited);
    for (QLineEdit* edit : {ePferd, Reiter, eVerein})
        connect(edit, &QLineEdit::textChanged, this, starterEdited);

    // The remaining groups of controls are wired by their own methods, after the menu items and
    // the machine's signals.
    WireFaultHandlers();
    WireGridHandlers();
    WireStartList();
    WireBarriers();
    WireProtocol();
    WireExport();
}

// Looks the key up among the window's actions in two forms: as pressed, and with the keypad
// modifier stripped. An enabled match is returned at once. Otherwise it returns the last disabled
// match, or nullptr when no item has the key.
QAction* TFormMain::MenuItemFor(const QKeyEvent* key) const
{
    const QKeySequence pressed(key->keyCombination());
    // Ctrl with keypad 2 under Num Lock matches no item as pressed, but its plain form Ctrl+2
    // matches N4.
    const QKeySequence plain(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
    QAction* disabled = nullptr;
    for (QAction* item : actions()) {
        // Items without a shortcut, such as HF2 and the popup items, are never matched.
        if (item->shortcut().isEmpty() || (item->shortcut() != pressed && item->shortcut() != plain))
            continue;
        if (item->isEnabled())
            return item;
        disabled = item;
    }
    // A disabled match is still returned, so the caller knows the key belongs to a menu item.
    return disabled;
}

bool TFormMain::RoundKeyReachesFrom(const QAction* item) const
{
    // While a round is under way its keys work from every window of the
    // program: a question or the settings dialog must not hold up a stop.
    return machine_.RoundUnderWay() && roundKeys_.contains(item);
}

// Shortcuts are taken before the focused control sees the key: an edit would
// otherwise keep Ctrl+Left or Ctrl+End for itself.
bool TFormMain::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Press is called before the lookup, so the held-key state sees every press. It reports
        // whether this press repeats a key that is still held.
        const bool repeat = heldKeys_.Press(event, key->key(), key->timestamp(), key->isAutoRepeat());
        QAction* item = MenuItemFor(key);
        if (!item)
            break;
        auto* widget = qobject_cast<QWidget*>(watched);
        // Accepting the override hands the key to the widget as an ordinary press, so no shortcut
        // runs. Setting eatenKey_ makes sure that press is swallowed as well.
        if (repeat && item->isEnabled()) {
            eatenKey_ = key->key();
            event->accept(); // a held key gives one command: no shortcut runs
            return true;
        }
        // The key is performed here and its press eaten, since the window shortcut would not fire
        // while another window has the focus.
        if (widget && widget->window() != this && item->isEnabled() && RoundKeyReachesFrom(item)) {
            // Another window of the program (a dialog, the spectator) has
            // the keyboard: the round's key is given here, at once.
            eatenKey_ = key->key();
            event->accept();
            PerformMenuItem(item);
            return true;
        }
        // Clearing eatenKey_ here keeps a stale key from swallowing a later ordinary press.
        eatenKey_ = 0;
        // Filtering the override without accepting it keeps the focused edit from claiming the
        // key. For a disabled item, or a window outside the round's keys, the key goes on as
        // usual.
        if (widget && widget->window() == this && item->isEnabled())
            return true; // not accepted: the shortcut map runs the menu item
        break;
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Releases are tracked with their timestamps and the auto-repeat flag, so Press can tell a
        // held key from a new press.
        heldKeys_.Release(key->key(), key->timestamp(), key->isAutoRepeat());
        break;
    }
    case QEvent::ApplicationDeactivate:
        // Releases made while another application is active may never arrive, so the held-key
        // state is dropped.
        heldKeys_.Forget();
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // The swallowed press is taken only once: eatenKey_ goes back to 0.
        if (key->key() == eatenKey_) {
            eatenKey_ = 0;
            return true; // its press has been dealt with: it reaches no control
        }
        const bool starterEdit = watched == Reiter || watched == ePferd || watched == eVerein
                              || watched == eFText1 || watched == eFText2;
        // Any key press ends pointerFollows_, as a mouse press does below.
        pointerFollows_ = false;
        // Return or Enter in a starter or title edit goes to ReiterKeyDown instead of the edit,
        // but only while the timer button is enabled.
        if (starterEdit && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && bTimer->isEnabled()) {
            ReiterKeyDown();
            return true;
        }
        break;
    }
    case QEvent::Resize: {
        // Column and edit widths follow the grid's client area and the panel.
        auto* widget = qobject_cast<QWidget*>(watched);
        // A resize of Panel5 or of any child of the grid relays out the columns and edits.
        if (widget && SortGrid1 && (widget == Panel5 || SortGrid1->isAncestorOf(widget)))
            FormResize();
        break;
    }
    case QEvent::MouseButtonPress:
        pointerFollows_ = false;
        // A click on the clock panel or its labels acts as a click on the panel and goes no
        // further.
        if (watched == PanelTimer || watched == LabSec || watched == Lab_sek || watched == Lab_100) {
            PanelTimerClick();
            return true;
        }
        // The three labels share one click action and are consumed like the clock labels.
        if (watched == Label8 || watched == Label5 || watched == LabDE) {
            ImageDEClick();
            return true;
        }
        break;
    case QEvent::Hide:
        // Qt's file dialog leaves its name completion open over the window
        // when Return takes a typed path.
        if (auto* dialog = qobject_cast<QFileDialog*>(watched)) {
            // The popup of each completer in the dialog is hidden as the dialog itself hides.
            for (QCompleter* completion : dialog->findChildren<QCompleter*>())
                completion->popup()->hide();
        }
        break;
    case QEvent::Enter:
    case QEvent::Leave: {
        // Enter and Leave toggle the hover colours: the two labels colour their shadows, and LabDE
        // colours itself.
        const bool over = event->type() == QEvent::Enter;
        if (watched == Label8)
            SetTextColour(Label8Shadow, over ? 0xA0A0FF : Colours::Black);
        else if (watched == Label5)
            SetTextColour(Label5Shadow, over ? 0xA0FFA0 : Colours::Black);
        else if (watched == LabDE)
            SetTextColour(LabDE, over ? Colours::SkyBlue : Colours::Gray);
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TFormMain::PerformMenuItem(QAction* item)
{
    // A disabled item is not triggered, so buttons obey the same enabled state as the keys.
    if (item->isEnabled())
        item->trigger();
}
