#pragma once
#include "core/scoring/result_row.h"

#include <QString>
#include <vector>

// Writes lines of nine cells as an Excel workbook (.xlsx, one sheet): line r
// goes to row r + 1, cell c to column c + 1. Every value is stored as text,
// so "45.12" stays "45.12" and never becomes a date or a time; each column is
// as wide as its longest text. The file is replaced atomically. Returns a
// German error naming the file, or an empty text.
QString WriteXlsxWorkbook(const QString& path, const std::vector<ResultRow>& lines);
