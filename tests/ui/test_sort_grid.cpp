/*
 * Checks TSortGrid, a table control over a ResultsModel in which row 0 is a title row and data
 * rows start at 1, with one empty data row kept when there is no data. The helpers build nine-cell
 * rows, gather the horse column of every data row into a string of ids, and click or type at cells
 * and header sections through the grid's QTableView. Slots that use the mouse or keyboard first
 * show the grid and wait until it is active. The signals SelectCell, KeyPressFilter, CellEdited
 * and PopupRequested are observed through spies or through direct connections whose handlers write
 * to the pointer arguments.
 */
#include <QtTest>

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

#include "core/scoring/results_model.h"
#include "ui/controls/sort_grid.h"

namespace {

// The nine cells of a row from the first few.
QStringList Cells(QStringList cells)
{
    // Pads with empty strings up to ResultColumnCount; a list that is already that long or longer
    // comes back unchanged.
    while (cells.size() < ResultColumnCount)
        cells << QString();
    return cells;
}

// Rows: id (horse column), points 1 as sort key, time 2 as the grid's
// secondary key. B and D are equal apart from letter case.
std::vector<QStringList> SampleRows()
{
    // Column 0 gets the start numbers 1 to 6 and the horse column gets A to F. The points mix
    // "10", "9" and "-", and the times give B "y" and D "Y" as a case-only tie.
    const QStringList ids{"A", "B", "C", "D", "E", "F"};
    const QStringList keys{"10", "9", "10", "9", "-", "10"};
    const QStringList seconds{"z", "y", "a", "Y", "b", "m"};
    std::vector<QStringList> rows;
    for (int i = 0; i < ids.size(); ++i) {
        QStringList row = Cells({QString::number(i + 1), ids[i]});
        row[ColPoints1] = keys[i];
        row[ColTime2] = seconds[i];
        rows.push_back(row);
    }
    return rows;
}

// A grid with its own results model.
struct Grid {
    ResultsModel model;
    TSortGrid grid{model};
};

// Starts at row 1, so the title row never shows up in the result; an empty grid gives an empty
// string, because its spare row has no horse.
QString Ids(const TSortGrid& grid)
{
    QString ids;
    for (int row = 1; row < grid.RowCount(); ++row)
        ids += grid.Cell(ColHorse, row);
    return ids;
}

QPoint CellCentre(const TSortGrid& grid, int col, int row)
{
    const QTableView* view = grid.TableView();
    // Grid row r is view row r-1, since the title row is not one of the view's rows; grid row 3 is
    // the fourth row of the model.
    return view->visualRect(view->model()->index(row - 1, col)).center();
}

void ClickCell(TSortGrid& grid, int col, int row, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(grid.TableView()->viewport(), button, {}, CellCentre(grid, col, row));
}

void ClickTitle(TSortGrid& grid, int col, Qt::MouseButton button)
{
    QHeaderView* header = grid.TableView()->horizontalHeader();
    // Uses the section's viewport position and half its size, so a scrolled header still gets
    // clicked in the middle of the wanted section.
    const QPoint centre(header->sectionViewportPosition(col) + header->sectionSize(col) / 2,
                        header->viewport()->height() / 2);
    QTest::mouseClick(header->viewport(), button, {}, centre);
}

QWidget* OpenEditor(const TSortGrid& grid)
{
    const QTableView* view = grid.TableView();
    // A widget set on the current index counts as the open editor; null means none is open.
    return view->indexWidget(view->currentIndex());
}

// Keys go where the operator's typing would go: the open editor, else the table.
void Type(TSortGrid& grid, const QString& script)
{
    for (QChar c : script) {
        // The target is looked up again for every character, because Return closes the editor and
        // a typed character may open one.
        QWidget* target = OpenEditor(grid) ? OpenEditor(grid) : grid.TableView();
        switch (c.unicode()) {
        case '<': QTest::keyClick(target, Qt::Key_Left); break;
        // In scripts, '<' stands for Left and 0x7f for Delete. Every other character, '\b'
        // included, is sent as its Latin-1 key.
        case 0x7f: QTest::keyClick(target, Qt::Key_Delete); break;
        case '\n':
            QTest::keyClick(target, Qt::Key_Return);
            QCoreApplication::processEvents(); // the editor commits through a queued call
            break;
        default: QTest::keyClick(target, c.toLatin1());
        }
    }
}

void ShowActive(TSortGrid& grid)
{
    grid.resize(900, 300);
    grid.show();
    grid.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&grid));
}

} // namespace

