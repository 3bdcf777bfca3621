#include "core/export/word_document.h"

#include "core/export/office_text.h"

#include <QLatin1StringView>
#include <QRegularExpression>

namespace {
// HTML text of one cell; line breaks and other control characters would
// split or break the cell, so they become spaces, and runs of spaces stay
// visible.
QString CellHtml(const QString& cell)
{
    QString text = WordProcessorCell(cell);
    for (QChar& c : text) {
        if (c.unicode() < 32)
            c = QLatin1Char(' ');
    }
    text = text.toHtmlEscaped();
    text.replace(QLatin1StringView("  "), QLatin1StringView(" &nbsp;"));
    return text;
}

void AppendRow(QString& html, const ResultRow& row)
{
    html += QLatin1StringView("<tr>");
    for (int c = 0; c < kWordTableColumns; ++c) {
        html += QLatin1StringView("<td>");
        if (c < ResultColumnCount)
            html += CellHtml(row[c]);
        html += QLatin1StringView("</td>");
    }
    html += QLatin1StringView("</tr>\n");
}
} // namespace

QString WordTableHtml(const ResultRow& header, const std::vector<ResultRow>& rows)
{
    QString html
        = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">\n");
    AppendRow(html, header);
    for (const ResultRow& row : rows)
        AppendRow(html, row);
    html += QLatin1StringView("</table>\n");
    return html;
}

QString WordDocumentHtml(
    const QString& templateHtml, const ResultRow& header, const std::vector<ResultRow>& rows)
{
    const QString table = WordTableHtml(header, rows);
    QString html = templateHtml;
    qsizetype at = html.indexOf(kProtocolMarker);
    if (at >= 0)
        return html.replace(at, kProtocolMarker.size(), table);

    static const QRegularExpression bodyTag(
        QStringLiteral("<body[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch body = bodyTag.match(html);
    at = body.hasMatch() ? body.capturedEnd() : 0;
    return html.insert(at, table);
}
