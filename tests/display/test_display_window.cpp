// The spectator window and the settings dialog as the operator meets them
// on the real main window: Ctrl+Alt+M, the clock panel and "TV-Modus" on one
// and two monitors, a round on the spectator, monitors unplugged during a
// round, Alt+E with what "OK" and "Abbrechen" change, and the reset that
// ends the program and starts it anew.
#include "plug_monitors.h"
#include "shows_date.h"

#include "common/main_window_fixture.h"

#include "ui/controls/colour_combo.h"
#include "ui/display/form_monitor2.h"
#include "ui/settings/cfg_dialog.h"

#include <QDate>
#include <QDoubleSpinBox>
#include <QPainter>
#include <qpa/qwindowsysteminterface.h>

namespace {

using Act = std::function<void(TCfgDialog&)>;
using Monitors = QList<QRect>;

// Same as in the dialog test: a missing text fails and returns from this helper only.
void Choose(QComboBox* list, const QString& text)
{
    const int index = list->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    list->setCurrentIndex(index);
}

// Reads the store directly, not the main window's copy of the settings.
QVariant Stored(const char* key)
{
    return OpenSettingsStore()->value(QLatin1String(key));
}

// A device path that no system has: opening it fails, as an unplugged
// adapter's would.
QString NoDevice(int n)
{
    // `n` only keeps the three paths apart.
    return QStringLiteral("/nonexistent/chronalis-tty%1").arg(n);
}

// How the operator asks for the spectator window.
enum class Ask { Keys, ClockPanel, ClockLabel, ClockDigit, TvButton };

// Where the round stands when the settings dialog's "OK" comes.
enum class Stage { Ready, Countdown, Running, Halted };

// Answers the modal questions and messages that come while it lives: a
// yes/no question as `answer` decides from its text, a message box with OK.
// The texts are kept in the order they came.
class ModalAnswerer : public QObject {
public:
    // The timer polls every 20 ms; QTimer fires inside any event loop, so the check also runs
    // while a modal window blocks the caller, and it stops when the answerer is destroyed.
    explicit ModalAnswerer(std::function<bool(const QString&)> answer = {}) : answer_(std::move(answer))
    {
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // Looks at the active modal widget only, so a question under another modal window
            // waits until it comes on top.
            if (auto* dlg = qobject_cast<TFDlgYesNo*>(modal)) {
                asked << dlg->Label1->text();
                // Without an answer function every question gets "Nein".
                const bool yes = answer_ && answer_(asked.constLast());
                QTest::mouseClick(yes ? dlg->OKBtn : dlg->CancelBtn, Qt::LeftButton);
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                asked << box->text();
                // A message box is always confirmed, whatever its text.
                box->accept();
            }
        });
        timer_.start();
    }
    // Filled in order of arrival; read by the tests after the action that should or should not
    // ask.
    QStringList asked;

private:
    std::function<bool(const QString&)> answer_;
    QTimer timer_;
};

// The reset question as the dialog shows it, compared in whole.
const QString kResetQuestion = QStringLiteral("Möchten Sie Standard Einstellungen verwenden?");

} // namespace
// Declared as metatypes so they can be test data columns.
Q_DECLARE_METATYPE(Ask)
Q_DECLARE_METATYPE(Stage)

class TestDisplayWindow : public QObject {
    Q_OBJECT
    MainWindowFixture f;

    // Valid only after f.Start has built the windows.
    TFormMonitor2& Spectator() const { return *f.windows.spectator; }
    // An empty rectangle stands for a hidden window, so QCOMPARE against QRect() checks hiding.
    QRect Shown() const { return Spectator().isVisible() ? Spectator().geometry() : QRect(); }
    // Looked up by object name; its check mark is compared separately from whether the spectator
    // shows.
    QAction* Monitor11() const { return f.Find<QAction>("Monitor11"); }

    // What the spectator's five digits read, "045,12".
    QString SpectatorDigits() const
    {
        return DigitsText(Spectator().Digits);
    }

    void AskForSpectator(Ask how)
    {
        switch (how) {
        case Ask::Keys:
            f.Key(Qt::Key_M, Qt::ControlModifier | Qt::AltModifier);
            break;
        case Ask::ClockPanel:
            // Clicks the panel at (3,3), on the panel itself; the label and a digit are asked for
            // by their own cases.
            QTest::mouseClick(f.PanelTimer, Qt::LeftButton, {}, QPoint(3, 3));
            break;
        case Ask::ClockLabel:
            QTest::mouseClick(f.Lab_sek, Qt::LeftButton);
            break;
        case Ask::ClockDigit:
            QTest::mouseClick(f.Row1Digits[2], Qt::LeftButton);
            break;
        case Ask::TvButton:
            QTest::mouseClick(f.bMon2, Qt::LeftButton);
            break;
        }
    }

