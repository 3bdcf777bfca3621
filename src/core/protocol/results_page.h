#pragma once
#include "core/scoring/result_row.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

// Product name in the page's credit line and header.
inline const QString kProductName = QStringLiteral("Chronalis");

// The HTML results page: title lines (each only when not empty), the line
// "Stand: " with the date and time the protocol was written, then one table
// row per result row in the given order with the columns Rang, Reiter,
// Pferd/Pony, Verein, Punkte 1, Zeit 1, Punkte 2, Zeit 2; ranks, points and
// times right-aligned, the comma of a decimal number a point, an empty cell
// "&nbsp;". The table is as wide as its content and fits one A4 width; the
// footer names the program, with no link. Lines end in CR LF.
// Every text from the rows and title lines is HTML-escaped (<, >, &, ") and
// every character outside ISO-8859-1 is written as a numeric character
// reference, so the bytes are ISO-8859-1 as the page declares.
QByteArray ResultsPageBytes(const std::vector<ResultRow>& rows, const QString& titleLine1,
    const QString& titleLine2, const QString& applicationTitle,
    const QDateTime& written = QDateTime::currentDateTime());

// A page cell of the grid column: a decimal number of a points or time
// column gets a point for its comma (names keep theirs), then escaped;
// "&nbsp;" if empty.
QString PageCellText(const QString& cell, int column);

// The page as ISO-8859-1 bytes; characters beyond it as "&#NNN;".
QByteArray Latin1WithCharacterReferences(const QString& page);

// The message when the page cannot be written: the fixed request to the
// operator, the file name, then why.
QString ResultsPageWriteMessage(const QString& fileName, const QString& writeError);
