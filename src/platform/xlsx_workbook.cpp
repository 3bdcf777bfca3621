#include "platform/xlsx_workbook.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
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

QString LibraryError(lxw_error error)
{
    return QString::fromUtf8(lxw_strerror(error));
}

// Column width in characters of the sheet's default font.
double FittedWidth(qsizetype longest)
{
    return double(std::clamp<qsizetype>(longest, 2, 80)) + 2.0;
}

// libxlsxwriter writes to a named file; the workbook is made in a private
// folder and reaches its place only when complete.
QString WriteWorkbookFile(const QByteArray& file, const std::vector<ResultRow>& lines)
{
    lxw_workbook* workbook = workbook_new(file.constData());
    if (!workbook)
        return QStringLiteral("die Arbeitsmappe ließ sich nicht anlegen");
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Protokoll");
    lxw_format* text = workbook_add_format(workbook);
    format_set_num_format(text, "@");

    std::array<qsizetype, ResultColumnCount> longest{};
    lxw_error error = LXW_NO_ERROR;
    for (std::size_t r = 0; r < lines.size() && error == LXW_NO_ERROR; ++r) {
        for (int c = 0; c < ResultColumnCount && error == LXW_NO_ERROR; ++c) {
            const QString& value = lines[r][c];
            longest[c] = std::max(longest[c], value.size());
            error
                = worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), value.toUtf8().constData(), text);
        }
    }
    for (int c = 0; c < ResultColumnCount && error == LXW_NO_ERROR; ++c)
        error = worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), FittedWidth(longest[c]), text);

    const lxw_error closed = workbook_close(workbook); // frees the workbook in any case
    if (error != LXW_NO_ERROR)
        return LibraryError(error);
    if (closed != LXW_NO_ERROR)
        return LibraryError(closed);
    return {};
}
} // namespace

QString WriteXlsxWorkbook(const QString& path, const std::vector<ResultRow>& lines)
{
    QTemporaryDir scratch(QDir::temp().filePath(QStringLiteral("chronalis-xlsx-XXXXXX")));
    if (!scratch.isValid())
        return Failure(path, scratch.errorString());
    const QString made = scratch.filePath(QStringLiteral("protokoll.xlsx"));
    const QString error = WriteWorkbookFile(QFile::encodeName(made), lines);
    if (!error.isEmpty())
        return Failure(path, error);

    QFile workbook(made);
    if (!workbook.open(QIODevice::ReadOnly))
        return Failure(path, workbook.errorString());
    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly) || target.write(workbook.readAll()) < 0 || !target.commit())
        return Failure(path, target.errorString());
    return {};
}
