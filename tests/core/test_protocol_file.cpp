#include <QtTest>

#include "common/result_rows.h"
#include "core/protocol/atomic_write.h"
#include "core/protocol/cell_text.h"
#include "core/protocol/protocol_file.h"
#include "core/text/text_encoding.h"

namespace {

enum class Format { Text, Semicolon };

QByteArray Bytes(Format format, const Rows& rows)
{
    return format == Format::Text ? ProtocolTextBytes(TwoPhaseHeader(), rows)
                                  : SemicolonFileBytes(TwoPhaseHeader(), rows);
}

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
        const Rows rows = RowsOf({"7|Ho\trse|Ri\nder|Cl\r\nub|0,00|45,12|-|-|1"});
        const QByteArray bytes = Bytes(Format(format), rows);
        QCOMPARE(bytes.count('\n'), 2);
        QCOMPARE(ReadRows(bytes), QStringList{"7|Ho rse|Ri der|Cl  ub|0,00|45,12|-|-|1"});
    }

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
    }
    void encoding()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(EncodeTextFile(text), bytes);
        QCOMPARE(DecodeTextFile(bytes), std::optional<QString>(text));
    }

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
    // Expected rows name their first cells; the rest are empty.
    void reading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("TAB line, trailing TAB adds no field") << QByteArray(
            "1\tH\tR\tC\t0,00\t45,12\t-\t-\t1\t\r\n") << QStringList{"1|H|R|C|0,00|45,12|-|-|1"};
        QTest::newRow("header skipped by its first cell")
            << QByteArray("K.Nr.\tPferd/Pony\tReitername\r\n1\tH\r\n") << QStringList{"1|H||||||||"};
        QTest::newRow("semicolon header skipped")
            << QByteArray("K.Nr.;Pferd/Pony\r\n1;H\r\n") << QStringList{"1|H||||||||"};
        QTest::newRow("Nr. beyond the first field is kept")
            << QByteArray("1\tNr. 5\tR\r\n") << QStringList{"1|Nr. 5|R|||||||"};
        QTest::newRow("run of TABs counts as one")
            << QByteArray("1\t\tH\t\t\tR\r\n") << QStringList{"1|H|R|||||||"};
        QTest::newRow("leading TAB keeps the first column")
            << QByteArray("\tH\tR\r\n") << QStringList{"|H|R|||||||"};
        QTest::newRow("leading space cell is an empty cell")
            << QByteArray(" \tH\t \tC\r\n") << QStringList{"|H||C||||||"};
        QTest::newRow("fields beyond nine dropped")
            << QByteArray("1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\r\n") << QStringList{"1|2|3|4|5|6|7|8|9"};
        QTest::newRow("TAB or semicolon chosen per line")
            << QByteArray("1;H;R\r\n2\tH;x\tR\r\n") << QStringList{"1|H|R|||||||", "2|H;x|R|||||||"};
        QTest::newRow("semicolon empty fields keep their column")
            << QByteArray("1;H;;C;0,00\r\n") << QStringList{"1|H||C|0,00|||||"};
        QTest::newRow("quoted semicolon field")
            << QByteArray("1;\"A;B\";\"x \"\"y\"\"\"\r\n") << QStringList{"1|A;B|x \"y\"|||||||"};
        QTest::newRow("quote inside an unquoted old file") << QByteArray(
            "1;\"Blitz\" II;Tom \"B\";\"open\r\n") << QStringList{"1|\"Blitz\" II|Tom \"B\"|\"open||||||"};
        QTest::newRow("quoted field across a line break")
            << QByteArray("1;\"Ri\r\nder\";C\r\n2;H\r\n") << QStringList{"1|Ri  der|C||||||", "2|H|||||||"};
        QTest::newRow("LF and CR line ends")
            << QByteArray("1\tA\n2\tB\r3\tC") << QStringList{"1|A|||||||", "2|B|||||||", "3|C|||||||"};
        QTest::newRow("blank lines give no row") << QByteArray("\r\n1\tA\r\n\r\n \t \t \r\n2\tB\r\n\r\n")
                                                 << QStringList{"1|A|||||||", "2|B|||||||"};
        QTest::newRow("Windows-1252 bytes 0x80-0x9F")
            << QByteArray("1\t\x80 \x84Z\x93 \x96 \x9F\t\xC4rger\r\n")
            << QStringList{"1|€ „Z“ – Ÿ|Ärger|||||||"};
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF"
                                                      "1\t\xC5\x81ukasz\r\n")
                                        << QStringList{"1|Łukasz|||||||"};
        QTest::newRow("UTF-8 without BOM")
            << QByteArray("1;Ji\xC5\x99\xC3\xAD;M\xC3\xBCller\r\n") << QStringList{"1|Jiří|Müller|||||||"};
        QTest::newRow("UTF-16 with BOM") << QByteArray("\xFF\xFE"
                                                       "1\0\t\0A\0",
            8) << QStringList{"1|A|||||||"};
        QTest::newRow("header only") << QByteArray("K.Nr.\tPferd/Pony\t\r\n") << QStringList{};
    }
    void reading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, rows);
        QCOMPARE(ReadRows(bytes), Lines(RowsOf(rows)));
    }

    void notAProtocol_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("0 bytes") << QByteArray() << "Die Datei ist leer.";
        QTest::newRow("only line ends") << QByteArray("\r\n \r\n") << "Die Datei ist leer.";
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR;\t", 18)
                                << "Die Datei ist keine Textdatei.";
        QTest::newRow("broken UTF-8 after BOM") << QByteArray("\xEF\xBB\xBF"
                                                              "1\t\xC5")
                                                << "Die Datei ist keine Textdatei.";
        QTest::newRow("no TABs or semicolons") << QByteArray("Liebe Reiter,\r\nbis morgen.\r\n")
                                               << "Die Datei enthält weder Tabulatoren noch Semikolons; "
                                                  "sie ist kein Zeitenprotokoll.";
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
        QCOMPARE(read.error,
            QStringLiteral("Das Zeitenprotokoll „%1“ konnte nicht geladen werden: %2")
                .arg(QDir::toNativeSeparators(path), reason));
    }
};

QTEST_GUILESS_MAIN(TestProtocolFile)
#include "test_protocol_file.moc"
