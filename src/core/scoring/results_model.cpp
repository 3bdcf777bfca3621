/*
 * Holds the results grid's rows and headers and applies every change to them. rows_ is never
 * empty: it starts with one empty placeholder row, ChangeAll puts one back after a change that
 * leaves none, and an empty last row is filled by the next append rather than followed by a new
 * one. Each change records its command word and arguments in lastChange_, and Replay parses such a
 * list and calls the same method again. Bulk changes emit AboutToReset, RowsReset and Changed
 * through ChangeAll; a single edited cell emits CellChanged and Changed.
 */
#include "core/scoring/results_model.h"

#include "core/round/time_text.h"
#include "core/scoring/ranking.h"

#include <QLocale>

namespace {

// Applies CleanCellText to all nine cells; the journal and the stored row both get the cleaned
// text.
ResultRow Cleaned(const ResultRow& row)
{
    ResultRow clean;
    for (int col = 0; col < ResultColumnCount; ++col)
        clean[col] = CleanCellText(row[col]);
    return clean;
}

// The command words of the changes the journal records.
const QString kAddWord = QStringLiteral("Anfuegen");
// Replay dispatches on these words, so a recorded change carrying any other word is not replayed.
const QString kEnterWord = QStringLiteral("Eintrag");
const QString kDeleteWord = QStringLiteral("Entfernen");
const QString kDeleteRankedWord = QStringLiteral("Streichen");
const QString kEditWord = QStringLiteral("Zelle");
const QString kRankWord = QStringLiteral("Rangfolge");
const QString kPhaseOneOnlyWord = QStringLiteral("NurPhase1");
const QString kEliminatedWord = QStringLiteral("Eliminiert");
const QString kSortWord = QStringLiteral("Sortieren");

// The word followed by the nine cells, the form Replay expects for Anfuegen and Eintrag.
QStringList RowChange(const QString& word, const ResultRow& row)
{
    QStringList change{word};
    for (const QString& cell : row)
        change << cell;
    return change;
}

bool IsTimeColumn(int col)
{
    return col == ColTime1 || col == ColTime2;
}

// Whole part and fraction digits of "45,12" or "45.12"; nothing for any
// other text.
std::optional<std::pair<QString, QString>> SplitNumber(const QString& text)
{
    QString whole, fraction;
    bool separatorSeen = false;
    // Leading and trailing spaces are dropped; any other non-digit, or a second separator, refuses
    // the text.
    for (const QChar c : text.trimmed()) {
        if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
            if (separatorSeen)
                return std::nullopt;
            separatorSeen = true;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            (separatorSeen ? fraction : whole) += c;
        } else {
            return std::nullopt;
        }
    }
    // A lone separator has no digits and is refused, while "5." and ",5" are accepted.
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    return std::make_pair(whole, fraction);
}

} // namespace

std::optional<QString> NormalisedResultCell(int col, const QString& text)
{
    const QString t = text.trimmed();
    // Marks are accepted in any case and stored in upper case: "el" becomes "EL".
    if (t == kMissing || t.compare(kEliminated, Qt::CaseInsensitive) == 0
        || t.compare(kWithdrawn, Qt::CaseInsensitive) == 0)
        return t.toUpper();
    const auto parts = SplitNumber(t);
    if (!parts)
        return std::nullopt;
    auto [whole, fraction] = *parts;
    if (IsTimeColumn(col)) {
        // Hundredths are cut, never rounded, as every time of the program.
        while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
            whole.remove(0, 1);
        // A fraction-only time such as ",5" gets a whole part and becomes "0,50".
        if (whole.isEmpty())
            whole = QStringLiteral("0");
        if (whole.size() > 6)
            return std::nullopt;
        // The fraction is padded, then cut to two digits: "12,345" gives "12,34" and "12,3" gives
        // "12,30".
        return whole + QLatin1Char(',') + (fraction + QStringLiteral("00")).left(2);
    }
    // Points count their whole digits as typed, leading zeros included.
    if (whole.size() > 6)
        return std::nullopt;
    // The value is built from the digits, so the typed separator never meets the locale. Unlike
    // times, PointsText rounds points: "4,567" gives "4,57" where the separator is a comma.
    const double value = (whole.isEmpty() ? QStringLiteral("0") : whole).toDouble()
                       + (fraction.isEmpty() ? 0.0 : (QStringLiteral("0.") + fraction).toDouble());
    return PointsText(value);
}

// Starts with the one empty placeholder row that the other methods rely on.
ResultsModel::ResultsModel(QObject* parent)
    : QObject(parent),
      rows_(1)
{
}

void ResultsModel::SetHeaders(const ResultRow& headers)
{
    // Signals only on a real change.
    if (headers == headers_)
        return;
    headers_ = headers;
    emit HeadersChanged();
}

QString ResultsModel::Cell(int col, int row) const
{
    // Outside the grid, a cell reads as empty text.
    if (col < 0 || col >= ResultColumnCount || row < 0 || row >= RowCount())
        return {};
    return rows_[std::size_t(row)][col];
}

