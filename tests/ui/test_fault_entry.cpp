/*
 * Scripts rounds in the main window through MainWindowFixture and checks how faults are entered.
 * Covered are obstacle hot keys and pick lists, penalty keys and lists while the clock is halted,
 * typed and pasted field input, enabled states, focus, reset, and the helpers that read and format
 * field numbers. init starts a fresh window before every test and cleanup stops it. Time is
 * simulated: f.Advance moves the fixture clock and f.Tick is called before reading anything that
 * depends on elapsed time. Going by the row names, F5 starts, F7 halts and continues, F9 changes
 * phase or finishes, F11 eliminates, F12 enters and Alt+N resets.
 */
#include "common/main_window_fixture.h"

#include "core/scoring/field_number.h"

#include <QClipboard>

#include "ui/controls/oval_button.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QLineEdit>

namespace {

using Keys = QList<QKeyCombination>;

// Takes the key first and the modifiers second, so rows can write K(Qt::Key_4, kCtrl).
QKeyCombination K(Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) { return QKeyCombination(m, key); }

const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kCtrlPad = Qt::ControlModifier | Qt::KeypadModifier;

} // namespace
// These declarations let Keys and std::optional<double> serve as QTest data columns and be fetched
// with QFETCH.
Q_DECLARE_METATYPE(Keys)
Q_DECLARE_METATYPE(std::optional<double>)

class TestFaultEntry : public QObject {
    Q_OBJECT
    MainWindowFixture f;

    // Each key is sent after 1 s more has passed and been ticked, so every step of a scripted
    // sequence happens at a later clock time. An empty list leaves the window in its starting
    // state.
    void Press(const Keys& keys)
    {
        for (QKeyCombination k : keys) {
            f.Advance(1000);
            f.Tick();
            f.Key(k.key(), k.keyboardModifiers());
        }
    }

    // Phase 1 (or phase 2 after a clear phase 1 of 10 s) timed for 30 s.
    void RunPhaseFor30s(int phase)
    {
        // For phase 2, the change happens after 10 s. The further 30 s make the current phase's
        // clock read 30 s in both cases.
        f.Key(Qt::Key_F5);
        if (phase == 2) {
            f.Advance(10000);
            f.Key(Qt::Key_F9);
            QCOMPARE(f.w->Round().CurrentPhase, 2);
        }
        f.Advance(30000);
        f.Tick();
    }

    void HaltAt30s(int phase)
    {
        RunPhaseFor30s(phase);
        f.Key(Qt::Key_F7);
        QVERIFY(!f.w->Machine().ClockRunning());
        // The display shows seconds as three whole digits, a comma and two decimals.
        QCOMPARE(f.Digits(phase), QStringLiteral("030,00"));
    }

    // A key held down: the first press, then the keyboard's repeats.
    static void HoldKey(QWidget* target, QKeyCombination k)
    {
        // One press, then three presses flagged as auto-repeat (the last argument of
        // simulateEvent), then one release.
        QTest::keyPress(target, k.key(), k.keyboardModifiers());
        for (int i = 0; i < 3; ++i)
            QTest::simulateEvent(target, true, k.key(), k.keyboardModifiers(), QString(), true);
        QTest::keyRelease(target, k.key(), k.keyboardModifiers());
    }