    // The operator's window takes the keys again, as after any dialog (the
    // offscreen platform activates no window when one closes).
    void Reactivate()
    {
        f.w->activateWindow();
        // Waits up to the default 5 s for the activation to arrive.
        QTRY_COMPARE(QApplication::activeWindow(), f.w);
    }

    // The upper row as the operator sees it: digits and the lit colour of
    // the units digit, "012,34/00ff00".
    QString UpperRow() const
    {
        // The colour is written as six zero-padded lowercase hex digits: 0x00FF00 gives "00ff00".
        return f.Digits(1) + QStringLiteral("/%1").arg(f.LitColour(1, 2), 6, 16, QLatin1Char('0'));
    }

    // Opens the settings dialog with Alt+E, lets `act` work on it and closes
    // it with `close` unless `act` did; a refused "OK" leaves by "Abbrechen".
    void Settings(const Act& act, QPushButton* TCfgDialog::*close = &TCfgDialog::OKBtn)
    {
        // The flag and `act` live on this frame, which stays alive because the Alt+E key press
        // below only returns after the dialog's modal loop ends.
        bool opened = false;
        QTimer::singleShot(0, [&] {
            TCfgDialog* d = nullptr;
            // If no settings dialog comes within 5 s, the lambda gives up and `opened` stays
            // false, which fails the check after the key press.
            if (!QTest::qWaitFor(
                    [&] { return (d = qobject_cast<TCfgDialog*>(QApplication::activeModalWidget())); }, 5000))
                return;
            opened = true;
            act(*d);
            if (d->isVisible())
                QTest::mouseClick(d->*close, Qt::LeftButton);
            if (d->isVisible())
                QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
        });
        f.Key(Qt::Key_E, Qt::AltModifier);
        QVERIFY(opened);
        QVERIFY(!f.windows.cfgDialog->isVisible());
        // Either way the keys go to the left panel, the clock's side.
        QCOMPARE(f.w->focusWidget(), f.Find<QWidget>("PanelLeft"));
        Reactivate();
        QCOMPARE(QApplication::focusWidget(), f.Find<QWidget>("PanelLeft"));
    }

    // Runs the program's message loop, as the program entry does, while
    // `drive` works; true when the program ended by itself within 10 s.
    static bool ProgramEnds(const std::function<void()>& drive)
    {
        // The watchdog ends the loop with code 1 after 10 s, so a program that never ends fails
        // instead of hanging.
        bool timedOut = false;
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [&timedOut] {
            timedOut = true;
            QCoreApplication::exit(1);
        });
        watchdog.start(10000);
        // Queued with zero delay, so `drive` runs inside the loop started below.
        QTimer::singleShot(0, drive);
        const int code = QCoreApplication::exec();
        // True only if the loop ended by the program's own exit with code 0 before the watchdog.
        return !timedOut && code == 0;
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    // Two monitors before each test; a test that wants one plugs it itself.
    void init() { QVERIFY(PlugMonitors({kMonitor1, kMonitor2})); }
    // Stops the fixture after each test, so the next one starts its main window anew.
    void cleanup() { f.Stop(); }