class TestSortGrid : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The German locale is set once before any slot runs, so every grid below is built under
        // it.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    void addRowReusesOnlyAnEmptyLastRow()
    {
        Grid g;
        TSortGrid& grid = g.grid;
        // An empty grid has two rows: the title row and the single empty data row.
        QCOMPARE(grid.RowCount(), 2);
        QCOMPARE(grid.RowCells(1), Cells({}));

        // The empty last row is filled instead of a new row being appended.
        grid.AddRow({"1", "a"});
        QCOMPARE(grid.RowCount(), 2);
        QCOMPARE(grid.RowCells(1), Cells({"1", "a"}));

        grid.AddRow({"2"});
        QCOMPARE(grid.RowCount(), 3);

        // The third data row is empty, so adding a row with only its third cell set reuses that
        // row and the count stays at 4.
        grid.SetDataRows({Cells({"1"}), Cells({"2"}), Cells({})});
        grid.AddRow({"", "", "x"});
        QCOMPARE(grid.RowCount(), 4);
        QCOMPARE(grid.RowCells(3), Cells({"", "", "x"}));

        grid.AddRow({"4"}); // a row with one filled cell is not reused
        QCOMPARE(grid.RowCount(), 5);
        QCOMPARE(grid.Cell(0, 4), QStringLiteral("4"));

        // Setting no data rows brings back the spare empty row.
        grid.SetDataRows({});
        QCOMPARE(grid.RowCount(), 2);
        QCOMPARE(grid.RowCells(1), Cells({}));
    }

    void findRow_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        // "10" sits at A, C and F (rows 1, 3 and 5), and the first of them wins. "y" matches only
        // B at row 2, not D's "Y". "1" is not a prefix match, and the title row is never searched.
        QTest::newRow("first of two") << int(ColPoints1) << "10" << 1;
        QTest::newRow("exact, not case-blind") << int(ColTime2) << "y" << 2;
        QTest::newRow("other case") << int(ColTime2) << "Y" << 4;
        QTest::newRow("no prefix match") << int(ColPoints1) << "1" << -1;
        QTest::newRow("title not searched") << 0 << "K.Nr." << -1;
    }
    void findRow()
    {
        QFETCH(int, col);
        QFETCH(QString, text);
        QFETCH(int, row);
        Grid g;
        g.grid.SetDataRows(SampleRows());
        // The title cell is set so that the last case can show the title row is skipped.
        g.grid.SetCell(0, 0, "K.Nr.");
        QCOMPARE(g.grid.FindRow(col, text), row);
    }

    void deleteRow()
    {
        Grid g;
        TSortGrid& grid = g.grid;
        grid.SetDataRows({{"1", "A"}, {"2", "B"}, {"3", "C"}});
        grid.SetCell(0, 0, "K.Nr.");

        // After the selected row is deleted, the current row stays on a data row and the selection
        // top follows it.
        grid.SelectRow(2);
        grid.DeleteRow(2);
        QCOMPARE(Ids(grid), QStringLiteral("AC"));
        QVERIFY(grid.CurrentRow() >= 1);
        QCOMPARE(grid.SelectionTop(), grid.CurrentRow());

        // Row 0 is the title, so deleting it changes nothing.
        grid.DeleteRow(0); // the title row stays
        QCOMPARE(grid.Cell(0, 0), QStringLiteral("K.Nr."));
        QCOMPARE(Ids(grid), QStringLiteral("AC"));

        // Deleting both remaining data rows leaves the spare empty row, as after an empty load.
        grid.DeleteRow(1);
        grid.DeleteRow(1);
        QCOMPARE(grid.RowCount(), 2);
        QCOMPARE(grid.RowCells(1), Cells({}));
    }

    // Points sort shorter texts first and "-" last, equal points by "Zeit 2";
    // names sort alphabetically without regard to letter case.
    void sortByColumn_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QString>("ids");
        // Ascending: "9" is shorter than "10", so B and D come first and keep their order, since
        // "y" and "Y" tie. C, F and A follow by time "a", "m", "z", and E's "-" comes last.
        // Descending gives EAFCBD and not EAFCDB, so the tied pair keeps its order both ways.
        QTest::newRow("points, ascending") << int(ColPoints1) << true << "BDCFAE";
        QTest::newRow("points, descending") << int(ColPoints1) << false << "EAFCBD";
        QTest::newRow("names, ascending") << int(ColHorse) << true << "ABCDEF";
        QTest::newRow("names, descending") << int(ColHorse) << false << "FEDCBA";
        // Start numbers 6 down to 1 compare as numbers here, giving F first.
        QTest::newRow("start numbers, descending") << int(ColStartNo) << false << "FEDCBA";
    }
    void sortByColumn()
    {
        QFETCH(int, col);
        QFETCH(bool, ascending);
        QFETCH(QString, ids);
        Grid g;
        g.grid.SetDataRows(SampleRows());
        g.grid.SortByColumn(col, ascending);
        QCOMPARE(Ids(g.grid), ids);
        // Six data rows plus the title make 7, so sorting neither adds nor drops a row.
        QCOMPARE(g.grid.RowCount(), 7);
    }

    // Enough rows that an unstable sort would show.
    void sortIsStableOnManyRows()
    {
        Grid g;
        TSortGrid& grid = g.grid;
        std::vector<QStringList> rows;
        // There are 60 rows with start numbers 0 to 59 and keys i % 3, so each key value has 20
        // rows.
        for (int i = 0; i < 60; ++i) {
            QStringList row = Cells({QString::number(i)});
            row[ColPoints1] = QString::number(i % 3);
            rows.push_back(row);
        }
        grid.SetDataRows(rows);
        for (bool ascending : {true, false}) {
            grid.SortByColumn(ColPoints1, ascending);
            // Within equal keys the start numbers must rise in both directions, so a descending
            // sort is not a reversed ascending one.
            for (int row = 2; row < grid.RowCount(); ++row) {
                const int previousKey = grid.Cell(ColPoints1, row - 1).toInt();
                const int key = grid.Cell(ColPoints1, row).toInt();
                QVERIFY(ascending ? previousKey <= key : previousKey >= key);
                if (key == previousKey)
                    QVERIFY(grid.Cell(0, row - 1).toInt() < grid.Cell(0, row).toInt());
            }
        }
    }

    void sortKeepsCurrentRowSelected()
    {
        Grid g;
        TSortGrid& grid = g.grid;
        grid.SetDataRows(SampleRows());
        // Row 3 holds C. After the descending sort C is at row 4, and the current row and
        // selection must move with it.
        grid.SelectRow(3); // C
        grid.SortByColumn(ColPoints1, false);
        QCOMPARE(grid.Cell(ColHorse, grid.CurrentRow()), QStringLiteral("C"));
        QCOMPARE(grid.SelectionTop(), grid.CurrentRow());
    }

    void titleClicksSort()
    {
        Grid g;
        TSortGrid& grid = g.grid;
        grid.SetDataRows(SampleRows());
        ShowActive(grid);
        QSignalSpy hook(&grid, &TSortGrid::SelectCell);
        const int points = ColPoints1;

        // In this sequence a right click always sorts descending. The first left click on a column
        // sorts ascending, and a later left click reverses the last order of that column.
        ClickTitle(grid, points, Qt::LeftButton);
        QCOMPARE(Ids(grid), QStringLiteral("BDCFAE"));
        ClickTitle(grid, points, Qt::LeftButton);
        QCOMPARE(Ids(grid), QStringLiteral("EAFCBD"));
        ClickTitle(grid, points, Qt::LeftButton);
        QCOMPARE(Ids(grid), QStringLiteral("BDCFAE"));
        ClickTitle(grid, points, Qt::RightButton);
        QCOMPARE(Ids(grid), QStringLiteral("EAFCBD"));
        ClickTitle(grid, points, Qt::RightButton);
        QCOMPARE(Ids(grid), QStringLiteral("EAFCBD"));
        ClickTitle(grid, 0, Qt::LeftButton);
        QCOMPARE(Ids(grid), QStringLiteral("ABCDEF"));
        ClickTitle(grid, points, Qt::RightButton);
        ClickTitle(grid, points, Qt::LeftButton); // reverses the right click's order
        QCOMPARE(Ids(grid), QStringLiteral("BDCFAE"));

        // Header clicks never emit SelectCell and leave the selection a row selection.
        QCOMPARE(hook.count(), 0);
        QCOMPARE(grid.SelectionTop(), grid.CurrentRow()); // no column got selected
    }

    void rightClickOnRowRequestsPopup()
    {
        Grid g;
        TSortGrid& grid = g.grid;
        grid.SetDataRows(SampleRows());
        ShowActive(grid);
        QSignalSpy popup(&grid, &TSortGrid::PopupRequested);

        // A right click on column 2, row 3 reports the grid row and the global position of the
        // click point, and it makes row 3 current and selected.
        ClickCell(grid, 2, 3, Qt::RightButton);
        QCOMPARE(popup.count(), 1);
        QCOMPARE(popup.at(0).at(0).toInt(), 3);
        QCOMPARE(popup.at(0).at(1).toPoint(),
                 grid.TableView()->viewport()->mapToGlobal(CellCentre(grid, 2, 3)));
        QCOMPARE(grid.CurrentRow(), 3);
        QCOMPARE(grid.SelectionTop(), 3);

        // This point is 40 px below the centre of row 6, the last data row, so it lies on blank
        // space: there is no popup, and a left click keeps row 3 selected.
        const QPoint belowRows(10, CellCentre(grid, 0, 6).y() + 40);
        QTest::mouseClick(grid.TableView()->viewport(), Qt::RightButton, {}, belowRows);
        QCOMPARE(popup.count(), 1);
        QTest::mouseClick(grid.TableView()->viewport(), Qt::LeftButton, {}, belowRows);
        QCOMPARE(grid.SelectionTop(), 3); // a click on blank space keeps the selection
    }

    // The owner's usual handler: the last column selects the row and stops
    // editing, the others switch editing on.
    void selectCellHookByMouse()
    {
        Grid g;
        TSortGrid& grid = g.grid;
        const int last = ColRank;
        grid.SetDataRows({{"1", "a", "b", "", "", "", "", "", "r1"},
                          {"2", "c", "d", "", "", "", "", "", "r2"},
                          {"3", "e", "f", "", "", "", "", "", "r3"}});
        ShowActive(grid);
        QList<QPoint> asked;
        QList<int> currentRowWhenAsked;
        // A direct connection runs the handler inside the emit, so its write to canSelect and its
        // calls on the grid take effect before the grid carries on.
        connect(&grid, &TSortGrid::SelectCell, &grid, [&](int col, int row, bool* canSelect) {
            asked << QPoint(col, row);
            currentRowWhenAsked << grid.CurrentRow();
            if (col == last) {
                grid.SetEditing(false);
                grid.SelectRow(row);
                *canSelect = false;
            } else {
                grid.SetEditing(true);
            }
        }, Qt::DirectConnection);

        ClickCell(grid, 1, 2);
        QCOMPARE(asked, QList<QPoint>({{1, 2}}));
        // SelectCell comes before the current row changes: when row 2 is asked for, the current
        // row is still 1.
        QCOMPARE(currentRowWhenAsked, QList<int>({1}));
        QVERIFY(grid.Editing());
        QCOMPARE(grid.CurrentRow(), 2);
        QCOMPARE(grid.CurrentCol(), 1);
        // With editing on, only the clicked cell is selected.
        QCOMPARE(grid.TableView()->selectionModel()->selectedIndexes().size(), 1);

        ClickCell(grid, last, 3);
        QCOMPARE(asked.last(), QPoint(last, 3));
        QVERIFY(!grid.Editing());
        QCOMPARE(grid.CurrentRow(), 3);
        QCOMPARE(grid.CurrentCol(), 1); // the vetoed cell never became current
        // The handler's row selection covers every column of row 3.
        QCOMPARE(grid.TableView()->selectionModel()->selectedIndexes().size(), int(ResultColumnCount));
        QCOMPARE(grid.SelectionTop(), 3);

        // A double click on the vetoed column opens no editor either.
        QTest::mouseDClick(grid.TableView()->viewport(), Qt::LeftButton, {}, CellCentre(grid, last, 1));
        // The handler still ran for row 1 and selected that row, but no editor opened on the
        // vetoed column.
        QCOMPARE(grid.CurrentRow(), 1);
        QVERIFY(!OpenEditor(grid));
    }

    void selectCellHookByKeyboard()
    {
        Grid g;
        TSortGrid& grid = g.grid;
        grid.SetDataRows(SampleRows());
        ShowActive(grid);
        bool allow = false;
        QList<QPoint> asked;
        connect(&grid, &TSortGrid::SelectCell, &grid, [&](int col, int row, bool* canSelect) {
            asked << QPoint(col, row);
            *canSelect = allow;
        }, Qt::DirectConnection);

        // Down asks for column 0 of row 2; the refusal leaves row 1 current and selected.
        QTest::keyClick(grid.TableView(), Qt::Key_Down);
        QCOMPARE(asked, QList<QPoint>({{0, 2}}));
        QCOMPARE(grid.CurrentRow(), 1);
        QCOMPARE(grid.SelectionTop(), 1);

        allow = true;
        QTest::keyClick(grid.TableView(), Qt::Key_Down);
        QCOMPARE(grid.CurrentRow(), 2);
        QCOMPARE(grid.SelectionTop(), 2);
    }

    void editing_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("how");
        // This gives six rows: three ways to open an editor, each with editing on and with editing
        // off.
        for (bool on : {true, false}) {
            const char* mode = on ? "on" : "off";
            QTest::addRow("%s, F2", mode) << on << "F2";
            QTest::addRow("%s, typing", mode) << on << "typing";
            QTest::addRow("%s, double click", mode) << on << "double click";
        }
    }
    void editing()
    {
        QFETCH(bool, editing);
        QFETCH(QString, how);
        Grid g;
        TSortGrid& grid = g.grid;
        grid.SetDataRows({{"1", "old"}, {"2"}, {"7"}});
        ShowActive(grid);
        // A new grid starts with editing off.
        QVERIFY(!grid.Editing()); // design state
        grid.SelectRow(1);
        grid.SetEditing(editing);
        QCOMPARE(grid.Editing(), editing);
        // Editing on selects one cell, and editing off selects the whole row of ResultColumnCount
        // cells.
        QCOMPARE(grid.TableView()->selectionModel()->selectedIndexes().size(), editing ? 1 : int(ResultColumnCount));

        if (how == "F2")
            QTest::keyClick(grid.TableView(), Qt::Key_F2);
        else if (how == "typing")
            QTest::keyClick(grid.TableView(), '7');
        else
            QTest::mouseDClick(grid.TableView()->viewport(), Qt::LeftButton, {}, CellCentre(grid, 1, 1));
        // Only editing mode opens an editor. Row 3 starts with "7", yet typing '7' keeps row 1
        // current.
        QCOMPARE(OpenEditor(grid) != nullptr, editing);
        QCOMPARE(grid.CurrentRow(), 1); // typing does not search rows

        // In the typing case the typed '7' replaces the old "1" once the editor closes; with
        // editing off the cell keeps "1".
        grid.SetEditing(false); // closes the editor and keeps its text
        QVERIFY(!OpenEditor(grid));
        if (how == "typing")
            QCOMPARE(grid.Cell(0, 1), editing ? QStringLiteral("7") : QStringLiteral("1"));
    }

    void keyFilter_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("filtered");
        // The filter sees the raw keys, since seen is appended before the handler changes
        // anything. In column 1 the "a" is nulled, so no editor opens and the cell stays "old".
        QTest::newRow("letter does not start editing") << 1 << "a\n" << "old" << "a";
        QTest::newRow("digits and comma") << 1 << "9,5\n" << "9,5" << "9,5";
        // Both the x and the backspace are nulled by the handler, because neither is a digit or a
        // comma, so the backspace never reaches the editor.
        QTest::newRow("letter and backspace dropped in editor")
            << 1 << "9x\b,5\n" << "9,5" << "9x\b,5";
        QTest::newRow("replaced inside editor") << 1 << "9.5\n" << "9,5" << "9.5";
        QTest::newRow("replaced when starting") << 1 << ".5\n" << ",5" << ".5";
        // Left and Delete never reach the filter, so seen is "9,5". Delete removes the 5 right of
        // the cursor, which leaves "9,".
        QTest::newRow("delete works unfiltered") << 1 << "9,5<\x7f\n" << "9," << "9,5";
        // Column 0 is not filtered, so the backspace removes the b.
        QTest::newRow("open column takes all") << 0 << "ab\b\n" << "a" << "ab\b";
    }
    // Column 1 takes digits, "," and "." (as ","); column 0 takes everything.
    void keyFilter()
    {
        QFETCH(int, col);
        QFETCH(QString, keys);
        QFETCH(QString, cell);
        QFETCH(QString, filtered);
        Grid g;
        TSortGrid& grid = g.grid;
        grid.SetDataRows({{"old", "old"}});
        ShowActive(grid);
        grid.SetEditing(true);
        // Model row 0 is grid row 1, which is why the cell is read back at row 1.
        grid.TableView()->setCurrentIndex(grid.TableView()->model()->index(0, col));
        QString seen;
        connect(&grid, &TSortGrid::KeyPressFilter, &grid, [&](int keyCol, QChar* key) {
            QCOMPARE(keyCol, col);
            seen += *key;
            // Setting the key to a null QChar drops it. A '.' becomes ',', and any other non-digit
            // that is not a comma is dropped.
            if (keyCol != 1)
                return;
            if (*key == QLatin1Char('.'))
                *key = QLatin1Char(',');
            else if (!key->isDigit() && *key != QLatin1Char(','))
                *key = QChar();
        }, Qt::DirectConnection);

        Type(grid, keys);
        // Every script ends with Return, so the editor has closed by now.
        QVERIFY(!OpenEditor(grid));
        QCOMPARE(grid.Cell(col, 1), cell);
        QCOMPARE(seen, filtered);
    }

    void cellEditedOnlyWhenChanged()
    {
        Grid g;
        TSortGrid& grid = g.grid;
        grid.SetDataRows({{"1", "a"}, {"2", "b"}});
        ShowActive(grid);
        grid.SetEditing(true);
        grid.TableView()->setCurrentIndex(grid.TableView()->model()->index(1, 1));
        QSignalSpy edited(&grid, &TSortGrid::CellEdited);

        // Opening the editor and closing it with Return, without a change, emits no CellEdited.
        QTest::keyClick(grid.TableView(), Qt::Key_F2);
        Type(grid, "\n");
        QCOMPARE(edited.count(), 0);

        // With editing on, typing x opens an editor that replaces "b". CellEdited then reports
        // column 1 and grid row 2, one above the model row that was set.
        Type(grid, "x\n");
        QCOMPARE(edited.count(), 1);
        QCOMPARE(edited.at(0).at(0).toInt(), 1);
        QCOMPARE(edited.at(0).at(1).toInt(), 2);
        QCOMPARE(grid.Cell(1, 2), QStringLiteral("x"));
    }

    void hiddenColumns()
    {
        Grid g;
        TSortGrid& grid = g.grid;
        grid.SetDataRows({{"1", "a", "b"}});
        ShowActive(grid);
        // A width of -1 hides the column but keeps its data.
        grid.SetColWidth(1, -1);
        QCOMPARE(grid.ColWidth(1), -1);
        QVERIFY(grid.TableView()->isColumnHidden(1));
        QCOMPARE(grid.Cell(1, 1), QStringLiteral("a"));

        // A positive width shows the column again, and the client width stays above zero and below
        // the widget's width.
        grid.SetColWidth(1, 50);
        QCOMPARE(grid.ColWidth(1), 50);
        QVERIFY(!grid.TableView()->isColumnHidden(1));
        QVERIFY(grid.ClientWidth() > 0 && grid.ClientWidth() < grid.width());
    }
};

QTEST_MAIN(TestSortGrid)
#include "test_sort_grid.moc"