    // Enabled flags, '1'/'0', in the order of the names.
    QString EnabledStates() const
    {
        // Builds a 14-character string laid out like the rows of fieldStates_data: four fields, a
        // blank, four lists, a blank, then StrafSek1 and the actions mStraf6, mStraf8 and
        // mStraf10.
        QString states;
        for (const char* name : {"eStrafPkt1", "eStrafPkt2", "eHindPkt1", "eHindPkt2"})
            states += f.Find<QWidget>(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        states += QLatin1Char(' ');
        for (const char* name : {"eStrafPkt1a", "eStrafPkt2a", "eHindPkt1a", "eHindPkt2a"})
            states += f.Find<QWidget>(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        states += QLatin1Char(' ');
        states += f.StrafSek1->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        for (QAction* item : {f.mStraf6, f.mStraf8, f.mStraf10})
            states += item->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return states;
    }

    QStringList FieldTexts() const
    {
        // Phase 1's three fields come first, then phase 2's, which is the order the reset check
        // lists them in.
        QStringList texts;
        for (QLineEdit* field : {f.eStrafPkt1, f.eHindPkt1, f.ePktSek1, f.eStrafPkt2, f.eHindPkt2,
                                 f.ePktSek2})
            texts << field->text();
        return texts;
    }

    // The status text has two blanks after the number, so comparisons must use this helper or the
    // exact string.
    static QString Total(const QString& points) { return QStringLiteral("Punkte:%1  ").arg(points); }

private slots:
    void init() { f.Start(); }
    void cleanup() { f.Stop(); }

    void obstacleHotKeys_data()
    {
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<int>("phase");
        QTest::addColumn<bool>("inEdit");
        QTest::addColumn<int>("amount");
        struct HotKey { const char* name; QKeyCombination key; int amount; };
        // 22 key forms, each expanded over two phases and two focus targets into 88 rows. A
        // navigation key adds the amount of the digit that shares its keypad position: End 1, Down
        // 2, PageDown 3, Left 4, Right 6, Up 8.
        const HotKey keys[] = {
            {"Ctrl+1", K(Qt::Key_1, kCtrl), 1}, {"Ctrl+2", K(Qt::Key_2, kCtrl), 2},
            {"Ctrl+3", K(Qt::Key_3, kCtrl), 3}, {"Ctrl+4", K(Qt::Key_4, kCtrl), 4},
            {"Ctrl+6", K(Qt::Key_6, kCtrl), 6}, {"Ctrl+8", K(Qt::Key_8, kCtrl), 8},
            {"Ctrl+End", K(Qt::Key_End, kCtrl), 1}, {"Ctrl+Down", K(Qt::Key_Down, kCtrl), 2},
            {"Ctrl+PageDown", K(Qt::Key_PageDown, kCtrl), 3}, {"Ctrl+Left", K(Qt::Key_Left, kCtrl), 4},
            {"Ctrl+Right", K(Qt::Key_Right, kCtrl), 6}, {"Ctrl+Up", K(Qt::Key_Up, kCtrl), 8},
            // The keypad without Num Lock sends the same keys with the keypad flag.
            {"Ctrl+pad End", K(Qt::Key_End, kCtrlPad), 1}, {"Ctrl+pad Down", K(Qt::Key_Down, kCtrlPad), 2},
            {"Ctrl+pad PageDown", K(Qt::Key_PageDown, kCtrlPad), 3}, {"Ctrl+pad Left", K(Qt::Key_Left, kCtrlPad), 4},
            {"Ctrl+pad Right", K(Qt::Key_Right, kCtrlPad), 6}, {"Ctrl+pad Up", K(Qt::Key_Up, kCtrlPad), 8},
            {"Ctrl+pad 3", K(Qt::Key_3, kCtrlPad), 3}, {"Ctrl+pad 4", K(Qt::Key_4, kCtrlPad), 4},
            {"Ctrl+pad 6", K(Qt::Key_6, kCtrlPad), 6}, {"Ctrl+pad 8", K(Qt::Key_8, kCtrlPad), 8},
        };
        for (const HotKey& k : keys)
            for (int phase : {1, 2})
                for (bool inEdit : {false, true})
                    QTest::addRow("%s, phase %d%s", k.name, phase, inEdit ? ", in Reiter" : "")
                        << k.key << phase << inEdit << k.amount;
    }
    void obstacleHotKeys()
    {
        QFETCH(QKeyCombination, key);
        QFETCH(int, phase);
        QFETCH(bool, inEdit);
        QFETCH(int, amount);
        f.Key(Qt::Key_F5);
        if (phase == 2) {
            f.Advance(10000);
            f.Key(Qt::Key_F9);
            QCOMPARE(f.w->Round().CurrentPhase, 2);
        }
        // With the focus in Reiter, holding text and a cursor at 2, the hot key must be taken
        // before the edit can act on it.
        QWidget* target = f.w;
        if (inEdit) {
            f.Reiter->setText(QStringLiteral("Anna"));
            f.Reiter->setFocus();
            f.Reiter->setCursorPosition(2);
            target = f.Reiter;
        }
        QLineEdit* field = f.HindField(phase);
        // 3 - phase picks the other phase's field: 1 gives 2 and 2 gives 1.
        QLineEdit* other = f.HindField(3 - phase);
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
        QCOMPARE(field->text(), QString::number(amount));
        QCOMPARE(f.w->Round().StatusText, Total(QString::number(amount)));
        // A second press adds again. Ctrl+6, for example, shows 6 and then 12, and the status
        // total follows while the other phase stays at 0.
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
        QCOMPARE(field->text(), QString::number(2 * amount));
        QCOMPARE(other->text(), QStringLiteral("0"));
        QCOMPARE(f.w->Round().StatusText, Total(QString::number(2 * amount)));
        QVERIFY(f.w->Machine().ClockRunning());
        if (inEdit) { // the edit saw nothing of the keys
            QCOMPARE(f.Reiter->text(), QStringLiteral("Anna"));
            QCOMPARE(f.Reiter->cursorPosition(), 2);
        }
    }

    void heldKeyAddsOnce_data()
    {
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<bool>("halted");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digits");
        QTest::newRow("Ctrl+4") << K(Qt::Key_4, kCtrl) << false << "eHindPkt1" << "4" << "030,00";
        QTest::newRow("Ctrl+Left") << K(Qt::Key_Left, kCtrl) << false << "eHindPkt1" << "4" << "030,00";
        QTest::newRow("Ctrl+pad 8") << K(Qt::Key_8, kCtrlPad) << false << "eHindPkt1" << "8" << "030,00";
        // Penalty keys work only while halted. F6 and F10 raise both the field and the shown time,
        // so 30 s becomes 36 or 40.
        QTest::newRow("F6 halted") << K(Qt::Key_F6) << true << "eStrafPkt1" << "6" << "036,00";
        QTest::newRow("F10 halted") << K(Qt::Key_F10) << true << "eStrafPkt1" << "10" << "040,00";
    }
    void heldKeyAddsOnce()
    {
        QFETCH(QKeyCombination, key);
        QFETCH(bool, halted);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, digits);
        RunPhaseFor30s(1);
        if (halted)
            f.Key(Qt::Key_F7);
        HoldKey(f.w, key);
        // Four presses arrive, so 4 rather than 16 for Ctrl+4 shows that the repeats added
        // nothing.
        QCOMPARE(f.Find<QLineEdit>(field.toLatin1())->text(), text);
        QCOMPARE(f.Digits(1), digits);
    }

    void penaltyWhileHalted_data()
    {
        QTest::addColumn<int>("phase");
        QTest::addColumn<Qt::Key>("key");
        // List index i picks the same amount as keys[i]: 0 gives 6, 1 gives 8 and 2 gives 10.
        QTest::addColumn<int>("listIndex"); // -1: the key
        QTest::addColumn<quint32>("startTick");
        QTest::addColumn<int>("amount");
        const std::pair<Qt::Key, int> keys[] = {{Qt::Key_F6, 6}, {Qt::Key_F8, 8}, {Qt::Key_F10, 10}};
        for (int phase : {1, 2}) {
            for (int i = 0; i < 3; ++i) {
                QTest::addRow("phase %d, F%d", phase, keys[i].second)
                    << phase << keys[i].first << -1 << 5'000'000u << keys[i].second;
                QTest::addRow("phase %d, list +%d", phase, keys[i].second)
                    << phase << Qt::Key_unknown << i << 5'000'000u << keys[i].second;
            }
        }
        // Beyond 2^31 ms of tick count (about 25 days after the machine's start).
        QTest::newRow("phase 1, F6, late tick") << 1 << Qt::Key_F6 << -1 << 0x90000000u << 6;
        QTest::newRow("phase 2, F6, late tick") << 2 << Qt::Key_F6 << -1 << 0x90000000u << 6;
        // 0xFFFFF000 is 4096 ms before the 32-bit tick count wraps to 0, so the 30 s phase crosses
        // the wrap.
        QTest::newRow("phase 1, F6, tick wraps") << 1 << Qt::Key_F6 << -1 << 0xFFFFF000u << 6;
    }
    void penaltyWhileHalted()
    {
        QFETCH(int, phase);
        QFETCH(Qt::Key, key);
        QFETCH(int, listIndex);
        QFETCH(quint32, startTick);
        QFETCH(int, amount);
        // The fixture clock is set before the round starts, so the whole phase runs from this
        // tick.
        f.now = startTick;
        HaltAt30s(phase);
        if (listIndex < 0)
            f.Key(key);
        else
            emit(phase == 1 ? f.eStrafPkt1a : f.eStrafPkt2a)->activated(listIndex);
        QCOMPARE(f.StrafField(phase)->text(), QString::number(amount));
        QCOMPARE(f.StrafField(3 - phase)->text(), QStringLiteral("0"));
        // 30 + amount is always two digits here, so a leading 0 gives the three-digit display, for
        // example 038,00 for F8.
        const QString shown = QStringLiteral("0%1,00").arg(30 + amount);
        QCOMPARE(f.Digits(phase), shown); // at once, while the clock still stands
        // Seconds, not points; they count only through the time points they raise.
        const int overTime = std::max(0, 30 + amount - (phase == 1 ? 45 : 33));
        // Phase 1 allows 45 s and phase 2 allows 33 s. Phase 2 with F6 gives 36 - 33 = 3, while
        // phase 1 with F10 gives max(0, 40 - 45) = 0.
        QCOMPARE((phase == 1 ? f.ePktSek1 : f.ePktSek2)->text(), QStringLiteral("%1,00").arg(overTime));
        QCOMPARE(f.w->Round().StatusText, Total(QString::number(overTime)));
        // While halted, 5 s of clock time must leave the display unchanged.
        f.Advance(5000);
        QCOMPARE(f.Digits(phase), shown);
        f.Key(Qt::Key_F7);
        f.Advance(1000);
        f.Tick();
        // After continuing, 1 s more shows 31 + amount, so the penalty stays in the running time.
        QCOMPARE(f.Digits(phase), QStringLiteral("0%1,00").arg(31 + amount));
    }

    void penaltyKeysNeedAHalt_data()
    {
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<int>("phase");
        // Each row reaches a state without a halt, whether running, continued, finished or ready,
        // in which penalty keys must be refused.
        QTest::newRow("phase 1 running") << Keys{K(Qt::Key_F5)} << 1;
        QTest::newRow("continued") << Keys{K(Qt::Key_F5), K(Qt::Key_F7), K(Qt::Key_F7)} << 1;
        QTest::newRow("phase 2 running") << Keys{K(Qt::Key_F5), K(Qt::Key_F9)} << 2;
        QTest::newRow("finished") << Keys{K(Qt::Key_F5), K(Qt::Key_4, kCtrl), K(Qt::Key_F9)} << 1;
        QTest::newRow("ready") << Keys{} << 1;
    }
    void penaltyKeysNeedAHalt()
    {
        QFETCH(Keys, keys);
        QFETCH(int, phase);
        Press(keys);
        // The phase start and the display are recorded first, so the check can show that the three
        // keys moved neither.
        const std::uint32_t phaseStart = f.w->Round().PhaseStartTick;
        const QString shown = f.Digits(phase);
        for (Qt::Key key : {Qt::Key_F6, Qt::Key_F8, Qt::Key_F10})
            f.Key(key);
        QCOMPARE(f.eStrafPkt1->text(), QStringLiteral("0"));
        QCOMPARE(f.eStrafPkt2->text(), QStringLiteral("0"));
        QCOMPARE(f.w->Round().PhaseStartTick, phaseStart);
        QCOMPARE(f.Digits(phase), shown);
    }

    // Typing into the halted phase's penalty field applies each change of
    // its value to the clock at once.
    void typedPenalty_data()
    {
        QTest::addColumn<bool>("sixFirst");
        // With sixFirst, F6 first puts 6 in the field. The typed text replaces the whole selected
        // text.
        QTest::addColumn<QString>("typed"); // replaces the field's whole text
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digits");
        QTest::newRow("1") << false << "1" << "1" << "031,00";
        QTest::newRow("1 then 0") << false << "10" << "10" << "040,00";
        QTest::newRow("decimal") << false << "1,5" << "1,5" << "031,50";
        QTest::newRow("quarter") << false << "0,25" << "0,25" << "030,25";
        QTest::newRow("lowered to 0") << true << "0" << "0" << "030,00";
        QTest::newRow("lowered to 2") << true << "2" << "2" << "032,00";
        QTest::newRow("raised to 8") << true << "8" << "8" << "038,00";
        // Emptying the field puts 0 back, so typing 3 afterwards gives 03. Letters are refused and
        // leave the selected 6 in place.
        QTest::newRow("emptied") << true << "\b" << "0" << "030,00";
        QTest::newRow("emptied then 3") << true << "\b3" << "03" << "033,00";
        QTest::newRow("lone separator") << true << "," << "," << "030,00";
        QTest::newRow("second separator refused") << true << "1,,2" << "1,2" << "031,20";
        QTest::newRow("letters") << true << "x" << "6" << "036,00";
    }
    void typedPenalty()
    {
        QFETCH(bool, sixFirst);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QString, digits);
        HaltAt30s(1);
        if (sixFirst)
            f.Key(Qt::Key_F6);
        QLineEdit* field = f.eStrafPkt1;
        field->setFocus();
        QVERIFY(field->hasFocus());
        field->selectAll();
        // Each accepted keystroke changes the value, and the display must already show the final
        // value before the field loses focus.
        QTest::keyClicks(field, typed);
        QCOMPARE(field->text(), text);
        QCOMPARE(f.Digits(1), digits);
        f.bSTART->setFocus(); // leaving the field changes nothing more
        QCOMPARE(f.Digits(1), digits);
    }

