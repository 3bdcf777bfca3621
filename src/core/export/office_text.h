#pragma once
#include "core/scoring/result_row.h"

#include <QString>
#include <vector>

// Texts the protocol is handed over in: to the word processor, to the
// clipboard and to the spreadsheet. Each takes the header row and the result
// rows in grid order; every row, the last included, ends with CR LF.

// The word-processor table has one column more than the grid: the tenth
// stays empty in every row.
inline constexpr int kWordTableColumns = 10;

// A cell holding a character 1..32 (space, TAB, line breaks, ...) or a double
// quote goes in double quotes, inner quotes doubled; others as they are.
QString WordProcessorCell(const QString& cell);
QString WordProcessorText(const ResultRow& header, const std::vector<ResultRow>& rows);

// A cell holding ";" goes in double quotes (inner quotes left as they are).
QString ClipboardCell(const QString& cell);
QString ClipboardText(const ResultRow& header, const std::vector<ResultRow>& rows);

// The first comma of a cell becomes a point ("45,12" -> "45.12"); a second
// comma stays.
QString SpreadsheetValue(const QString& cell);

// The spreadsheet's lines: header first, every cell as SpreadsheetValue.
std::vector<ResultRow> SpreadsheetLines(const ResultRow& header, const std::vector<ResultRow>& rows);
