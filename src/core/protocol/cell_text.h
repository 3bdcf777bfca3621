#pragma once
#include <QString>

// The text a grid cell may hold: every control character (TAB, CR, LF and
// the rest) and the Unicode line and paragraph separators become a space, so
// no cell can ever split a line of the protocol files. Used at every entry
// point of a cell: entry fields, start list, grid edit, load.
QString CleanCellText(const QString& text);
