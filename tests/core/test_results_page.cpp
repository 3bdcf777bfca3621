/*
 * Checks the HTML results page byte for byte. ResultsPageBytes turns result rows and two title
 * lines into an ISO-8859-1 page with CR LF line ends, and the tests compare the whole page, the
 * title block, single cells, row order and the range of bytes used. PageLines renders rows with a
 * fixed timestamp and returns the lines without their CR. RowLines then keeps only the data rows,
 * so most tests look at one part of the page at a time. Rows are built from pipe-separated strings
 * through RowsOf and Row, and the page shows the third field in the rider column before the
 * second.
 */
#include <QtTest>

#include "common/result_rows.h"
#include "core/protocol/results_page.h"

namespace {

// Passed as the application title; wholePage shows it in the TITLE and keywords lines.
const QString kAppTitle = QStringLiteral("2-Phasen-Springprüfung");

// The default titles are the ones wholePage expects, so tests that only vary rows can pass rows
// alone.
QList<QByteArray> PageLines(const Rows& rows, const QString& title1 = QStringLiteral("Klassisches"),
    const QString& title2 = QStringLiteral("Parcoura Turnier"))
{
    // The timestamp is fixed so the Stand line is predictable; its seconds (59) do not appear
    // there, only hours and minutes.
    const QByteArray page
        = ResultsPageBytes(rows, title1, title2, kAppTitle, QDateTime(QDate(2026, 5, 1), QTime(14, 3, 59)));
    QList<QByteArray> lines = page.split('\n');
    // The page ends with a line break, so splitting leaves one empty element at the end; dropping
    // it keeps only real lines.
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines) {
        // A line without CR turns the whole result into a one-element list naming that line, so
        // the caller's QCOMPARE fails and shows it.
        if (!line.endsWith('\r'))
            return {"line without CR LF: " + line};
        // Removes the CR checked above, so expectations are written without line ends.
        line.chop(1);
    }
    return lines;
}

QList<QByteArray> RowLines(const QList<QByteArray>& lines)
{
    QList<QByteArray> out;
    for (const QByteArray& line : lines) {
        // Only data rows start this way: header cells use th and the header row opens with thead,
        // so neither is kept.
        if (line.startsWith("<tr><td"))
            out << line;
    }
    return out;
}

} // namespace

class TestResultsPage : public QObject {
    Q_OBJECT
private slots:
    void wholePage()
    {
        // The first row has a club and every number; the second has an empty club, shown as
        // &nbsp;, and dashes for phase 2, which stay as they are. The rank comes from the last
        // field, and the first field does not appear.
        const QList<QByteArray> lines = PageLines(
            RowsOf({"7|Cornet|Anna Berg|RV Süd|0,00|45,12|4,00|38,42|1", "9|Pony|Jo||4,00|51,00|-|-|2"}));
        // Literals are split after each \xFC because a hex escape takes every following hex digit:
        // without the split the f or d after it would be read as part of the escape.
        const QList<QByteArray> expected = {
            "<HTML>",
            "<HEAD>",
            "<!-- Chronalis: Zeitmessung und Auswertung f\xFCr 2-Phasen-Springpr\xFC"
            "fungen -->",
            "<TITLE>2-Phasen-Springpr\xFC"
            "fung</TITLE>",
            "<META http-equiv=Content-Type content=\"text/html; charset=iso-8859-1\">",
            "<META name=keywords content=\"2-Phasen-Springpr\xFC"
            "fung\">",
            "<META name=description content=\"Chronalis - Zeitmessung und Auswertung f\xFCr "
            "2-Phasen-Springpr\xFC"
            "fungen\">",
            "<META name=\"Webdesign\" content=\"Chronalis\">",
            "<style type=\"text/css\">",
            "<!--",
            "body {font-family:Verdana;",
            "scrollbar-track-color:#F9F9E6;",
            "scrollbar-face-color:#B0A786}",
            "table {font-size:10pt}",
            "@page {size:A4; margin:15mm}",
            "table {max-width:100%}",
            "a:hover{text-decoration:none; background-color:#E2E6CB}",
            "-->",
            "</style></head>",
            "<body bgcolor=#F9F9E6>",
            "<div style=\"width:100%; color:#A37E4E; filter:Glow(color=0, strength=6)\">",
            "<h1>Parcoura Zeitenprotokoll</h1>",
            "</div><b>",
            "Klassisches<br>",
            "Parcoura Turnier<br>",
            "Stand: 01.05.2026, 14:03 Uhr<br>",
            "</b><br><table style=\"BORDER-COLLAPSE: collapse\" bgcolor=#FFFFFF borderColor=#808080 border=1 "
            "cellspacing=0 cellpadding=4>",
            "<colgroup valign=top> <col align=right> <col> <col> <col> <col align=right> <col align=right> "
            "<col align=right> <col align=right></colgroup>",
            "<thead bgcolor=#B0A786><tr>",
            "<th>Rang</th>",
            "<th nowrap>Reiter</th>",
            "<th>Pferd/Pony</th>",
            "<th>Verein</th>",
            "<th>Punkte 1</th>",
            "<th>Zeit 1</th>",
            "<th>Punkte 2</th>",
            "<th>Zeit 2</th>",
            "</tr></thead>",
            "<tr><td align=right>1<td>Anna Berg<td>Cornet<td>RV S\xFC"
            "d<td align=right>0.00<td align=right>45.12<td align=right>4.00<td align=right>38.42</tr>",
            "<tr><td align=right>2<td>Jo<td>Pony<td>&nbsp;<td align=right>4.00<td align=right>51.00"
            "<td align=right>-<td align=right>-</tr>",
            "</table><FONT face=Arial size=4><B>",
            "<P align=right><FONT color=#FF0000>Chron</FONT><FONT color=#009900>alis</FONT>"
            "<FONT color=#999999>&nbsp;2-Phasen</FONT><FONT color=#666600 size=3>&nbsp;Software</FONT></P>",
            "</body></html>",
        };
        // Comparing line lists rather than one byte array lets QtTest report the index of the
        // first differing line.
        QCOMPARE(lines, expected);
    }