    void spectatorOnDemand_data()
    {
        QTest::addColumn<Monitors>("monitors");
        QTest::addColumn<int>("stored");
        QTest::addColumn<Ask>("ask");
        QTest::addColumn<QRect>("atStart");
        QTest::addColumn<QRect>("asked"); // after one command
        QTest::addColumn<bool>("tvMode"); // "TV-Modus" enabled
        const Monitors one{kMonitor1}, two{kMonitor1, kMonitor2};
        QTest::newRow("one monitor, Ctrl+Alt+M") << one << 0 << Ask::Keys << QRect() << kMonitor1 << false;
        QTest::newRow("one monitor, clock panel")
            << one << 0 << Ask::ClockPanel << QRect() << kMonitor1 << false;
        QTest::newRow("one monitor, clock label")
            << one << 0 << Ask::ClockLabel << QRect() << kMonitor1 << false;
        QTest::newRow("one monitor, clock digit")
            << one << 0 << Ask::ClockDigit << QRect() << kMonitor1 << false;
        // With one monitor a stored 1 behaves as 0: the spectator stays hidden at start and
        // TV-Modus is disabled.
        QTest::newRow("one monitor, stored 1 counts as 0")
            << one << 1 << Ask::Keys << QRect() << kMonitor1 << false;
        QTest::newRow("two monitors, 1 chosen, Ctrl+Alt+M")
            << two << 1 << Ask::Keys << kMonitor2 << kMonitor2 << true;
        QTest::newRow("two monitors, 1 chosen, TV-Modus")
            << two << 1 << Ask::TvButton << kMonitor2 << kMonitor2 << true;
        QTest::newRow("two monitors, 0 chosen, TV-Modus")
            << two << 0 << Ask::TvButton << QRect() << kMonitor1 << true;
        QTest::newRow("two monitors, 0 chosen, clock panel")
            << two << 0 << Ask::ClockPanel << QRect() << kMonitor1 << true;
    }
    void spectatorOnDemand()
    {
        QFETCH(Monitors, monitors);
        QFETCH(int, stored);
        QFETCH(Ask, ask);
        QFETCH(QRect, atStart);
        QFETCH(QRect, asked);
        QVERIFY(PlugMonitors(monitors));
        // The store is prepared before the main window starts and reads it.
        f.Start(StoreWith([stored](SettingsRecord& r) { r.monitor = stored; }));
        QCOMPARE(Shown(), atStart);
        QTEST(f.bMon2->isEnabled(), "tvMode");
        // The check mark stays off even when the spectator already shows on the second monitor at
        // start.
        QVERIFY(!Monitor11()->isChecked());
        f.ePferd->setText(QStringLiteral("Quintana"));

        AskForSpectator(ask);
        QCOMPARE(Shown(), asked);
        QVERIFY(Monitor11()->isChecked());
        QCOMPARE(Spectator().screen()->geometry(), asked);
        QCOMPARE(Spectator().PanelText1->text(), f.eFText1->text()); // the command refreshes
        QCOMPARE(Spectator().PanelPferd->text(), QStringLiteral("Quintana")); // no start number, no "."

        // Escape on the spectator is the same command once more.
        QTest::keyClick(&Spectator(), Qt::Key_Escape);
        QCOMPARE(Shown(), atStart);
        QVERIFY(!Monitor11()->isChecked());

        // The operator's window has the keys again and the command works anew.
        QVERIFY(QTest::qWaitForWindowActive(f.w));
        f.Key(Qt::Key_M, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(Shown(), asked);
        QVERIFY(Monitor11()->isChecked());
    }

    void roundOnTheSecondMonitor()
    {
        f.Start(StoreWith([](SettingsRecord& r) {
            r.monitor = 1;
            // Timer 0: no countdown, F5 starts the clock directly.
            r.timer = 0;
        }));
        QCOMPARE(Shown(), kMonitor2);
        f.cbStartN->setEditText(QStringLiteral("7"));
        f.ePferd->setText(QStringLiteral("Flora"));
        f.Reiter->setText(QStringLiteral("Anna Muster"));
        f.eVerein->setText(QStringLiteral("RV Nord"));

        f.Key(Qt::Key_F5);
        QCOMPARE(Spectator().PanelPferd->text(), QStringLiteral("7. Flora"));
        QCOMPARE(Spectator().PanelName->text(), QStringLiteral("Anna Muster"));
        QCOMPARE(Spectator().PanelVerein->text(), QStringLiteral("RV Nord"));
        // 23456 ms: the operator's row shows hundredths, 023,45, with the last millisecond
        // dropped.
        f.Run(23456);
        QCOMPARE(f.Digits(1), QStringLiteral("023,45"));
        QCOMPARE(SpectatorDigits(), QStringLiteral("023,00")); // whole seconds while running
        QCOMPARE(ColorBgr(Spectator().Digits[2]->ColorOn()), 0x00FF00u);

        f.Key(Qt::Key_4, Qt::ControlModifier); // 4 faults: no phase 2
        // 23456 + 14964 = 38420 ms, shown as 038,42 on both windows after F9.
        f.Run(14964);
        f.Key(Qt::Key_F9);
        QCOMPARE(f.Digits(1), QStringLiteral("038,42"));
        QCOMPARE(SpectatorDigits(), QStringLiteral("038,42")); // the hundredths at the stop

        f.Key(Qt::Key_F12);
        QCOMPARE(Spectator().PanelDate->text(), QStringLiteral("Punkte:4,00   Rang:1  "));
        // Alt+N clears the result and the spectator's bottom bar shows the date again.
        f.Key(Qt::Key_N, Qt::AltModifier);
        QVERIFY2(ShowsDate(Spectator().PanelDate->text()), qPrintable(Spectator().PanelDate->text()));
        QCOMPARE(SpectatorDigits(), QStringLiteral("000,00"));
        QCOMPARE(Shown(), kMonitor2); // it never left its monitor
    }

    void monitorUnpluggedDuringARound_data()
    {
        QTest::addColumn<bool>("checked"); // "Monitor1" carries its check mark
        QTest::addColumn<QRect>("whileUnplugged");
        // Both rows expect the spectator hidden while its monitor is gone.
        QTest::newRow("hides") << false << QRect();
        // Never over the operator's window in the middle of a round.
        QTest::newRow("checked: hides as well") << true << QRect();
    }
    void monitorUnpluggedDuringARound()
    {
        QFETCH(bool, checked);
        QFETCH(QRect, whileUnplugged);
        f.Start(StoreWith([](SettingsRecord& r) {
            r.monitor = 1;
            r.timer = 0;
        }));
        // Ctrl+Alt+M while the spectator already shows on kMonitor2 only sets the check mark.
        if (checked)
            f.Key(Qt::Key_M, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(Shown(), kMonitor2);
        const QRect operatorWindow = f.w->geometry();
        f.Key(Qt::Key_F5);
        // The round runs 10 s before the second monitor is unplugged.
        f.Run(10000);

        QVERIFY(PlugMonitors({kMonitor1}));
        QTRY_COMPARE(Shown(), whileUnplugged);
        QWindowSystemInterface::flushWindowSystemEvents(); // activations included
        // Whatever is expected, a visible spectator must sit on a monitor that still exists.
        if (Spectator().isVisible())
            QVERIFY(QGuiApplication::screens().contains(Spectator().screen()));
        QVERIFY(!f.bMon2->isEnabled());
        QCOMPARE(Monitor11()->isChecked(), checked);
        // The operator's window goes on as before, and so does the round.
        QCOMPARE(f.w->geometry(), operatorWindow);
        QVERIFY(f.w->isVisible());
        QVERIFY(f.w->isActiveWindow());
        if (!f.w->isActiveWindow())
            Reactivate();
        QVERIFY(f.w->Machine().ClockRunning());
        // 10000 + 2340 = 12340 ms, so the clock reads 012,34 and phase one ends at that tick.
        f.Run(2340);
        QCOMPARE(f.Digits(1), QStringLiteral("012,34"));
        f.Key(Qt::Key_F9); // phase 2 from the stop tick
        QCOMPARE(f.w->Round().PhaseOneMs, 12340);

        QVERIFY(PlugMonitors({kMonitor1, kMonitor2}));
        // Plugged back, the spectator returns to kMonitor2 by itself and TV-Modus is enabled
        // again.
        QTRY_COMPARE(Shown(), kMonitor2);
        QVERIFY(f.bMon2->isEnabled());
        QCOMPARE(f.w->Round().CurrentPhase, 2);
        // One second into phase two, the lower row and the spectator both read 001,00.
        f.Run(1000);
        QCOMPARE(f.Digits(2), QStringLiteral("001,00"));
        QCOMPARE(SpectatorDigits(), QStringLiteral("001,00"));
    }

    void countdownLengthOnOk_data()
    {
        QTest::addColumn<Stage>("stage");
        QTest::addColumn<int>("timer"); // the new countdown length
        QTest::addColumn<QString>("upperRow"); // at once after "OK"
        QTest::addColumn<QString>("secondLater");
        QTest::addColumn<bool>("timerButton");
        // Before the first rider the clock shows the new countdown length in the countdown colour;
        // with 0 the timer button hides.
        QTest::newRow("ready: shows the new length") << Stage::Ready << 30 << "030,00/00ffff"
                                                     << "030,00/00ffff" << true;
        QTest::newRow("ready: no countdown") << Stage::Ready << 0 << "000,00/00ffff"
                                             << "000,00/00ffff" << false;
        // Running at 12,34 s, OK changes nothing: 013,34 one second later.
        QTest::newRow("running: left alone") << Stage::Running << 30 << "012,34/00ff00"
                                             << "013,34/00ff00" << true;
        // Continued after "OK", one second later.
        QTest::newRow("halted: left alone") << Stage::Halted << 30 << "012,34/00ff00"
                                            << "013,34/00ff00" << true;
        // The countdown begun from 60 s has 48 s left after 12 s and goes on at its old length:
        // 047,00 a second later.
        QTest::newRow("countdown: left alone") << Stage::Countdown << 30 << "048,00/00ffff"
                                               << "047,00/00ffff" << true;
    }
    void countdownLengthOnOk()
    {
        QFETCH(Stage, stage);
        QFETCH(int, timer);
        QFETCH(QString, upperRow);
        f.Start(StoreWith([](SettingsRecord& r) {
            r.timer = 60;
            r.monitor = 1;
        }));
        switch (stage) {
        case Stage::Ready:
            break;
        case Stage::Countdown:
            f.Key(Qt::Key_F4);
            f.Run(12000);
            break;
        case Stage::Running:
        case Stage::Halted:
            f.Key(Qt::Key_F5);
            f.Run(12340);
            if (stage == Stage::Halted)
                f.Key(Qt::Key_F7);
            break;
        }
        // OK must leave the round's stage as it was.
        const RoundStage before = f.w->Machine().Stage();
        Settings([timer](TCfgDialog& d) {
            // The dialog opens on the stored 60 s.
            QCOMPARE(d.seTimer->value(), 60);
            d.seTimer->setValue(timer);
        });
        QCOMPARE(f.w->Settings().timer, timer);
        // The new length is in the main window's settings and the store right after OK.
        QCOMPARE(Stored("Timer").toInt(), timer); // stored at once
        QCOMPARE(f.w->Machine().Stage(), before);
        QTEST(f.bTimer->isVisible(), "timerButton");
        // A countdown under way keeps its length (and F4) until the next rider.
        QCOMPARE(f.mTimer->isEnabled(), stage == Stage::Countdown || (timer > 0 && stage == Stage::Ready));
        f.Tick(); // one refresh of a running clock at the same tick
        QCOMPARE(UpperRow(), upperRow);
        // Only the first three characters are compared, since the spectator shows whole seconds
        // while the clock runs.
        QCOMPARE(SpectatorDigits().left(3), f.Digits(1).left(3));
        if (stage == Stage::Halted)
            f.Key(Qt::Key_F7); // continued: the clock shows the round's time again
        f.Run(1000);
        QTEST(UpperRow(), "secondLater");
        if (stage == Stage::Running || stage == Stage::Halted) {
            f.Key(Qt::Key_F9); // the time taken is right whatever the display showed
            // 12340 + 1000 = 13340 ms in every running case, whatever the display showed after OK.
            QCOMPARE(f.w->Round().PhaseOneMs, 13340);
        }
    }

    void okWhileHaltedNeverEliminates()
    {
        // The end of a countdown eliminates ("Eli"); a halted round has none.
        f.Start(StoreWith([](SettingsRecord& r) {
            r.timer = 60;
            r.eli = true;
        }));
        f.Key(Qt::Key_F5);
        f.Run(12340);
        f.Key(Qt::Key_F7);
        // The countdown length falls from 60 to 30 s while the round is halted at 12,34 s.
        Settings([](TCfgDialog& d) { d.seTimer->setValue(30); });
        f.Key(Qt::Key_F7);
        // 12,34 + 25 s passes both the old 30 s and, for a countdown, its end; the round must
        // still end without elimination.
        f.Run(25000);
        QCOMPARE(f.w->Round().StatusText, QStringLiteral("Punkte:0  ")); // not "ELIMINIERT  "
    }

    void coloursOnOk_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<quint32>("lit"); // the units digit of the upper row
        // A standing clock lights in the Timer colour (third list), a running one in the Zeit
        // colour (fourth).
        QTest::newRow("clock stands: new Timer colour") << false << 0xFF0000u;
        QTest::newRow("clock runs: new Zeit colour") << true << 0xFF00FFu;
    }
    void coloursOnOk()
    {
        QFETCH(bool, running);
        QFETCH(quint32, lit);
        f.Start(StoreWith([](SettingsRecord& r) { r.monitor = 1; }));
        if (running) {
            f.Key(Qt::Key_F5);
            f.Run(5000);
        }
        Settings([](TCfgDialog& d) {
            d.cbColor[0]->SetColour(0x400000); // Display
            d.cbColor[1]->SetColour(0x808080); // Ziffern
            d.cbColor[2]->SetColour(0xFF0000); // Timer
            d.cbColor[3]->SetColour(0xFF00FF); // Zeit
        });
        QCOMPARE(f.LitColour(1, 2), lit);
        // The unlit colour of a digit follows the Display colour on both windows.
        QCOMPARE(ColorBgr(f.Row1Digits[2]->Color()), 0x400000u);
        QCOMPARE(ColorBgr(Spectator().Digits[2]->ColorOn()), lit);
        QCOMPARE(ColorBgr(Spectator().Digits[2]->Color()), 0x400000u);
        QCOMPARE(ColorBgr(Spectator().PanelTimer->palette().color(QPalette::Window)), 0x400000u);
        QCOMPARE(TextColour(Spectator().Lab_100), lit);
        QCOMPARE(Stored("C3").toUInt(), 0xFF00FFu);
        if (running) {
            f.Run(1000);
            // 5000 + 1000 ms: OK did not disturb the running clock.
            QCOMPARE(f.Digits(1), QStringLiteral("006,00"));
        }
    }

    void phaseCountOnOk_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("phases");
        QTest::newRow("3 is mended to 2") << 3 << 2;
        QTest::newRow("1 stays") << 1 << 1;
    }
    void phaseCountOnOk()
    {
        QFETCH(int, stored);
        QFETCH(int, phases);
        f.Start(StoreWith([stored](SettingsRecord& r) { r.phases = stored; }));
        // An untouched dialog closed by OK still writes the mended phase count.
        Settings([](TCfgDialog&) {});
        QCOMPARE(f.w->Round().PhaseCount, phases);
        QCOMPARE(f.w->Settings().phases, phases);
        QCOMPARE(Stored("Phases").toInt(), phases);
        // The second row shows only with two phases.
        QCOMPARE(f.Find<QWidget>("LabelELZ1")->isVisible(), phases == 2);
        QCOMPARE(f.Row2Digits[0]->isVisible(), phases == 2);
    }

