/*
 * Checks how ReadTextStartList splits raw start-list bytes into entries and how
 * DecodeStartListText chooses a character set. Each *_data slot adds rows of bytes with their
 * expected result, and the slot of the same name fetches one row and compares. The rows fix the
 * rules: CR, LF and CR LF each end a line, empty lines after the first are dropped, and nothing is
 * trimmed. A first line holding the words Pferd and Reiter is dropped as a header, and a file with
 * more than kMaxStartListEntries lines is refused as a whole.
 */
#include <QtTest>

#include "core/startlist/text_start_list.h"

// Reading TAB-separated text start lists: lines, header, character sets.
class TestTextStartList : public QObject {
    Q_OBJECT
private slots:
    void lines_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("entries");

        const QStringList two{"1\tA", "2\tB"};
        QTest::newRow("empty file") << QByteArray() << QStringList();
        QTest::newRow("CR LF") << QByteArray("1\tA\r\n2\tB\r\n") << two;
        QTest::newRow("LF") << QByteArray("1\tA\n2\tB\n") << two;
        QTest::newRow("CR") << QByteArray("1\tA\r2\tB\r") << two;
        QTest::newRow("no final break") << QByteArray("1\tA\r\n2\tB") << two;
        // All three kinds of break may appear in one file, and the trailing "3\r4" still splits
        // into two entries.
        QTest::newRow("mixed ends") << QByteArray("1\tA\n2\tB\r\n3\r4")
                                    << QStringList{"1\tA", "2\tB", "3", "4"};
        // LF CR is two breaks, the empty line between them is dropped.
        QTest::newRow("LF CR") << QByteArray("1\tA\n\r2\tB") << two;
        // After "1\tA" come CR LF, CR LF, LF and CR, which are four breaks with three empty lines
        // between them; all three are dropped, and so is the empty line at the end.
        QTest::newRow("empty lines dropped") << QByteArray("1\tA\r\n\r\n\n\r2\tB\r\n\r\n") << two;
        // The first line is the only empty line that is kept, so the first entry can be blank.
        QTest::newRow("empty first line kept") << QByteArray("\r\n1\tA\r\n") << QStringList{"", "1\tA"};
        QTest::newRow("single line break") << QByteArray("\n") << QStringList{""};
        // Only a line with no characters counts as empty, so a line holding just a space is kept
        // as written.
        QTest::newRow("blank line is no empty line") << QByteArray("1\n \n2") << QStringList{"1", " ", "2"};
        QTest::newRow("leading TAB kept")
            << QByteArray("\tCornet\tWeber\n") << QStringList{"\tCornet\tWeber"};
        QTest::newRow("spaces kept") << QByteArray(" 7 \t Cornet \n") << QStringList{" 7 \t Cornet "};
        // This line is dropped because it holds both Pferd and Reiter as whole words.
        QTest::newRow("header dropped")
            << QByteArray("Nr.\tPferd\tReiter\tVerein\r\n1\tA\r\n2\tB\r\n") << two;
        QTest::newRow("header with slash")
            << QByteArray("KNr\tPferd/Pony\tReiter\tVerein\n1\tA\n2\tB") << two;
        // The header words need no TAB between them, and the empty line after the dropped header
        // is dropped too.
        QTest::newRow("header, then an empty line") << QByteArray("Pferd Reiter\n\n1\tA\n2\tB") << two;
        QTest::newRow("header without Reiter is a starter")
            << QByteArray("Nr.\tPferd\tName\n1\tA") << QStringList{"Nr.\tPferd\tName", "1\tA"};
        QTest::newRow("header without Pferd is a starter")
            << QByteArray("Nr.\tPony\tReiter\n1\tA") << QStringList{"Nr.\tPony\tReiter", "1\tA"};
        QTest::newRow("lower case is no header")
            << QByteArray("nr\tpferd\treiter\n1\tA") << QStringList{"nr\tpferd\treiter", "1\tA"};
        // A starter whose club holds both words inside longer words stays.
        QTest::newRow("club with both words inside")
            << QByteArray("1\tLord\tWeber\tReiterverein Pferdefreunde\n2\tB")
            << QStringList{"1\tLord\tWeber\tReiterverein Pferdefreunde", "2\tB"};
        // Only the first line is tested as a header; the same words on a later line make an
        // ordinary entry.
        QTest::newRow("only the first line is a header")
            << QByteArray("1\tA\nNr.\tPferd\tReiter\n") << QStringList{"1\tA", "Nr.\tPferd\tReiter"};
    }
    void lines()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, entries);
        const StartListRead read = ReadTextStartList(file);
        QVERIFY(read.Ok());
        QCOMPARE(read.entries, entries);
    }

    void characterSets_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("text");

        const QString polish = QStringLiteral("Łukasz Wąsowski");
        const QString czech = QStringLiteral("Jiří Skřivan");
        const QString german = QStringLiteral("Jürgen Öhler, Größe");
        QTest::newRow("UTF-8 Polish") << polish.toUtf8() << polish;
        QTest::newRow("UTF-8 Czech") << czech.toUtf8() << czech;
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + german.toUtf8() << german;
        QTest::newRow("BOM, ASCII only")
            << QByteArray("\xEF\xBB\xBF") + "12\tLord" << QStringLiteral("12\tLord");
        // toLatin1 gives one byte per letter, and these letters have the same bytes in
        // Windows-1252, so the bytes must decode back to the same text.
        QTest::newRow("Windows-1252 umlauts") << german.toLatin1() << german;
        // Bytes from 0x80 to 0x9F must come out as the printable characters of the expected
        // string, not as control characters.
        QTest::newRow("Windows-1252 high controls")
            << QByteArray("\x80 \x8A\x9A \x8C\x9C \x9F \x96 \x84\x93") << QStringLiteral("€ Šš Œœ Ÿ – „“");
        // One stray 1252 byte makes the whole file 1252, not UTF-8 with holes.
        QTest::newRow("mostly UTF-8 with one 1252 byte")
            << QByteArray("\xC3\xBC und \xFC") << QStringLiteral("Ã¼ und ü");
        // Bytes that are not valid UTF-8 send the whole file to Windows-1252, with one character
        // per byte.
        QTest::newRow("overlong UTF-8 is 1252") << QByteArray("\xC0\xAF") << QStringLiteral("À¯");
        QTest::newRow("UTF-8 surrogate is 1252") << QByteArray("\xED\xA0\x80") << QStringLiteral("í\u00A0€");
        // The length is passed because the data holds zero bytes. The last pair, 0x41 0x01, is the
        // swapped order of the BE row's 0x01 0x41, and both rows must decode to Ł.
        QTest::newRow("UTF-16LE with BOM")
            << QByteArray("\xFF\xFE\x31\0\t\0A\0\x41\x01", 10) << QStringLiteral("1\tAŁ");
        QTest::newRow("UTF-16BE with BOM")
            << QByteArray("\xFE\xFF\0\x31\0\t\x01\x41", 8) << QStringLiteral("1\tŁ");
        QTest::newRow("plain ASCII") << QByteArray("7\tLord") << QStringLiteral("7\tLord");
    }
    void characterSets()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, text);
        // The decoder is checked alone and then through the reader; since no row holds a break,
        // the reader must return the whole text as its single entry.
        QCOMPARE(DecodeStartListText(file), text);
        const StartListRead read = ReadTextStartList(file);
        QCOMPARE(read.entries, QStringList{text});
    }

    // Whatever the bytes, a CR or LF never stays inside an entry.
    void lineBreaksNeverInsideAnEntry_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("1252") << QByteArray("a\r\rb\n\n\rc\xFC\r\n");
        QTest::newRow("UTF-8") << QByteArray("a\r\n\xC3\xBC\rb\n");
        QTest::newRow("UTF-16LE") << QByteArray("\xFF\xFE\x61\0\r\0\n\0b\0\n\0", 12);
    }
    void lineBreaksNeverInsideAnEntry()
    {
        QFETCH(QByteArray, file);
        for (const QString& entry : ReadTextStartList(file).entries) {
            QVERIFY2(!entry.contains(u'\r') && !entry.contains(u'\n'), qPrintable(entry));
        }
    }

    void tooManyLinesRefused()
    {
        QByteArray file;
        // Each line is two bytes and the loop writes kMaxStartListEntries + 1 lines, so this
        // reserves exactly the file's size.
        file.reserve(2 * (kMaxStartListEntries + 1));
        for (qsizetype i = 0; i <= kMaxStartListEntries; ++i)
            file.append("x\n");
        const StartListRead read = ReadTextStartList(file);
        QVERIFY(!read.Ok());
        // A refused file yields no entries at all, not a list cut off at the limit.
        QVERIFY(read.entries.isEmpty());
        QVERIFY(read.error.contains(QStringLiteral("1000000")));
        // Removing one "x\n" leaves exactly kMaxStartListEntries lines, and those must still be
        // read in full.
        file.chop(2);
        QCOMPARE(ReadTextStartList(file).entries.size(), kMaxStartListEntries);
    }
};

QTEST_GUILESS_MAIN(TestTextStartList)
#include "test_text_start_list.moc"
