/*
 * Tests the ways a result table is turned into text for other programs. Word-processor text quotes
 * cells that hold a space, a control character or a quote, and doubles inner quotes. Clipboard
 * text quotes only cells with a semicolon. Spreadsheet cells become numbers with a count of
 * decimals, but only in number columns. HTML tables escape markup and are placed into a template.
 * Every test starts from the shared two-phase header and one sample row, and compares exact
 * strings or the order in which parts appear.
 */
#include <QtTest>

#include "common/result_rows.h"
#include "core/export/office_text.h"
#include "core/export/word_document.h"

namespace {
// Nine labels, from "K.Nr." to "Rang"; the exact texts are spelled out in the expected output of
// wordText and clipboardTextOfOneResult.
const ResultRow kHeader = TwoPhaseHeader();

// One result in header order: start number, horse, rider, club, points and time for each phase,
// and rank. The rider and club contain spaces, so word-processor text quotes them while the times
// and points stay bare.
const ResultRow kRow{QStringLiteral("17"),    QStringLiteral("Fürstin"), QStringLiteral("Anna Müller"),
                     QStringLiteral("RV Au"), QStringLiteral("0,00"),    QStringLiteral("45,12"),
                     QStringLiteral("4,00"),  QStringLiteral("38,07"),   QStringLiteral("1")};

// Counts non-overlapping occurrences. It is used for tabs per line and for opening tags such as
// "<tr>" and "<td".
int CountOf(const QString& text, const QString& part)
{
    return int(text.count(part));
}
} // namespace