    void portsWithoutDevices()
    {
        // Ports stored on another machine: none is here.
        f.Start(StoreWith([](SettingsRecord& r) {
            // Ports 3 and 2 are stored, but the fixture's probe offers no port at all, so each
            // list holds only "Keine".
            r.portNumber = {3, 2, 0};
            r.linePair = {0, 1, 0};
        }));
        ModalAnswerer messages; // none should come
        Settings([](TCfgDialog& d) {
            for (QComboBox* list : d.cbPort) {
                QCOMPARE(list->count(), 1);
                QCOMPARE(list->currentText(), QStringLiteral("Keine"));
            }
        });
        QCOMPARE(messages.asked, QStringList());
        // No barrier stays bound to a stored port that is not there.
        for (BarrierRole role : kBarrierRoles)
            QCOMPARE(f.w->Barriers().Wiring(role).port, 0);
        QCOMPARE(f.w->Settings().portNumber, (std::array<int, 3>{0, 0, 0}));
        // 1 × 256 + 0 = 256: the port is cleared, the line pair kept.
        QCOMPARE(Stored("Port2").toInt(), 256); // the line pair is kept
        for (QLabel* indicator : f.ImageLS)
            QVERIFY(!indicator->isEnabled());
    }

    void portsRebound()
    {
        // Three ports whose paths do not exist, so binding succeeds but opening fails; they are
        // listed with the path in brackets.
        f.portProbe = [] {
            return SerialPortDirectory(
                {{1, NoDevice(1), true}, {2, NoDevice(2), true}, {3, NoDevice(3), true}});
        };
        f.Start(StoreWith([](SettingsRecord&) {}));
        // A third different port is refused in the dialog.
        Settings([](TCfgDialog& d) {
            Choose(d.cbPort[0], QStringLiteral("COM1 (%1) /4,6").arg(NoDevice(1)));
            Choose(d.cbPort[1], QStringLiteral("COM2 (%1) /4,6").arg(NoDevice(2)));
            Choose(d.cbPort[2], QStringLiteral("COM3 (%1) /7,8").arg(NoDevice(3)));
            QVERIFY(!d.LabelPortConflict->isHidden());
            QVERIFY2(
                d.LabelPortConflict->text().startsWith(QStringLiteral("„ZIEL“ kann nicht bedient werden")),
                qPrintable(d.LabelPortConflict->text()));
            QVERIFY(!d.OKBtn->isEnabled());
        });
        // Nothing of the refused dialog reaches the barriers' wiring or the store.
        for (BarrierRole role : kBarrierRoles)
            QCOMPARE(f.w->Barriers().Wiring(role).port, 0);
        QCOMPARE(Stored("Port3").toInt(), 0);

        // Two ports are bound; neither opens, silently.
        ModalAnswerer messages; // none should come
        Settings([](TCfgDialog& d) {
            Choose(d.cbPort[0], QStringLiteral("COM1 (%1) /4,6").arg(NoDevice(1)));
            // The third barrier shares port 2 on line pair 1 with evaluation 1: stored 1 × 256 + 2
            // = 258.
            Choose(d.cbPort[2], QStringLiteral("COM2 (%1) /7,8").arg(NoDevice(2)));
            d.cbAlg[2]->setCurrentIndex(1);
        });
        QCOMPARE(messages.asked, QStringList());
        QCOMPARE(f.w->Barriers().Wiring(BarrierRole::LS1).port, 1);
        QCOMPARE(f.w->Barriers().Wiring(BarrierRole::LS3).port, 2);
        QCOMPARE(f.w->Barriers().Wiring(BarrierRole::LS3).linePair, 1);
        QCOMPARE(f.w->Barriers().Wiring(BarrierRole::LS3).alg, 1);
        // The first barrier is bound to port 1 but cannot open it, and no message is shown for
        // that.
        QCOMPARE(f.w->Barriers().State(BarrierRole::LS1), BarrierState::NoPort);
        QVERIFY(f.ImageLS[0]->isEnabled());
        // Only the second barrier, left on "Keine", has a disabled indicator.
        QVERIFY(!f.ImageLS[1]->isEnabled());
        QVERIFY(f.ImageLS[2]->isEnabled());
        QCOMPARE(Stored("Port1").toInt(), 1);
        QCOMPARE(Stored("Port3").toInt(), 258);
        QCOMPARE(Stored("Alg3").toInt(), 1);
    }

