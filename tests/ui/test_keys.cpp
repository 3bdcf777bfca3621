// The keys as an operator meets them: a held key, keys while a dialog is
// open, a quick double stop, the wheel over the times allowed, and taking
// back an accidental countdown.
#include "common/dialog_script.h"
#include "common/main_window_fixture.h"

#include "ui/settings/cfg_dialog.h"

#include <QStatusBar>
#include <QWheelEvent>
#include <qpa/qwindowsysteminterface.h>

namespace {

// One key event as the window system hands it to the program: to the
// active window, whose shortcut check and key event follow from it.
void WindowSystemKey(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers, ulong timestamp,
                     bool autoRepeat)
{
    QWidget* window = QApplication::activeWindow();
    QVERIFY(window && window->windowHandle());
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
        window->windowHandle(), timestamp, type, key, modifiers, QString(), autoRepeat);
}

// One key event as a test sends it, with a timestamp: a press goes through
// the shortcut check first, then to the focused control.
void SendKey(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers, ulong timestamp, bool autoRepeat,
             const QString& text = {})
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    QVERIFY(target);
    if (type == QEvent::KeyPress
        && qt_sendShortcutOverrideEvent(target, timestamp, key, modifiers, text, autoRepeat))
        return;
    QKeyEvent event(type, key, modifiers, text, autoRepeat);
    event.setTimestamp(timestamp);
    QApplication::sendEvent(target, &event);
}

// One event of a held key; the tick count moves 1200 ms before each (past
// any blocking time), so only the key guard can tell a repeat.
struct KeyEvent {
    char kind;       // '+' press, '-' release, 'r' press marked as repeat
    ulong timestamp; // the window system's timestamp
};
using KeyEvents = QList<KeyEvent>;

} // namespace
Q_DECLARE_METATYPE(KeyEvents)

class TestKeys : public QObject {
    Q_OBJECT
    MainWindowFixture f;

    void Play(Qt::Key key, Qt::KeyboardModifiers modifiers, const KeyEvents& events, bool windowSystem = false)
    {
        for (const KeyEvent& e : events) {
            f.Run(1200);
            const QEvent::Type type = e.kind == '-' ? QEvent::KeyRelease : QEvent::KeyPress;
            if (windowSystem)
                WindowSystemKey(type, key, modifiers, e.timestamp, e.kind == 'r');
            else
                SendKey(type, key, modifiers, e.timestamp, e.kind == 'r');
        }
    }

private slots:
    void init() { f.Start(); }
    void cleanup() { f.Stop(); }

    // F9 held from phase 1: one phase change, never the end of phase 2.
    void heldStopKeyGivesOneCommand_data()
    {
        QTest::addColumn<KeyEvents>("events");
        QTest::addColumn<int>("stage");
        QTest::addColumn<bool>("windowSystem");
        const KeyEvents marked{{'+', 100}, {'r', 130}, {'r', 160}, {'-', 190}};
        const KeyEvents stillDown{{'+', 100}, {'+', 130}, {'+', 160}, {'-', 190}};
        const KeyEvents pairs{{'+', 100}, {'-', 130}, {'+', 130}, {'-', 160}, {'+', 160}, {'-', 190}};
        const KeyEvents twoPresses{{'+', 100}, {'-', 130}, {'+', 900}, {'-', 950}};
        for (bool windowSystem : {false, true}) {
            const char* path = windowSystem ? "window system: " : "to the control: ";
            QTest::addRow("%smarked as repeats", path) << marked << int(RoundStage::Running) << windowSystem;
            QTest::addRow("%spressed again while down", path) << stillDown << int(RoundStage::Running) << windowSystem;
            QTest::addRow("%srelease and press at one timestamp", path)
                << pairs << int(RoundStage::Running) << windowSystem;
            QTest::addRow("%stwo real presses", path) << twoPresses << int(RoundStage::Finished) << windowSystem;
        }
    }
    void heldStopKeyGivesOneCommand()
    {
        QFETCH(KeyEvents, events);
        QFETCH(int, stage);
        QFETCH(bool, windowSystem);
        f.Key(Qt::Key_F5);
        Play(Qt::Key_F9, Qt::NoModifier, events, windowSystem);
        QCOMPARE(f.w->Round().CurrentPhase, 2);
        QCOMPARE(int(f.w->Machine().Stage()), stage);
    }

    void heldPointKeyAddsOnce_data()
    {
        QTest::addColumn<KeyEvents>("events");
        QTest::addColumn<QString>("points");
        QTest::newRow("marked as repeats") << KeyEvents{{'+', 100}, {'r', 130}, {'r', 160}, {'-', 190}} << "4";
        QTest::newRow("release and press at one timestamp")
            << KeyEvents{{'+', 100}, {'-', 130}, {'+', 130}, {'-', 160}, {'+', 160}, {'-', 190}} << "4";
        QTest::newRow("two real presses") << KeyEvents{{'+', 100}, {'-', 130}, {'+', 900}, {'-', 950}} << "8";
    }
    void heldPointKeyAddsOnce()
    {
        QFETCH(KeyEvents, events);
        QFETCH(QString, points);
        f.Key(Qt::Key_F5);
        Play(Qt::Key_4, Qt::ControlModifier, events);
        QCOMPARE(f.eHindPkt1->text(), points);
    }

