/*
 * Orders results-grid rows and assigns ranks. Each cell becomes a CellKey once per sort, and
 * CompareKeys reads its packed code, weight, number or lower-cased text in turn. Sorts run stably
 * over an index permutation, which Reorder then applies by moving the rows. RankResults sorts by
 * the five ranking columns, keeping each row's packed codes side by side, then walks the sorted
 * rows to give positions and shared ranks. RenumberRanks only numbers the present order; the
 * public comparison functions build their keys on every call.
 */
#include "core/scoring/ranking.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>

namespace {

// The length a "-" counts with, so that it sorts after every real value.
constexpr int kMissingWeight = 19;
constexpr int kEliminatedWeight = 19;
// Above the elimination weight, so in the rank column "aus" sorts after "el", and both sort after
// any text of up to 18 characters.
constexpr int kWithdrawnWeight = 20;

// One cell prepared once per sort, so that comparing is cheap: the
// comparison's class (length, or number before text) and the lower-cased
// text, plus the value for numeric columns. Short single-byte texts (every
// usual points, time and rank text) are also packed with their weight into
// one integer that orders exactly like weight-then-bytes.
struct CellKey {
    // Compared first: the text length, or a mark's fixed weight; in the numeric style 0 for a
    // number and 1 for any other text.
    int weight = 0;
    // Set only by Pack; the code decides only when both keys are packed.
    bool packed = false;
    std::uint64_t code = 0;
    // Read only when both numeric keys have weight 0.
    double number = 0;
    // Lower-cased; the last resort of every style and the collator's input for the alphabetic one.
    QString text;
};

// Seven 8-bit characters plus the 8-bit weight fill the 64 bits of the code.
constexpr qsizetype kPackedChars = 7;

// Equal weights of packable texts mean equal lengths (each mark has a weight
// of its own), so the zero padding never decides.
void Pack(CellKey& key)
{
    // Longer texts, weights beyond one byte and, below, characters above U+00FF stay unpacked and
    // use the full comparison.
    if (key.text.size() > kPackedChars || key.weight > 0xFF)
        return;
    // The weight becomes the top byte, so it outranks every character: "9,50" (weight 4) packs as
    // 04 39 2C 35 30 00 00 00 and sorts before any five-character text.
    std::uint64_t code = std::uint64_t(key.weight);
    for (qsizetype i = 0; i < kPackedChars; ++i) {
        const char16_t c = i < key.text.size() ? key.text.at(i).unicode() : 0;
        if (c > 0xFF)
            return;
        code = (code << 8) | c;
    }
    key.code = code;
    key.packed = true;
}

int Sign(int v) { return (v > 0) - (v < 0); }

// Accepts ',' or '.' as the separator; a non-finite result is refused, so the numeric comparison
// stays a strict order.
std::optional<double> ReadNumber(const QString& text)
{
    QString plain = text.trimmed();
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

CellKey MakeKey(SortStyle style, const QString& cell)
{
    CellKey key;
    // Lower-casing comes first, so the mark tests below match "aus" and "el" in any case.
    key.text = cell.toLower();
    switch (style) {
    case SortStyle::ResultCells:
        // Example: "10,00" weighs 5, "9,50" weighs 4 and "-" weighs 19, so shorter values come
        // first and "-" follows any value of up to 18 characters.
        key.weight = key.text == kMissing ? kMissingWeight : int(key.text.size());
        Pack(key);
        break;
    case SortStyle::RankCells:
        if (key.text == QLatin1String("aus"))
            key.weight = kWithdrawnWeight;
        else if (key.text == QLatin1String("el"))
            key.weight = kEliminatedWeight;
        else
            key.weight = int(key.text.size());
        Pack(key);
        break;
    case SortStyle::Numeric:
        if (const auto value = ReadNumber(key.text))
            key.number = *value;
        else
            key.weight = 1;
        break;
    case SortStyle::Alphabetic:
        // Alphabetic keys keep weight 0 and are never packed, so they always reach the collator.
        break;
    }
    return key;
}

QCollator AlphabeticCollator()
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// The collator is only consulted for the alphabetic style.
int CompareKeys(SortStyle style, const CellKey& a, const CellKey& b,
                const QCollator* collator)
{
    // A packed code holds the weight and then the text bytes, so comparing codes gives the same
    // order as the weight-then-text steps below.
    if (a.packed && b.packed)
        return (a.code > b.code) - (a.code < b.code);
    if (a.weight != b.weight)
        return a.weight < b.weight ? -1 : 1;
    // The weights are equal here, so weight 0 in the numeric style means both cells are numbers.
    if (style == SortStyle::Numeric && a.weight == 0)
        return (a.number > b.number) - (a.number < b.number);
    // Only alphabetic keys get here, so the collator must be non-null; SortOrderBy and
    // CompareCells build one whenever that style takes part.
    if (style == SortStyle::Alphabetic)
        return Sign(collator->compare(a.text, b.text));
    // Code-unit order of the lower-cased texts, the same order the packed bytes give.
    return Sign(QString::compare(a.text, b.text, Qt::CaseSensitive));
}

const QString& CellOf(const QStringList& row, int column)
{
    // A reference is returned, so the empty value must outlive the call; a column past the row's
    // end reads as an empty cell.
    static const QString empty;
    return column >= 0 && column < row.size() ? row.at(column) : empty;
}

const QString& CellOf(const ResultRow& row, int column)
{
    static const QString empty;
    return column >= 0 && column < ResultColumnCount ? row[column] : empty;
}

template <typename Row>
void Reorder(std::vector<Row>& rows, const std::vector<std::size_t>& order)
{
    // order must hold each index exactly once: a repeated index would take a row that has already
    // been moved from.
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    for (const std::size_t i : order)
        sorted.push_back(std::move(rows[i]));
    rows.swap(sorted);
}

template <typename Row>
std::vector<std::size_t> SortOrderBy(const std::vector<Row>& rows, int column, bool ascending, int secondaryColumn)
{
    const SortStyle style = ResultColumnStyle(column);
    // A secondary column equal to the primary would add nothing; -1 turns it off.
    const bool useSecondary = secondaryColumn >= 0 && secondaryColumn != column;
    const SortStyle secondaryStyle = ResultColumnStyle(secondaryColumn);

    // Built only when an alphabetic column takes part; one instance serves every comparison of the
    // sort.
    std::optional<QCollator> collator;
    if (style == SortStyle::Alphabetic || (useSecondary && secondaryStyle == SortStyle::Alphabetic))
        collator = AlphabeticCollator();
    const QCollator* coll = collator ? &*collator : nullptr;

    std::vector<CellKey> primary, secondary;
    primary.reserve(rows.size());
    // Keys are made once per row here, not twice in every comparison.
    for (const Row& row : rows) {
        primary.push_back(MakeKey(style, CellOf(row, column)));
        if (useSecondary)
            secondary.push_back(MakeKey(secondaryStyle, CellOf(row, secondaryColumn)));
    }

    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorting indices leaves the rows in place until Reorder; stable_sort keeps rows equal on both
    // columns in their old order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t l, std::size_t r) {
        int c = CompareKeys(style, primary[l], primary[r], coll);
        if (c == 0 && useSecondary)
            c = CompareKeys(secondaryStyle, secondary[l], secondary[r], coll);
        // Descending flips the test, not the operands: c == 0 is false either way, so equal rows
        // keep their order in both directions.
        return ascending ? c < 0 : c > 0;
    });
    return order;
}

