#pragma once
#include "core/scoring/result_row.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

// Texts the protocol is handed over in: to the word processor, to the
// clipboard and to the spreadsheet. Each takes the header row and the result
// rows in grid order; every row, the last included, ends with CR LF.

// A cell holding a character 1..32 (space, TAB, line breaks, ...) or a double
// quote goes in double quotes, inner quotes doubled; others as they are.
QString WordProcessorCell(const QString& cell);
QString WordProcessorText(const ResultRow& header, const std::vector<ResultRow>& rows);

// A cell holding ";" goes in double quotes (inner quotes left as they are).
QString ClipboardCell(const QString& cell);
QString ClipboardText(const ResultRow& header, const std::vector<ResultRow>& rows);

// One cell of the workbook: a number where the protocol holds one, so that
// sorting and sums work, else the text exactly as in the grid.
struct SpreadsheetCell {
    QString text;                 // the cell's text when it is no number
    std::optional<double> number; // start number, points, time, numeric rank
    int decimals = 0;             // decimals shown: 2 for points and times
    bool operator==(const SpreadsheetCell&) const = default;
};
using SpreadsheetLine = std::array<SpreadsheetCell, ResultColumnCount>;

// A grid cell of `column` for the workbook: start numbers and ranks made of
// digits become whole numbers, decimal numbers in points and time columns
// numbers with two decimals; "-", "AUS", "EL", names (commas and all) stay
// text.
SpreadsheetCell SpreadsheetValue(const QString& cell, int column);

// The workbook's lines: the header row first, all text; then every row
// cell by cell as SpreadsheetValue.
std::vector<SpreadsheetLine> SpreadsheetLines(const ResultRow& header, const std::vector<ResultRow>& rows);