    // A held key that no command takes still repeats in an edit.
    void heldTypingKeyStillRepeats()
    {
        f.ePferd->setFocus();
        f.ePferd->clear();
        const QString a = QStringLiteral("a");
        SendKey(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 100, false, a);
        SendKey(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 130, true, a);
        SendKey(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, 160, false, a);
        QCOMPARE(f.ePferd->text(), QStringLiteral("aa"));
    }

    // While a round runs, its keys reach it from the settings dialog and
    // from the closing question.
    void roundKeysWorkWhileADialogIsOpen_data()
    {
        QTest::addColumn<Qt::Key>("opener");
        QTest::newRow("settings dialog (Alt+E)") << Qt::Key_E;
        QTest::newRow("closing question (Alt+B)") << Qt::Key_B;
    }
    void roundKeysWorkWhileADialogIsOpen()
    {
        QFETCH(Qt::Key, opener);
        f.Key(Qt::Key_F5);
        f.Run(30000);
        RoundStage stageInDialog = RoundStage::Ready;
        const auto inDialog = [this, &stageInDialog](QWidget* dialog) {
            QTest::keyClick(dialog, Qt::Key_2, Qt::ControlModifier);
            f.Run(2000);
            QTest::keyClick(dialog, Qt::Key_F9);
            stageInDialog = f.w->Machine().Stage();
            if (auto* cfg = qobject_cast<TCfgDialog*>(dialog))
                cfg->reject();
            else if (auto* question = qobject_cast<TFDlgYesNo*>(dialog))
                question->CancelBtn->click();
        };
        DialogScript script{{[](QWidget* modal) { return modal != nullptr; }, inDialog}};
        f.Key(opener, Qt::AltModifier);
        QTRY_VERIFY(script.Done());
        QCOMPARE(stageInDialog, RoundStage::Finished);
        QCOMPARE(f.Digits(1), QStringLiteral("032,00"));
        QCOMPARE(f.eHindPkt1->text(), QStringLiteral("2"));
        QVERIFY(f.w->isVisible());
    }

