#include "core/export/office_text.h"

#include <QLatin1Char>
#include <QLatin1StringView>

namespace {
const QLatin1StringView kLineEnd("\r\n");

bool NeedsWordQuotes(const QString& cell)
{
    for (const QChar c : cell) {
        if ((c.unicode() >= 1 && c.unicode() <= 32) || c == QLatin1Char('"'))
            return true;
    }
    return false;
}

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
    inner.replace(QLatin1Char('"'), QLatin1StringView("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString WordProcessorText(const ResultRow& header, const std::vector<ResultRow>& rows)
{
    return JoinRows(header, rows, WordProcessorCell);
}

QString ClipboardCell(const QString& cell)
{
    if (!cell.contains(QLatin1Char(';')))
        return cell;
    return QLatin1Char('"') + cell + QLatin1Char('"');
}

QString ClipboardText(const ResultRow& header, const std::vector<ResultRow>& rows)
{
    return JoinRows(header, rows, ClipboardCell);
}

QString SpreadsheetValue(const QString& cell)
{
    QString value = cell;
    const qsizetype comma = value.indexOf(QLatin1Char(','));
    if (comma >= 0)
        value[comma] = QLatin1Char('.');
    return value;
}

std::vector<ResultRow> SpreadsheetLines(const ResultRow& header, const std::vector<ResultRow>& rows)
{
    std::vector<ResultRow> lines;
    lines.reserve(rows.size() + 1);
    const auto append = [&](const ResultRow& row) {
        ResultRow line;
        for (int c = 0; c < ResultColumnCount; ++c)
            line[c] = SpreadsheetValue(row[c]);
        lines.push_back(line);
    };
    append(header);
    for (const ResultRow& row : rows)
        append(row);
    return lines;
}
