#pragma once
#include "core/scoring/result_row.h"
#include "ui/export/export_result.h"

#include <QDateTime>
#include <QString>
#include <vector>

// Per-user folder that takes the workbooks handed to the spreadsheet program.
QString SpreadsheetFolder();

// A name not yet taken in `folder`: "Protokoll-yyyy-mm-dd-hh-mm.xlsx", with
// "-2", "-3", ... added when that exists.
QString NewWorkbookPath(const QString& folder, const QDateTime& when = QDateTime::currentDateTime());

// Writes the protocol (header row first, the first comma of each cell as a
// point, all values as text) as a new workbook in `folder` and opens it with
// the desktop's spreadsheet program.
OfficeExportResult ExportToSpreadsheet(
    const ResultRow& header, const std::vector<ResultRow>& rows, const QString& folder = SpreadsheetFolder());
