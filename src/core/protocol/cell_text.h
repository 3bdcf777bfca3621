#pragma once
#include "core/scoring/result_row.h"

#include <QString>

// The text a grid cell may hold: every control character (TAB, CR, LF and
// the rest) and the Unicode line and paragraph separators become a space, so
// no cell can ever split a line of the protocol files. Used at every entry
// point of a cell: entry fields, start list, grid edit, load.
QString CleanCellText(const QString& text);

// Points and times: the columns that hold decimal numbers with a comma.
bool IsDecimalColumn(int column);

// A decimal number as the protocol writes it ("45,12", "4", "-1,5"): digits
// with at most one comma between digits, an optional leading minus.
bool IsDecimalText(const QString& text);

// What an export shows in place of the cell: in a points or time column a
// decimal number gets a point for its comma ("45,12" -> "45.12"); every
// other text, names included, stays exactly as it is.
QString DecimalPointText(const QString& cell, int column);
