/*
 * Writes the protocol rows as a new xlsx workbook in a per-user folder and can then hand that
 * workbook to the desktop's spreadsheet program. WriteSpreadsheet creates the folder, picks an
 * unused path and writes the file. ExportToSpreadsheet calls it and reports through `done`: at
 * once when writing failed, otherwise from ShellOpen's answer.
 */
#include "ui/export/spreadsheet_export.h"

#include "core/export/office_text.h"
#include "core/protocol/protocol_paths.h"
#include "core/round/time_text.h"
#include "platform/shell_open.h"
#include "platform/xlsx_workbook.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

QString SpreadsheetFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("Tabellen"));
}

QString NewWorkbookPath(const QString& folder, const QDateTime& when)
{
    return UnusedFilePath(
        QDir(folder).filePath(QStringLiteral("Protokoll-") + TimeStampText(when)), QStringLiteral("xlsx"));
}

OfficeExportResult WriteSpreadsheet(
    const ResultRow& header, const std::vector<ResultRow>& rows, const QString& folder)
{
    // mkpath also returns true for a folder that already exists, so only a folder that cannot be
    // created stops the export, before any name is chosen.
    if (!QDir().mkpath(folder)) {
        return {{},
            QStringLiteral("Der Ordner „%1“ für die Tabelle ließ sich nicht anlegen.")
                .arg(QDir::toNativeSeparators(folder))};
    }
    const QString path = NewWorkbookPath(folder);
    // An empty text from the writer means success; any other text becomes the operator's message,
    // and the path stays empty.
    const QString error = WriteXlsxWorkbook(path, SpreadsheetLines(header, rows));
    if (!error.isEmpty())
        return {{}, error};
    return {path, {}};
}

void ExportToSpreadsheet(const ResultRow& header, const std::vector<ResultRow>& rows, QObject* context,
    std::function<void(const OfficeExportResult&)> done, const QString& folder)
{
    const OfficeExportResult written = WriteSpreadsheet(header, rows, folder);
    if (!written.ok()) {
        done(written); // nothing to open
        return;
    }
    // `written` and `done` are captured by value because the answer may come after this call has
    // returned.
    ShellOpen(QUrl::fromLocalFile(written.file), context, [written, done](bool opened) {
        if (opened) {
            done(written);
            return;
        }
        // The workbook stays on disk, so the result keeps its path and also carries the message.
        done({written.file,
            QStringLiteral("Die Tabelle wurde als „%1“ gespeichert, ließ sich aber nicht öffnen: "
                           "Es ist kein Tabellenprogramm eingerichtet.")
                .arg(QDir::toNativeSeparators(written.file))});
    });
}
