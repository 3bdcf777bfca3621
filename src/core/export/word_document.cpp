/*
 * Builds the HTML for the word-processor document: title paragraphs, a "Stand:" line with the time
 * in German form, then a bordered table of the grid. Every cell passes through CleanCellText and
 * HTML escaping, so the table shows the same text as the grid. WordDocumentHtml then places that
 * block into the template, at the marker when there is one, else right after the opening body tag,
 * else at the very start.
 */
#include "core/export/word_document.h"

#include "core/protocol/cell_text.h"

#include <QLatin1StringView>
#include <QLocale>
#include <QRegularExpression>

namespace {
// HTML text of one cell, as the grid shows it: no quotes added; line breaks
// and other control characters would split the cell, so they become spaces,
// and runs of spaces stay visible.
QString CellHtml(const QString& cell)
{
    QString text = CleanCellText(cell).toHtmlEscaped();
    // HTML would collapse runs of spaces, so each pair becomes a space plus &nbsp;; four spaces
    // turn into " &nbsp; &nbsp;".
    text.replace(QLatin1StringView("  "), QLatin1StringView(" &nbsp;"));
    return text;
}

void AppendRow(QString& html, const ResultRow& row, const char* cellTag)
{
    html += QLatin1StringView("<tr>");
    for (int c = 0; c < ResultColumnCount; ++c) {
        // Start number, rank and the decimal columns get right alignment; every other column gets
        // no align attribute at all.
        const bool number = c == ColStartNo || c == ColRank || IsDecimalColumn(c);
        html += QStringLiteral("<%1%2>").arg(QLatin1StringView(cellTag),
            number ? QLatin1StringView(" align=\"right\"") : QLatin1StringView());
        html += CellHtml(row[c]);
        html += QStringLiteral("</%1>").arg(QLatin1StringView(cellTag));
    }
    html += QLatin1StringView("</tr>\n");
}

QString TitleHtml(const QString& line)
{
    const QString text = CleanCellText(line).trimmed();
    // A line that is empty after cleaning and trimming produces no paragraph, not an empty bold
    // one.
    return text.isEmpty() ? QString() : QStringLiteral("<p><b>%1</b></p>\n").arg(text.toHtmlEscaped());
}
} // namespace

QString WordTableHtml(const ResultRow& header, const std::vector<ResultRow>& rows)
{
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n");
    AppendRow(html, header, "th");
    for (const ResultRow& row : rows)
        AppendRow(html, row, "td");
    html += QLatin1StringView("</table>\n");
    return html;
}

QString WordProtocolHtml(const WordDocumentContent& content)
{
    // The format yields day, month, four-digit year, then 24-hour time followed by the word Uhr.
    const QString written
        = QLocale(QLocale::German).toString(content.written, QStringLiteral("dd.MM.yyyy, HH:mm 'Uhr'"));
    return TitleHtml(content.titleLine1) + TitleHtml(content.titleLine2)
        + QStringLiteral("<p>Stand: %1</p>\n").arg(written) + WordTableHtml(content.header, content.rows);
}

QString WordDocumentHtml(const QString& templateHtml, const WordDocumentContent& content)
{
    const QString table = WordProtocolHtml(content);
    QString html = templateHtml;
    // Only the first marker is replaced; any later ones stay in the text as they are.
    qsizetype at = html.indexOf(kProtocolMarker);
    if (at >= 0)
        return html.replace(at, kProtocolMarker.size(), table);

    static const QRegularExpression bodyTag(
        QStringLiteral("<body[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch body = bodyTag.match(html);
    // capturedEnd places the table just after the tag's closing >, so it opens the visible body;
    // with no body tag it goes to position 0.
    at = body.hasMatch() ? body.capturedEnd() : 0;
    return html.insert(at, table);
}