    // Between rounds a dialog keeps its keys: F5 in the settings dialog
    // starts nothing.
    void betweenRoundsADialogKeepsItsKeys()
    {
        DialogScript script{{[](QWidget* modal) { return qobject_cast<TCfgDialog*>(modal) != nullptr; },
                             [](QWidget* dialog) {
                                 QTest::keyClick(dialog, Qt::Key_F5);
                                 qobject_cast<TCfgDialog*>(dialog)->reject();
                             }}};
        f.Key(Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(script.Done());
        QCOMPARE(f.w->Machine().Stage(), RoundStage::Ready);
    }

    // A second F9 within the blocking time after the phase change is
    // refused and said so; after it, F9 stops.
    void quickSecondStopIsRefused_data()
    {
        QTest::addColumn<int>("sperrzeit"); // the stored blocking time, ms
        QTest::addColumn<std::uint32_t>("after");
        QTest::addColumn<int>("stage");
        QTest::newRow("0,15 s") << 1000 << std::uint32_t(150) << int(RoundStage::Running);
        QTest::newRow("0,99 s") << 1000 << std::uint32_t(990) << int(RoundStage::Running);
        QTest::newRow("1,00 s") << 1000 << std::uint32_t(1000) << int(RoundStage::Finished);
        QTest::newRow("0,50 s, blocking 0,3 s") << 300 << std::uint32_t(500) << int(RoundStage::Finished);
        QTest::newRow("1,50 s, blocking 2 s") << 2000 << std::uint32_t(1500) << int(RoundStage::Running);
    }
    void quickSecondStopIsRefused()
    {
        QFETCH(int, sperrzeit);
        QFETCH(std::uint32_t, after);
        QFETCH(int, stage);
        f.Stop();
        f.Start(StoreWith([sperrzeit](SettingsRecord& r) { r.sperrzeit = sperrzeit; }));
        auto* status = f.Find<QStatusBar>("StatusLine");
        f.Key(Qt::Key_F5);
        f.Run(30000);
        f.Key(Qt::Key_F9);
        f.Run(after);
        f.Key(Qt::Key_F9);
        QCOMPARE(int(f.w->Machine().Stage()), stage);
        if (stage == int(RoundStage::Running)) {
            QCOMPARE(f.w->Round().CurrentPhase, 2);
            QVERIFY2(status->currentMessage().contains(QStringLiteral("gesperrt")), qPrintable(status->currentMessage()));
        } else {
            QVERIFY(status->currentMessage().isEmpty());
        }
    }

    // The wheel over a time allowed changes it only once the edit has the focus.
    void wheelChangesTimeAllowedOnlyWithFocus()
    {
        f.bDB->setFocus();
        const auto wheel = [this] {
            const QPointF at(f.seELZ1->width() / 2.0, f.seELZ1->height() / 2.0);
            QWheelEvent event(at, f.seELZ1->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(f.seELZ1, &event);
        };
        wheel();
        QCOMPARE(f.seELZ1->value(), 45);
        QVERIFY(!f.seELZ1->hasFocus());
        f.seELZ1->setFocus();
        wheel();
        QCOMPARE(f.seELZ1->value(), 46);
    }

    // An accidental F4 is taken back: Alt+N from the countdown, running or
    // paused, returns to Ready for the same rider, with nothing entered.
    void countdownIsTakenBack_data()
    {
        QTest::addColumn<bool>("paused");
        QTest::newRow("running") << false;
        QTest::newRow("paused") << true;
    }
    void countdownIsTakenBack()
    {
        QFETCH(bool, paused);
        f.cbStartN->setEditText(QStringLiteral("17"));
        f.ePferd->setText(QStringLiteral("Fidelio"));
        f.Key(Qt::Key_F4);
        f.Run(5000);
        if (paused)
            f.Key(Qt::Key_F4);
        QVERIFY(f.bRESET->isEnabled());
        f.Key(Qt::Key_N, Qt::AltModifier);
        QCOMPARE(f.w->Machine().Stage(), RoundStage::Ready);
        QVERIFY(!f.w->Machine().ClockRunning());
        QCOMPARE(f.w->Results().RowCount(), 1); // the empty data row only
        QVERIFY(!f.w->Results().HasResults());
        QCOMPARE(f.cbStartN->currentText(), QStringLiteral("17"));
        QCOMPARE(f.ePferd->text(), QStringLiteral("Fidelio"));
        QCOMPARE(f.Digits(1), QStringLiteral("060,00"));
        f.Key(Qt::Key_F4); // the countdown starts afresh
        f.Run(1000);
        QCOMPARE(f.Digits(1), QStringLiteral("059,00"));
    }

    // A second result for one start number is asked for; "Nein" leaves the
    // round as it was, ready to enter.
    void secondResultOfAStartNumberAsks_data()
    {
        QTest::addColumn<QString>("command"); // F12 after the stop, F11 while running, Absage before the start
        QTest::addColumn<int>("stageAfterNo");
        QTest::newRow("F12") << "F12" << int(RoundStage::Finished);
        QTest::newRow("F11") << "F11" << int(RoundStage::Running);
        QTest::newRow("Absage") << "Absage" << int(RoundStage::Ready);
    }
    void secondResultOfAStartNumberAsks()
    {
        QFETCH(QString, command);
        QFETCH(int, stageAfterNo);
        f.cbStartN->setEditText(QStringLiteral("7"));
        f.EnterTwoPhases(40000, 30000);
        f.Key(Qt::Key_N, Qt::AltModifier);
        f.cbStartN->setEditText(QStringLiteral("7"));
        if (command != QLatin1String("Absage")) {
            f.Key(Qt::Key_F5);
            f.Run(40000);
            f.Key(Qt::Key_F9);
            if (command == QLatin1String("F12")) {
                f.Run(30000);
                f.Key(Qt::Key_F9);
            }
        }
        const auto give = [&] {
            if (command == QLatin1String("Absage"))
                f.bAbsage->click();
            else
                f.Key(command == QLatin1String("F12") ? Qt::Key_F12 : Qt::Key_F11);
            // Without a window manager nobody hands the activation back.
            f.w->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), f.w);
        };
        QString asked;
        MainWindowFixture::AnswerNextDialog(false, &asked);
        give();
        QCOMPARE(asked, QStringLiteral("Startnummer 7 hat schon ein Ergebnis. Trotzdem eintragen?"));
        QCOMPARE(int(f.w->Machine().Stage()), stageAfterNo);
        QCOMPARE(f.w->Results().RowCount(), 1);
        MainWindowFixture::AnswerNextDialog(true);
        give();
        QCOMPARE(f.w->Results().RowCount(), 2);
    }

    // A new start number enters without a word.
    void firstResultDoesNotAsk()
    {
        f.cbStartN->setEditText(QStringLiteral("7"));
        f.EnterTwoPhases(40000, 30000);
        f.Key(Qt::Key_N, Qt::AltModifier);
        f.cbStartN->setEditText(QStringLiteral("8"));
        f.EnterTwoPhases(40000, 30000);
        QCOMPARE(f.w->Results().RowCount(), 2);
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(TestKeys)
#include "test_keys.moc"