    void soundsOnOk()
    {
        f.Start(StoreWith([](SettingsRecord&) {}));
        Settings([](TCfgDialog& d) {
            d.sSoundTimer->setText(QStringLiteral("/srv/gong/start.wav"));
            d.sSoundHaltFort->setText(QStringLiteral("/srv/gong/halt.wav"));
            d.sSoundEliminieren->setText(QString()); // no elimination gong
        });
        // The halt/continue file is stored under Sound1.
        QCOMPARE(Stored("Sound1").toString(), QStringLiteral("/srv/gong/halt.wav"));
        f.Key(Qt::Key_F4);
        f.Key(Qt::Key_F5);
        f.Key(Qt::Key_F7);
        f.Key(Qt::Key_F11);
        QStringList played;
        for (const RecordingPlayer::Entry& e : f.player.plays)
            played << e.file;
        // Only these two files are played, in this order; the emptied entry adds no play.
        QCOMPARE(played, (QStringList{"/srv/gong/start.wav", "/srv/gong/halt.wav"}));
    }

    void abbrechenKeepsAllButTheMonitor()
    {
        f.Start(StoreWith([](SettingsRecord& r) {
            r.monitor = 1;
            r.timer = 45;
        }));
        QCOMPARE(Shown(), kMonitor2);
        const SettingsRecord before = f.w->Settings();
        const QString digits = f.Digits(1);
        Settings(
            [this](TCfgDialog& d) {
                d.seTimer->setValue(20);
                d.cbColor[2]->SetColour(0xFF0000);
                d.sSoundHaltFort->setText(QStringLiteral("/srv/gong/halt.wav"));
                d.cbLSautoFrei->setChecked(true);
                d.sePktSek->setValue(2.5);
                QCOMPARE(d.cbMonitor->currentIndex(), 1);
                // The monitor choice acts while the dialog is still open, so the spectator hides
                // at once.
                d.cbMonitor->setCurrentIndex(0); // takes effect at once
                QCOMPARE(Shown(), QRect());
            },
            &TCfgDialog::CancelBtn);
        const SettingsRecord& after = f.w->Settings();
        QCOMPARE(after.monitor, 0);
        QCOMPARE(after.timer, before.timer);
        QCOMPARE(after.colour, before.colour);
        QCOMPARE(after.soundFile, before.soundFile);
        QCOMPARE(after.autoFrei, before.autoFrei);
        QCOMPARE(after.pktSek, before.pktSek);
        QCOMPARE(f.Digits(1), digits);
        // The clock stays in its old standing colour, as nothing else of the cancelled dialog
        // applies.
        QCOMPARE(f.LitColour(1, 2), quint32(Colours::Yellow));
        QCOMPARE(Shown(), QRect());
        // Lets queued events run before the store is read.
        QCoreApplication::processEvents();
        QCOMPARE(Stored("Timer").toInt(), 45); // nothing of the cancelled dialog ...
        QCOMPARE(Stored("Monitor").toInt(), 0); // ... but the monitor, at once
        // Ending the run writes the main window's settings, which still hold only the monitor
        // change.
        f.Stop();
        QCOMPARE(Stored("Monitor").toInt(), 0);
        QCOMPARE(Stored("Timer").toInt(), 45);
    }

