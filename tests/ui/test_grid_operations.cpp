// The results grid as the operator's working list, in the real window: the
// pop-up commands, deletion with renumbering, in-place corrections, sorting,
// the protocol commands and the question before closing.
#include "common/main_window_fixture.h"

#include "ui/controls/sort_grid.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>

namespace {

using Rows = std::vector<QStringList>;

// A data row: start number, horse, then points and times of both phases
// and the rank cell as an entry leaves it (the start number when ranked).
QStringList Row(const QString& no, const QString& p1, const QString& t1, const QString& p2,
                const QString& t2, const QString& rank = QString())
{
    // Nine cells, one per grid column 0 to 8; horse and rider are built from the start number so
    // each row can be told apart, and an empty rank argument falls back to the start number, so
    // the rank cell is never left empty here.
    return {no, QStringLiteral("Pferd ") + no, QStringLiteral("Reiter ") + no, QStringLiteral("RV"),
            p1, t1, p2, t2, rank.isEmpty() ? no : rank};
}

// Collects one column's cells from top to bottom, leaving out the title row.
QStringList Column(const TSortGrid* grid, int col)
{
    QStringList cells;
    // Grid row 0 is the title row and RowCount counts it, so the data rows run from 1 to
    // RowCount() - 1.
    for (int row = 1; row < grid->RowCount(); ++row)
        cells << grid->Cell(col, row);
    return cells;
}

QPoint CellCentre(const TSortGrid* grid, int col, int row)
{
    const QTableView* view = grid->TableView();
    // Grid rows count the title row but the view's model does not, so grid row 1 is model row 0;
    // the centre is in viewport coordinates, which is where QTest must deliver the click.
    return view->visualRect(view->model()->index(row - 1, col)).center();
}

void ClickCell(TSortGrid* grid, int col, int row, Qt::MouseButton button = Qt::LeftButton)
{
    // The click goes to the viewport, since that is the widget that receives mouse events for the
    // table cells.
    QTest::mouseClick(grid->TableView()->viewport(), button, {}, CellCentre(grid, col, row));
}

void ClickTitle(TSortGrid* grid, int col, Qt::MouseButton button = Qt::LeftButton)
{
    QHeaderView* header = grid->TableView()->horizontalHeader();
    // sectionViewportPosition allows for horizontal scrolling, so this is the middle of the title
    // cell as it is now shown.
    const QPoint centre(header->sectionViewportPosition(col) + header->sectionSize(col) / 2,
                        header->viewport()->height() / 2);
    QTest::mouseClick(header->viewport(), button, {}, centre);
}

// Keys go where the operator's typing goes: the open editor, else the table.
// "\b" is backspace, "\x7f" Delete and "^" Home.
void Type(TSortGrid* grid, const QString& text)
{
    const QTableView* view = grid->TableView();
    for (QChar c : text) {
        // Looked up again for each character, because a Return can close the editor and a later
        // key must then go to the viewport instead.
        QWidget* editor = view->indexWidget(view->currentIndex());
        QWidget* target = editor ? editor : view->viewport();
        if (c == QLatin1Char('\b'))
            QTest::keyClick(target, Qt::Key_Backspace);
        else if (c == QLatin1Char('\x7f'))
            QTest::keyClick(target, Qt::Key_Delete);
        else if (c == QLatin1Char('^'))
            QTest::keyClick(target, Qt::Key_Home);
        else if (c == QLatin1Char('\n'))
            QTest::keyClick(target, Qt::Key_Return);
        else
            QTest::keyClick(target, c.toLatin1());
    }
    QCoreApplication::processEvents(); // the editor commits through a queued call
}

// Object names of the six protocol commands; their order sets the position of each '1' or '0' in
// ProtocolCommandStates().
const char* const kProtocolCommands[] = {"sbCLS", "sbSave", "sbPrint", "sbHTML", "sbWord", "sbExcel"};

} // namespace

// Each private slot is one test; init and cleanup start and stop the fixture's main window around
// every test, so no test sees rows left by another.
class TestGridOperations : public QObject {
    Q_OBJECT
    MainWindowFixture f;

    // Looked up on every call, so it always refers to the window that init started for the current
    // test.
    TSortGrid* Grid() const { return f.w->findChild<TSortGrid*>(QStringLiteral("SortGrid1")); }

