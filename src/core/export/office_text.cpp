/*
 * Turns the header row and result rows into the three hand-over forms: tab-separated text for the
 * word processor, tab-separated text for the clipboard, and typed cells for the workbook. Both
 * text forms share JoinRows and differ only in the quoting function passed to it for each cell.
 * The workbook path keeps the header as text and asks SpreadsheetValue about every other cell,
 * relying on the cell-text helpers to recognise decimal numbers.
 */
#include "core/export/office_text.h"

#include "core/protocol/cell_text.h"

#include <QLatin1Char>
#include <QLatin1StringView>

#include <algorithm>

namespace {
const QLatin1StringView kLineEnd("\r\n");

bool NeedsWordQuotes(const QString& cell)
{
    for (const QChar c : cell) {
        // Code 0 is not counted, so only 1..32 and the quote trigger quoting; a tab (9) inside an
        // unquoted cell would otherwise read as a column break.
        if ((c.unicode() >= 1 && c.unicode() <= 32) || c == QLatin1Char('"'))
            return true;
    }
    return false;
}

// The cell function is a template parameter so that both quoting rules reuse this one loop; every
// row contributes exactly ResultColumnCount cells, separated by tabs.
template <typename CellText>
QString JoinRows(const ResultRow& header, const std::vector<ResultRow>& rows, CellText cellText)
{
    QString text;
    const auto appendRow = [&](const ResultRow& row) {
        for (int c = 0; c < ResultColumnCount; ++c) {
            if (c > 0)
                text += QLatin1Char('\t');
            text += cellText(row[c]);
        }
        text += kLineEnd;
    };
    appendRow(header);
    for (const ResultRow& row : rows)
        appendRow(row);
    return text;
}
} // namespace

QString WordProcessorCell(const QString& cell)
{
    if (!NeedsWordQuotes(cell))
        return cell;
    QString inner = cell;
    // Example: a"b becomes "a""b", because the quote both triggers the wrapping and is doubled
    // inside it.
    inner.replace(QLatin1Char('"'), QLatin1StringView("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString WordProcessorText(const ResultRow& header, const std::vector<ResultRow>& rows)
{
    return JoinRows(header, rows, WordProcessorCell);
}

QString ClipboardCell(const QString& cell)
{
    // Example: 1;2 becomes "1;2", while a;"b becomes "a;"b" with its inner quote left single.
    if (!cell.contains(QLatin1Char(';')))
        return cell;
    return QLatin1Char('"') + cell + QLatin1Char('"');
}

QString ClipboardText(const ResultRow& header, const std::vector<ResultRow>& rows)
{
    return JoinRows(header, rows, ClipboardCell);
}

namespace {
bool IsWholeNumber(const QString& text)
{
    // At most nine digits keeps the value below 10^9, so it converts to a double exactly; a sign,
    // a space or a tenth digit leaves the cell as text.
    return !text.isEmpty() && text.size() <= 9
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
} // namespace

SpreadsheetCell SpreadsheetValue(const QString& cell, int column)
{
    // Whole numbers are returned with no decimals shown, so a cell holding 012 becomes the number
    // 12.
    if ((column == ColStartNo || column == ColRank) && IsWholeNumber(cell))
        return {{}, cell.toDouble(), 0};
    // Only when the text is decimal and also parses after DecimalPointText does the cell become a
    // number with two decimals; a failed parse falls through to plain text.
    if (IsDecimalColumn(column) && IsDecimalText(cell)) {
        bool ok = false;
        const double number = DecimalPointText(cell, column).toDouble(&ok);
        if (ok)
            return {{}, number, 2};
    }
    return {cell, std::nullopt, 0};
}

std::vector<SpreadsheetLine> SpreadsheetLines(const ResultRow& header, const std::vector<ResultRow>& rows)
{
    std::vector<SpreadsheetLine> lines;
    // One line for the header plus one for each row.
    lines.reserve(rows.size() + 1);
    SpreadsheetLine top;
    for (int c = 0; c < ResultColumnCount; ++c)
        top[c].text = header[c];
    lines.push_back(top);
    for (const ResultRow& row : rows) {
        SpreadsheetLine line;
        for (int c = 0; c < ResultColumnCount; ++c)
            line[c] = SpreadsheetValue(row[c], c);
        lines.push_back(line);
    }
    return lines;
}