class TestOfficeText : public QObject {
    Q_OBJECT
private slots:
    // The rows pin the quoting rule. A space, a tab, CR LF and code 1 each force quotes, while
    // code 33 ("!") and an umlaut do not. An empty cell stays empty rather than becoming "".
    void wordCell_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "K.Nr." << "K.Nr.";
        QTest::newRow("time unquoted") << "45,12" << "45,12";
        QTest::newRow("empty stays empty") << "" << "";
        QTest::newRow("dash") << "-" << "-";
        QTest::newRow("umlaut is no control character") << "Fürstin" << "Fürstin";
        QTest::newRow("header with space") << "Punkte 1" << "\"Punkte 1\"";
        QTest::newRow("rider with space") << "Anna Müller" << "\"Anna Müller\"";
        QTest::newRow("leading space") << " 7" << "\" 7\"";
        QTest::newRow("tab") << "a\tb" << "\"a\tb\"";
        QTest::newRow("line break") << "a\r\nb" << "\"a\r\nb\"";
        QTest::newRow("code 1") << QString(QChar(1)) << QString(QLatin1Char('"') + QChar(1) + QLatin1Char('"'));
        QTest::newRow("code 33 is not quoted") << "!" << "!";
        QTest::newRow("quote doubled") << "a\"b" << "\"a\"\"b\"";
        // Each inner quote is doubled first, then the whole cell is wrapped. "Max" Muster
        // therefore becomes three quotes, Max, two quotes, " Muster" and a closing quote.
        QTest::newRow("quotes and space") << "\"Max\" Muster" << "\"\"\"Max\"\" Muster\"";
    }
    void wordCell()
    {
        QFETCH(QString, cell);
        QFETCH(QString, text);
        QCOMPARE(WordProcessorCell(cell), text);
    }

    // Cells are joined by tabs, and every line ends in CR LF, the last one too. The header is
    // quoted by the same rule, so "Punkte 1" gets quotes and "K.Nr." does not.
    void wordText()
    {
        const QString text = WordProcessorText(kHeader, {kRow});
        QCOMPARE(text, QStringLiteral("K.Nr.\tPferd/Pony\tReitername\tVerein\t\"Punkte 1\"\t\"Zeit 1\"\t"
                                      "\"Punkte 2\"\t\"Zeit 2\"\tRang\r\n"
                                      "17\tFürstin\t\"Anna Müller\"\t\"RV Au\"\t0,00\t45,12\t4,00\t38,07\t1\r\n"));
    }

    // Unlike word-processor text, only a semicolon causes quoting here, and inner quotes are not
    // doubled. For example, a;"b" becomes "a;"b"" with the inner quotes left as they are.
    void clipboardCell_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("text");
        QTest::newRow("space not quoted") << "Anna Müller" << "Anna Müller";
        QTest::newRow("semicolon quoted") << "Reiter; Gast" << "\"Reiter; Gast\"";
        QTest::newRow("inner quotes not doubled") << "a;\"b\"" << "\"a;\"b\"\"";
        QTest::newRow("quote without semicolon") << "a\"b" << "a\"b";
        QTest::newRow("empty") << "" << "";
    }
    void clipboardCell()
    {
        QFETCH(QString, cell);
        QFETCH(QString, text);
        QCOMPARE(ClipboardCell(cell), text);
    }

    // A club with a semicolon is the only cell that gets quotes. Each of the two lines keeps
    // exactly nine cells (eight tabs) and has no stray CR or LF, and the header stays unquoted
    // despite its spaces.
    void clipboardTextOfOneResult()
    {
        ResultRow row = kRow;
        row[ColClub] = QStringLiteral("RV; Au");
        const QString text = ClipboardText(kHeader, {row});
        QVERIFY(text.endsWith(QLatin1StringView("\r\n")));
        // Removing the final CR LF before splitting keeps split from yielding an empty last
        // element, so exactly two lines are expected.
        const QStringList lines = text.chopped(2).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 2);
        for (const QString& line : lines) {
            QCOMPARE(CountOf(line, QStringLiteral("\t")), 8);
            QVERIFY(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')));
        }
        QCOMPARE(lines[0], QStringLiteral("K.Nr.\tPferd/Pony\tReitername\tVerein\tPunkte 1\tZeit 1\t"
                                          "Punkte 2\tZeit 2\tRang"));
        QCOMPARE(lines[1].split(QLatin1Char('\t'))[ColClub], QStringLiteral("\"RV; Au\""));
    }

    // Numbers as numbers, texts exactly as in the grid: a comma in a name
    // stays a comma.
    void spreadsheetValue_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");   // when no number
        QTest::addColumn<double>("number");  // when a number
        QTest::addColumn<int>("decimals");
        // The decimal comma is read as a decimal point: "4,00" gives 4.0 with 2 decimals kept for
        // display.
        QTest::newRow("points") << "4,00" << int(ColPoints1) << "" << 4.0 << 2;
        QTest::newRow("time") << "45,12" << int(ColTime2) << "" << 45.12 << 2;
        QTest::newRow("start number") << "17" << int(ColStartNo) << "" << 17.0 << 0;
        QTest::newRow("rank") << "3" << int(ColRank) << "" << 3.0 << 0;
        // Rank markers that are not digits stay text even though the column is a number column.
        QTest::newRow("withdrawn rank stays text") << "AUS" << int(ColRank) << "AUS" << 0.0 << 0;
        QTest::newRow("eliminated rank stays text") << "EL" << int(ColRank) << "EL" << 0.0 << 0;
        QTest::newRow("dash stays text") << "-" << int(ColPoints2) << "-" << 0.0 << 0;
        QTest::newRow("start number with a letter") << "12a" << int(ColStartNo) << "12a" << 0.0 << 0;
        QTest::newRow("comma in a name stays") << "Müller, Anna" << int(ColRider) << "Müller, Anna" << 0.0 << 0;
        // The column decides: "4,00" in the horse column is a name and stays text.
        QTest::newRow("number in a name column stays text") << "4,00" << int(ColHorse) << "4,00" << 0.0 << 0;
        QTest::newRow("two commas are no number") << "1,2,3" << int(ColTime1) << "1,2,3" << 0.0 << 0;
        QTest::newRow("empty") << "" << int(ColClub) << "" << 0.0 << 0;
    }
    void spreadsheetValue()
    {
        QFETCH(QString, cell);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(double, number);
        QFETCH(int, decimals);
        const SpreadsheetCell value = SpreadsheetValue(cell, column);
        QCOMPARE(value.text, text);
        // A number is present exactly when no text is expected and the cell is not empty. An empty
        // cell therefore yields neither text nor a number.
        QCOMPARE(value.number.has_value(), text.isEmpty() && !cell.isEmpty());
        if (value.number)
            QCOMPARE(*value.number, number);
        QCOMPARE(value.decimals, decimals);
    }

    // The header comes first and then one line per row: two rows make three lines. Header labels
    // stay text even in number columns.
    void spreadsheetLinesPutHeaderFirst()
    {
        const std::vector<SpreadsheetLine> lines = SpreadsheetLines(kHeader, {kRow, kRow});
        QCOMPARE(lines.size(), std::size_t(3));
        QCOMPARE(lines[0][ColPoints1].text, QStringLiteral("Punkte 1"));
        QVERIFY(!lines[0][ColPoints1].number);
        QCOMPARE(*lines[1][ColTime1].number, 45.12);
        QCOMPARE(lines[2][ColRider].text, QStringLiteral("Anna Müller"));
    }

    // The document's table: nine columns, cells as the grid has them (no
    // quotes added), markup escaped.
    void wordTableCells()
    {
        // A horse name with markup, a club with a line break and a rider with a comma check
        // escaping, joining of lines and the absence of added quotes.
        ResultRow row = kRow;
        row[ColHorse] = QStringLiteral("<b>Max</b> & Co");
        row[ColClub] = QStringLiteral("Zeile\neins");
        row[ColRider] = QStringLiteral("Müller, Anna");
        const QString html = WordTableHtml(kHeader, {row});
        QCOMPARE(CountOf(html, QStringLiteral("<tr>")), 2);
        // One header row and one data row: each has exactly ResultColumnCount cells.
        QCOMPARE(CountOf(html, QStringLiteral("<th")), ResultColumnCount);
        QCOMPARE(CountOf(html, QStringLiteral("<td")), ResultColumnCount);
        QVERIFY(html.contains(QStringLiteral("<th align=\"right\">Punkte 1</th>")));
        // Number columns are right-aligned, in the header cells as well as the data cells.
        QVERIFY(html.contains(QStringLiteral("<th align=\"right\">Rang</th></tr>")));
        QVERIFY(html.contains(QStringLiteral("<td>&lt;b&gt;Max&lt;/b&gt; &amp; Co</td>")));
        QVERIFY(html.contains(QStringLiteral("<td>Müller, Anna</td>")));
        // The line break inside the club becomes a single space in the table cell.
        QVERIFY(html.contains(QStringLiteral("<td>Zeile eins</td>")));
        QVERIFY(html.contains(QStringLiteral("<td align=\"right\">45,12</td>")));
        QVERIFY(!html.contains(QStringLiteral("&quot;")));
    }

    // Title lines, date and table, nothing else.
    void wordProtocolHasTitlesAndDate()
    {
        // The fields are the first title, the second title, the time written, the header and the
        // rows. The date is shown as day.month.year and hours:minutes, so 14:03:09 appears as
        // 14:03.
        const WordDocumentContent content{QStringLiteral("Klassisches"), QStringLiteral("Preis & Co"),
            QDateTime(QDate(2026, 5, 1), QTime(14, 3, 9)), kHeader, {kRow}};
        const QString html = WordProtocolHtml(content);
        const qsizetype first = html.indexOf(QStringLiteral("<p><b>Klassisches</b></p>"));
        const qsizetype second = html.indexOf(QStringLiteral("<p><b>Preis &amp; Co</b></p>"));
        const qsizetype date = html.indexOf(QStringLiteral("<p>Stand: 01.05.2026, 14:03 Uhr</p>"));
        const qsizetype table = html.indexOf(QStringLiteral("<table"));
        // Order check: the first title is at position 0, followed by the second title, the date
        // line and the table, and the HTML ends right after the table.
        QVERIFY(first == 0 && first < second && second < date && date < table);
        QVERIFY(html.endsWith(QStringLiteral("</table>\n")));

        // Empty titles give no title paragraphs, so the document starts with the date line.
        const WordDocumentContent untitled{{}, {}, content.written, kHeader, {kRow}};
        QVERIFY(WordProtocolHtml(untitled).startsWith(QStringLiteral("<p>Stand: ")));
    }

    // The table goes where the marker comment is. Without a marker it goes right after the opening
    // body tag, whatever its attributes or letter case.
    void wordDocumentPlacesTable_data()
    {
        QTest::addColumn<QString>("templateHtml");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("at the marker") << "<html><body><h1>Kopf</h1><!--PROTOKOLL--><p>Fuß</p></body></html>"
                                       << "<h1>Kopf</h1>" << "<p>Fuß</p>";
        QTest::newRow("without marker at the start of the body")
            << "<html><body class=\"x\"><p>Text</p></body></html>" << "<body class=\"x\">" << "<p>Text</p>";
        QTest::newRow("upper-case body tag") << "<HTML><BODY><P>Text</P></BODY></HTML>" << "<BODY>"
                                             << "<P>Text</P>";
    }
    void wordDocumentPlacesTable()
    {
        QFETCH(QString, templateHtml);
        QFETCH(QString, before);
        QFETCH(QString, after);
        const QString html
            = WordDocumentHtml(templateHtml, {QStringLiteral("Titel"), {}, QDateTime::currentDateTime(), kHeader, {kRow}});
        // The inserted protocol begins with the title paragraph, so its position marks where the
        // insertion starts.
        const qsizetype table = html.indexOf(QStringLiteral("<p><b>Titel"));
        QVERIFY(table > 0);
        QVERIFY(html.indexOf(before) < table);
        QVERIFY(html.indexOf(after) > html.indexOf(QStringLiteral("</table>")));
        // The marker itself is removed, and exactly one table is inserted.
        QVERIFY(!html.contains(kProtocolMarker));
        QCOMPARE(CountOf(html, QStringLiteral("<table")), 1);
    }
};

QTEST_GUILESS_MAIN(TestOfficeText)
#include "test_office_text.moc"