    void titleLines_data()
    {
        QTest::addColumn<QString>("title1");
        QTest::addColumn<QString>("title2");
        QTest::addColumn<QList<QByteArray>>("between"); // lines between "</div><b>" and the table
        QTest::newRow("both") << "Klassisches"
                              << "Turnier" << QList<QByteArray>{"Klassisches<br>", "Turnier<br>"};
        QTest::newRow("first only") << "Klassisches"
                                    << "" << QList<QByteArray>{"Klassisches<br>"};
        QTest::newRow("second only") << ""
                                     << "Turnier" << QList<QByteArray>{"Turnier<br>"};
        QTest::newRow("none") << ""
                              << "" << QList<QByteArray>{};
        // Title markup is escaped like cell text: less-than, greater-than, ampersand and double
        // quote become entities.
        QTest::newRow("markup escaped")
            << "<i>A & B</i>"
            << "\"C\"" << QList<QByteArray>{"&lt;i&gt;A &amp; B&lt;/i&gt;<br>", "&quot;C&quot;<br>"};
        // Characters outside ISO-8859-1 become decimal character references, while Latin-1 letters
        // such as ó and ü stay single bytes.
        QTest::newRow("beyond ISO-8859-1") << "Łódź €"
                                           << "Müller"
                                           << QList<QByteArray>{"&#321;\xF3"
                                                                "d&#378; &#8364;<br>",
                                                  "M\xFCller<br>"};
        // Each of CR and LF becomes a space, so A\r\nB turns into A, two spaces and B, and a title
        // can never add a line to the page.
        QTest::newRow("line break cannot split") << "A\r\nB"
                                                 << "" << QList<QByteArray>{"A  B<br>"};
    }
    void titleLines()
    {
        QFETCH(QString, title1);
        QFETCH(QString, title2);
        QFETCH(QList<QByteArray>, between);
        // No rows: only the title block matters here.
        const QList<QByteArray> lines = PageLines({}, title1, title2);
        // The title block starts after this line and ends before the line that opens the table,
        // found by the scan below.
        const qsizetype open = lines.indexOf("</div><b>");
        QVERIFY(open > 0);
        qsizetype close = open + 1;
        while (close < lines.size() && !lines[close].startsWith("</b><br><table"))
            ++close;
        // Guards the slice below: without the table line, mid would take the rest of the page.
        QVERIFY(close < lines.size());
        between << "Stand: 01.05.2026, 14:03 Uhr<br>"; // the date always follows the titles
        // The slice excludes both delimiting lines, so an empty title yields no line at all, not a
        // bare br.
        QCOMPARE(lines.mid(open + 1, close - open - 1), between);
    }

