#pragma once
#include "core/scoring/result_row.h"

#include <QStringList>
#include <QWidget>
#include <vector>

class QTableView;
class ResultsModel;

// The results grid: a sortable view of the results model. Row 0 is the
// header row (the column titles), rows 1..RowCount()-1 show the model's rows
// 0..n-1; the grid holds no data of its own.
//
// Two modes: row selection (the default, no editing) and cell editing, where
// double click or typing opens an in-place editor. Whoever owns the grid
// switches between them from the SelectCell hook. A correction goes to the
// model, which may refuse it (the cell then keeps its value).
//
// A click on a column title sorts by that column, the same title again in the
// other direction; a right click sorts it descending.
class TSortGrid : public QWidget {
    Q_OBJECT
public:
    explicit TSortGrid(ResultsModel& model, QWidget* parent = nullptr);
    ~TSortGrid() override;

    ResultsModel& Model() const { return model_; }

    // Reading and filling the grid go straight to the model.
    int RowCount() const;
    int ColCount() const { return ResultColumnCount; }
    QString Cell(int col, int row) const;
    // Row 0 sets a title; data rows take the text as a correction.
    void SetCell(int col, int row, const QString& text);
    QStringList RowCells(int row) const;
    std::vector<QStringList> DataRows() const;
    void SetDataRows(const std::vector<QStringList>& rows);
    void AddRow(const QStringList& cells);
    int FindRow(int col, const QString& text) const;
    void DeleteRow(int row);

    void SelectRow(int row);
    int CurrentRow() const;
    int CurrentCol() const;
    int SelectionTop() const;

    // Width -1 hides the column.
    void SetColWidth(int col, int width);
    // The width that shows the column's title and every cell whole.
    int ContentWidth(int col) const;
    // The width the operator dragged the column to (0: never dragged).
    int OperatorWidth(int col) const;
    // Fonts and row height grow with the window.
    void SetScale(double scale);
    int ColWidth(int col) const;
    int ClientWidth() const;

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
    class Adapter;
    class GridView;
    class GridDelegate;

    bool AskSelect(int col, int row);
    bool FilterTyped(int col, QChar typed, QChar* result);
    void HeaderClicked(int col);
    void RestoreCurrent();
    bool eventFilter(QObject* watched, QEvent* event) override;

    ResultsModel& model_;
    Adapter* adapter_;
    GridView* view_;
    std::vector<Qt::Alignment> alignments_;
    int sortCol_ = -1;
    bool sortAscending_ = true;
    bool editing_ = false;
    bool keyFiltered_ = false; // the key event on its way has passed the filter
    double scale_ = 1;
    int headerPointSize_ = 0;
    bool settingWidth_ = false; // a width set by the program, not dragged
    std::vector<int> operatorWidths_;
    int lastRow_ = 0, lastCol_ = 0; // the current cell, kept across a reset of the rows
};