    void overTimeInPhaseTwo()
    {
        f.Key(Qt::Key_F5);
        f.Advance(10000);
        f.Key(Qt::Key_F9);
        // 34 s against the 33 s allowed gives 1 s over time, shown as 1,00.
        f.Advance(34000); // time allowed 33 s
        f.Tick();
        QVERIFY(f.w->Round().OverTime);
        QCOMPARE(f.ePktSek2->text(), QStringLiteral("1,00"));
        // Once over time in phase 2, the obstacle hot key adds nothing, but the pick list still
        // adds 4, making the total 4 + 1 = 5.
        f.Key(Qt::Key_4, kCtrl);
        QCOMPARE(f.eHindPkt2->text(), QStringLiteral("0"));
        QCOMPARE(f.w->Round().StatusText, Total(QStringLiteral("1")));
        emit f.eHindPkt2a->activated(1);
        QCOMPARE(f.eHindPkt2->text(), QStringLiteral("4"));
        QCOMPARE(f.w->Round().StatusText, Total(QStringLiteral("5")));
        QVERIFY(f.w->Machine().ClockRunning());

        f.Key(Qt::Key_F7); // penalty keys leave phase 2 alone once over time
        const QString halted = f.Digits(2);
        f.Key(Qt::Key_F6);
        QCOMPARE(f.eStrafPkt2->text(), QStringLiteral("0"));
        QCOMPARE(f.Digits(2), halted);
        emit f.eStrafPkt2a->activated(0); // the list still adds
        QCOMPARE(f.eStrafPkt2->text(), QStringLiteral("6"));
        // 6 s on the 34 s shown gives 040,00.
        QCOMPARE(f.Digits(2), QStringLiteral("040,00"));
    }