// The keys of the result order, most significant first.
constexpr std::array<int, 5> kRankingColumns = {ColPoints2, ColTime2, ColPoints1, ColTime1, ColRank};

using RankingCells = std::array<CellKey, kRankingColumns.size()>;

// The packed codes of a row side by side, so that the usual comparison
// touches one small block of memory; the full keys are the fallback.
struct RankingKey {
    // In kRankingColumns order; std::array's lexicographic < over these codes matches
    // CompareRanking when every cell is packed.
    std::array<std::uint64_t, kRankingColumns.size()> codes{};
    // Stays true only if all five cells pack; one unpacked cell sends the row pair to the full
    // comparison.
    bool packed = true;
    // Empty rows get no cells; their defaults are never compared.
    bool empty = false;
};

RankingKey MakeRankingKey(const ResultRow& row, RankingCells& cells)
{
    RankingKey key;
    key.empty = IsEmptyResultRow(row);
    if (key.empty)
        return key;
    for (std::size_t i = 0; i < kRankingColumns.size(); ++i) {
        const int column = kRankingColumns[i];
        cells[i] = MakeKey(ResultColumnStyle(column), row[column]);
        key.codes[i] = cells[i].code;
        key.packed = key.packed && cells[i].packed;
    }
    return key;
}

int CompareRanking(const RankingCells& a, const RankingCells& b)
{
    for (std::size_t i = 0; i < kRankingColumns.size(); ++i) {
        const SortStyle style = ResultColumnStyle(kRankingColumns[i]);
        // Every ranking column has the result or rank style, never the alphabetic one, so the
        // collator is never needed and nullptr is passed.
        if (const int c = CompareKeys(style, a[i], b[i], nullptr))
            return c;
    }
    return 0;
}

