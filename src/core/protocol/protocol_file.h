#pragma once
#include "core/scoring/result_row.h"

#include <QByteArray>
#include <QString>
#include <vector>

// The protocol text file ("Textdatei"): the header row, then every row, each
// line the nine cell texts each followed by a TAB (an empty cell written as
// a single space), ending in CR LF. Cells pass CleanCellText on the way, so
// no cell can split a line. Encoded by EncodeTextFile.
QByteArray ProtocolTextBytes(const ResultRow& header, const std::vector<ResultRow>& rows);

// The semicolon file ("MS Excel (*.csv)"): the header row, then every row,
// the nine cells joined by ";", CR LF. A cell holding ";" or a double quote
// is put in double quotes with its quotes doubled; empty cells stay empty.
QByteArray SemicolonFileBytes(const ResultRow& header, const std::vector<ResultRow>& rows);

// What reading a protocol gives: the result rows in file order, not yet
// ranked (the caller runs RankResults), or a German error and no rows.
struct ProtocolReadResult {
    std::vector<ResultRow> rows;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Reads a protocol text file or a semicolon file. A line whose first field
// contains "Nr." is a header and skipped. A line holding a TAB is split at
// TABs, a run of TABs counting as one and a TAB at the end adding no field;
// any other line is split at ";" (empty fields kept, a ";" at the end
// giving an empty last field) with the quoting above understood (a file
// written without quotes reads as before). An empty first field keeps its
// column; fields beyond the ninth are dropped; every field passes
// CleanCellText, and a cell of a single space (how empty cells are written)
// comes back empty. Blank lines give no row.
// Only a protocol is taken: the first record must be the header row (nine
// cells, the first holding "Nr."), every other record nine cells, points and
// times numbers, "-", "AUS", "EL" or empty, the rank digits, "-", "AUS",
// "EL" or empty, no cell longer than 200 characters.
// Errors (German, naming the file, no rows): the file is missing, a folder,
// unreadable, empty, too large, not text, has neither TABs nor semicolons,
// lacks the header row, or has a record that is no protocol row (its line
// and column named).
ProtocolReadResult ReadProtocolText(const QString& fileName);

// The same on bytes already read; the name is only for the message.
ProtocolReadResult ParseProtocolBytes(const QByteArray& bytes, const QString& fileName);

// One row as a line of the protocol text file (TAB after every cell, an
// empty cell as a single space, CR LF at the end).
QString ProtocolTextLine(const ResultRow& row);

// The row of one such line, TAB or ";" separated as above; a quoted
// semicolon field ends on its own line here.
ResultRow RowFromProtocolLine(const QString& line);
