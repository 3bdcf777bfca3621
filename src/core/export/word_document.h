#pragma once
#include "core/scoring/result_row.h"

#include <QDateTime>
#include <QString>
#include <vector>

// The word-processor document is made from an HTML template of our own: the
// protocol table goes where the template holds this marker, or, without it,
// at the start of the body, where the document opens.
inline const QString kProtocolMarker = QStringLiteral("<!--PROTOKOLL-->");

// What the document holds: the two title lines, when it was made, the table.
struct WordDocumentContent {
    QString titleLine1, titleLine2;
    QDateTime written;
    ResultRow header;
    std::vector<ResultRow> rows;
};

// The protocol as an HTML table of the grid's nine columns: the header row
// first, every cell's text as the grid holds it (nothing quoted), numbers
// right-aligned.
QString WordTableHtml(const ResultRow& header, const std::vector<ResultRow>& rows);

// The title lines (each only when not empty), "Stand: " with the date and
// time, and the table.
QString WordProtocolHtml(const WordDocumentContent& content);

// The template with that put in.
QString WordDocumentHtml(const QString& templateHtml, const WordDocumentContent& content);