bool IsMarked(const ResultRow& row)
{
    // An exact, case-sensitive match: only the upper-case marks count.
    return row[ColRank] == kWithdrawn || row[ColRank] == kEliminated;
}

} // namespace

int CompareResultCells(const QString& a, const QString& b)
{
    return CompareCells(SortStyle::ResultCells, a, b);
}

int CompareRankCells(const QString& a, const QString& b)
{
    return CompareCells(SortStyle::RankCells, a, b);
}

// Horse, rider and club, and any column out of range, -1 included, fall to the alphabetic style.
SortStyle ResultColumnStyle(int column)
{
    switch (column) {
    case ColStartNo:
        return SortStyle::Numeric;
    case ColPoints1:
    case ColTime1:
    case ColPoints2:
    case ColTime2:
        return SortStyle::ResultCells;
    case ColRank:
        return SortStyle::RankCells;
    default:
        return SortStyle::Alphabetic;
    }
}

// Builds both keys, and a collator for the alphabetic style, on every call.
int CompareCells(SortStyle style, const QString& a, const QString& b)
{
    std::optional<QCollator> collator;
    if (style == SortStyle::Alphabetic)
        collator = AlphabeticCollator();
    return CompareKeys(style, MakeKey(style, a), MakeKey(style, b), collator ? &*collator : nullptr);
}

void SortRows(std::vector<QStringList>& rows, int column, bool ascending, int secondaryColumn)
{
    Reorder(rows, SortOrderBy(rows, column, ascending, secondaryColumn));
}

void SortRows(std::vector<ResultRow>& rows, int column, bool ascending, int secondaryColumn)
{
    Reorder(rows, SortOrder(rows, column, ascending, secondaryColumn));
}

std::vector<std::size_t> SortOrder(const std::vector<ResultRow>& rows, int column, bool ascending,
                                   int secondaryColumn)
{
    return SortOrderBy(rows, column, ascending, secondaryColumn);
}

bool IsEmptyResultRow(const ResultRow& row)
{
    return std::all_of(row.begin(), row.end(), [](const QString& cell) { return cell.isEmpty(); });
}

void RankResults(std::vector<ResultRow>& rows)
{
    // cells[i] is filled by MakeRankingKey and read only when a pair is not both packed.
    std::vector<RankingKey> keys(rows.size());
    std::vector<RankingCells> cells(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        keys[i] = MakeRankingKey(rows[i], cells[i]);

    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t l, std::size_t r) {
        const RankingKey& a = keys[l];
        const RankingKey& b = keys[r];
        // Empty rows sort after all others; two empty rows compare equal and keep their order.
        if (a.empty || b.empty)
            return !a.empty && b.empty;
        // Codes compare column by column, Punkte 2 first: "0,00" comes before "4,00", and Zeit 2
        // is looked at only when those points are equal.
        if (a.packed && b.packed)
            return a.codes < b.codes;
        return CompareRanking(cells[l], cells[r]) < 0;
    });
    Reorder(rows, order);

    // A tie is judged against the first row of its group, so that a chain of
    // equal rows all share that row's rank.
    QString prevTime;
    // prevRow is the first row of the current tie group, and prevTime is that row's Zeit 2.
    std::size_t prevRow = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ResultRow& row = rows[i];
        // Marked rows keep their text and start no group, yet i still counts them, so they take up
        // their position.
        if (IsEmptyResultRow(row) || IsMarked(row))
            continue;
        const ResultRow& first = rows[prevRow];
        // The rank cell is not compared. Example: two rows with 0,00 and 45,12 at positions 1 and
        // 2 both get rank 1, and the next differing row, at position 3, gets 3.
        if (row[ColTime2] == prevTime && row[ColPoints1] == first[ColPoints1]
            && row[ColTime1] == first[ColTime1] && row[ColPoints2] == first[ColPoints2]) {
            row[ColRank] = QString::number(prevRow + 1);
        } else {
            row[ColRank] = QString::number(i + 1);
            prevTime = row[ColTime2];
            prevRow = i;
        }
    }
}

void RenumberRanks(std::vector<ResultRow>& rows)
{
    int position = 0;
    for (ResultRow& row : rows) {
        if (IsEmptyResultRow(row))
            continue;
        // Example: the ranks 5, EL, 7 become 1, EL, 3.
        ++position;
        if (!IsMarked(row))
            row[ColRank] = QString::number(position);
    }
}