    void cells_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QByteArray>("page");
        QTest::newRow("a comma in a name stays") << "Berg, Anna, Dr." << QByteArray("Berg, Anna, Dr.");
        // A comma in the rider column is never turned into a point, even when the text looks like
        // a number.
        QTest::newRow("a number in a name stays") << "4,00" << QByteArray("4,00");
        QTest::newRow("missing") << "-" << QByteArray("-");
        QTest::newRow("withdrawn") << "AUS" << QByteArray("AUS");
        QTest::newRow("eliminated") << "EL" << QByteArray("EL");
        // Both an empty cell and a one-space cell become &nbsp;.
        QTest::newRow("empty") << "" << QByteArray("&nbsp;");
        QTest::newRow("a space") << " " << QByteArray("&nbsp;");
        QTest::newRow("script as text")
            << "<script>alert(1)</script>" << QByteArray("&lt;script&gt;alert(1)&lt;/script&gt;");
        QTest::newRow("ampersand and quote")
            << "Tom & \"Jerry\"" << QByteArray("Tom &amp; &quot;Jerry&quot;");
        // The ampersand of text that already looks like an entity is escaped too, so the browser
        // shows the text as typed.
        QTest::newRow("entity text stays text") << "&nbsp;" << QByteArray("&amp;nbsp;");
        QTest::newRow("Latin-1 as bytes") << "Müller ß" << QByteArray("M\xFCller \xDF");
        QTest::newRow("Polish and Czech") << "Łukasz Jiří" << QByteArray("&#321;ukasz Ji&#345;\xED");
        // A character outside the basic plane gives one reference with its full code point, not
        // one per UTF-16 surrogate.
        QTest::newRow("outside the basic plane")
            << QString::fromUtf8("\xF0\x9F\x90\x8E") << QByteArray("&#128014;");
        // Characters that Windows-1252 places in bytes 0x80 to 0x9F are written as references;
        // everyByteIsLatin1WithoutControls checks that those bytes never occur.
        QTest::newRow("Windows-1252 only characters") << "€ – „" << QByteArray("&#8364; &#8211; &#8222;");
    }
    void cells()
    {
        QFETCH(QString, cell);
        QFETCH(QByteArray, page);
        // One fixed row whose rider field is replaced per case, so the rest of the expected line
        // stays the same for every case.
        ResultRow row = Row(QStringLiteral("7|H|x|C|0,00|45,12|-|-|1"));
        row[ColRider] = cell;
        // Only the data row is compared, so header and title lines cannot hide a cell difference.
        const QList<QByteArray> rows = RowLines(PageLines({row}));
        QCOMPARE(rows,
            QList<QByteArray>{"<tr><td align=right>1<td>" + page
                + "<td>H<td>C<td align=right>0.00<td align=right>45.12<td align=right>-<td align=right>-</tr>"});
    }

    // Only numbers of the points and time columns get a point for their
    // comma; a name, a club and a rank keep what they hold.
    void decimalPointOnlyInNumberCells()
    {
        // The points 4,00 and time 45,12 become 4.00 and 45.12, while the horse, the rider and the
        // club RV 1,5 keep their commas; 1,2,3 in the Punkte 2 column is no single number and
        // keeps its commas too.
        const QList<QByteArray> rows
            = RowLines(PageLines(RowsOf({"1|Fuchs, Rot|Müller, Anna|RV 1,5|4,00|45,12|1,2,3|-|1"})));
        QCOMPARE(rows,
            QList<QByteArray>{"<tr><td align=right>1<td>M\xFCller, Anna<td>Fuchs, Rot<td>RV 1,5<td align=right>4.00"
                              "<td align=right>45.12<td align=right>1,2,3<td align=right>-</tr>"});
    }

    void rowsInGridOrder()
    {
        // Given in the order of ranks 3, 1, 2, the rows come out in that same order: the page
        // writes rows as given and does not sort by rank.
        const QList<QByteArray> rows = RowLines(PageLines(RowsOf({"3|H3|C|X|8,00|50,00|-|-|3",
            "1|H1|A|X|0,00|40,00|0,00|30,00|1", "2|H2|B|X|0,00|41,00|4,00|31,00|2"})));
        QCOMPARE(rows.size(), 3);
        QVERIFY(rows[0].startsWith("<tr><td align=right>3<td>C<td>H3"));
        QVERIFY(rows[1].startsWith("<tr><td align=right>1<td>A<td>H1"));
        QVERIFY(rows[2].startsWith("<tr><td align=right>2<td>B<td>H2"));
    }

    void everyByteIsLatin1WithoutControls()
    {
        // Rider, horse, club and both titles hold characters outside Latin-1, so every encoding
        // path is used; this call passes no timestamp.
        const QByteArray page = ResultsPageBytes(RowsOf({"1|Żubr|Łukasz|€|0,00|1,00|-|-|1"}),
            QStringLiteral("Jiří"), QStringLiteral("Ž"), kAppTitle);
        for (char b : page) {
            const auto u = static_cast<unsigned char>(b);
            // No byte below 0x20 other than CR and LF; the failure message is the offending byte's
            // value.
            QVERIFY2(u >= 0x20 || u == '\r' || u == '\n', qPrintable(QString::number(u)));
            // Bytes 0x80 to 0x9F are excluded as well, since characters that would need them come
            // out as references.
            QVERIFY2(u < 0x80 || u >= 0xA0, qPrintable(QString::number(u)));
        }
    }

    void writeMessage()
    {
        // The message is a fixed German prompt, the path, an empty line and then the reason as
        // given.
        QCOMPARE(ResultsPageWriteMessage(QStringLiteral("/x/chronalis.html"), QStringLiteral("Grund")),
            QStringLiteral(
                "Löschen Sie die alte Webseite oder speichern Sie diese unter einem anderen Namen: "
                "/x/chronalis.html\n\nGrund"));
    }
};

// Runs the tests under a QCoreApplication; the moc include below is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestResultsPage)
#include "test_results_page.moc"
