#pragma once
#include "core/export/office_text.h"

#include <QString>
#include <vector>

// Writes lines of nine cells as an Excel workbook (.xlsx, one sheet): line r
// goes to row r + 1, cell c to column c + 1. Numbers are stored as numbers
// (shown with the cell's decimals), texts as texts, so no text ever becomes
// a date or a time; each column is as wide as its longest value. The file is
// replaced atomically through WriteFileAtomically. Returns a German error
// naming the file, or an empty text.
QString WriteXlsxWorkbook(const QString& path, const std::vector<SpreadsheetLine>& lines);