    // Puts rows into the grid as entries and a protocol file would, and
    // ranks them with the pop-up's "Sortieren".
    void Load(const Rows& rows)
    {
        // The rows arrive unranked; the Sortieren that follows puts them in ranking order and
        // fills the rank column, so later comparisons start from ranked positions.
        Grid()->SetDataRows(rows);
        Trigger("Sortieren1");
    }

    // Triggers the action directly by object name, without opening the pop-up menu.
    void Trigger(const char* item) { f.Find<QAction>(item)->trigger(); }

    // "Nur 1. Phase" or "Eliminieren" on the current row, answering its question.
    void Mark(const char* item, bool yes = true, QString* question = nullptr)
    {
        // The answer must be armed before the trigger, because the question is asked from inside
        // the triggered command.
        MainWindowFixture::AnswerNextDialog(yes, question);
        Trigger(item);
        f.w->activateWindow();
        // Waits until the main window is active again, so the following key and mouse input
        // reaches it.
        QTRY_VERIFY(QApplication::activeWindow() == f.w);
    }

    // Selects `row` and chooses "Zeile entfernen", answering the question.
    void Delete(int row, bool yes, QString* question = nullptr)
    {
        // Row numbers follow the grid's counting: 1 is the first data row below the title.
        Grid()->SelectRow(row);
        MainWindowFixture::AnswerNextDialog(yes, question);
        Trigger("Strokadelete");
        // Without a window manager nobody hands the activation back.
        f.w->activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == f.w);
    }

    void EnterRound(const QString& startNo, std::uint32_t phase1, std::uint32_t phase2)
    {
        // The start number goes into the combo's edit text; the fixture then enters the two phase
        // results for it.
        f.cbStartN->setEditText(startNo);
        f.EnterTwoPhases(phase1, phase2);
    }

    QString ProtocolCommandStates() const
    {
        // Builds, for example, "111111" when all six commands are enabled and "000000" when none
        // is.
        QString states;
        for (const char* name : kProtocolCommands)
            states += f.Find<QWidget>(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return states;
    }

    // Closes the main window, answering the question if one comes; tells
    // whether it closed and what was asked.
    bool Close(bool answer, QString* asked)
    {
        // Cleared first, so a close that asks nothing leaves it empty.
        asked->clear();
        // Queued before close(): if close() asks, the question runs modally and this timer fires
        // inside its event loop; the lambda records the label and clicks OK for true or Cancel for
        // false.
        QTimer::singleShot(0, f.w, [answer, asked] {
            if (auto* dlg = qobject_cast<TFDlgYesNo*>(QApplication::activeModalWidget())) {
                *asked = dlg->Label1->text();
                (answer ? dlg->OKBtn : dlg->CancelBtn)->click();
            }
        });
        // false when the window refused to close, as after answering "Nein".
        const bool closed = f.w->close();
        QCoreApplication::processEvents(); // no dialog: the answer finds none
        return closed;
    }

private slots:
    // Every test starts on a fresh main window with the empty grid.
    void init() { f.Start(); }
    void cleanup() { f.Stop(); }

    void onlyPhaseOne()
    {
        Load({Row("1", "0,00", "38,00", "0,00", "30,00"), Row("2", "0,00", "39,00", "0,00", "31,00"),
              Row("3", "4,00", "36,00", "-", "-"), Row("4", "0,00", "40,00", "-", "-", "EL"),
              Row("5", "-", "-", "-", "-", "AUS")});
        // Starters 1 and 2 have both phases, 1 ahead on the faster 30,00; starter 4 (0 points)
        // precedes starter 3 (4 points), keeping its EL mark; the withdrawn starter 5 comes last.
        QCOMPARE(Column(Grid(), 0), (QStringList{"1", "2", "4", "3", "5"}));

        Grid()->SelectRow(1);
        // Starter 1's phase 2 is wiped, so it drops below starter 2, who still has a phase-2
        // result.
        Mark("Nur1phase1");
        // Phase-1 cells stay; below every phase-2 result, above more points.
        QCOMPARE(Column(Grid(), 0), (QStringList{"2", "1", "4", "3", "5"}));
        // Columns 4 to 8 of grid row 2, now starter 1: phase 1 kept, phase 2 "-", rank 2 from its
        // new position.
        QCOMPARE(Grid()->RowCells(2).mid(4), (QStringList{"0,00", "38,00", "-", "-", "2"}));
        // The EL of starter 4 survives the re-ranking, and starter 3 in fourth place is numbered
        // 4, so EL takes up a position.
        QCOMPARE(Column(Grid(), 8), (QStringList{"1", "2", "EL", "4", "AUS"}));

        Grid()->SelectRow(3); // the marks stay
        Mark("Nur1phase1");
        // Row 3 is starter 4 (EL) and row 5 starter 5 (AUS); neither has a phase 2 left to wipe.
        Grid()->SelectRow(5);
        Mark("Nur1phase1");
        QCOMPARE(Column(Grid(), 8), (QStringList{"1", "2", "EL", "4", "AUS"}));
    }

    void eliminate()
    {
        Load({Row("1", "0,00", "38,00", "0,00", "30,00"), Row("2", "0,00", "39,00", "0,00", "31,00"),
              Row("3", "-", "-", "-", "-", "AUS")});
        Grid()->SelectRow(1);
        Mark("Eliminieren1");
        // The eliminated starter 1 falls below starter 2 but stays above the withdrawal.
        QCOMPARE(Column(Grid(), 0), (QStringList{"2", "1", "3"}));
        // All four result cells become "-" and the rank cell EL; number, horse, rider and the RV
        // cell are kept.
        QCOMPARE(Grid()->RowCells(2),
                 (QStringList{"1", "Pferd 1", "Reiter 1", "RV", "-", "-", "-", "-", "EL"}));
        QCOMPARE(Column(Grid(), 8), (QStringList{"1", "EL", "AUS"}));

        Grid()->SelectRow(3); // also a withdrawal becomes an elimination
        Mark("Eliminieren1");
        // The rank column now reads EL for both the eliminated starter and the former withdrawal.
        QCOMPARE(Column(Grid(), 8), (QStringList{"1", "EL", "EL"}));
    }

    void noCurrentDataRow_data()
    {
        // The two pop-up commands that change a row's results; popupOnTheEmptyRow reuses the same
        // list.
        QTest::addColumn<QString>("item");
        QTest::newRow("Nur 1. Phase") << "Nur1phase1";
        QTest::newRow("Eliminieren") << "Eliminieren1";
    }
    void noCurrentDataRow()
    {
        QFETCH(QString, item);
        Load({Row("1", "0,00", "38,00", "0,00", "30,00"), Row("2", "0,00", "39,00", "0,00", "31,00")});
        const Rows before = Grid()->DataRows();
        // The title row is no data row: the grid then has no current cell.
        Grid()->TableView()->selectionModel()->clearCurrentIndex();
        QCOMPARE(Grid()->CurrentRow(), -1);
        // Triggered without arming an answer: with no current row the rows must stay exactly as
        // they were.
        f.Find<QAction>(item.toLatin1().constData())->trigger();
        QCOMPARE(Grid()->DataRows(), before);
    }

    // The empty row before the first entry holds no result to change.
    void popupOnTheEmptyRow_data() { noCurrentDataRow_data(); }
    void popupOnTheEmptyRow()
    {
        QFETCH(QString, item);
        // A fresh grid holds one empty data row, so RowCount is 2 and row 1 can be current.
        Grid()->SelectRow(1);
        QCOMPARE(Grid()->CurrentRow(), 1);
        f.Find<QAction>(item.toLatin1().constData())->trigger();
        // Nothing was written: all nine cells are still empty.
        QCOMPARE(Grid()->RowCells(1), QStringList(9, QString()));
        EnterRound(QStringLiteral("5"), 40000, 30000);
        // The round fills the same empty row instead of adding a second one, and gets rank 1.
        QCOMPARE(Grid()->RowCount(), 2);
        QCOMPARE(Grid()->Cell(8, 1), QStringLiteral("1"));
    }

    // Both wipe times: they ask first, as "Zeile entfernen" does.
    void markingAsksFirst_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("cells"); // columns 4 to 8 of starter 1
        // Columns 4 to 8 of starter 1 unchanged, as after answering "Nein".
        const QStringList kept{"0,00", "38,00", "0,00", "30,00", "1"};
        QTest::newRow("Nur 1. Phase, Ja") << "Nur1phase1" << true << "Zeile nur mit 1. Phase werten ?"
                                          << QStringList{"0,00", "38,00", "-", "-", "2"};
        QTest::newRow("Nur 1. Phase, Nein") << "Nur1phase1" << false << "Zeile nur mit 1. Phase werten ?" << kept;
        QTest::newRow("Eliminieren, Ja") << "Eliminieren1" << true << "Zeile eliminieren ?"
                                         << QStringList{"-", "-", "-", "-", "EL"};
        QTest::newRow("Eliminieren, Nein") << "Eliminieren1" << false << "Zeile eliminieren ?" << kept;
    }
    void markingAsksFirst()
    {
        QFETCH(QString, item);
        QFETCH(bool, yes);
        QFETCH(QString, question);
        QFETCH(QStringList, cells);
        Load({Row("1", "0,00", "38,00", "0,00", "30,00"), Row("2", "0,00", "39,00", "0,00", "31,00")});
        Grid()->SelectRow(1);
        QString asked;
        Mark(item.toLatin1().constData(), yes, &asked);
        QCOMPARE(asked, question);
        // Starter 1 may have moved, so it is found by its start number in column 0 rather than by
        // row.
        QCOMPARE(Grid()->RowCells(Grid()->FindRow(0, QStringLiteral("1"))).mid(4), cells);
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("Ja") << true << QStringList{"1", "3"};
        QTest::newRow("Nein") << false << QStringList{"1", "2", "3"};
    }
    void deleteAsksFirst()
    {
        QFETCH(bool, yes);
        QFETCH(QStringList, left);
        // Ranked by phase-2 time: 30,00, 31,00, 32,00 give the order 1, 2, 3, so row 2 is starter
        // 2.
        Load({Row("1", "0,00", "38,00", "0,00", "30,00"), Row("2", "0,00", "39,00", "0,00", "31,00"),
              Row("3", "0,00", "39,00", "0,00", "32,00")});
        QString question;
        Delete(2, yes, &question);
        QCOMPARE(question, QStringLiteral("Zeile löschen ?"));
        QCOMPARE(Column(Grid(), 0), left);
        // Whatever remains is numbered 1 upwards; taking the first left.size() entries gives {"1",
        // "2"} after "Ja" and {"1", "2", "3"} after "Nein".
        QCOMPARE(Column(Grid(), 8), (QStringList{"1", "2", "3"}.mid(0, left.size())));
    }

    void deleteRenumbersWithoutSorting()
    {
        Load({Row("1", "0,00", "38,00", "0,00", "30,00"), Row("2", "0,00", "38,00", "0,00", "30,00"),
              Row("3", "0,00", "39,00", "0,00", "31,00"), Row("4", "4,00", "40,00", "-", "-")});
        // Starters 1 and 2 have equal results and share rank 1; the next rank skips to 3.
        QCOMPARE(Column(Grid(), 8), (QStringList{"1", "1", "3", "4"}));
        Delete(3, true);
        QCOMPARE(Column(Grid(), 0), (QStringList{"1", "2", "4"}));
        // Deleting renumbers the remaining rows by position without ranking, so the tie becomes 1
        // and 2.
        QCOMPARE(Column(Grid(), 8), (QStringList{"1", "2", "3"}));
        Trigger("Sortieren1");
        // Sortieren ranks again and restores the shared 1, with starter 4 now third.
        QCOMPARE(Column(Grid(), 8), (QStringList{"1", "1", "3"}));
    }

    void deleteKeepsElimination()
    {
        Load({Row("1", "0,00", "38,00", "0,00", "30,00"), Row("2", "0,00", "39,00", "-", "-", "EL"),
              Row("3", "4,00", "37,00", "-", "-")});
        // Starter 2's EL sits between the clear round and the 4-point round, taking up position 2.
        QCOMPARE(Column(Grid(), 8), (QStringList{"1", "EL", "3"}));
        Delete(1, true);
        QCOMPARE(Column(Grid(), 0), (QStringList{"2", "3"}));
        // After the delete the EL is kept and starter 3, now second, is numbered 2.
        QCOMPARE(Column(Grid(), 8), (QStringList{"EL", "2"}));
    }

    void deleteTheOnlyRow()
    {
        EnterRound(QStringLiteral("7"), 40000, 30000);
        QCOMPARE(ProtocolCommandStates(), QStringLiteral("111111"));
        Delete(1, true);
        TSortGrid* grid = Grid();
        // The last data row is emptied rather than removed, so the title row and one empty row
        // remain.
        QCOMPARE(grid->RowCount(), 2);
        QCOMPARE(grid->RowCells(1), QStringList(9, QString())); // not numbered
        QCOMPARE(ProtocolCommandStates(), QStringLiteral("111111")); // until the next update

        Trigger("Sortieren1"); // the empty row gets no rank
        QCOMPARE(grid->RowCells(1), QStringList(9, QString()));
        // Deleting the emptied row again changes nothing.
        Delete(1, true);
        QCOMPARE(grid->RowCount(), 2);
        QCOMPARE(grid->RowCells(1), QStringList(9, QString()));

        f.Key(Qt::Key_N, Qt::AltModifier);
        // The Alt+N reset updates the commands, which now see no result row.
        QCOMPARE(ProtocolCommandStates(), QStringLiteral("000000"));
        EnterRound(QStringLiteral("8"), 40000, 31000); // fills the emptied row
        QCOMPARE(grid->RowCount(), 2);
        // Starter 8 lands in the emptied row and is ranked 1.
        QCOMPARE(grid->Cell(0, 1), QStringLiteral("8"));
        QCOMPARE(grid->Cell(8, 1), QStringLiteral("1"));
    }

    void emptyRowIsNeitherNumberedNorSortedFirst()
    {
        // An emptied row among others, as a protocol might leave it.
        Grid()->SetDataRows({Row("1", "0,00", "38,00", "0,00", "30,00"), QStringList(9, QString()),
                             Row("2", "0,00", "39,00", "0,00", "31,00")});
        Trigger("Sortieren1");
        // Sortieren puts the empty row last, and its rank cell stays empty.
        QCOMPARE(Column(Grid(), 0), (QStringList{"1", "2", ""}));
        QCOMPARE(Column(Grid(), 8), (QStringList{"1", "2", ""}));
        Delete(1, true);
        // Deleting starter 1 renumbers starter 2 as 1; the empty row is still not numbered.
        QCOMPARE(Column(Grid(), 8), (QStringList{"1", ""}));
    }

    void keyFilterOfResultColumns_data()
    {
        QTest::addColumn<int>("col");
        // Every typed string ends in "\n", a Return that commits the cell.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");
        QTest::newRow("letter into points") << 4 << "a\n" << "0,00";
        QTest::newRow("backspace into time") << 5 << "\b\n" << "38,00";
        // "9,5" is stored with two decimals, giving "9,50".
        QTest::newRow("9,5 into points, as the program writes points") << 4 << "9,5\n" << "9,50";
        // The digits 3, 1 and 2 are kept and '.' becomes a decimal comma: "31,2", written as
        // "31,20".
        QTest::newRow("letters dropped, point read as comma") << 7 << "3x1.k2\n" << "31,20";
        QTest::newRow("letters into the horse") << 1 << "Zorro\n" << "Zorro";
        QTest::newRow("start number takes anything") << 0 << "7a\n" << "7a";
    }
    void keyFilterOfResultColumns()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        Load({Row("1", "0,00", "38,00", "0,00", "30,00")});
        TSortGrid* grid = Grid();
        QVERIFY(!grid->Editing());
        ClickCell(grid, col, 1); // switches editing on
        QVERIFY(grid->Editing());
        // The clicked cell is current, so typing goes to it.
        QCOMPARE(grid->CurrentCol(), col);
        Type(grid, typed);
        // The typed text replaces the cell's value rather than being added to it.
        QCOMPARE(grid->Cell(col, 1), cell);
        QCOMPARE(grid->Cell(8, 1), QStringLiteral("1")); // not ranked again
    }

    // A correction still in its editor when the next rider is entered is
    // kept and counts in that ranking.
    void openCorrectionSurvivesTheEntry()
    {
        Load({Row("1", "0,00", "38,00", "0,00", "30,00"), Row("2", "0,00", "39,00", "0,00", "31,00")});
        f.cbStartN->setEditText(QStringLiteral("3"));
        // Starter 3's round is run through the fixture's keys and clock, as during a competition.
        f.Key(Qt::Key_F5);
        f.Run(40000);
        f.Key(Qt::Key_F9);
        f.Run(32000);
        f.Key(Qt::Key_F9);
        TSortGrid* grid = Grid();
        // Grid row 2 is starter 2; its phase-2 time 31,00 is corrected to 29,50 without Return.
        ClickCell(grid, 7, 2);
        Type(grid, QStringLiteral("29,50"));
        QVERIFY(grid->TableView()->indexWidget(grid->TableView()->currentIndex())); // still open
        // The round is entered while the correction's editor is still open.
        f.Key(Qt::Key_F12);
        QCOMPARE(Column(grid, 0), (QStringList{"2", "1", "3"}));
        // Starter 2's 29,50 now beats starter 1's 30,00 and is ranked first.
        QCOMPARE(Column(grid, 7), (QStringList{"29,50", "30,00", "32,00"}));
        QCOMPARE(Column(grid, 8), (QStringList{"1", "2", "3"}));
    }

    void popupCommandsOverrideAnOpenCorrection_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("cells"); // columns 4 to 8 of starter 1
        // Phase 1 keeps the committed 36,00, while the open 29,00 for phase 2 is dropped and phase
        // 2 wiped.
        QTest::newRow("Nur 1. Phase") << "Nur1phase1" << QStringList{"0,00", "36,00", "-", "-", "2"};
        QTest::newRow("Eliminieren") << "Eliminieren1" << QStringList{"-", "-", "-", "-", "EL"};
    }
    void popupCommandsOverrideAnOpenCorrection()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, cells);
        Load({Row("1", "0,00", "38,00", "0,00", "30,00"), Row("2", "0,00", "39,00", "0,00", "31,00")});
        TSortGrid* grid = Grid();
        // Column 5 of row 1 is starter 1's phase-1 time.
        ClickCell(grid, 5, 1);
        Type(grid, QStringLiteral("36,00\n")); // a correction made before
        // Column 7 of row 1 is starter 1's phase-2 time.
        ClickCell(grid, 7, 1);
        Type(grid, QStringLiteral("29,00")); // and one still open
        Mark(item.toLatin1().constData());
        const int row = grid->FindRow(0, QStringLiteral("1"));
        QCOMPARE(grid->RowCells(row).mid(4), cells);
    }

    void deleteKeyWorksInTheEditor()
    {
        Load({Row("1", "0,00", "38,00", "0,00", "30,00")});
        TSortGrid* grid = Grid();
        ClickCell(grid, 5, 1);
        // The double-click opens the editor on the already current cell.
        QTest::mouseDClick(grid->TableView()->viewport(), Qt::LeftButton, {}, CellCentre(grid, 5, 1));
        QVERIFY(grid->TableView()->indexWidget(grid->TableView()->currentIndex()));
        // Home, Delete and Return remove the leading "3" of "38,00", leaving "8,00".
        Type(grid, QStringLiteral("^\x7f\n"));
        QCOMPARE(grid->Cell(5, 1), QStringLiteral("8,00"));
    }

    void rankCellSelectsTheRow()
    {
        Load({Row("1", "0,00", "38,00", "0,00", "30,00"), Row("2", "0,00", "39,00", "0,00", "31,00")});
        TSortGrid* grid = Grid();
        // A click on a points cell switches editing on.
        ClickCell(grid, 4, 1);
        QVERIFY(grid->Editing());
        ClickCell(grid, 8, 2);
        // A click on the rank column switches editing off instead.
        QVERIFY(!grid->Editing());
        QCOMPARE(grid->SelectionTop(), 2);
        const QModelIndexList selected = grid->TableView()->selectionModel()->selectedIndexes();
        // The whole row is selected: all nine cells, each in model row 1, which is grid row 2.
        QCOMPARE(selected.size(), 9);
        for (const QModelIndex& index : selected)
            QCOMPARE(index.row(), 1);
        Type(grid, QStringLiteral("5\n")); // nothing is edited now
        QCOMPARE(Column(grid, 8), (QStringList{"1", "2"}));
        // Neither the rank nor the points cell took the typed "5".
        QCOMPARE(grid->Cell(4, 2), QStringLiteral("0,00"));
    }

    void rightClickOpensThePopup()
    {
        Load({Row("1", "0,00", "38,00", "0,00", "30,00"), Row("2", "0,00", "39,00", "0,00", "31,00")});
        auto* popup = f.Find<QMenu>("PopupMenu1");
        QVERIFY(!popup->isVisible());
        // A right-click on a cell of row 2 also makes that row the selection.
        ClickCell(Grid(), 2, 2, Qt::RightButton);
        QTRY_VERIFY(popup->isVisible());
        QCOMPARE(Grid()->SelectionTop(), 2);
        QStringList captions;
        for (QAction* item : popup->actions())
            captions << item->text();
        // The captions and their order as the operator sees them in the pop-up.
        QCOMPARE(captions, (QStringList{"Nur 1. Phase", "Eliminieren", "Alles kopieren", "Zeile entfernen",
                                        "Sortieren"}));
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Down);
        // Starting from no active item, two Down keys reach the second entry.
        QCOMPARE(popup->activeAction(), f.Find<QAction>("Eliminieren1"));
        // Armed before Return, because choosing the item asks its question.
        MainWindowFixture::AnswerNextDialog(true);
        QTest::keyClick(popup, Qt::Key_Return);
        QTRY_VERIFY(!popup->isVisible());
        // Starter 2 was already last, so the elimination moves nobody.
        QCOMPARE(Column(Grid(), 0), (QStringList{"1", "2"}));
        QCOMPARE(Column(Grid(), 8), (QStringList{"1", "EL"}));

        ClickCell(Grid(), 0, 1, Qt::RightButton);
        QTRY_VERIFY(popup->isVisible());
        // The pop-up is closed without choosing an item.
        popup->close();
        QTRY_VERIFY(!popup->isVisible());
        // Closing it changes no row.
        QCOMPARE(Column(Grid(), 8), (QStringList{"1", "EL"}));
    }

    void correctionRankedBySortieren()
    {
        Load({Row("1", "0,00", "38,00", "0,00", "30,00"), Row("2", "0,00", "39,00", "0,00", "31,00")});
        TSortGrid* grid = Grid();
        ClickCell(grid, 7, 2);
        Type(grid, QStringLiteral("29,00\n"));
        // Committing 29,00 for starter 2 does not rank the grid by itself.
        QCOMPARE(Column(grid, 0), (QStringList{"1", "2"})); // not ranked again by itself
        QCOMPARE(Column(grid, 8), (QStringList{"1", "2"}));
        Trigger("Sortieren1");
        // Sortieren moves starter 2 ahead on 29,00 against 30,00, and the ranks follow the
        // positions.
        QCOMPARE(Column(grid, 0), (QStringList{"2", "1"}));
        QCOMPARE(Column(grid, 8), (QStringList{"1", "2"}));
    }

    void titleClickSortsUntilTheNextRanking()
    {
        Load({Row("1", "0,00", "38,00", "0,00", "30,00"), Row("2", "0,00", "39,00", "0,00", "31,00"),
              Row("3", "4,00", "37,00", "-", "-")});
        TSortGrid* grid = Grid();
        ClickTitle(grid, 8, Qt::RightButton); // descending
        // A right-click on the rank title sorts by rank, descending.
        QCOMPARE(Column(grid, 8), (QStringList{"3", "2", "1"}));
        Trigger("Sortieren1");
        QCOMPARE(Column(grid, 8), (QStringList{"1", "2", "3"}));

        ClickTitle(grid, 5); // "Zeit 1" ascending
        // By phase-1 time: 37,00, 38,00, 39,00 give starters 3, 1, 2.
        QCOMPARE(Column(grid, 0), (QStringList{"3", "1", "2"}));
        ClickTitle(grid, 5); // again: descending
        QCOMPARE(Column(grid, 0), (QStringList{"2", "1", "3"}));
        EnterRound(QStringLiteral("4"), 40000, 29000); // the entry ranks ascending
        // Entering a round ranks the whole grid, ignoring the title sort: starter 4's 29000 phase
        // 2 puts it first.
        QCOMPARE(Column(grid, 0), (QStringList{"4", "1", "2", "3"}));
        QCOMPARE(Column(grid, 8), (QStringList{"1", "2", "3", "4"}));
    }

    void protocolCommands()
    {
        QCOMPARE(ProtocolCommandStates(), QStringLiteral("000000"));
        EnterRound(QStringLiteral("7"), 40000, 30000);
        QCOMPARE(ProtocolCommandStates(), QStringLiteral("111111"));
        Delete(1, true); // the only row: emptied, the commands keep their state
        QCOMPARE(ProtocolCommandStates(), QStringLiteral("111111"));
        f.Key(Qt::Key_N, Qt::AltModifier); // the reset updates them
        QCOMPARE(ProtocolCommandStates(), QStringLiteral("000000"));

        f.Key(Qt::Key_F5);
        f.Run(3000);
        f.Key(Qt::Key_F11); // an elimination is a protocol row too
        // After the Run and F11 a row is in the grid, and the commands are enabled.
        QCOMPARE(ProtocolCommandStates(), QStringLiteral("111111"));
        Delete(1, true);
        f.Key(Qt::Key_N, Qt::AltModifier);
        // Deleting that row and resetting disables the commands again.
        QCOMPARE(ProtocolCommandStates(), QStringLiteral("000000"));

        f.bAbsage->click(); // and so is a withdrawal
        QCOMPARE(ProtocolCommandStates(), QStringLiteral("111111"));
    }

    void titleClickSortStyles_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QStringList>("startNos");
        QTest::newRow("K.Nr. numeric") << 0 << QStringList{"9", "10", "100"};
        QTest::newRow("Pferd/Pony alphabetic, any case") << 1 << QStringList{"10", "9", "100"};
        QTest::newRow("Punkte 1 shorter first") << 4 << QStringList{"100", "9", "10"};
        QTest::newRow("Rang: numbers, EL, AUS") << 8 << QStringList{"10", "100", "9"};
    }
    void titleClickSortStyles()
    {
        QFETCH(int, col);
        QFETCH(QStringList, startNos);
        // Column 4 holds "10,00", "9,50" and "0,00", and the rank cells 2, AUS and EL.
        QStringList a = Row("10", "10,00", "40,00", "-", "-", "2");
        QStringList b = Row("9", "9,50", "41,00", "-", "-", "AUS");
        QStringList c = Row("100", "0,00", "42,00", "-", "-", "EL");
        a[1] = QStringLiteral("anna");
        b[1] = QStringLiteral("Bert");
        c[1] = QStringLiteral("cäsar");
        // Set without Sortieren, so the given rank cells stay as they are.
        Grid()->SetDataRows({a, b, c});
        ClickTitle(Grid(), col);
        // Numeric 9 < 10 < 100; horse names ignoring case: anna, Bert, cäsar; points by length
        // first: "0,00" and "9,50" before "10,00"; rank: number 2, then EL, then AUS.
        QCOMPARE(Column(Grid(), 0), startNos);
    }

    void closingQuestion_data()
    {
        QTest::addColumn<int>("rounds");
        // Qt::Key_unknown means no key is pressed and the clock stays stopped.
        QTest::addColumn<Qt::Key>("running"); // key that leaves the clock running
        QTest::addColumn<bool>("asks");
        QTest::newRow("empty protocol") << 0 << Qt::Key_unknown << false;
        QTest::newRow("one row") << 1 << Qt::Key_unknown << false;
        QTest::newRow("two rows") << 2 << Qt::Key_unknown << true;
        QTest::newRow("clock running") << 0 << Qt::Key_F5 << true;
        // One row alone asks nothing, but a running countdown makes even one row ask.
        QTest::newRow("countdown running") << 1 << Qt::Key_F4 << true;
    }
    void closingQuestion()
    {
        QFETCH(int, rounds);
        QFETCH(Qt::Key, running);
        QFETCH(bool, asks);
        for (int i = 0; i < rounds; ++i) {
            EnterRound(QString::number(i + 1), 40000, 30000);
            // The reset after each round leaves its row in the grid.
            f.Key(Qt::Key_N, Qt::AltModifier);
        }
        if (running != Qt::Key_unknown) {
            f.Key(running);
            f.Run(1000);
            // The clock must really be running when the window is closed.
            QVERIFY(f.w->Machine().ClockRunning());
        }

        QString asked;
        if (asks) {
            QVERIFY(!Close(false, &asked)); // "Nein" keeps the window open
            QCOMPARE(asked, QStringLiteral("Beenden?"));
            QVERIFY(f.w->isVisible());
            // "Ja" lets the window close on the second try.
            QVERIFY(Close(true, &asked));
            QCOMPARE(asked, QStringLiteral("Beenden?"));
        } else {
            QVERIFY(Close(false, &asked));
            // Nothing was asked, so asked stays as Close() cleared it.
            QCOMPARE(asked, QString());
        }
        QVERIFY(!f.w->isVisible());
    }

    void closingByAltB()
    {
        EnterRound(QStringLiteral("1"), 40000, 30000);
        f.Key(Qt::Key_N, Qt::AltModifier);
        EnterRound(QStringLiteral("2"), 40000, 31000);
        QString asked;
        MainWindowFixture::AnswerNextDialog(false, &asked);
        // Alt+B asks the same question as closing the window.
        f.Key(Qt::Key_B, Qt::AltModifier);
        QCOMPARE(asked, QStringLiteral("Beenden?"));
        // "Nein" leaves the window open.
        QVERIFY(f.w->isVisible());
    }
};

// QTEST_MAIN creates the application and runs every private slot as a test; the .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestGridOperations)
#include "test_grid_operations.moc"
