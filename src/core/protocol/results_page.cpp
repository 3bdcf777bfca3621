/*
 * Renders result rows as a fixed-layout HTML results page and turns it into ISO-8859-1 bytes.
 * ResultsPageBytes builds the whole page in one QString (head, style, title block, header row, one
 * TableRow per row) and only then hands it to Latin1WithCharacterReferences. Cell texts pass
 * through PageCellText, title lines through TitleBlock, both cleaning and escaping.
 * ResultsPageWriteMessage only formats the error shown when the page file cannot be written.
 */
#include "core/protocol/results_page.h"

#include "core/protocol/cell_text.h"

#include <QDir>
#include <QLocale>

namespace {

// Grid columns in page order; the start number does not appear.
constexpr int kPageColumns[]
    = {ColRank, ColRider, ColHorse, ColClub, ColPoints1, ColTime1, ColPoints2, ColTime2};

// A line that is empty after cleaning adds nothing, not even a <br>, so a missing title leaves no
// blank line.
QString TitleBlock(const QString& line)
{
    const QString clean = CleanCellText(line);
    if (clean.isEmpty())
        return QString();
    return clean.toHtmlEscaped() + QStringLiteral("<br>\r\n");
}

// Ranks, points and times stand right-aligned, so their digits line up.
bool IsNumberColumn(int column)
{
    return column == ColRank || IsDecimalColumn(column);
}

QString TableRow(const ResultRow& row)
{
    QString line = QStringLiteral("<tr>");
    // Cells follow kPageColumns, whose order must match the eight <th> headers and the <colgroup>;
    // the start number column is never read.
    for (int column : kPageColumns) {
        line += IsNumberColumn(column) ? QStringLiteral("<td align=right>") : QStringLiteral("<td>");
        line += PageCellText(row[column], column);
    }
    return line + QStringLiteral("</tr>\r\n");
}

// When the protocol was written, under the title lines.
QString WrittenLine(const QDateTime& written)
{
    // The locale and pattern are fixed, so the line reads the same whatever the system language.
    return QStringLiteral("Stand: %1<br>\r\n")
        .arg(QLocale(QLocale::German).toString(written, QStringLiteral("dd.MM.yyyy, HH:mm 'Uhr'")));
}

} // namespace

QString PageCellText(const QString& cell, int column)
{
    // Cleaning comes first so DecimalPointText sees the stored text, and escaping last, so the
    // returned &nbsp; entity is never escaped itself; a cell of only spaces also gets &nbsp;, so
    // no table cell is left empty.
    const QString text = DecimalPointText(CleanCellText(cell), column);
    if (text.trimmed().isEmpty())
        return QStringLiteral("&nbsp;");
    return text.toHtmlEscaped();
}

