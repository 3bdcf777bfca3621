/*
 * Tests the protocol files. One format is tab-separated with a trailing tab on every line, the
 * other semicolon-separated with quoting. The tests cover exact layouts, round trips through both
 * writers, cleaning of control characters, and the choice between Windows-1252 and UTF-8 with a
 * BOM. They also read files as other programs write them and refuse non-protocols with a German
 * reason that names the line and column. Bytes picks the writer, and ReadRows parses the bytes
 * back into pipe-joined lines, or a single "ERROR" line, so that rows can be compared as string
 * lists.
 */
#include <QtTest>

#include "common/result_rows.h"
#include "core/protocol/atomic_write.h"
#include "core/protocol/cell_text.h"
#include "core/protocol/protocol_file.h"
#include "core/protocol/results_page.h"
#include "core/text/text_encoding.h"

namespace {

// Data columns store the format as an int, and the tests cast it back.
enum class Format { Text, Semicolon };

QByteArray Bytes(Format format, const Rows& rows)
{
    return format == Format::Text ? ProtocolTextBytes(TwoPhaseHeader(), rows)
                                  : SemicolonFileBytes(TwoPhaseHeader(), rows);
}

// The name "p.txt" only appears in error messages. A failed read turns into one "ERROR …" entry,
// so the comparison fails and shows the reason instead of an empty list.
QStringList ReadRows(const QByteArray& bytes)
{
    const ProtocolReadResult read = ParseProtocolBytes(bytes, QStringLiteral("p.txt"));
    if (!read.ok())
        return {QStringLiteral("ERROR ") + read.error};
    return Lines(read.rows);
}

} // namespace