    void resetJaEndsTheProgram_data()
    {
        QTest::addColumn<bool>("running"); // a running clock asks before closing
        QTest::newRow("clock stands") << false;
        QTest::newRow("clock runs") << true;
    }
    void resetJaEndsTheProgram()
    {
        QFETCH(bool, running);
        f.Start(StoreWith([](SettingsRecord& r) { r.monitor = 1; }));
        if (running) {
            f.Key(Qt::Key_F5);
            f.Run(1000);
        }
        QSignalSpy restart(f.w, &TFormMain::RestartRequested);
        // "Ja" to the reset, "Nein" to anything else (such as "Beenden?").
        ModalAnswerer answers([](const QString& question) { return question == kResetQuestion; });
        // The reset click is queued inside the loop so it runs once Alt+E has the settings dialog
        // open; Alt+E does not return until the program is ending.
        const bool ended = ProgramEnds([this] {
            QTimer::singleShot(0, [] {
                TCfgDialog* d = nullptr;
                if (QTest::qWaitFor(
                        [&] { return (d = qobject_cast<TCfgDialog*>(QApplication::activeModalWidget())); },
                        5000))
                    QTest::mouseClick(d->bDefault, Qt::LeftButton);
            });
            f.Key(Qt::Key_E, Qt::AltModifier);
        });
        QVERIFY(ended);
        // Only the reset question came, so a running clock asked nothing else on the way out.
        QCOMPARE(answers.asked, QStringList{kResetQuestion});
        QCOMPARE(restart.size(), 1);
        // The main window holds back its save at the end, so the emptied store stays empty.
        QVERIFY(f.w->SettingsSaveSuppressed());
        QVERIFY(OpenSettingsStore()->allKeys().isEmpty());
        f.Stop();
        QVERIFY(OpenSettingsStore()->allKeys().isEmpty()); // the end of the run writes nothing
    }

