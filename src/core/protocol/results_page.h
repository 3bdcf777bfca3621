#pragma once
#include "core/scoring/result_row.h"

#include <QByteArray>
#include <QString>
#include <vector>

// Product name and web address named in the page's credit line and header.
inline const QString kProductName = QStringLiteral("Chronalis");
inline const QString kProductWebAddress = QStringLiteral("https://chronalis.example/");

// The HTML results page: title lines (each only when not empty), then one
// table row per result row in the given order with the columns Rang, Reiter,
// Pferd/Pony, Verein, Punkte 1, Zeit 1, Punkte 2, Zeit 2; the first comma of
// a cell becomes a point, an empty cell "&nbsp;". Lines end in CR LF.
// Every text from the rows and title lines is HTML-escaped (<, >, &, ") and
// every character outside ISO-8859-1 is written as a numeric character
// reference, so the bytes are ISO-8859-1 as the page declares.
QByteArray ResultsPageBytes(const std::vector<ResultRow>& rows, const QString& titleLine1,
    const QString& titleLine2, const QString& applicationTitle);

// A page cell: the first comma made a point, then escaped; "&nbsp;" if empty.
QString PageCellText(const QString& cell);

// The page as ISO-8859-1 bytes; characters beyond it as "&#NNN;".
QByteArray Latin1WithCharacterReferences(const QString& page);

// The message when the page cannot be written: the fixed request to the
// operator, the file name, then why.
QString ResultsPageWriteMessage(const QString& fileName, const QString& writeError);