class TestProtocolFile : public QObject {
    Q_OBJECT
private slots:
    // Splitting on LF gives four pieces, because the header and both rows end in CR LF and leave
    // an empty tail. Each cell is followed by a tab (nine per line), an empty club is written as
    // one space, and ü is the Windows-1252 byte 0xFC.
    void textFileLayout()
    {
        const QByteArray bytes = ProtocolTextBytes(TwoPhaseHeader(),
            RowsOf({"7|Horse|Rider||0,00|45,12|4,00|38,42|1", "9|Pony|Anna|RV Süd|4,00|51,00|-|-|2"}));
        QList<QByteArray> lines = bytes.split('\n');
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.takeLast(), QByteArray()); // the last line ends in CR LF too
        for (const QByteArray& line : lines) {
            QCOMPARE(line.count('\t'), 9);
            QVERIFY(line.endsWith("\t\r"));
        }
        QVERIFY(lines[0].startsWith("K.Nr.\t"));
        QCOMPARE(lines[1], QByteArray("7\tHorse\tRider\t \t0,00\t45,12\t4,00\t38,42\t1\t\r"));
        QCOMPARE(lines[2],
            QByteArray("9\tPony\tAnna\tRV S\xFC"
                       "d\t4,00\t51,00\t-\t-\t2\t\r"));
    }

    // There is no trailing separator. A semicolon or a quote forces quotes, with inner quotes
    // doubled. A tab becomes one space and CR LF becomes two.
    void semicolonFileLayout_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("plain, empty cells stay empty")
            << "7|Horse|Rider||0,00|45,12|-|-|1" << QByteArray("7;Horse;Rider;;0,00;45,12;-;-;1\r\n");
        QTest::newRow("semicolon quoted")
            << "7|A;B|Rider|Club|||||" << QByteArray("7;\"A;B\";Rider;Club;;;;;\r\n");
        QTest::newRow("inner quotes doubled")
            << "7|Horse|Tom \"Blitz\" Berg|Club|||||"
            << QByteArray("7;Horse;\"Tom \"\"Blitz\"\" Berg\";Club;;;;;\r\n");
        QTest::newRow("TAB and line break become spaces")
            << "7|Ho\trse|Ri\r\nder|Club|||||" << QByteArray("7;Ho rse;Ri  der;Club;;;;;\r\n");
    }
    void semicolonFileLayout()
    {
        QFETCH(QString, row);
        QFETCH(QByteArray, line);
        const QByteArray bytes = SemicolonFileBytes(TwoPhaseHeader(), {Row(row)});
        QCOMPARE(bytes,
            QByteArray("K.Nr.;Pferd/Pony;Reitername;Verein;Punkte 1;Zeit 1;Punkte 2;Zeit 2;Rang\r\n") + line);
    }

    // Written, read back: the same rows (cells cleaned on the way).
    void roundTrip_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QStringList>("rows");
        // Each case is added once per format, giving rows such as "text quotes" and "csv quotes".
        // The expected result is the input unchanged.
        const QList<QPair<const char*, QStringList>> cases = {
            {"two results",
                {"7|Horse|Rider|Club|0,00|45,12|4,00|38,42|1", "9|Pony|Anna|RV|4,00|51,00|-|-|2"}},
            {"semicolons in cells", {"7|A;B|Rider;|;Club|0,00|45,12|-|-|1"}},
            {"Nr. in horse and rider", {"7|Nr. 5|Reiter Nr.3|Club|0,00|45,12|-|-|1"}},
            {"quotes", {"7|\"Blitz\"|Tom \"B\" Berg|\"|0,00|45,12|-|-|1"}},
            {"empty cells keep their column", {"|Horse||Club|0,00||-|-|", "8||||||||EL"}},
            {"names beyond Windows-1252", {"7|Żubr|Łukasz Kowalczyk|Jiří Novák|0,00|45,12|-|-|1"}},
            {"Windows-1252 specials", {"7|Ränkeschmied €|Œlaf „Ole“ – Öhm|Müller|0,00|45,12|-|-|1"}},
            {"spaces kept", {"7| Horse |  |Club |0,00|45,12|-|-|1"}},
            {"withdrawal and elimination", {"7|H|R|C|-|-|-|-|AUS", "8|H|R|C|0,00|45,12|-|-|EL"}},
        };
        for (Format format : {Format::Text, Format::Semicolon}) {
            for (const auto& [name, rows] : cases) {
                QTest::addRow("%s %s", format == Format::Text ? "text" : "csv", name) << int(format) << rows;
            }
        }
    }
    void roundTrip()
    {
        QFETCH(int, format);
        QFETCH(QStringList, rows);
        QCOMPARE(ReadRows(Bytes(Format(format), RowsOf(rows))), rows);
    }

    void controlCharactersCannotSplitALine_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("text") << int(Format::Text);
        QTest::newRow("csv") << int(Format::Semicolon);
    }
    void controlCharactersCannotSplitALine()
    {
        QFETCH(int, format);
        // A tab, a lone LF and CR LF inside cells are cleaned before writing. Only the header and
        // the row end in LF (two in all), and CR LF becomes two spaces.
        const Rows rows = RowsOf({"7|Ho\trse|Ri\nder|Cl\r\nub|0,00|45,12|-|-|1"});
        const QByteArray bytes = Bytes(Format(format), rows);
        QCOMPARE(bytes.count('\n'), 2);
        QCOMPARE(ReadRows(bytes), QStringList{"7|Ho rse|Ri der|Cl  ub|0,00|45,12|-|-|1"});
    }

    // Every control character becomes exactly one space, so the length stays the same. This covers
    // C0, C1 (U+0085) and the Unicode line and paragraph separators; CR LF counts as two
    // characters.
    void cleanCellText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clean");
        QTest::newRow("plain") << "Müller, Jiří"
                               << "Müller, Jiří";
        QTest::newRow("TAB") << "a\tb"
                             << "a b";
        QTest::newRow("CR LF") << "a\r\nb"
                               << "a  b";
        QTest::newRow("lone CR") << "a\rb"
                                 << "a b";
        // The explicit length 4 keeps the embedded NUL, which a C string would end at.
        QTest::newRow("NUL and escape") << QString::fromUtf8("a\0b\x1b", 4) << "a b ";
        QTest::newRow("C1 control") << QString::fromUtf16(u"a\u0085b") << "a b";
        QTest::newRow("Unicode line separator") << QString::fromUtf16(u"a\u2028b\u2029c") << "a b c";
        QTest::newRow("empty") << ""
                               << "";
    }
    void cleanCellText()
    {
        QFETCH(QString, text);
        QFETCH(QString, clean);
        QCOMPARE(CleanCellText(text), clean);
    }

    // Text that Windows-1252 can hold is written in it, anything else as UTF-8 with a BOM. Each
    // row also decodes its bytes back to the same text.
    void encoding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ASCII") << "K.Nr.\t" << QByteArray("K.Nr.\t");
        QTest::newRow("umlaut in Windows-1252") << "Müller" << QByteArray("M\xFCller");
        QTest::newRow("euro and quotes in Windows-1252") << "€ „x“ –" << QByteArray("\x80 \x84x\x93 \x96");
        QTest::newRow("Ł forces UTF-8 with BOM") << "Łukasz" << QByteArray("\xEF\xBB\xBF\xC5\x81ukasz");
        QTest::newRow("ř forces UTF-8 with BOM")
            << "Jiří ü" << QByteArray("\xEF\xBB\xBFJi\xC5\x99\xC3\xAD \xC3\xBC");
        // Its Windows-1252 bytes would read as UTF-8 ("ü"): written as UTF-8.
        QTest::newRow("Ã¼ goes as UTF-8") << "Ã¼" << QByteArray("\xEF\xBB\xBF\xC3\x83\xC2\xBC");
    }
    void encoding()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(EncodeTextFile(text), bytes);
        QCOMPARE(DecodeTextFile(bytes), std::optional<QString>(text));
    }

    // Bytes 1 to 255 follow a leading 0xE4, which is invalid UTF-8, so the whole buffer is read as
    // Windows-1252 and each byte gives one character. Index i then holds byte i, so 0x80 gives €
    // and 0x9F gives Ÿ, and encoding returns the original bytes.
    void decodeEveryWindows1252Byte()
    {
        QByteArray all;
        for (int b = 1; b < 256; ++b)
            all.append(char(b));
        all.prepend('\xE4'); // not UTF-8: read as Windows-1252
        const std::optional<QString> text = DecodeTextFile(all);
        QVERIFY(text);
        QCOMPARE(text->size(), all.size());
        QCOMPARE(text->at(0x80), QChar(0x20AC));
        QCOMPARE(text->at(0x9F), QChar(0x0178));
        QCOMPARE(EncodeTextFile(*text), all);
    }

    // Bytes as other programs wrote them; header "K.Nr." lines are skipped.
    void reading_data()
    {
        // This header has a trailing tab, as the text writer produces; the semicolon header does
        // not.
        const QByteArray tabs("K.Nr.\tPferd/Pony\tReitername\tVerein\tPunkte 1\tZeit 1\tPunkte 2\tZeit 2\tRang\t\r\n");
        const QByteArray semicolons("K.Nr.;Pferd/Pony;Reitername;Verein;Punkte 1;Zeit 1;Punkte 2;Zeit 2;Rang\r\n");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("TAB line, trailing TAB adds no field")
            << tabs + "1\tH\tR\tC\t0,00\t45,12\t-\t-\t1\t\r\n" << QStringList{"1|H|R|C|0,00|45,12|-|-|1"};
        QTest::newRow("semicolon header and row")
            << semicolons + "1;H;R;C;0,00;45,12;-;-;1\r\n" << QStringList{"1|H|R|C|0,00|45,12|-|-|1"};
        QTest::newRow("Nr. beyond the first field is kept")
            << tabs + "1\tNr. 5\tR\tC\t-\t-\t-\t-\t1\r\n" << QStringList{"1|Nr. 5|R|C|-|-|-|-|1"};
        QTest::newRow("leading TAB keeps the first column")
            << tabs + "\tH\tR\tC\t-\t-\t-\t-\t1\r\n" << QStringList{"|H|R|C|-|-|-|-|1"};
        // A cell of a single space reads as empty, which matches the text writer putting one space
        // in an empty cell.
        QTest::newRow("leading space cell is an empty cell")
            << tabs + " \tH\t \tC\t-\t-\t-\t-\t \r\n" << QStringList{"|H||C|-|-|-|-|"};
        // The separator is chosen per line: a line with tabs splits only on tabs, so "H;x" stays
        // one cell.
        QTest::newRow("TAB or semicolon chosen per line")
            << semicolons + "1;H;R;C;-;-;-;-;1\r\n2\tH;x\tR\tC\t-\t-\t-\t-\t2\r\n"
            << QStringList{"1|H|R|C|-|-|-|-|1", "2|H;x|R|C|-|-|-|-|2"};
        QTest::newRow("semicolon empty fields keep their column")
            << semicolons + "1;H;;C;0,00;;;;\r\n" << QStringList{"1|H||C|0,00||||"};
        QTest::newRow("quoted semicolon field") << semicolons + "1;\"A;B\";\"x \"\"y\"\"\";C;-;-;-;-;1\r\n"
                                                << QStringList{"1|A;B|x \"y\"|C|-|-|-|-|1"};
        // Quotes that do not form a closed quoted field, such as "Blitz" II or an unclosed "open,
        // are kept literally.
        QTest::newRow("quote inside an unquoted old file")
            << semicolons + "1;\"Blitz\" II;Tom \"B\";\"open;-;-;-;-;1\r\n"
            << QStringList{"1|\"Blitz\" II|Tom \"B\"|\"open|-|-|-|-|1"};
        // A quoted field that spans CR LF stays in one row, and the break inside it becomes two
        // spaces.
        QTest::newRow("quoted field across a line break")
            << semicolons + "1;\"Ri\r\nder\";R;C;-;-;-;-;1\r\n2;H;R;C;-;-;-;-;2\r\n"
            << QStringList{"1|Ri  der|R|C|-|-|-|-|1", "2|H|R|C|-|-|-|-|2"};
        // LF, a lone CR and a last line with no line end are all accepted.
        QTest::newRow("LF and CR line ends")
            << QByteArray("K.Nr.\tPferd/Pony\tReitername\tVerein\tPunkte 1\tZeit 1\tPunkte 2\tZeit 2\tRang\n"
                          "1\tA\tR\tC\t-\t-\t-\t-\t1\n2\tB\tR\tC\t-\t-\t-\t-\t2\r3\tC\tR\tC\t-\t-\t-\t-\t3")
            << QStringList{"1|A|R|C|-|-|-|-|1", "2|B|R|C|-|-|-|-|2", "3|C|R|C|-|-|-|-|3"};
        // Blank lines and lines of only spaces and tabs yield no row, even before the header.
        QTest::newRow("blank lines give no row")
            << "\r\n" + tabs + "\r\n1\tA\tR\tC\t-\t-\t-\t-\t1\r\n\r\n \t \t \r\n2\tB\tR\tC\t-\t-\t-\t-\t2\r\n\r\n"
            << QStringList{"1|A|R|C|-|-|-|-|1", "2|B|R|C|-|-|-|-|2"};
        QTest::newRow("Windows-1252 bytes 0x80-0x9F")
            << tabs + "1\t\x80 \x84Z\x93 \x96 \x9F\t\xC4rger\tC\t-\t-\t-\t-\t1\r\n"
            << QStringList{"1|€ „Z“ – Ÿ|Ärger|C|-|-|-|-|1"};
        QTest::newRow("UTF-8 with BOM") << "\xEF\xBB\xBF" + tabs + "1\t\xC5\x81ukasz\tR\tC\t-\t-\t-\t-\t1\r\n"
                                        << QStringList{"1|Łukasz|R|C|-|-|-|-|1"};
        QTest::newRow("UTF-8 without BOM") << semicolons + "1;Ji\xC5\x99\xC3\xAD;M\xC3\xBCller;C;-;-;-;-;1\r\n"
                                           << QStringList{"1|Jiří|Müller|C|-|-|-|-|1"};
        // UTF-16 little-endian is built by following each ASCII byte with a zero byte after the FF
        // FE mark.
        QByteArray utf16("\xFF\xFE");
        for (char c : semicolons + "1;A;R;C;-;-;-;-;1\r\n")
            utf16.append(c).append('\0');
        QTest::newRow("UTF-16 with BOM") << utf16 << QStringList{"1|A|R|C|-|-|-|-|1"};
        // A file with only a header is valid and has no rows; no error is expected.
        QTest::newRow("header only") << tabs << QStringList{};
        QTest::newRow("withdrawal and elimination")
            << tabs + "1\tH\tR\tC\t-\t-\t-\t-\tAUS\r\n2\tH\tR\tC\t4,00\t45,12\t-\t-\tEL\r\n"
            << QStringList{"1|H|R|C|-|-|-|-|AUS", "2|H|R|C|4,00|45,12|-|-|EL"};
    }
    void reading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, rows);
        QCOMPARE(ReadRows(bytes), Lines(RowsOf(rows)));
    }

    // Files that are no protocol are refused whole, saying why and where.
    void notAProtocol_data()
    {
        const QByteArray tabs("K.Nr.\tPferd/Pony\tReitername\tVerein\tPunkte 1\tZeit 1\tPunkte 2\tZeit 2\tRang\t\r\n");
        // Most reasons end with this sentence. The test prepends the fixed message that names the
        // file.
        const QString no = QStringLiteral(" Die Datei ist kein Zeitenprotokoll.");
        const QString firstLine = QStringLiteral("Die erste Zeile ist nicht die Kopfzeile eines Zeitenprotokolls "
                                                 "(neun Spalten, die erste „K.Nr.“).")
            + no;
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("0 bytes") << QByteArray() << "Die Datei ist leer.";
        // Lines holding only whitespace count as an empty file.
        QTest::newRow("only line ends") << QByteArray("\r\n \r\n") << "Die Datei ist leer.";
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR;\t", 18)
                                << "Die Datei ist keine Textdatei.";
        QTest::newRow("broken UTF-8 after BOM") << QByteArray("\xEF\xBB\xBF"
                                                              "1\t\xC5")
                                                << "Die Datei ist keine Textdatei.";
        QTest::newRow("no TABs or semicolons") << QByteArray("Liebe Reiter,\r\nbis morgen.\r\n")
                                               << "Die Datei enthält weder Tabulatoren noch Semikolons; "
                                                  "sie ist kein Zeitenprotokoll.";
        // The program's own results page is refused at the first line because it is not a protocol
        // header.
        QTest::newRow("the program's own web page")
            << ResultsPageBytes(RowsOf({"7|Cornet|Anna|RV|0,00|45,12|-|-|1"}), "Klassisches", "Turnier", "Titel")
            << firstLine;
        QTest::newRow("a start list") << QByteArray("12\tCornet\tAnna Berg\tRV S\xFC" "d\r\n") << firstLine;
        QTest::newRow("a bank statement")
            << QByteArray("Buchungstag;Valuta;Text;Betrag\r\n01.05.2024;01.05.2024;Miete;-500,00\r\n") << firstLine;
        QTest::newRow("header only half") << QByteArray("K.Nr.\tPferd/Pony\r\n1\tH\r\n") << firstLine;
        QTest::newRow("too few cells") << tabs + "1\tH\r\n"
                                       << "Zeile 2 hat 2 statt neun Spalten." + no;
        QTest::newRow("ten cells") << tabs + "1\tH\tR\tC\t-\t-\t-\t-\t1\t10\r\n"
                                   << "Zeile 2 hat 10 statt neun Spalten." + no;
        // A run of two tabs counts as one separator here, so the row has 8 cells and is refused.
        QTest::newRow("run of TABs loses a cell") << tabs + "1\t\tR\tC\t-\t-\t-\t-\t1\r\n"
                                                  << "Zeile 2 hat 8 statt neun Spalten." + no;
        QTest::newRow("letters for points") << tabs + "\r\n1\tH\tR\tC\tviel\t45,12\t-\t-\t1\r\n"
                                            << "Zeile 3, Spalte „Punkte 1“: „viel“ ist weder eine Zahl noch "
                                               "„-“, „AUS“ oder „EL“."
                + no;
        QTest::newRow("a date for a time") << tabs + "1\tH\tR\tC\t0,00\t01.05.2024\t-\t-\t1\r\n"
                                           << "Zeile 2, Spalte „Zeit 1“: „01.05.2024“ ist weder eine Zahl noch "
                                              "„-“, „AUS“ oder „EL“."
                + no;
        QTest::newRow("words for a rank") << tabs + "1\tH\tR\tC\t-\t-\t-\t-\terster\r\n"
                                          << "Zeile 2, Spalte „Rang“: „erster“ ist kein Rang." + no;
        // A 2 MB name is refused by the 200-character limit per cell, and the message names the
        // column.
        QTest::newRow("a name of 2 MB") << tabs + "1\tH\t" + QByteArray(2 * 1024 * 1024, 'x') + "\tC\t-\t-\t-\t-\t1\r\n"
                                        << "Zeile 2, Spalte „Reitername“: Der Text ist länger als 200 Zeichen." + no;
    }
    void notAProtocol()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const ProtocolReadResult read = ParseProtocolBytes(bytes, QStringLiteral("/x/p.txt"));
        QVERIFY(read.rows.empty());
        QCOMPARE(read.error, "Das Zeitenprotokoll „/x/p.txt“ konnte nicht geladen werden: " + reason);
    }

    void fileRoundTrip_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("text") << int(Format::Text);
        QTest::newRow("csv") << int(Format::Semicolon);
    }
    // Writes to a real file and reads it back. WriteFileAtomically returns an empty string on
    // success, and the read must report no error.
    void fileRoundTrip()
    {
        QFETCH(int, format);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("2024-05-01-14-03.txt"));
        const Rows rows
            = RowsOf({"7|Żubr|Łukasz|A;B|0,00|45,12|4,00|38,42|1", "9|Nr. 1|Anna||4,00|51,00|-|-|2"});
        QCOMPARE(WriteFileAtomically(path, Bytes(Format(format), rows)), QString());
        const ProtocolReadResult read = ReadProtocolText(path);
        QCOMPARE(read.error, QString());
        QCOMPARE(Lines(read.rows), Lines(rows));
    }

    void fileErrors_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // written first unless the name is a folder or missing
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << "missing.txt" << QByteArray() << "Die Datei gibt es nicht.";
        QTest::newRow("a folder") << "folder" << QByteArray() << "Das ist ein Ordner, keine Datei.";
        QTest::newRow("0 bytes") << "empty.txt" << QByteArray("") << "Die Datei ist leer.";
        QTest::newRow("binary") << "image.txt" << QByteArray("GIF89a\x01\0\x01\0\x80\0\0;\t", 16)
                                << "Die Datei ist keine Textdatei.";
        // "resize" marks the case in which the file is grown to 64 MB without writing data, over
        // the 32 MB limit.
        QTest::newRow("too large") << "huge.txt" << QByteArray("resize")
                                   << "Die Datei ist größer als 32 MB.";
    }
    void fileErrors()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        // The folder case makes a directory, and the missing case creates nothing at the path.
        if (name == QLatin1String("folder")) {
            QVERIFY(QDir(dir.path()).mkdir(name));
        } else if (name != QLatin1String("missing.txt")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (content == "resize")
                QVERIFY(file.resize(qint64(64) * 1024 * 1024)); // sparse, no time spent
            else
                file.write(content);
        }
        const ProtocolReadResult read = ReadProtocolText(path);
        QVERIFY(read.rows.empty());
        // Unlike ParseProtocolBytes in notAProtocol, the path in this message is given with native
        // separators.
        QCOMPARE(read.error,
            QStringLiteral("Das Zeitenprotokoll „%1“ konnte nicht geladen werden: %2")
                .arg(QDir::toNativeSeparators(path), reason));
    }
};

QTEST_GUILESS_MAIN(TestProtocolFile)
#include "test_protocol_file.moc"
