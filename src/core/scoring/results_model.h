#pragma once
#include "core/protocol/cell_text.h"
#include "core/scoring/result_row.h"

#include <QObject>
#include <QStringList>
#include <optional>
#include <vector>

// The protocol: the column titles and the result rows, the one store of
// results that the grid, the exporters and the spectator window read.
// Rows are numbered from 0. There is always at least one row; before the
// first entry it is the empty placeholder row (all nine cells empty), which
// the next entry fills.
class ResultsModel : public QObject {
    Q_OBJECT
public:
    explicit ResultsModel(QObject* parent = nullptr);

    const ResultRow& Headers() const { return headers_; }
    void SetHeaders(const ResultRow& headers);

    int RowCount() const { return int(rows_.size()); }
    const std::vector<ResultRow>& Rows() const { return rows_; }
    const ResultRow& Row(int row) const { return rows_[std::size_t(row)]; }
    // The rows without the empty placeholder: what goes into files and pages.
    std::vector<ResultRow> ResultRows() const;
    QString Cell(int col, int row) const;
    // True when the protocol holds a ranked row (its first rank cell is set).
    bool HasResults() const;

    // Fills the last row when it is the empty placeholder, else appends.
    // Returns the row written.
    int Add(const ResultRow& row);
    // First row whose cell in col equals text exactly, or -1.
    int Find(int col, const QString& text) const;
    // Removes a row; the only row is emptied instead.
    void Delete(int row);
    // The operator's deletion: the row goes and the ranks close up, as one change.
    void DeleteRanked(int row);
    // Replaces every row (none gives the empty placeholder).
    void SetRows(std::vector<ResultRow> rows);
    // A loaded protocol: the rows replaced and ranked, as one change; returns
    // the first row of the start number (-1).
    int LoadRanked(std::vector<ResultRow> rows, const QString& startNo);
    void Clear() { SetRows({}); }

    // An operator's correction of a cell. Points and times are normalised to
    // the program's own form ("8" -> "8,00", "45.12" -> "45,12"); "-", "EL"
    // and "AUS" stay; other text in those columns is refused (false, the
    // cell keeps its value). The rank is never edited.
    bool EditCell(int col, int row, const QString& text);

    // Result order and ranks; returns the first row of the start number (-1).
    int Rank(const QString& startNo = QString());
    // An entry: the row added and all rows ranked, as one change.
    int Enter(const ResultRow& row, const QString& startNo);
    // "Nur 1. Phase" and "Eliminieren" on a row; the placeholder row is left
    // alone. False when nothing was changed.
    bool MarkPhaseOneOnly(int row, int phaseCount);
    bool MarkEliminated(int row);
    // Stable sort by one column in its comparison style, "Zeit 2" second.
    // Returns the old row index of each new position.
    std::vector<int> SortByColumn(int col, bool ascending);

    // The last change of the rows as a record the journal appends: a command
    // word and its arguments, every field free of TAB and line ends. Empty
    // after the table was replaced as a whole (a new protocol, not a change).
    const QStringList& LastChange() const { return lastChange_; }
    // Makes a change LastChange() gave again, on the rows it was made on;
    // false (nothing changed) when the record is no such change.
    bool Replay(const QStringList& change);

signals:
    // Before the rows change as a whole: an open correction goes in first.
    void AboutToReset();
    // The rows changed: a single cell, or the whole table.
    void CellChanged(int col, int row);
    void RowsReset();
    void HeadersChanged();
    // The ranking asks the grid to select the starter's row.
    void SelectRequested(int row);
    // After any change of the rows (for the journal and the spectator).
    void Changed();

private:
    void Append(const ResultRow& row);
    void Erase(int row);
    // Selects the first row of the start number; returns it (-1).
    int SelectStarter(const QString& startNo);
    int RankAndSelect(const QString& startNo);
    // Every change of the whole table goes through here.
    template <typename Change>
    void ChangeAll(Change change);

    ResultRow headers_;
    std::vector<ResultRow> rows_;
    QStringList lastChange_;
};

// The program's own form of a points or time cell typed by hand, or nothing
// when the text is no such value. Points columns keep the locale's separator.
std::optional<QString> NormalisedResultCell(int col, const QString& text);

// The column titles of the protocol for the competition's phase count.
ResultRow ResultHeaders(int phaseCount);