QByteArray Latin1WithCharacterReferences(const QString& page)
{
    QByteArray bytes;
    bytes.reserve(page.size());
    // Works per UTF-16 unit: ASCII and 0xA0-0xFF pass as one byte, anything else becomes "&#N;"
    // with N the decimal code point. For example, U+20AC gives "&#8364;", and a surrogate pair for
    // U+1F600 is joined and gives "&#128512;".
    for (qsizetype i = 0; i < page.size(); ++i) {
        const QChar c = page[i];
        const char16_t u = c.unicode();
        // The control block 0x80-0x9F is left out too: browsers read those
        // bytes as Windows-1252 characters, other readers as controls.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes.append(char(u));
            continue;
        }
        char32_t code = u;
        if (c.isHighSurrogate() && i + 1 < page.size() && page[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(c, page[++i]);
        else if (c.isSurrogate())
            code = 0xFFFD; // a lone half of a pair is no character
        bytes.append("&#" + QByteArray::number(quint32(code)) + ';');
    }
    return bytes;
}

QByteArray ResultsPageBytes(const std::vector<ResultRow>& rows, const QString& titleLine1,
    const QString& titleLine2, const QString& applicationTitle, const QDateTime& written)
{
    // The title goes into both TITLE and the keywords attribute, so it is escaped once here,
    // double quotes included.
    const QString title = CleanCellText(applicationTitle).toHtmlEscaped();
    // The product name is split just past its middle for the two-coloured footer: a 9-character
    // name gives left(5) and the remaining 4.
    const QString logoFirst = kProductName.left(kProductName.size() / 2 + 1);
    const QString logoSecond = kProductName.mid(logoFirst.size());

    QString page;
    page += QStringLiteral("<HTML>\r\n");
    page += QStringLiteral("<HEAD>\r\n");
    page += QStringLiteral("<!-- %1: Zeitmessung und Auswertung für 2-Phasen-Springprüfungen -->\r\n")
                .arg(kProductName);
    page += QStringLiteral("<TITLE>%1</TITLE>\r\n").arg(title);
    page += QStringLiteral("<META http-equiv=Content-Type content=\"text/html; charset=iso-8859-1\">\r\n");
    page += QStringLiteral("<META name=keywords content=\"%1\">\r\n").arg(title);
    page += QStringLiteral("<META name=description content=\"%1 - Zeitmessung und Auswertung für "
                           "2-Phasen-Springprüfungen\">\r\n")
                .arg(kProductName);
    page += QStringLiteral("<META name=\"Webdesign\" content=\"%1\">\r\n").arg(kProductName);
    page += QStringLiteral("<style type=\"text/css\">\r\n");
    page += QStringLiteral("<!--\r\n");
    page += QStringLiteral("body {font-family:Verdana;\r\n");
    page += QStringLiteral("scrollbar-track-color:#F9F9E6;\r\n");
    page += QStringLiteral("scrollbar-face-color:#B0A786}\r\n");
    page += QStringLiteral("table {font-size:10pt}\r\n");
    // One A4 width on paper: the table is as wide as its content, and long
    // names wrap rather than run off the page.
    page += QStringLiteral("@page {size:A4; margin:15mm}\r\n");
    page += QStringLiteral("table {max-width:100%}\r\n");
    page += QStringLiteral("a:hover{text-decoration:none; background-color:#E2E6CB}\r\n");
    page += QStringLiteral("-->\r\n");
    page += QStringLiteral("</style></head>\r\n");
    page += QStringLiteral("<body bgcolor=#F9F9E6>\r\n");
    page += QStringLiteral("<div style=\"width:100%; color:#A37E4E; filter:Glow(color=0, strength=6)\">\r\n");
    page += QStringLiteral("<h1>Parcoura Zeitenprotokoll</h1>\r\n");
    page += QStringLiteral("</div><b>\r\n");
    page += TitleBlock(titleLine1);
    page += TitleBlock(titleLine2);
    page += WrittenLine(written);
    // Grid lines dark enough to survive a printer; no fixed width.
    page += QStringLiteral("</b><br><table style=\"BORDER-COLLAPSE: collapse\" bgcolor=#FFFFFF "
                           "borderColor=#808080 border=1 cellspacing=0 cellpadding=4>\r\n");
    // These alignments repeat what TableRow sets on each td: the first column and the last four
    // right.
    page += QStringLiteral("<colgroup valign=top> <col align=right> <col> <col> <col> <col align=right> "
                           "<col align=right> <col align=right> <col align=right></colgroup>\r\n");
    page += QStringLiteral("<thead bgcolor=#B0A786><tr>\r\n");
    page += QStringLiteral("<th>Rang</th>\r\n");
    page += QStringLiteral("<th nowrap>Reiter</th>\r\n");
    page += QStringLiteral("<th>Pferd/Pony</th>\r\n");
    page += QStringLiteral("<th>Verein</th>\r\n");
    page += QStringLiteral("<th>Punkte 1</th>\r\n");
    page += QStringLiteral("<th>Zeit 1</th>\r\n");
    page += QStringLiteral("<th>Punkte 2</th>\r\n");
    page += QStringLiteral("<th>Zeit 2</th>\r\n");
    page += QStringLiteral("</tr></thead>\r\n");
    // Rows appear in the given order; nothing is sorted or ranked here.
    for (const ResultRow& row : rows)
        page += TableRow(row);
    page += QStringLiteral("</table><FONT face=Arial size=4><B>\r\n");
    // The footer names the program only: there is no address to link to.
    page += QStringLiteral("<P align=right>"
                           "<FONT color=#FF0000>%1</FONT><FONT color=#009900>%2</FONT>"
                           "<FONT color=#999999>&nbsp;2-Phasen</FONT>"
                           "<FONT color=#666600 size=3>&nbsp;Software</FONT></P>\r\n")
                .arg(logoFirst, logoSecond);
    page += QStringLiteral("</body></html>\r\n");
    // Converting only at the end means fixed text such as umlauts also becomes single Latin-1
    // bytes, matching the declared charset.
    return Latin1WithCharacterReferences(page);
}

QString ResultsPageWriteMessage(const QString& fileName, const QString& writeError)
{
    return QStringLiteral(
               "Löschen Sie die alte Webseite oder speichern Sie diese unter einem anderen Namen: ")
        + QDir::toNativeSeparators(fileName) + QStringLiteral("\n\n") + writeError;
}