// The placeholder and any other all-empty row are left out.
std::vector<ResultRow> ResultsModel::ResultRows() const
{
    std::vector<ResultRow> rows;
    rows.reserve(rows_.size());
    for (const ResultRow& row : rows_)
        if (!IsEmptyResultRow(row))
            rows.push_back(row);
    return rows;
}

// A one-phase round keeps its result in the phase-2 columns, so those columns are titled without a
// number.
ResultRow ResultHeaders(int phaseCount)
{
    const bool twoPhases = phaseCount == 2;
    return {QStringLiteral("K.Nr."), QStringLiteral("Pferd/Pony"), QStringLiteral("Reitername"),
            QStringLiteral("Verein"), QStringLiteral("Punkte 1"), QStringLiteral("Zeit 1"),
            twoPhases ? QStringLiteral("Punkte 2") : QStringLiteral("Punkte"),
            twoPhases ? QStringLiteral("Zeit 2") : QStringLiteral("Zeit"), QStringLiteral("Rang")};
}

bool ResultsModel::HasResults() const
{
    // Reads only the first row's rank cell; the placeholder has none, and ranking puts empty rows
    // last.
    return !rows_.front()[ColRank].isEmpty();
}

template <typename Change>
void ResultsModel::ChangeAll(Change change)
{
    // Views hear of the reset before any row moves. The placeholder is restored before RowsReset
    // and Changed, so they never see an empty grid.
    emit AboutToReset();
    change();
    if (rows_.empty())
        rows_.emplace_back();
    emit RowsReset();
    emit Changed();
}

void ResultsModel::Append(const ResultRow& row)
{
    // Only the last row is checked: if it is empty, it is filled instead of being followed by a
    // new row.
    if (!IsEmptyResultRow(rows_.back()))
        rows_.emplace_back();
    rows_.back() = Cleaned(row);
}

int ResultsModel::Add(const ResultRow& row)
{
    // The journal keeps the cleaned row, so a replay stores the same cells.
    lastChange_ = RowChange(kAddWord, Cleaned(row));
    ChangeAll([&] { Append(row); });
    // Append always writes the last row, so this is the new row's index.
    return RowCount() - 1;
}

int ResultsModel::Enter(const ResultRow& row, const QString& startNo)
{
    lastChange_ = RowChange(kEnterWord, Cleaned(row));
    ChangeAll([&] {
        Append(row);
        // Ranking moves the new row, so its index is found afterwards by its start number.
        RankResults(rows_);
    });
    // Returns -1 when no row carries that start number.
    return SelectStarter(startNo);
}

int ResultsModel::SelectStarter(const QString& startNo)
{
    // The first row whose cell equals the text exactly wins.
    const int found = Find(ColStartNo, startNo);
    if (found >= 0)
        emit SelectRequested(found);
    return found;
}

int ResultsModel::Find(int col, const QString& text) const
{
    if (col < 0 || col >= ResultColumnCount)
        return -1;
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        if (rows_[row][col] == text)
            return int(row);
    }
    return -1;
}

void ResultsModel::Delete(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    // The row index as text, which Replay parses back.
    lastChange_ = {kDeleteWord, QString::number(row)};
    ChangeAll([&] { Erase(row); });
}

void ResultsModel::DeleteRanked(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    lastChange_ = {kDeleteRankedWord, QString::number(row)};
    ChangeAll([&] {
        Erase(row);
        // Ranks are renumbered by position without sorting again, so the gap left by the deleted
        // row closes.
        RenumberRanks(rows_);
    });
}

void ResultsModel::Erase(int row)
{
    // The only row is cleared instead of removed, which keeps rows_ non-empty.
    if (RowCount() == 1)
        rows_.front() = ResultRow{};
    else
        rows_.erase(rows_.begin() + row);
}

void ResultsModel::SetRows(std::vector<ResultRow> rows)
{
    for (ResultRow& row : rows)
        row = Cleaned(row);
    // A load is not a journalled change, so lastChange_ is cleared.
    lastChange_.clear();
    ChangeAll([&] { rows_ = std::move(rows); });
}

int ResultsModel::LoadRanked(std::vector<ResultRow> rows, const QString& startNo)
{
    for (ResultRow& row : rows)
        row = Cleaned(row);
    lastChange_.clear();
    ChangeAll([&] {
        rows_ = std::move(rows);
        RankResults(rows_);
    });
    return SelectStarter(startNo);
}

bool ResultsModel::EditCell(int col, int row, const QString& text)
{
    // The rank cell cannot be edited here; only building, ranking and marking set it.
    if (col < 0 || col >= ResultColumnCount || col == ColRank || row < 0 || row >= RowCount())
        return false;
    QString value = CleanCellText(text);
    // Points and time cells must normalise; text such as "abc" there is refused and leaves the
    // cell as it was.
    if (col >= ColPoints1 && col <= ColTime2) {
        const auto normalised = NormalisedResultCell(col, value);
        if (!normalised)
            return false;
        value = *normalised;
    }
    QString& cell = rows_[std::size_t(row)][col];
    // An unchanged value returns true without signals or a journal entry.
    if (cell == value)
        return true;
    cell = value;
    // The normalised value is recorded, so a replay does not depend on how the value was typed.
    lastChange_ = {kEditWord, QString::number(col), QString::number(row), value};
    emit CellChanged(col, row);
    emit Changed();
    return true;
}

