#pragma once
#include "core/scoring/result_row.h"

#include <QString>
#include <QStringList>
#include <vector>

// Three-way comparisons of grid cells (negative, zero, positive). Both texts
// are lower-cased first: the grid's sorting is not case-sensitive.

// Points and times: the shorter text first ("-" counts as 19 characters),
// texts of equal length character by character. So 9,50 < 10,00 and every
// value sorts before "-".
int CompareResultCells(const QString& a, const QString& b);

// Rank cell: like CompareResultCells, but "EL" counts as 19 and "AUS" as 20
// characters, so ranks come first, then "EL", then "AUS".
int CompareRankCells(const QString& a, const QString& b);

enum class SortStyle { Numeric, Alphabetic, ResultCells, RankCells };

// The comparison the results grid uses for a column.
SortStyle ResultColumnStyle(int column);

// Numeric: numbers with ',' or '.' as decimal separator, texts that are not
// numbers after all numbers. Alphabetic: by the default locale, ignoring case.
int CompareCells(SortStyle style, const QString& a, const QString& b);

// Sorts data rows stably by one column in its style, rows equal there by the
// secondary column (-1: none). Descending reverses the whole comparison;
// equal rows keep their order either way. Missing cells count as empty.
void SortRows(std::vector<QStringList>& rows, int column, bool ascending,
              int secondaryColumn = ColTime2);
void SortRows(std::vector<ResultRow>& rows, int column, bool ascending,
              int secondaryColumn = ColTime2);
// The same sort as a permutation: the old index of each new position.
std::vector<std::size_t> SortOrder(const std::vector<ResultRow>& rows, int column, bool ascending,
                                   int secondaryColumn = ColTime2);

// The grid's placeholder row: all nine cells empty.
bool IsEmptyResultRow(const ResultRow& row);

// Result order (ascending by "Punkte 2", "Zeit 2", "Punkte 1", "Zeit 1",
// "Rang", stable) and ranks: a row's rank is its position; a row whose
// points and times equal those of the row above it shares that row's rank.
// "AUS" and "EL" stay, but still take up their position. Empty rows go last
// and get no rank.
void RankResults(std::vector<ResultRow>& rows);

// After a deletion: ranks by position in the present order, without sorting
// or shared ranks. "EL" and "AUS" stay and count a position; empty rows
// neither count nor get a rank.
void RenumberRanks(std::vector<ResultRow>& rows);
