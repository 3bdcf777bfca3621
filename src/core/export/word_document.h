#pragma once
#include "core/scoring/result_row.h"

#include <QString>
#include <vector>

// The word-processor document is made from an HTML template of our own: the
// protocol table goes where the template holds this marker, or, without it,
// at the start of the body, where the document opens.
inline const QString kProtocolMarker = QStringLiteral("<!--PROTOKOLL-->");

// The protocol as an HTML table of kWordTableColumns columns: the header row
// first, each cell as WordProcessorCell gives it, the last column empty.
QString WordTableHtml(const ResultRow& header, const std::vector<ResultRow>& rows);

// The template with the table put in.
QString WordDocumentHtml(
    const QString& templateHtml, const ResultRow& header, const std::vector<ResultRow>& rows);
