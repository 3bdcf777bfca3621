/*
 * Checks the main window through a fixture that builds a fresh window before each test and tears
 * it down after, looking up controls by object name. The checks cover titles and sizes, each named
 * control's design state, the shortcut of each mapped action, and how key presses, mouse presses
 * and clicks drive the round machine. They also cover the confirmation dialog, the one-phase
 * layout, keeping a stored window place on the screen, and how the grid shares its width on
 * resize. Tests that need other settings stop the fixture's window and start it again with a
 * changed store.
 */
#include "common/main_window_fixture.h"

#include "ui/controls/glyph_button.h"
#include "ui/controls/oval_button.h"
#include "ui/controls/sort_grid.h"

#include <QAction>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>

// Because init and cleanup start and stop the fixture around every slot, a test that restarts with
// other settings cannot leak them into the next test.
class TestMainWindow : public QObject {
    Q_OBJECT
    MainWindowFixture f;

private slots:
    void init() { f.Start(); }
    void cleanup() { f.Stop(); }

    void titleAndSize()
    {
        QCOMPARE(f.w->windowTitle(), QStringLiteral("2-Phasen-Springprüfung v 5.5"));
        QCOMPARE(f.w->minimumSize(), QSize(800, 445));
        QCOMPARE(f.w->ConfirmDialog()->windowTitle(), QStringLiteral("2-Phasen-Springprüfung"));
    }

    void pointerRestsOnTheStartListButton()
    {
        f.Stop();
        f.Start(); // the window was placed before the pointer moved
        // mapToGlobal makes the expected point follow wherever the restarted window was placed;
        // (16,16) is a point inside the start-list button, not its corner.
        QCOMPARE(QCursor::pos(), f.bDB->mapToGlobal(QPoint(16, 16)));
    }

