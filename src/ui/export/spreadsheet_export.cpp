#include "ui/export/spreadsheet_export.h"

#include "core/export/office_text.h"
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
    const QString stem = QDir(folder).filePath(QStringLiteral("Protokoll-") + TimeStampText(when));
    QString path = stem + QStringLiteral(".xlsx");
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = stem + QStringLiteral("-%1.xlsx").arg(n);
    return path;
}

OfficeExportResult ExportToSpreadsheet(
    const ResultRow& header, const std::vector<ResultRow>& rows, const QString& folder)
{
    if (!QDir().mkpath(folder)) {
        return {{},
            QStringLiteral("Der Ordner „%1“ für die Tabelle ließ sich nicht anlegen.")
                .arg(QDir::toNativeSeparators(folder))};
    }
    const QString path = NewWorkbookPath(folder);
    const QString error = WriteXlsxWorkbook(path, SpreadsheetLines(header, rows));
    if (!error.isEmpty())
        return {{}, error};
    if (!ShellOpen(QUrl::fromLocalFile(path))) {
        return {path,
            QStringLiteral("Die Tabelle wurde als „%1“ gespeichert, ließ sich aber nicht öffnen: "
                           "Es ist kein Tabellenprogramm eingerichtet.")
                .arg(QDir::toNativeSeparators(path))};
    }
    return {path, {}};
}