    void overTimeInPhaseOneStillTakesPoints()
    {
        f.Key(Qt::Key_F5);
        // 46 s against the 45 s allowed in phase 1 is over time, yet the hot key must still add
        // there.
        f.Advance(46000);
        f.Tick();
        QVERIFY(f.w->Round().OverTime);
        f.Key(Qt::Key_4, kCtrl);
        QCOMPARE(f.eHindPkt1->text(), QStringLiteral("4"));
    }

    void obstaclePickLists_data()
    {
        QTest::addColumn<int>("phase");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("runs");
        // Entries 0 to 3 of each obstacle list add 3, 4, 6 and 8.
        const char* amounts[] = {"3", "4", "6", "8"};
        for (int i = 0; i < 4; ++i) {
            QTest::addRow("phase 1, +%s", amounts[i]) << 1 << "eHindPkt1a" << i << "eHindPkt1" << amounts[i] << true;
            QTest::addRow("phase 2, +%s", amounts[i]) << 2 << "eHindPkt2a" << i << "eHindPkt2" << amounts[i] << true;
        }
        // A phase-1 fault found while phase 2 runs ends the round.
        QTest::newRow("phase-1 list in phase 2") << 2 << "eHindPkt1a" << 1 << "eHindPkt1" << "4" << false;
    }
    void obstaclePickLists()
    {
        QFETCH(int, phase);
        QFETCH(QString, list);
        QFETCH(int, index);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, runs);
        RunPhaseFor30s(phase);
        emit f.Find<QComboBox>(list.toLatin1())->activated(index);
        QCOMPARE(f.Find<QLineEdit>(field.toLatin1())->text(), text);
        // At 30 s neither phase is over time, so the total equals the amount picked.
        QCOMPARE(f.w->Round().StatusText, Total(text));
        QCOMPARE(f.w->Machine().ClockRunning(), runs);
        if (!runs) {
            // Ending the round sets the stop tick to the current time and freezes phase 2 at
            // 030,00. Entry becomes possible and stop is no longer.
            QCOMPARE(f.w->Round().StopTick, f.now);
            QCOMPARE(f.Digits(2), QStringLiteral("030,00"));
            QVERIFY(f.bEINTRAGEN->isEnabled());
            QVERIFY(!f.bSTOP->isEnabled());
        }
    }

    void phaseOneListWhileHaltedInPhaseTwo()
    {
        HaltAt30s(2);
        // Entry 2 of the list adds 6.
        emit f.eHindPkt1a->activated(2);
        QCOMPARE(f.eHindPkt1->text(), QStringLiteral("6"));
        // No stop during a halt: the round goes on after the continue.
        QVERIFY(f.bHF->IsDown());
        QVERIFY(!f.bEINTRAGEN->isEnabled());
        f.Key(Qt::Key_F7);
        QVERIFY(f.w->Machine().ClockRunning());
        QVERIFY(f.bSTOP->isEnabled());
    }

    void obstacleKeysNeedTheField_data()
    {
        QTest::addColumn<Keys>("keys");
        // No phase is on course in any of these states: ready, countdown (F4), entered and
        // eliminated.
        QTest::newRow("ready") << Keys{};
        QTest::newRow("countdown") << Keys{K(Qt::Key_F4)};
        QTest::newRow("entered") << Keys{K(Qt::Key_F5), K(Qt::Key_F9), K(Qt::Key_F9), K(Qt::Key_F12)};
        QTest::newRow("eliminated") << Keys{K(Qt::Key_F5), K(Qt::Key_F11)};
    }
    void obstacleKeysNeedTheField()
    {
        QFETCH(Keys, keys);
        Press(keys);
        // The plain, arrow and keypad forms must each be refused, leaving both obstacle fields at
        // 0.
        for (QKeyCombination k : {K(Qt::Key_4, kCtrl), K(Qt::Key_Left, kCtrl), K(Qt::Key_8, kCtrlPad)})
            f.Key(k.key(), k.keyboardModifiers());
        QCOMPARE(f.eHindPkt1->text(), QStringLiteral("0"));
        QCOMPARE(f.eHindPkt2->text(), QStringLiteral("0"));
    }

    void pointsTotal()
    {
        f.Stop();
        // The window is restarted with a store whose pktSek is 125, which changes how many points
        // over time is worth.
        f.Start(StoreWith([](SettingsRecord& r) { r.pktSek = 125; }));
        f.Key(Qt::Key_F5);
        QCOMPARE(f.w->Round().StatusText, Total(QStringLiteral("0")));
        f.Key(Qt::Key_4, kCtrl);
        QCOMPARE(f.w->Round().StatusText, Total(QStringLiteral("4")));
        f.Advance(45500);
        f.Tick();
        // Half a second past the 45 s allowed shows 1,25 time points, and the total becomes 4 +
        // 1,25 = 5,25.
        QCOMPARE(f.ePktSek1->text(), QStringLiteral("1,25"));
        QCOMPARE(f.w->Round().StatusText, QStringLiteral("Punkte:5,25  "));

        // Typing into a points field alone does not count; the next hot key does.
        f.eHindPkt1->setFocus();
        f.eHindPkt1->selectAll();
        QTest::keyClicks(f.eHindPkt1, QStringLiteral("2,5"));
        QCOMPARE(f.w->Round().StatusText, QStringLiteral("Punkte:5,25  "));
        f.Key(Qt::Key_1, kCtrl);
        QCOMPARE(f.eHindPkt1->text(), QStringLiteral("3,5"));
        // Ctrl+1 turns the typed 2,5 into 3,5, and the total becomes 3,5 + 1,25 = 4,75.
        QCOMPARE(f.w->Round().StatusText, QStringLiteral("Punkte:4,75  "));

        // A second separator cannot be typed: the field counts what it shows.
        f.eHindPkt1->selectAll();
        QTest::keyClicks(f.eHindPkt1, QStringLiteral("1,,2"));
        QCOMPARE(f.eHindPkt1->text(), QStringLiteral("1,2"));
        f.Key(Qt::Key_4, kCtrl);
        QCOMPARE(f.eHindPkt1->text(), QStringLiteral("5,2"));
        // 1,2 + 4 = 5,2, and with the time points the total is 6,45.
        QCOMPARE(f.w->Round().StatusText, QStringLiteral("Punkte:6,45  "));
    }

    void keyFilter_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        for (const char* name : {"eStrafPkt1", "eStrafPkt2", "eHindPkt1", "eHindPkt2"}) {
            // Index 1 is 'S' only in the eStraf names, which marks the penalty fields.
            const bool penalty = name[1] == 'S';
            QTest::addRow("%s letters", name) << name << "abcXYZ" << "0";
            // Typed after the existing 0, the digits 0, 1, 2 and 3 give 00123. Typing 4 would make
            // 1234, which is over 999, so it and every later digit are refused.
            QTest::addRow("%s digits up to 999", name) << name << "0123456789" << "00123";
            QTest::addRow("%s separator", name) << name << "," << "0,";
            QTest::addRow("%s point is the separator", name) << name << "." << "0,";
            QTest::addRow("%s signs and blank", name) << name << "-+ e" << "0";
            QTest::addRow("%s mixed", name) << name << "x5,y2" << "05,2";
            // A penalty field that is emptied shows 0 again, while an obstacle field may stay
            // empty. So 7, two backspaces and 9 give 09 or 9.
            QTest::addRow("%s backspace", name) << name << "\b" << (penalty ? "0" : "");
            QTest::addRow("%s backspace then digit", name) << name << "7\b\b9" << (penalty ? "09" : "9");
        }
    }
    void keyFilter()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        // The phase is read from the name's last character.
        const int phase = field.endsWith(QLatin1Char('1')) ? 1 : 2;
        // Penalty fields take input only while halted; halt in their phase.
        RunPhaseFor30s(field.startsWith(QLatin1String("eStraf")) ? phase : 2);
        f.Key(Qt::Key_F7);
        auto* edit = f.Find<QLineEdit>(field.toLatin1());
        QVERIFY(edit->isEnabled());
        edit->setFocus();
        // With the cursor at the end, the typed keys append to the text already in the field.
        edit->setCursorPosition(edit->text().size());
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), text);
    }

    void editingKeysStillWork()
    {
        RunPhaseFor30s(1);
        f.Key(Qt::Key_F7);
        QLineEdit* field = f.eHindPkt1;
        field->setFocus();
        // Inserting 25 after the leading 0 gives 025. Delete at position 0 leaves 25, and End,
        // Left and Backspace then remove the 2.
        field->setCursorPosition(1);
        QTest::keyClicks(field, QStringLiteral("25"));
        QCOMPARE(field->text(), QStringLiteral("025"));
        field->setCursorPosition(0);
        QTest::keyClick(field, Qt::Key_Delete);
        QCOMPARE(field->text(), QStringLiteral("25"));
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_Left);
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), QStringLiteral("5"));
        // Delete as the keyboard sends it, with its control character.
        field->setCursorPosition(0);
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_Delete, QChar(0x7f), Qt::NoModifier);
        QCOMPARE(field->text(), QString());
        // Tab and Shift+Backtab must still move focus out of a filtered field.
        QTest::keyClick(field, Qt::Key_Tab); // the operator moves on
        QVERIFY(!field->hasFocus());
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(!field->hasFocus());
    }

    // Pasted, dropped or composed text passes the same rule as typing: what
    // a field shows is what it counts.
    void pastedTextIsCheckedLikeTyping_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("text");
        // Every invalid paste is refused as a whole and the field keeps its 0. A point is turned
        // into the comma.
        QTest::newRow("letters") << "abc" << "0";
        QTest::newRow("negative") << "-8" << "0";
        QTest::newRow("exponent") << "1e3" << "0";
        QTest::newRow("two separators") << "1,,2" << "0";
        QTest::newRow("beyond 999") << "1000" << "0";
        QTest::newRow("point as separator") << "4.5" << "4,5";
        QTest::newRow("a number") << "12" << "12";
    }
    void pastedTextIsCheckedLikeTyping()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, text);
        f.Key(Qt::Key_F5);
        f.eHindPkt1->setFocus();
        f.eHindPkt1->selectAll();
        QGuiApplication::clipboard()->setText(pasted);
        // Shift+Insert pastes the clipboard into a QLineEdit, replacing the selected text.
        QTest::keyClick(f.eHindPkt1, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(f.eHindPkt1->text(), text);
        // The fault model must hold the number that the field shows after the paste.
        QCOMPARE(f.w->Machine().Faults().Phase(1).obstacle, ReadFieldNumber(text).value_or(-1));
    }

    // The focus goes where the commands put it, never into a field of a
    // phase that is not being edited: stray keys change nothing.
    void focusFollowsTheCommands()
    {
        f.Key(Qt::Key_F5);
        QVERIFY(f.bSTOP->hasFocus());
        f.Run(10000);
        f.Key(Qt::Key_F7);
        QVERIFY(f.bHF->hasFocus());
        f.Key(Qt::Key_F7);
        QVERIFY(f.bSTOP->hasFocus());
        f.Run(10000);
        f.Key(Qt::Key_F9); // phase 2
        QVERIFY(f.bSTOP->hasFocus());
        // The focus is on the stop button, so a stray unmodified digit must reach neither obstacle
        // field.
        f.Key(Qt::Key_4); // a stray digit
        QCOMPARE(f.eHindPkt1->text(), QStringLiteral("0"));
        QCOMPARE(f.eHindPkt2->text(), QStringLiteral("0"));
        f.Run(10000);
        f.Key(Qt::Key_F9);
        QVERIFY(f.bEINTRAGEN->hasFocus());
        f.Key(Qt::Key_F12);
        QVERIFY(f.bRESET->hasFocus());
        const ResultRow& row = f.w->Results().Row(0);
        // The stray digit must not appear in the entered result for phase 2 either.
        QCOMPARE(row[ColPoints2], QStringLiteral("0,00"));
    }

    void fieldStates_data()
    {
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<QString>("states");
        // F wraps a key without modifiers for the rows below.
        const auto F = [](Qt::Key k) { return K(k); };
        const Keys entered{F(Qt::Key_F5), F(Qt::Key_F9), F(Qt::Key_F9), F(Qt::Key_F12)};
        //     fields S1 S2 H1 H2, lists S1 S2 H1 H2, group and its F6/F8/F10 ('.': either)
        QTest::newRow("program start") << Keys{} << "0000 0000 1111";
        // While the clock runs, the three actions may be either state.
        QTest::newRow("round start") << Keys{F(Qt::Key_F5)} << "0010 0010 1...";
        QTest::newRow("halt") << Keys{F(Qt::Key_F5), F(Qt::Key_F7)} << "1010 1010 1111";
        QTest::newRow("continue") << Keys{F(Qt::Key_F5), F(Qt::Key_F7), F(Qt::Key_F7)} << "0010 0010 1000";
        QTest::newRow("phase change") << Keys{F(Qt::Key_F5), F(Qt::Key_F9)} << "0011 0011 1...";
        QTest::newRow("phase 2 halt") << Keys{F(Qt::Key_F5), F(Qt::Key_F9), F(Qt::Key_F7)} << "0111 0111 1111";
        QTest::newRow("phase 2 continue")
            << Keys{F(Qt::Key_F5), F(Qt::Key_F9), F(Qt::Key_F7), F(Qt::Key_F7)} << "0011 0011 1000";
        QTest::newRow("finished") << Keys{F(Qt::Key_F5), F(Qt::Key_F9), F(Qt::Key_F9)} << "0011 0011 1...";
        QTest::newRow("entered") << entered << "0000 0000 0000";
        QTest::newRow("eliminated") << Keys{F(Qt::Key_F5), F(Qt::Key_F7), F(Qt::Key_F11)} << "0000 0000 0000";
        QTest::newRow("reset") << (entered + Keys{K(Qt::Key_N, Qt::AltModifier)}) << "0000 0000 0000";
        QTest::newRow("next round")
            << (entered + Keys{K(Qt::Key_N, Qt::AltModifier), F(Qt::Key_F5)}) << "0010 0010 1...";
        QTest::newRow("next round halt")
            << (entered + Keys{K(Qt::Key_N, Qt::AltModifier), F(Qt::Key_F5), F(Qt::Key_F7)}) << "1010 1010 1111";
    }
    void fieldStates()
    {
        QFETCH(Keys, keys);
        QFETCH(QString, states);
        Press(keys);
        const QString actual = EnabledStates();
        // The lengths are compared first, so the loop below cannot index past the end of either
        // string.
        QCOMPARE(actual.size(), states.size());
        for (int i = 0; i < states.size(); ++i)
            if (states[i] != QLatin1Char('.') && actual[i] != states[i])
                QFAIL(qPrintable(QStringLiteral("states %1, expected %2").arg(actual, states)));
        // Time points are computed, never typed, and must read at a glance.
        for (QLineEdit* points : {f.ePktSek1, f.ePktSek2}) {
            QVERIFY(points->isEnabled() && points->isReadOnly());
            QCOMPARE(points->focusPolicy(), Qt::NoFocus);
            // The text must be black even though the field is read-only.
            QCOMPARE(points->palette().color(QPalette::Text), QColor(Qt::black));
        }
    }

    void resetClearsWithoutMovingTheClock()
    {
        HaltAt30s(1);
        // F8 gives 38 s, and Ctrl+4 adds obstacle points during the halt.
        f.Key(Qt::Key_F8);
        f.Key(Qt::Key_4, kCtrl);
        f.Key(Qt::Key_F7);
        f.Advance(20000); // 58 s with the penalty: over time
        f.Key(Qt::Key_F9);
        QCOMPARE(f.Digits(1), QStringLiteral("058,00"));
        // 58 s against the 45 s allowed gives 13 s, shown as 13,00.
        QCOMPARE(f.ePktSek1->text(), QStringLiteral("13,00"));
        f.Key(Qt::Key_F12);
        const std::uint32_t phaseStart = f.w->Round().PhaseStartTick;
        // Reset empties every field back to its zero text and sets the stop tick to the unchanged
        // phase start. It also clears the over-time flag and the status text.
        f.Key(Qt::Key_N, Qt::AltModifier);
        const QStringList cleared{"0", "0", "0,00", "0", "0", "0,00"};
        QCOMPARE(FieldTexts(), cleared);
        QCOMPARE(f.w->Round().PhaseStartTick, phaseStart);
        QCOMPARE(f.w->Round().StopTick, phaseStart);
        QVERIFY(!f.w->Round().OverTime);
        QCOMPARE(f.w->Round().StatusText, QString());

        // The next rider's phase starts penalty-free.
        HaltAt30s(1);
        QCOMPARE(FieldTexts(), cleared);
        QCOMPARE(f.w->Round().StatusText, Total(QStringLiteral("0")));
        f.Key(Qt::Key_F6);
        QCOMPARE(f.Digits(1), QStringLiteral("036,00"));
    }

    void fieldNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("value");
        QTest::addColumn<int>("amount");
        QTest::addColumn<QString>("sum");
        // An empty optional marks text that cannot be read. AddToFieldText then returns such text
        // unchanged.
        const std::optional<double> none;
        QTest::newRow("zero") << "0" << std::optional(0.0) << 4 << "4";
        // Empty text and a lone separator both read as 0. A separator at either end is allowed.
        QTest::newRow("empty") << "" << std::optional(0.0) << 3 << "3";
        QTest::newRow("whole") << "12" << std::optional(12.0) << 8 << "20";
        QTest::newRow("decimal by hand") << "1,5" << std::optional(1.5) << 6 << "7,5";
        QTest::newRow("lone separator") << "," << std::optional(0.0) << 6 << "6";
        QTest::newRow("trailing separator") << "5," << std::optional(5.0) << 1 << "6";
        QTest::newRow("leading separator") << ",5" << std::optional(0.5) << 1 << "1,5";
        QTest::newRow("leading zeros") << "007" << std::optional(7.0) << 1 << "8";
        // 0,1 + 2 must print as 2,1, without the binary noise of the double sum.
        QTest::newRow("sum stays short") << "0,1" << std::optional(0.1) << 2 << "2,1";
        QTest::newRow("large") << "123456789012" << std::optional(123456789012.0) << 1 << "123456789013";
        QTest::newRow("two separators") << "1,,2" << none << 6 << "1,,2";
        QTest::newRow("separators apart") << "1,2,3" << none << 6 << "1,2,3";
        // Unlike the field's input filter, which turns a point into a comma, ReadFieldNumber
        // accepts only the comma as the separator.
        QTest::newRow("point is no separator here") << "1.5" << none << 1 << "1.5";
        QTest::newRow("letters") << "abc" << none << 1 << "abc";
        QTest::newRow("minus") << "-1" << none << 1 << "-1";
        QTest::newRow("exponent") << "1e3" << none << 1 << "1e3";
        // Only plain ASCII digits count, so a digit from another script is unreadable.
        QTest::newRow("other script digit") << QStringLiteral("\u0663") << none << 1 << QStringLiteral("\u0663");
    }
    void fieldNumber()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<double>, value);
        QFETCH(int, amount);
        QFETCH(QString, sum);
        QCOMPARE(ReadFieldNumber(text), value);
        QCOMPARE(AddToFieldText(text, amount), sum);
    }

    void generalNumberText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 4.0 << "4";
        // The comma separator is used, with no trailing zeros and no grouping, so 1234567 has no
        // thousands marks.
        QTest::newRow("quarter") << 5.25 << "5,25";
        QTest::newRow("no trailing zeros") << 0.5 << "0,5";
        QTest::newRow("no group separator") << 1234567.0 << "1234567";
        // 0.1 + 0.2 is not exactly 0.3 as a double, yet the text must read 0,3.
        QTest::newRow("binary noise cut") << 0.1 + 0.2 << "0,3";
        QTest::newRow("zero") << 0.0 << "0";
    }
    void generalNumberText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(GeneralNumberText(value), text);
    }
};

// Because the Q_OBJECT class is declared in this .cpp, the generated moc file must be included
// here.
QTEST_MAIN(TestFaultEntry)
#include "test_fault_entry.moc"