    // One row per control: object name, expected value of its text property, tooltip, and enabled
    // state right after start. An empty caption also matches widgets with no text property, since
    // an invalid QVariant converts to an empty string.
    void controlsAtDesignState_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("bTimer") << "bTimer" << "TIMER" << "F4" << true;
        QTest::newRow("bSTART") << "bSTART" << "START" << "F5" << true;
        QTest::newRow("bSTOP") << "bSTOP" << "STOPP1" << "F9" << false;
        QTest::newRow("bAbbruch") << "bAbbruch" << "ELIMINIEREN" << "F11" << false;
        QTest::newRow("bEINTRAGEN") << "bEINTRAGEN" << "EINTRAGEN" << "F12" << false;
        QTest::newRow("bRESET") << "bRESET" << "NÄCHSTE" << "Alt+N" << false;
        QTest::newRow("bAbsage") << "bAbsage" << "Absage" << "" << true;
        QTest::newRow("bMon2") << "bMon2" << "TV-Modus" << "" << false;
        QTest::newRow("bHF") << "bHF" << "" << "Anhalten/Fortsetzen (F7)" << false;
        QTest::newRow("sbS1") << "sbS1" << "" << "H/F-Signal" << false;
        QTest::newRow("sbS2") << "sbS2" << "" << "Anhalten" << false;
        QTest::newRow("sbS3") << "sbS3" << "" << "Fortsetzen" << false;
        QTest::newRow("sbCLS") << "sbCLS" << "" << "Protokoll  löschen" << false;
        QTest::newRow("sbLoad") << "sbLoad" << "" << "Protokoll öffnen" << true;
        QTest::newRow("bDB") << "bDB" << "" << "Starterliste öffnen" << true;
        QTest::newRow("bCFG") << "bCFG" << "" << "Einstellungen" << true;
        QTest::newRow("ImageLS1") << "ImageLS1" << "" << "LS Start Ein/Aus (F1)" << false;
        QTest::newRow("eStrafPkt1") << "eStrafPkt1" << "0" << "F6/F8/F10" << false;
        QTest::newRow("eHindPkt2") << "eHindPkt2" << "0" << "Ctrl+3/4/6/8" << false;
        QTest::newRow("ePktSek1") << "ePktSek1" << "0,00" << "" << true; // read-only
        QTest::newRow("eFText1") << "eFText1" << "Klassisches" << "" << true;
        QTest::newRow("eFText2") << "eFText2" << "Parcoura Turnier" << "" << true;
        QTest::newRow("LabelELZ2") << "LabelELZ2" << "EZ 2:" << "" << true;
        QTest::newRow("Label1P") << "Label1P" << "1. Phase:" << "" << true;
        QTest::newRow("Lab_100") << "Lab_100" << "1/100" << "" << true;
    }
    void controlsAtDesignState()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        QFETCH(bool, enabled);
        QWidget* control = f.w->findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name));
        // Reading the text through property() lets buttons, labels and edits be compared the same
        // way without casting each to its own class.
        QString text = control->property("text").toString();
        QCOMPARE(text, caption);
        QCOMPARE(control->toolTip(), hint);
        QCOMPARE(control->isEnabled(), enabled);
    }

    // These are exact pixel sizes at the window's design size, so any layout change that resizes
    // these controls breaks the comparisons.
    void roundButtonsSizes()
    {
        for (const char* name : {"bTimer", "bSTART", "bSTOP"})
            QCOMPARE(f.Find<QWidget>(name)->size(), QSize(88, 38));
        QCOMPARE(f.Find<QWidget>("bHF")->size(), QSize(50, 50));
        QCOMPARE(f.Find<QWidget>("sbS1")->size(), QSize(26, 26));
        QCOMPARE(f.Find<QWidget>("PanelTimer")->size(), QSize(433, 208));
        QVERIFY(f.Find<QWidget>("cbEliminieren")->isHidden());
    }

    // Expected shortcut per action name. HF2 expects the empty QKeySequence, that is, no shortcut.
    // Np3 carries the keypad modifier, so it matches Ctrl with the number-pad 3 and not with the
    // main-row 3.
    void keyMapShortcuts_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QKeySequence>("key");
        const std::pair<const char*, QKeySequence> keys[] = {
            {"LockLS1", Qt::Key_F1},  {"LockLS2", Qt::Key_F2},  {"LockLS3", Qt::Key_F3},
            {"mTimer", Qt::Key_F4},   {"mStart", Qt::Key_F5},   {"mStraf6", Qt::Key_F6},
            {"HF1", Qt::Key_F7},      {"mStraf8", Qt::Key_F8},  {"mStop", Qt::Key_F9},
            {"mStraf10", Qt::Key_F10}, {"mAbbruch", Qt::Key_F11}, {"mEintragen", Qt::Key_F12},
            {"mReset", QKeySequence(Qt::ALT | Qt::Key_N)},       {"EinstellunGen1", QKeySequence(Qt::ALT | Qt::Key_E)},
            {"Hilfe1", QKeySequence(Qt::ALT | Qt::Key_I)},       {"Drucker1", QKeySequence(Qt::ALT | Qt::Key_D)},
            {"Beenden1", QKeySequence(Qt::ALT | Qt::Key_B)},
            {"Monitor11", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_M)},
            {"N3", QKeySequence(Qt::CTRL | Qt::Key_1)},         {"N10", QKeySequence(Qt::CTRL | Qt::Key_8)},
            {"N11", QKeySequence(Qt::CTRL | Qt::Key_End)},      {"N81", QKeySequence(Qt::CTRL | Qt::Key_Up)},
            {"Np3", QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_3))},
            {"HF2", QKeySequence()}};
        // Each row is named after its action, so a failure names the action at fault.
        for (const auto& [item, key] : keys)
            QTest::newRow(item) << QString::fromLatin1(item) << key;
    }
    void keyMapShortcuts()
    {
        QFETCH(QString, item);
        QFETCH(QKeySequence, key);
        auto* action = f.w->findChild<QAction*>(item);
        QVERIFY(action);
        QCOMPARE(action->shortcut(), key);
        // Every mapped action must have auto-repeat off; heldKeyStartsOnce depends on this.
        QVERIFY(!action->autoRepeat());
    }

    void heldKeyStartsOnce()
    {
        QSignalSpy started(f.Find<QAction>("mStart"), &QAction::triggered);
        QTest::keyPress(f.w, Qt::Key_F5);
        // The last argument marks the event as an auto-repeat, as a held key produces. With
        // auto-repeat off, the press plus the repeat must trigger mStart exactly once.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(f.w, &repeat);
        QTest::keyRelease(f.w, Qt::Key_F5);
        QCOMPARE(started.size(), 1);
    }

    // After F5, focus is put in the rider edit, where Ctrl+Left and Ctrl+End would normally move
    // the cursor. The window's shortcuts must take them instead, and together they are expected to
    // leave 5 in eHindPkt1.
    void shortcutBeatsTheFocusedEdit()
    {
        f.Key(Qt::Key_F5);
        f.Reiter->setFocus();
        QTest::keyClick(f.Reiter, Qt::Key_Left, Qt::ControlModifier);
        QTest::keyClick(f.Reiter, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(f.eHindPkt1->text(), QStringLiteral("5"));
    }

    void buttonsActOnThePress()
    {
        // The clock is checked between press and release, so it must start on the press alone.
        QTest::mousePress(f.bSTART, Qt::LeftButton);
        QVERIFY(f.w->Machine().ClockRunning());
        QTest::mouseRelease(f.bSTART, Qt::LeftButton);
        f.Advance(2000);
        // bHF is pressed twice without a release: the first press halts the clock and keeps the
        // button shown down, the second resumes it. STOP, pressed while the clock runs, then moves
        // the round to phase 2.
        QTest::mousePress(f.bHF, Qt::LeftButton);
        QVERIFY(!f.w->Machine().ClockRunning());
        QVERIFY(f.bHF->IsDown());
        QTest::mousePress(f.bHF, Qt::LeftButton);
        QVERIFY(f.w->Machine().ClockRunning());
        QTest::mousePress(f.bSTOP, Qt::LeftButton);
        QCOMPARE(f.w->Round().CurrentPhase, 2);
    }

    void enterInStarterEditsMovesToTheClock()
    {
        f.Reiter->setFocus();
        // Return in the rider edit moves focus to bTimer. The second Return, after F5, is expected
        // to leave focus in the horse edit.
        QTest::keyClick(f.Reiter, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.bTimer));
        f.Key(Qt::Key_F5); // TIMER off: Enter does nothing
        f.ePferd->setFocus();
        QTest::keyClick(f.ePferd, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.ePferd));
    }

    void helpAndLogoOpenTheManual()
    {
        f.Key(Qt::Key_I, Qt::AltModifier);
        QCOMPARE(f.opened.size(), 1);
        QVERIFY(f.opened[0].toLocalFile().endsWith(QStringLiteral(".html")));
        QTest::mouseClick(f.Label5, Qt::LeftButton);
        QCOMPARE(f.opened.size(), 2);
        QCOMPARE(f.opened[1].fragment(), QStringLiteral("ueber"));
    }

    void timePanelClickTogglesTheSpectatorCommand()
    {
        QSignalSpy toggled(f.Find<QAction>("Monitor11"), &QAction::triggered);
        // One click near the bottom right of the time panel at (400,190) and one on Lab_sek must
        // each trigger Monitor11, two triggers in all.
        QTest::mouseClick(f.PanelTimer, Qt::LeftButton, {}, QPoint(400, 190));
        QTest::mouseClick(f.Lab_sek, Qt::LeftButton);
        QCOMPARE(toggled.size(), 2);
    }

    // Ask runs the dialog modally, so each answer is sent from a zero-delay timer that fires
    // inside the dialog's own event loop, waits until the dialog shows, and then sends the key.
    // Return answers yes and Escape no. Closing the window answers no, leaves ResultCancel, and
    // the label keeps the last question.
    void confirmationDialogAnswers()
    {
        TFDlgYesNo* dlg = f.w->ConfirmDialog();
        QCOMPARE(dlg->size(), QSize(222, 94));
        QVERIFY(dlg->Label1->wordWrap());
        QCOMPARE(dlg->OKBtn->text(), QStringLiteral("Ja"));
        QCOMPARE(dlg->CancelBtn->text(), QStringLiteral("Nein"));
        const std::pair<Qt::Key, bool> answers[] = {{Qt::Key_Return, true}, {Qt::Key_Escape, false}};
        for (auto [key, yes] : answers) {
            // The init-capture copies the structured binding by value, so each timer sends the key
            // of its own loop pass.
            QTimer::singleShot(0, [dlg, key = key] {
                QTRY_VERIFY(dlg->isVisible());
                QTest::keyClick(dlg, key);
            });
            QCOMPARE(dlg->Ask(QStringLiteral("Zeile löschen ?")), yes);
        }
        QTimer::singleShot(0, [dlg] {
            QTRY_VERIFY(dlg->isVisible());
            dlg->close();
        });
        QVERIFY(!dlg->Ask(QStringLiteral("Beenden?")));
        QCOMPARE(dlg->result(), TFDlgYesNo::ResultCancel);
        QCOMPARE(dlg->Label1->text(), QStringLiteral("Beenden?"));
    }

    void onePhaseLayout()
    {
        f.Stop();
        // Restart with a store holding one phase and monitor 2. Columns 4 and 5 then report width
        // -1, columns 6 and 7 are headed Punkte and Zeit, the first countdown box and the second
        // digit row are hidden, and the first digit row is 190 pixels high. The stored monitor 2
        // is read back as 0.
        f.Start(StoreWith([](SettingsRecord& r) {
            r.phases = 1;
            r.monitor = 2;
        }));
        auto* grid = f.SortGrid1;
        QCOMPARE(grid->ColWidth(4), -1);
        QCOMPARE(grid->ColWidth(5), -1);
        QCOMPARE(grid->Cell(6, 0), QStringLiteral("Punkte"));
        QCOMPARE(grid->Cell(7, 0), QStringLiteral("Zeit"));
        QCOMPARE(f.LabelELZ2->text(), QStringLiteral("EZ:"));
        QCOMPARE(f.bSTOP->text(), QStringLiteral("STOPP"));
        QVERIFY(f.seELZ1->isHidden());
        QVERIFY(f.Row2Digits[0]->isHidden());
        QCOMPARE(f.Row1Digits[0]->height(), 190);
        QCOMPARE(f.w->Settings().monitor, 0); // one monitor here
        // With 40 in seELZ2, the clock runs 40010 ms, only 10 ms past the limit, and ePktSek1 is
        // already expected to show 1,00.
        f.seELZ2->setValue(40);
        f.Key(Qt::Key_F5);
        f.Advance(40010);
        f.Tick();
        QCOMPARE(f.ePktSek1->text(), QStringLiteral("1,00")); // timed against "EZ:"
        f.Key(Qt::Key_F9);
        QVERIFY(!f.w->Machine().ClockRunning()); // every stop ends a one-phase round
    }

    // A damaged or foreign store must not put the window off the screens
    // or make it larger than them.
    void storedPlaceKeptOnTheScreen_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // Each row breaks a different bound: a size larger than any screen, a left edge far to the
        // negative side, a place beyond the primary screen's width, and a window that overlaps the
        // screen's edge.
        QTest::newRow("huge") << 10 << 10 << 40000 << 40000;
        QTest::newRow("far to the left") << -30000 << 10 << 800 << 551;
        QTest::newRow("on a monitor that is gone") << 2000 << 300 << 900 << 600;
        QTest::newRow("hanging over the edge") << 1000 << 900 << 800 << 551;
    }
    void storedPlaceKeptOnTheScreen()
    {
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, width);
        QFETCH(int, height);
        f.Stop();
        f.Start(StoreWith([&](SettingsRecord& r) {
            r.left = left;
            r.top = top;
            r.width = width;
            r.height = height;
        }));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Only the primary screen's available area is checked, and the frame including decorations
        // must fit inside it. The failure message puts the client position and size first (%5 to
        // %8), then the frame rectangle.
        QVERIFY2(screen.contains(f.w->frameGeometry()), qPrintable(QStringLiteral("%5,%6 %7x%8: %1,%2 %3x%4").arg(f.w->frameGeometry().x()).arg(f.w->frameGeometry().y()).arg(f.w->frameGeometry().width()).arg(f.w->frameGeometry().height())
                                                                 .arg(f.w->x()).arg(f.w->y())
                                                                 .arg(f.w->width()).arg(f.w->height())));
    }

    // No stray key may change anything before the operator chooses: the
    // focus rests on the start-list button.
    void strayKeysAtStartUp()
    {
        QVERIFY(f.bDB->hasFocus());
        for (Qt::Key key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_4, Qt::Key_Down})
            f.Key(key);
        // The arrow and digit keys must leave both countdown boxes at their start values, 45 and
        // 33, and the machine in Ready.
        QCOMPARE(f.seELZ1->value(), 45);
        QCOMPARE(f.seELZ2->value(), 33);
        QCOMPARE(int(f.w->Machine().Stage()), int(RoundStage::Ready));
    }

    // Enter in the start-number box keeps the typed number out of the list.
    void typedStartNumberNotInserted()
    {
        f.cbStartN->setFocus();
        f.cbStartN->setEditText(QStringLiteral("42"));
        QTest::keyClick(f.cbStartN, Qt::Key_Return);
        // setEditText changes only the edit line. A count of 0 shows that Return added no item,
        // while the typed text stays shown.
        QCOMPARE(f.cbStartN->count(), 0);
        QCOMPARE(f.cbStartN->currentText(), QStringLiteral("42"));
    }

    void sizesOfTheCommandControls()
    {
        // The three command buttons share a 19-pixel bold font and a 38-pixel height, the same
        // height as the round buttons.
        for (const char* name : {"bAbbruch", "bEINTRAGEN", "bRESET"}) {
            const QFont font = f.Find<QWidget>(name)->font();
            QCOMPARE(font.pixelSize(), 19);
            QVERIFY(font.bold());
            QCOMPARE(f.Find<QWidget>(name)->height(), 38);
        }
        QCOMPARE(f.seELZ1->size(), QSize(65, 39));
        QCOMPARE(f.seELZ2->size(), QSize(65, 39));
    }

    void resizeRuleSharesColumnsTwoToOne()
    {
        f.w->resize(1200, 600);
        QApplication::processEvents();
        auto* grid = f.SortGrid1;
        // The other columns keep their design widths, grown with the window
        // (600 / 551), or their content where that is wider.
        const double scale = 600 / 551.0;
        // Design widths of columns 0 to 8. The -1 entries mark the shared columns 2 and 3, which
        // the loop below never reads.
        const int widths[] = {45, 90, -1, -1, 62, 72, 63, 73, 36};
        int others = 0;
        for (int col : {0, 1, 4, 5, 6, 7, 8}) {
            // For example, column 1: 90 × 600/551 ≈ 98.004 rounds to 98, unless its content is
            // wider.
            const int design = int(std::lround(widths[col] * scale));
            QCOMPARE(grid->ColWidth(col), std::max(design, grid->ContentWidth(col)));
            others += grid->ColWidth(col);
        }
        // What the client width leaves after the other columns and 9 more pixels is split between
        // columns 2 and 3. Column 2 gets two thirds by integer division and column 3 the
        // remainder: a sum of 700 gives 466 and 234.
        const int sum = grid->ClientWidth() - others - 9;
        QVERIFY(sum > 270 * scale);
        QCOMPARE(grid->ColWidth(2), (sum / 3) * 2);
        QCOMPARE(grid->ColWidth(3), sum - (sum / 3) * 2);
        // After the resize, the rider edit's right edge lies four pixels inside Panel5.
        QCOMPARE(f.Reiter->x() + f.Reiter->width(), f.Panel5->width() - 4);
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
