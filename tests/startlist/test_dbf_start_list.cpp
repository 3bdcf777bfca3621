/*
 * Checks ReadDbfStartList against fixture tables and against copies of them patched at known
 * header, descriptor and record offsets. A successful read gives one entry per record, joining
 * KOPFNR, PFNAM, NAME and VNAME with tabs and using "?" where a value is blank or its field is
 * absent. A refused file gives an error text and no entries. The patching rows depend on the
 * basic.dbf layout given by the constants, so any change to that fixture moves every offset.
 */
#include <QtTest>

#include "core/startlist/dbf_start_list.h"
#include "dbf_fixtures.h"

namespace {

// Layout of basic.dbf as python3-dbf writes it.
constexpr qsizetype kHeaderLength = 161;
// The header is 161 bytes: 32 for the table header, four 32-byte descriptors and one terminator
// byte. A record is the deletion flag plus KOPFNR 6, PFNAM 20, NAME 25 and VNAME 20 bytes, so 1 +
// 6 + 20 + 25 + 20 = 72.
constexpr qsizetype kRecordLength = 72;
// The + 1 skips the record's deletion flag.
constexpr qsizetype kKopfNr = kHeaderLength + 1; // first record's KOPFNR (6 bytes)
// NAME follows KOPFNR (6 bytes) and PFNAM (20 bytes).
constexpr qsizetype kName = kKopfNr + 26; // first record's NAME (25 bytes)
// The header byte that names the table's code page; the tests overwrite it.
constexpr qsizetype kLanguageDriver = 29;

// Descriptors follow the 32-byte table header, so DescriptorAt(4) = 160 is the terminator of
// basic.dbf. Inside a descriptor the tests patch the 11-byte name, the type at + 11, the length at
// + 16 and the decimal count at + 17.
qsizetype DescriptorAt(int index)
{
    return 32 + 32 * index;
}

QString Spaces(int n)
{
    return QString(n, u' ');
}

// The error text that every refused file in damaged() must give.
const QString kNotDbf = QStringLiteral("This is not DBF file.");

} // namespace

// Reading dBase start lists written by python3-dbf, and damaged ones.
class TestDbfStartList : public QObject {
    Q_OBJECT
private slots:
    void tables_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("entries");

