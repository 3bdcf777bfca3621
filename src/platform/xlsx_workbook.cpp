/*
 * Writes result lines as a one-sheet xlsx workbook through libxlsxwriter. The workbook is made in
 * a fresh temporary folder, read back within a size limit, and only then handed to the atomic
 * writer, so the target receives only a complete workbook. Each cell becomes a number, in a whole
 * or two-decimal format, or a text cell. Column widths follow the longest rendered value in each
 * column. Library error codes become German messages for the operator.
 */
#include "platform/xlsx_workbook.h"

#include "core/protocol/atomic_write.h"
#include "core/text/bounded_file.h"
#include "core/text/file_error_text.h"
#include "platform/office_runner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <array>

namespace {
QString Failure(const QString& path, const QString& reason)
{
    return QStringLiteral("Die Tabelle „%1“ ließ sich nicht schreiben: %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

// The library's own texts are English; what matters to the operator is
// whether the disk took the file.
QString LibraryError(lxw_error error)
{
    switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("Es ist nicht genug Arbeitsspeicher frei.");
    // Codes of creating, reading and zipping the file share one message that points at the disk.
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return QStringLiteral("Die Arbeitsmappe ließ sich im temporären Ordner nicht schreiben "
                              "(Datenträger voll?).");
    default:
        // Any other code is shown by its number.
        return QStringLiteral("Die Arbeitsmappe ließ sich nicht erstellen (Fehler %1 der "
                              "Tabellenbibliothek).")
            .arg(int(error));
    }
}

// A workbook of a few hundred rows has some kilobytes.
constexpr qint64 kMaxWorkbookBytes = 64 * 1024 * 1024;

// Column width in characters of the sheet's default font.
double FittedWidth(qsizetype longest)
{
    // Example: a longest value of 5 characters gives 7.0; an empty column gets 4.0, and a value of
    // 200 characters is held to 82.0.
    return double(std::clamp<qsizetype>(longest, 2, 80)) + 2.0;
}

// libxlsxwriter writes to a named file; the workbook is made in a private
// folder and reaches its place only when complete.
QString WriteWorkbookFile(const QByteArray& file, const std::vector<SpreadsheetLine>& lines)
{
    lxw_workbook* workbook = workbook_new(file.constData());
    if (!workbook)
        return QStringLiteral("Die Arbeitsmappe ließ sich nicht anlegen.");
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Protokoll");
    lxw_format* text = workbook_add_format(workbook);
    // "@" is the text number format, so strings stay text and are not read as numbers.
    format_set_num_format(text, "@");
    lxw_format* whole = workbook_add_format(workbook);
    format_set_num_format(whole, "0");
    lxw_format* twoDecimals = workbook_add_format(workbook);
    format_set_num_format(twoDecimals, "0.00");

    // Rendered length of the longest value per column, zero for a column holding nothing.
    std::array<qsizetype, ResultColumnCount> longest{};
    lxw_error error = LXW_NO_ERROR;
    // Both loops stop at the first error; the workbook is still closed below.
    for (std::size_t r = 0; r < lines.size() && error == LXW_NO_ERROR; ++r) {
        for (int c = 0; c < ResultColumnCount && error == LXW_NO_ERROR; ++c) {
            // Each line is indexed by column, so every line must hold ResultColumnCount cells.
            const SpreadsheetCell& cell = lines[r][c];
            const lxw_row_t row = lxw_row_t(r);
            const lxw_col_t col = lxw_col_t(c);
            if (cell.number) {
                // Numbers are measured as written with their decimals: 12.5 with two decimals
                // counts as "12.50", 5 characters.
                longest[c] = std::max<qsizetype>(longest[c], QString::number(*cell.number, 'f', cell.decimals).size());
                error = worksheet_write_number(
                    sheet, row, col, *cell.number, cell.decimals > 0 ? twoDecimals : whole);
            } else {
                longest[c] = std::max(longest[c], cell.text.size());
                error = worksheet_write_string(sheet, row, col, cell.text.toUtf8().constData(), text);
            }
        }
    }
    for (int c = 0; c < ResultColumnCount && error == LXW_NO_ERROR; ++c)
        error = worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), FittedWidth(longest[c]), nullptr);

    // Closed even after an error, because closing frees the workbook; a write error is reported
    // ahead of a closing error.
    const lxw_error closed = workbook_close(workbook); // frees the workbook in any case
    if (error != LXW_NO_ERROR)
        return LibraryError(error);
    if (closed != LXW_NO_ERROR)
        return LibraryError(closed);
    return {};
}
} // namespace

QString WriteXlsxWorkbook(const QString& path, const std::vector<SpreadsheetLine>& lines)
{
    // A private scratch folder, removed with its contents when scratch goes out of scope.
    QTemporaryDir scratch(WorkFolderPattern(QStringLiteral("xlsx")));
    if (!scratch.isValid())
        return Failure(path, QStringLiteral("Im temporären Ordner ließ sich kein Arbeitsordner anlegen: %1")
                                 .arg(SystemErrorText(LastSystemError())));
    const QString made = scratch.filePath(QStringLiteral("protokoll.xlsx"));
    // The library takes a file name, given here in the file system's encoding.
    const QString error = WriteWorkbookFile(QFile::encodeName(made), lines);
    if (!error.isEmpty())
        return Failure(path, error);

    // The read is bounded by kMaxWorkbookBytes; a failed read's reason becomes the end of the
    // message.
    const BoundedFileRead workbook = ReadBoundedFile(made, kMaxWorkbookBytes);
    if (!workbook.ok())
        return Failure(path, workbook.reason + QLatin1Char('.'));
    // The atomic writer's result is passed on unchanged.
    return WriteFileAtomically(path, workbook.bytes);
}
