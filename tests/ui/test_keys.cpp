// The keys as an operator meets them: a held key, keys while a dialog is
// open, a quick double stop, the wheel over the times allowed, and taking
// back an accidental countdown.
#include "common/dialog_script.h"
#include "common/main_window_fixture.h"

#include "ui/settings/cfg_dialog.h"

#include <QWheelEvent>

namespace {

// One key event as the window system delivers it, with its timestamp: a
// press goes through the shortcut check first, then to the focused control.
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

    void Play(Qt::Key key, Qt::KeyboardModifiers modifiers, const KeyEvents& events)
    {
        for (const KeyEvent& e : events) {
            f.Run(1200);
            SendKey(e.kind == '-' ? QEvent::KeyRelease : QEvent::KeyPress, key, modifiers, e.timestamp,
                    e.kind == 'r');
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
        QTest::newRow("marked as repeats")
            << KeyEvents{{'+', 100}, {'r', 130}, {'r', 160}, {'-', 190}} << int(RoundStage::Running);
        QTest::newRow("pressed again while down")
            << KeyEvents{{'+', 100}, {'+', 130}, {'+', 160}, {'-', 190}} << int(RoundStage::Running);
        QTest::newRow("release and press at one timestamp")
            << KeyEvents{{'+', 100}, {'-', 130}, {'+', 130}, {'-', 160}, {'+', 160}, {'-', 190}}
            << int(RoundStage::Running);
        QTest::newRow("two real presses") << KeyEvents{{'+', 100}, {'-', 130}, {'+', 900}, {'-', 950}}
                                          << int(RoundStage::Finished);
    }
    void heldStopKeyGivesOneCommand()
    {
        QFETCH(KeyEvents, events);
        QFETCH(int, stage);
        f.Key(Qt::Key_F5);
        Play(Qt::Key_F9, Qt::NoModifier, events);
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
        QTest::addColumn<std::uint32_t>("after");
        QTest::addColumn<int>("stage");
        QTest::newRow("0,15 s") << std::uint32_t(150) << int(RoundStage::Running);
        QTest::newRow("0,99 s") << std::uint32_t(990) << int(RoundStage::Running);
        QTest::newRow("1,00 s") << std::uint32_t(1000) << int(RoundStage::Finished);
    }
    void quickSecondStopIsRefused()
    {
        QFETCH(std::uint32_t, after);
        QFETCH(int, stage);
        auto* status = f.Find<QLabel>("StatusLine");
        f.Key(Qt::Key_F5);
        f.Run(30000);
        f.Key(Qt::Key_F9);
        f.Run(after);
        f.Key(Qt::Key_F9);
        QCOMPARE(int(f.w->Machine().Stage()), stage);
        if (stage == int(RoundStage::Running)) {
            QCOMPARE(f.w->Round().CurrentPhase, 2);
            QVERIFY2(status->text().contains(QStringLiteral("gesperrt")), qPrintable(status->text()));
        } else {
            QVERIFY(status->text().isEmpty());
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
};

QTEST_MAIN(TestKeys)
#include "test_keys.moc"
