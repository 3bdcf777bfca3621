#pragma once
#include "core/scoring/result_row.h"
#include "ui/export/export_result.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

// Per-user folder that takes the workbooks handed to the spreadsheet program.
QString SpreadsheetFolder();

// A name not yet taken in `folder`: "Protokoll-yyyy-mm-dd-hh-mm.xlsx", with
// "-2", "-3", ... added when that exists.
QString NewWorkbookPath(const QString& folder, const QDateTime& when = QDateTime::currentDateTime());

// Writes the protocol (header row first, numbers as numbers) as a new
// workbook in `folder`.
OfficeExportResult WriteSpreadsheet(
    const ResultRow& header, const std::vector<ResultRow>& rows, const QString& folder = SpreadsheetFolder());

// WriteSpreadsheet, then opens the workbook with the desktop's spreadsheet
// program; `done` gets the outcome once the opener has answered (a failed
// write opens nothing).
void ExportToSpreadsheet(const ResultRow& header, const std::vector<ResultRow>& rows, QObject* context,
    std::function<void(const OfficeExportResult&)> done, const QString& folder = SpreadsheetFolder());