        // The deleted record is still expected, and a NAME made of just a comma reads as "?".
        QTest::newRow("umlauts, blanks, comma, deleted record")
            << "basic.dbf"
            << QStringList{
                   "12\tCornet\tMüller  Anna\tRV Süd", "7\tGrößenwahn\tÖhler  Jürgen\tÄrzte-RV Übersee Bär",
                   "3\t?\tWeber Paul\t?",
                   "99\tGhost\tGeist  Gustav\tRV Nord", // marked deleted
                   "5\tQuidam\t?\tRV West", // NAME ","
               };
        // The first record reads like a heading but a table has none.
        QTest::newRow("without VNAME")
            << "no_vname.dbf" << QStringList{"1\tPferd\tReiter  Hans\t?", "2\tBella\tKurz  Eva\t?"};
        QTest::newRow("other fields, other order, numeric with decimals")
            << "extra_fields.dbf" << QStringList{"31\tLord\tBerg  Ida\tRFV Tal"};
        QTest::newRow("no records") << "empty.dbf" << QStringList();
        // 300 characters are stored, but only the first 255 are expected: 150 A and 105 B.
        QTest::newRow("300-byte field held to 255")
            << "long_name.dbf" << QStringList{"1\tLang\t" + QString(150, u'A') + QString(105, u'B') + "\tRV"};
    }
    void tables()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, entries);
        const StartListRead read = ReadDbfStartList(DbfFixture(fixture));
        QCOMPARE(read.error, QString());
        QCOMPARE(read.entries, entries);
    }

    // The record count is 32 bits: 65 536 records are all read.
    void sixtyFiveThousandRecords()
    {
        const QByteArray file = DbfFixture(QStringLiteral("big.dbf"));
        // 65536 is 0x10000, so the low 16 bits of the count at offset 4 are zero and only all 32
        // bits give the true count.
        QCOMPARE(GetU16(file, 4), quint16(0)); // the low 16 bits alone say 0
        const StartListRead read = ReadDbfStartList(file);
        QCOMPARE(read.error, QString());
        QCOMPARE(read.entries.size(), 65536);
        QCOMPARE(read.entries.first(), QStringLiteral("1\tPferd 1\tReiter  1\tVerein"));
        QCOMPARE(read.entries.last(), QStringLiteral("65536\tPferd 65536\tReiter  65536\tVerein"));
    }

    // Each row overwrites bytes at an offset inside the first record of basic.dbf and gives that
    // record's expected entry.
    void values_data()
    {
        QTest::addColumn<qsizetype>("at");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("entry");

        const QString rest = QStringLiteral("\tCornet\tMüller  Anna\tRV Süd");
        const QString around = QStringLiteral("12\tCornet\t%1\tRV Süd");
        QTest::newRow("outer spaces") << kKopfNr << QByteArray("  12  ") << "12" + rest;
        QTest::newRow("inner space kept") << kKopfNr << QByteArray(" 1  2 ") << "1  2" + rest;
        QTest::newRow("TAB, CR, LF become spaces") << kKopfNr << QByteArray("\t1\t2\r\n") << "1 2" + rest;
        QTest::newRow("only TAB, CR, LF") << kKopfNr << QByteArray("\t\r\n\t  ") << "?" + rest;
        QTest::newRow("cut at NUL") << kKopfNr << QByteArray("12\0xyz", 6) << "12" + rest;
        QTest::newRow("NUL first") << kKopfNr << QByteArray(1, '\0') + "12345"
                                   << "?" + rest;
        QTest::newRow("DOS umlauts") << kKopfNr << QByteArray("\x81\x84\x8E\x94\x99\x9A") << "üäÄöÖÜ" + rest;
        QTest::newRow("DOS sharp s") << kKopfNr << QByteArray("\xE1     ") << "ß" + rest;
        QTest::newRow("other bytes as Windows-1252")
            << kKopfNr << QByteArray("\x80\xE4\xFC   ") << "€äü" + rest;
        QTest::newRow("comma in KOPFNR stays") << kKopfNr << QByteArray("1,2   ") << "1,2" + rest;
        // The trailing comma survives the trimming of blanks and only then becomes a space, so
        // "Weber  Anna " keeps it. Commas turn into spaces in NAME only.
        QTest::newRow("commas in NAME")
            << kName << QByteArray("Weber ,Anna,             ") << around.arg(QStringLiteral("Weber  Anna "));
        QTest::newRow("NAME starting with a comma")
            << kName << QByteArray(", Anna                   ") << around.arg(QStringLiteral("  Anna"));
        // Once its commas are spaces, NAME is blank and reads as "?".
        QTest::newRow("NAME of commas and blanks")
            << kName << QByteArray(" , ,                     ") << around.arg(QStringLiteral("?"));
    }
    void values()
    {
        QFETCH(qsizetype, at);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, entry);
        QByteArray file = DbfFixture(QStringLiteral("basic.dbf"));
        file[kLanguageDriver] = 0; // no code page named: DOS umlauts, else Windows-1252
        file.replace(at, bytes.size(), bytes);
        const StartListRead read = ReadDbfStartList(file);
        QVERIFY(read.Ok());
        QCOMPARE(read.entries.first(), entry);
        // The other four records must still be read.
        QCOMPARE(read.entries.size(), 5);
    }

    // The code page the table names in its header decides its letters.
    void codePages_data()
    {
        QTest::addColumn<QString>("fixture");
        // A driver of -1 leaves the byte as the fixture has it.
        QTest::addColumn<int>("driver"); // -1: as python3-dbf wrote it
        QTest::addColumn<QString>("entry");
        const QString czech = QStringLiteral("1\tŽatec\tDušek  Tomáš\tŠárka");
        QTest::newRow("Windows-1252 (0x03)") << "cp1252.dbf" << 0x03 << czech;
        QTest::newRow("ANSI (0x57)") << "cp1252.dbf" << 0x57 << czech;
        QTest::newRow("Windows-1250 (0xC8)") << "cp1250.dbf" << 0xC8 << czech;
        QTest::newRow("852, Czech driver") << "cp852.dbf" << -1 << czech;
        QTest::newRow("852 (0x64)") << "cp852.dbf" << 0x64 << czech;
        QTest::newRow("437 (0x01)") << "cp437.dbf" << 0x01 << QStringLiteral("1\tÑandú\tMuñoz  José\tSeñor");
        QTest::newRow("866, Russian driver") << "cp866.dbf" << -1 << QStringLiteral("2\tГром\tИванов  Пётр\tДон");
        QTest::newRow("866 (0x65)") << "cp866.dbf" << 0x65 << QStringLiteral("2\tГром\tИванов  Пётр\tДон");
        // Unknown or none: DOS umlauts, every other byte Windows-1252.
        QTest::newRow("none (0)") << "cp1252.dbf" << 0 << QStringLiteral("1\tÄatec\tDuÜek  TomßÜ\tŠßrka");
        // Gives the same result as driver 0: with no known code page the Czech bytes come out as
        // other letters.
        QTest::newRow("unknown (0xEE)") << "cp1252.dbf" << 0xEE << QStringLiteral("1\tÄatec\tDuÜek  TomßÜ\tŠßrka");
    }
    void codePages()
    {
        QFETCH(QString, fixture);
        QFETCH(int, driver);
        QFETCH(QString, entry);
        QByteArray file = DbfFixture(fixture);
        if (driver >= 0)
            file[kLanguageDriver] = char(driver);
        const StartListRead read = ReadDbfStartList(file);
        QCOMPARE(read.error, QString());
        QCOMPARE(read.entries, QStringList{entry});
    }

    // Changes to the field descriptors of basic.dbf (KOPFNR, PFNAM, NAME,
    // VNAME, then the terminator).
    void descriptors_data()
    {
        QTest::addColumn<qsizetype>("at");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("entry");

        QTest::newRow("unchanged") << qsizetype(0) << QByteArray("\x03")
                                   << "12\tCornet\tMüller  Anna\tRV Süd";
        // Descriptor 1 is renamed KOPFNR, so Cornet shows in the KOPFNR column and PFNAM reads
        // "?".
        QTest::newRow("last duplicate wins")
            << DescriptorAt(1) << QByteArray("KOPFNR\0", 7) << "Cornet\t?\tMüller  Anna\tRV Süd";
        QTest::newRow("names are case-sensitive")
            << DescriptorAt(3) << QByteArray("vname") << "12\tCornet\tMüller  Anna\t?";
        // All 11 bytes form the name KOPFNRXXXXX, so no KOPFNR field is found.
        QTest::newRow("name without NUL is all 11 bytes")
            << DescriptorAt(0) << QByteArray("KOPFNRXXXXX") << "?\tCornet\tMüller  Anna\tRV Süd";
        QTest::newRow("bytes after the NUL do not count")
            << DescriptorAt(0) << QByteArray("KOPFNR\0XXXX", 11) << "12\tCornet\tMüller  Anna\tRV Süd";
        // A terminator in place of descriptor 2 ends the list before NAME and VNAME.
        QTest::newRow("early terminator") << DescriptorAt(2) << QByteArray("\x0D") << "12\tCornet\t?\t?";
        // With the terminator gone, reading the descriptors still stops at the header length.
        QTest::newRow("no terminator")
            << DescriptorAt(4) << QByteArray(" ") << "12\tCornet\tMüller  Anna\tRV Süd";
        // Reads up to its record's end, nothing of the next record.
        QTest::newRow("field longer than the record")
            << DescriptorAt(3) + 16 << QByteArray("\xC8\x00", 2) << "12\tCornet\tMüller  Anna\tRV Süd";
        // PFNAM takes 0xFFFF as its length from its length and decimal bytes. It runs to the
        // record's end and takes NAME's and VNAME's raw bytes, comma included, while NAME and
        // VNAME start past the record and read "?".
        QTest::newRow("later fields beyond the record")
            << DescriptorAt(1) + 16 << QByteArray("\xFF\xFF")
            << "12\tCornet" + Spaces(14) + "Müller, Anna" + Spaces(13) + "RV Süd\t?\t?";
        // KOPFNR takes no bytes, so PFNAM starts where KOPFNR was and reads "12    Cornet". NAME
        // and VNAME also move 6 bytes forward, but the shifted blanks are trimmed and they read as
        // before.
        QTest::newRow("length of zero")
            << DescriptorAt(0) + 16 << QByteArray("\0\0", 2) << "?\t12    Cornet\tMüller  Anna\tRV Süd";
        // Only character fields carry a high length byte.
        QTest::newRow("decimal count of a numeric field") << DescriptorAt(0)
                + 11 << QByteArray("N\0\0\0\0\x06\x02", 7) << "12\tCornet\tMüller  Anna\tRV Süd";
    }
    void descriptors()
    {
        QFETCH(qsizetype, at);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, entry);
        QByteArray file = DbfFixture(QStringLiteral("basic.dbf"));
        file.replace(at, bytes.size(), bytes);
        const StartListRead read = ReadDbfStartList(file);
        QCOMPARE(read.error, QString());
        QCOMPARE(read.entries.first(), entry);
    }

    // The descriptors lack their terminator and the header length reaches
    // into the records: the bytes there are read as (unknown) fields.
    void descriptorsRunIntoTheRecords()
    {
        QByteArray file = DbfFixture(QStringLiteral("basic.dbf"));
        file[DescriptorAt(4)] = ' ';
        // The header now spans 161 + 72 = 233 bytes and swallows the first record. With the count
        // set to 4, the size is still 233 + 4 * 72 + 1 = 522, so the reading starts with the
        // second record.
        PutU16(file, 8, quint16(kHeaderLength + kRecordLength));
        PutU32(file, 4, 4);
        const StartListRead read = ReadDbfStartList(file);
        QCOMPARE(read.error, QString());
        QCOMPARE(read.entries.size(), 4);
        QCOMPARE(read.entries.first(), QStringLiteral("7\tGrößenwahn\tÖhler  Jürgen\tÄrzte-RV Übersee Bär"));
    }

    void damaged_data()
    {
        QTest::addColumn<QByteArray>("file");

        const QByteArray good = DbfFixture(QStringLiteral("basic.dbf"));
        // Returns a copy of basic.dbf with one edit applied.
        auto changed = [&](auto change) {
            QByteArray bytes = good;
            change(bytes);
            return bytes;
        };
        QTest::newRow("empty file") << QByteArray();
        // 31 bytes fall short of the 32-byte table header.
        QTest::newRow("shorter than a header") << good.left(31);
        QTest::newRow("header only") << good.left(32);
        // The last byte is the end-of-file marker; both dropping it and adding a second one must
        // refuse the file.
        QTest::newRow("without end-of-file byte") << good.chopped(1);
        // Ends 10 bytes into the second record.
        QTest::newRow("cut in a record") << good.left(kHeaderLength + kRecordLength + 10);
        QTest::newRow("one byte more") << good + '\x1A';
        QTest::newRow("header length past the end") << changed([](QByteArray& b) { PutU16(b, 8, 0xFFFF); });
        QTest::newRow("record length past the end") << changed([](QByteArray& b) { PutU16(b, 10, 0xFFFF); });
        // The original count plus 65 536 in the high half: the low half alone
        // would still match the size.
        QTest::newRow("high half of the count") << changed([](QByteArray& b) { PutU32(b, 4, 0x10005); });
        // With a record length of 0 and a header length of 521, the size check still passes, since
        // 521 + 0 * 5 + 1 = 522. Only the zero length itself is left to refuse the file.
        QTest::newRow("record length 0") << changed([&](QByteArray& b) {
            PutU16(b, 10, 0);
            PutU16(b, 8, quint16(good.size() - 1)); // the size alone would fit
        });
        QTest::newRow("huge record count") << changed([](QByteArray& b) { PutU32(b, 4, 0xFFFFFFFF); });
        QTest::newRow("text file") << QByteArray(
            "12\tCornet\tMüller\tRV Süd\r\n13\tLord\tWeber\tRV Nord\r\n");
    }
    void damaged()
    {
        QFETCH(QByteArray, file);
        const StartListRead read = ReadDbfStartList(file);
        QCOMPARE(read.error, kNotDbf);
        QVERIFY(read.entries.isEmpty());
    }

    // A table may hold more records than any start list: refused, not read.
    void tooManyRecords()
    {
        // Builds a 32-byte header and one descriptor slot whose first byte is the terminator, so
        // the header is 65 bytes. Each record is just a blank deletion flag. The size 65 + records
        // + 1 matches, so only the count is over the limit.
        const qsizetype records = kMaxStartListEntries + 1;
        QByteArray file(65, '\0');
        PutU32(file, 4, quint32(records));
        PutU16(file, 8, 65);
        PutU16(file, 10, 1);
        file[32] = '\x0D';
        file.append(QByteArray(records, ' ')).append('\x1A');
        const StartListRead read = ReadDbfStartList(file);
        QVERIFY(!read.Ok());
        QVERIFY(read.error.contains(QStringLiteral("1000000")));
        QVERIFY(read.entries.isEmpty());
    }
};

// Runs with a QCoreApplication, since reading tables needs no GUI.
QTEST_GUILESS_MAIN(TestDbfStartList)
#include "test_dbf_start_list.moc"