int ResultsModel::Rank(const QString& startNo)
{
    lastChange_ = {kRankWord};
    return RankAndSelect(startNo);
}

int ResultsModel::RankAndSelect(const QString& startNo)
{
    ChangeAll([&] { RankResults(rows_); });
    return SelectStarter(startNo);
}


bool ResultsModel::MarkPhaseOneOnly(int row, int phaseCount)
{
    // In a one-phase competition the only result sits in the phase-2
    // columns: there is nothing to take away.
    if (phaseCount == 1 || row < 0 || row >= RowCount() || IsEmptyResultRow(Row(row)))
        return false;
    // phaseCount is journalled so that a replay makes the same one-phase check.
    lastChange_ = {kPhaseOneOnlyWord, QString::number(row), QString::number(phaseCount)};
    emit AboutToReset();
    ResultRow& cells = rows_[std::size_t(row)];
    // Phase 2 becomes missing; its "-" outweighs any value, so ranking places the row after the
    // rows that have a phase-2 result.
    cells[ColPoints2] = kMissing;
    cells[ColTime2] = kMissing;
    RankAndSelect(QString());
    return true;
}

bool ResultsModel::MarkEliminated(int row)
{
    if (row < 0 || row >= RowCount() || IsEmptyResultRow(Row(row)))
        return false;
    lastChange_ = {kEliminatedWord, QString::number(row)};
    emit AboutToReset();
    ResultRow& cells = rows_[std::size_t(row)];
    for (int col = ColPoints1; col <= ColTime2; ++col)
        cells[col] = kMissing;
    // With all four result cells missing and the mark set, ranking keeps "EL" and sorts the row
    // after the rows with values.
    cells[ColRank] = kEliminated;
    RankAndSelect(QString());
    return true;
}

std::vector<int> ResultsModel::SortByColumn(int col, bool ascending)
{
    if (col < 0 || col >= ResultColumnCount)
        return {};
    // from[k] is the old index of the row now at position k, so callers can move their own per-row
    // data the same way.
    std::vector<int> from;
    // ascending is journalled as 0 or 1.
    lastChange_ = {kSortWord, QString::number(col), QString::number(int(ascending))};
    ChangeAll([&] {
        // Rows equal in the sorted column are ordered by the default secondary column, Zeit 2.
        const std::vector<std::size_t> order = SortOrder(rows_, col, ascending);
        std::vector<ResultRow> sorted;
        sorted.reserve(rows_.size());
        from.reserve(order.size());
        for (const std::size_t i : order) {
            sorted.push_back(std::move(rows_[i]));
            from.push_back(int(i));
        }
        rows_.swap(sorted);
    });
    return from;
}

bool ResultsModel::Replay(const QStringList& change)
{
    if (change.isEmpty())
        return false;
    const QString& word = change.first();
    // Add and Enter need the word and exactly nine cells.
    if ((word == kAddWord || word == kEnterWord) && change.size() == 1 + ResultColumnCount) {
        ResultRow row;
        for (int col = 0; col < ResultColumnCount; ++col)
            row[col] = change[1 + col];
        if (word == kAddWord)
            Add(row);
        else
            Enter(row, QString());
        return true;
    }
    if (word == kRankWord && change.size() == 1) {
        Rank();
        return true;
    }
    // The rest name a row or a column by number.
    std::vector<int> numbers;
    // Every argument is a number except an edit's fourth, the cell text, which is skipped; any
    // other non-number makes the change unreplayable.
    for (qsizetype i = 1; i < change.size() && !(word == kEditWord && i == 3); ++i) {
        bool ok = false;
        numbers.push_back(change[i].toInt(&ok));
        if (!ok)
            return false;
    }
    // rowAt(i) holds only if the i-th number exists and is a current row index.
    const auto rowAt = [&](std::size_t i) { return numbers.size() > i && numbers[i] >= 0 && numbers[i] < RowCount(); };
    if (word == kEditWord && change.size() == 4 && rowAt(1))
        return EditCell(numbers[0], numbers[1], change[3]);
    if (word == kDeleteWord && numbers.size() == 1 && rowAt(0)) {
        Delete(numbers[0]);
        return true;
    }
    if (word == kDeleteRankedWord && numbers.size() == 1 && rowAt(0)) {
        DeleteRanked(numbers[0]);
        return true;
    }
    if (word == kPhaseOneOnlyWord && numbers.size() == 2 && rowAt(0))
        return MarkPhaseOneOnly(numbers[0], numbers[1]);
    if (word == kEliminatedWord && numbers.size() == 1 && rowAt(0))
        return MarkEliminated(numbers[0]);
    // Sorting names a column, not a row, so it is checked against the column count.
    if (word == kSortWord && numbers.size() == 2 && numbers[0] >= 0 && numbers[0] < ResultColumnCount) {
        SortByColumn(numbers[0], numbers[1] != 0);
        return true;
    }
    // Unknown words and wrong argument counts return false and change nothing.
    return false;
}
