#pragma once
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

class QTableView;

// Sortable string grid. Row 0 is the fixed header row (the column titles),
// rows 1..RowCount()-1 hold the data; there is always at least one data row.
// Cells hold texts only.
//
// Two modes: row selection (the default, no editing) and cell editing, where
// double click, F2 or typing opens an in-place editor. Whoever owns the grid
// switches between them from the SelectCell hook.
//
// Sorting compares the cell texts lower-cased, through a comparator that can
// be replaced; equal rows keep their order in either direction.
class TSortGrid : public QWidget {
    Q_OBJECT
public:
    using Comparator = std::function<int(int col, const QString& a, const QString& b)>;

    explicit TSortGrid(int colCount, QWidget* parent = nullptr);
    ~TSortGrid() override;

    int RowCount() const;
    int ColCount() const;
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    QStringList RowCells(int row) const;
    void SetRowCount(int rowCount);
    std::vector<QStringList> DataRows() const;
    void SetDataRows(const std::vector<QStringList>& rows);

    // Fills the last data row when all its cells are empty, else appends one.
    void AddRow(const QStringList& cells);
    // First data row whose cell in col equals text exactly, or -1.
    int FindRow(int col, const QString& text) const;
    // Removes a data row; the only data row is emptied instead.
    void DeleteRow(int row);

    void SelectRow(int row);
    int CurrentRow() const;
    int CurrentCol() const;
    int SelectionTop() const;

    // Width -1 hides the column.
    void SetColWidth(int col, int width);
    int ColWidth(int col) const;
    int ClientWidth() const;

    void SetComparator(Comparator compare);
    void SetSecondarySortColumn(int col);
    void SortByColumn(int col, bool ascending);

    void SetEditing(bool on);
    // Writes an open in-place editor's text into its cell and closes it.
    void CommitEditor();
    bool Editing() const { return editing_; }

    void SetColumnAlignment(int col, Qt::Alignment alignment);
    Qt::Alignment ColumnAlignment(int col) const;
    void SetHeaderPointSize(int pointSize);

    QTableView* TableView() const;

signals:
    // Before the current cell changes by mouse or keyboard; connect directly.
    // A handler that clears *canSelect keeps the cell from becoming current.
    void SelectCell(int col, int row, bool* canSelect);
    // Every typed character bound for a cell of col, backspace as QChar(8);
    // a handler may replace *key, or clear it to drop the character.
    void KeyPressFilter(int col, QChar* key);
    void PopupRequested(int row, const QPoint& globalPos);
    // An in-place edit changed the cell.
    void CellEdited(int col, int row);

private:
    class GridView;
    class GridDelegate;

    bool AskSelect(int col, int row);
    bool FilterTyped(int col, QChar typed, QChar* result);
    void HeaderClicked(int col);
    bool eventFilter(QObject* watched, QEvent* event) override;

    GridView* view_;
    Comparator compare_;
    std::vector<Qt::Alignment> alignments_;
    int secondaryCol_ = -1;
    int sortCol_ = -1;
    bool sortAscending_ = true;
    bool editing_ = false;
    bool keyFiltered_ = false; // the key event on its way has passed the filter
};