    void resetNeinKeepsTheDialogOpen()
    {
        f.Start(StoreWith([](SettingsRecord& r) { r.timer = 25; }));
        QSignalSpy restart(f.w, &TFormMain::RestartRequested);
        QStringList asked;
        Settings(
            [&asked](TCfgDialog& d) {
                // The answerer lives only during the click; its list is copied out before it is
                // destroyed.
                ModalAnswerer answers([](const QString&) { return false; });
                QTest::mouseClick(d.bDefault, Qt::LeftButton);
                asked = answers.asked;
                // "Nein" leaves the settings dialog open; it is then left by Abbrechen.
                QVERIFY(d.isVisible());
            },
            &TCfgDialog::CancelBtn);
        QCOMPARE(asked, QStringList{kResetQuestion});
        QCOMPARE(restart.size(), 0);
        QCOMPARE(Stored("Timer").toInt(), 25);
        // After "Nein" the end of the run still saves as usual.
        QVERIFY(!f.w->SettingsSaveSuppressed());
    }

    void closingTheMainWindowEndsTheProgram_data()
    {
        QTest::addColumn<int>("monitor");
        QTest::newRow("spectator on the second monitor") << 1;
        QTest::newRow("spectator hidden") << 0;
    }
    void closingTheMainWindowEndsTheProgram()
    {
        QFETCH(int, monitor);
        f.Start(StoreWith([monitor](SettingsRecord& r) { r.monitor = monitor; }));
        QCOMPARE(Spectator().isVisible(), monitor == 1);
        // Alt+B closes the main window, and the program's loop must end with code 0, spectator
        // shown or not.
        QVERIFY(ProgramEnds([this] { f.Key(Qt::Key_B, Qt::AltModifier); }));
        QVERIFY(!f.w->isVisible());
    }

    void screenshot()
    {
        f.Start(StoreWith([](SettingsRecord& r) {
            r.monitor = 1;
            // The operator's window stands at (40,30), 1000 × 640, on the first monitor.
            r.left = 40;
            r.top = 30;
            r.width = 1000;
            r.height = 640;
        }));
        f.cbStartN->setEditText(QStringLiteral("12"));
        f.ePferd->setText(QStringLiteral("Quintana"));
        f.Reiter->setText(QStringLiteral("Anna Muster"));
        f.eVerein->setText(QStringLiteral("RFV Sonnenhof"));
        f.Key(Qt::Key_F5);
        f.Run(23456, 100);
        QApplication::processEvents();
        // Both monitors side by side, each window where it stands, and the
        // operator's window alone at full size.
        const QString folder = QCoreApplication::applicationDirPath();
        const QPixmap operatorWindow = f.w->grab();
        QVERIFY(operatorWindow.save(folder + QStringLiteral("/main-window-during-round.png")));
        // Both monitors united span (0,0) to (3200,1080): 1280 + 1920 wide, 1080 high.
        QImage desk(QRect(kMonitor1).united(kMonitor2).size(), QImage::Format_RGB32);
        desk.fill(QColor(0x30, 0x50, 0x70));
        {
            QPainter p(&desk);
            p.drawPixmap(f.w->geometry().topLeft(), operatorWindow);
            p.drawPixmap(Spectator().geometry().topLeft(), Spectator().grab());
        }
        QVERIFY(desk.save(folder + QStringLiteral("/main-window-with-spectator.png")));
        QCOMPARE(Spectator().geometry(), kMonitor2);
        // After 23,456 s the spectator shows whole seconds, 023,00.
        QCOMPARE(SpectatorDigits(), QStringLiteral("023,00"));
    }
};

// Builds the application object and runs the slots of TestDisplayWindow, with init and cleanup
// around each.
QTEST_MAIN(TestDisplayWindow)
#include "test_display_window.moc"
