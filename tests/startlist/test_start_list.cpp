/*
 * Unit tests for the start list model and the free functions around it: how a TAB-separated line
 * splits into start number, horse, rider and club, which start-number choice a line gives, and how
 * position, steps, jumps and Replace move through a StartList. They also check which
 * CurrentChanged and Replaced signals each move emits, and how ReadStartListFile picks its reader
 * from the given format and reports unreadable paths. Each test builds its own StartList from
 * generated lines, so no state carries from one test to the next. The data-driven tests pair a
 * _data table with a test of the same name that fetches its columns.
 */
#include <QtTest>

#include "core/startlist/start_list.h"
#include "core/startlist/start_list_file.h"
#include "dbf_fixtures.h"

#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// Builds count lines numbered from 1, each with four TAB-separated fields that all carry the
// line's number; for example, count 2 gives "1\tPferd 1\tReiter 1\tVerein 1" and the same line
// with 2, and a count of zero gives an empty list.
QStringList Numbered(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("%1\tPferd %1\tReiter %1\tVerein %1").arg(i);
    return lines;
}

// The StartEntry that the line for number n above is expected to split into, so a test can compare
// a shown entry with Numbered("7") instead of spelling out its four fields.
StartEntry Numbered(const QString& n)
{
    return {n, "Pferd " + n, "Reiter " + n, "Verein " + n};
}

} // namespace

// The start list model (position, steps, jumps) and the splitting of its lines.
class TestStartList : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a raw line, the four fields StartEntryFromLine should return for it, and the
    // text StartNumberChoice should take from the same line.
    void entryFields_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("choice");

        QTest::newRow("four fields") << "12\tCornet\tAnna Weber\tRV Süd"
                                     << QStringList{"12", "Cornet", "Anna Weber", "RV Süd"} << "12";
        QTest::newRow("text after the fourth field ignored")
            << "1\tA\tB\tC\tD\tE" << QStringList{"1", "A", "B", "C"} << "1";
        QTest::newRow("fewer fields") << "7\tLord" << QStringList{"7", "Lord", "", ""} << "7";
        QTest::newRow("empty line") << "" << QStringList{"", "", "", ""} << "";
        // A run of TABs is one separator: an empty field moves the rest forward.
        QTest::newRow("empty rider") << "3\tLord\t\tRV Nord" << QStringList{"3", "Lord", "RV Nord", ""}
                                     << "3";
        // The empty field before the leading TAB is skipped like the one in the row above, so the
        // horse moves into the start number. The choice, however, is the raw text before the first
        // TAB, which is empty here.
        QTest::newRow("leading TAB") << "\tCornet\tWeber\tRV" << QStringList{"Cornet", "Weber", "RV", ""}
                                     << "";
        // The fields lose their leading spaces but keep inner and trailing ones, while the choice
        // keeps the raw text before the first TAB, including its two leading spaces.
        QTest::newRow("leading spaces dropped, inner and trailing kept")
            << "  7 \t  Quidam de  Revel \tA" << QStringList{"7 ", "Quidam de  Revel ", "A", ""} << "  7 ";
        // TABs mixed with spaces count as one separator, so X lands in the horse field; the choice
        // "1 " still ends at the first TAB.
        QTest::newRow("spaces and TABs between") << "1 \t \t X" << QStringList{"1 ", "X", "", ""} << "1 ";
        QTest::newRow("no TAB") << "Nur eine Zeile" << QStringList{"Nur eine Zeile", "", "", ""}
                                << "Nur eine Zeile";
        // The field keeps all 300 characters, but the choice is cut to its first 255.
        QTest::newRow("choice from the first 255 characters")
            << QString(300, u'9') << QStringList{QString(300, u'9'), "", "", ""} << QString(255, u'9');
        // Here the first TAB lies past character 255, so the choice is cut before it is reached,
        // while the fields still split at that TAB.
        QTest::newRow("TAB after 255 characters")
            << QString(260, u'8') + "\tA" << QStringList{QString(260, u'8'), "A", "", ""}
            << QString(255, u'8');
    }
    // Both functions get the same line, so each row shows how the field split and the choice
    // differ for one input.
    void entryFields()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, fields);
        QFETCH(QString, choice);
        const StartEntry e = StartEntryFromLine(line);
        QCOMPARE((QStringList{e.startNo, e.horse, e.rider, e.club}), fields);
        QCOMPARE(StartNumberChoice(line), choice);
    }

    // A fresh list has position -1; every step and jump on it fails, and Current returns a default
    // StartEntry.
    void emptyAtFirst()
    {
        StartList list;
        QCOMPARE(list.Position(), -1);
        QCOMPARE(list.PositionText(), QStringLiteral("0 von 0"));
        QVERIFY(!list.CanStepBack());
        QVERIFY(!list.CanStepForward());
        QVERIFY(!list.StepForward());
        QVERIFY(!list.StepAfterReset());
        QVERIFY(!list.JumpTo(0));
        QCOMPARE(list.Current(), StartEntry{});
    }

    // Spies are attached before Replace so they count its signals. Replace emits one Replaced and
    // one CurrentChanged carrying the first entry, and there is one choice per line in order, so
    // index 6 holds "7".
    void loadShowsTheFirstEntry()
    {
        StartList list;
        QSignalSpy replaced(&list, &StartList::Replaced);
        QSignalSpy current(&list, &StartList::CurrentChanged);
        list.Replace(Numbered(12));
        QCOMPARE(replaced.size(), 1);
        QCOMPARE(current.size(), 1);
        QCOMPARE(current.first().first().value<StartEntry>(), Numbered(QStringLiteral("1")));
        QCOMPARE(list.Position(), 0);
        QCOMPARE(list.PositionText(), QStringLiteral("1 von 12"));
        QCOMPARE(list.StartNumberChoices().size(), 12);
        QCOMPARE(list.StartNumberChoices().at(6), QStringLiteral("7"));
    }

    // Which buttons a position enables, and the label that goes with it.
    void buttons_data()
    {
        // Position is zero-based and the label counts from 1, so position 3 of 20 shows "4 von
        // 20". Back is enabled above position 0 and forward below count - 1.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("back");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QString>("label");

        QTest::newRow("first of 20") << 20 << 0 << false << true << "1 von 20";
        QTest::newRow("4 of 20") << 20 << 3 << true << true << "4 von 20";
        QTest::newRow("last of 20") << 20 << 19 << true << false << "20 von 20";
        QTest::newRow("single entry") << 1 << 0 << false << false << "1 von 1";
        QTest::newRow("two, second") << 2 << 1 << true << false << "2 von 2";
    }
    // JumpTo must succeed in every row, so the positions in the table have to stay inside the
    // list.
    void buttons()
    {
        QFETCH(int, count);
        QFETCH(int, position);
        QFETCH(bool, back);
        QFETCH(bool, forward);
        QFETCH(QString, label);
        StartList list;
        list.Replace(Numbered(count));
        QVERIFY(list.JumpTo(position));
        QCOMPARE(list.CanStepBack(), back);
        QCOMPARE(list.CanStepForward(), forward);
        QCOMPARE(list.PositionText(), label);
    }

    // Starts at position 0 of three entries. Only the two successful forward steps may emit
    // CurrentChanged; the failed moves before and after them emit nothing.
    void stepsStayInsideTheList()
    {
        StartList list;
        list.Replace(Numbered(3));
        QSignalSpy current(&list, &StartList::CurrentChanged);
        QVERIFY(!list.StepBack());
        QVERIFY(list.StepForward());
        QVERIFY(list.StepForward());
        QVERIFY(!list.StepForward()); // no wrap-around to the first
        QCOMPARE(list.Position(), 2);
        // Steps that would leave the list are refused whatever their size, down to the smallest
        // int. The later StepBack landing on entry 2 shows the position stayed at 2.
        QVERIFY(!list.Step(2));
        QVERIFY(!list.Step(std::numeric_limits<int>::min()));
        QCOMPARE(current.size(), 2);
        QCOMPARE(current.last().first().value<StartEntry>(), Numbered(QStringLiteral("3")));
        QVERIFY(list.StepBack());
        QCOMPARE(list.Current(), Numbered(QStringLiteral("2")));
    }

    void stepAfterReset()
    {
        StartList list;
        list.Replace(Numbered(20));
        QVERIFY(list.JumpTo(4));
        // Position 4 shows entry 5, and the step after a reset moves one on, to entry 6.
        QVERIFY(list.StepAfterReset());
        QCOMPARE(list.Current(), Numbered(QStringLiteral("6")));
        QVERIFY(list.JumpTo(19));
        QSignalSpy current(&list, &StartList::CurrentChanged);
        QVERIFY(!list.StepAfterReset()); // the boxes the reset emptied stay empty
        QCOMPARE(current.size(), 0);
        QCOMPARE(list.Position(), 19);
    }

    // JumpToStartNumber matches the choice text exactly: "7" finds position 6, while "77" and " 7"
    // match nothing.
    void jumps()
    {
        StartList list;
        list.Replace(Numbered(20));
        QSignalSpy current(&list, &StartList::CurrentChanged);
        QVERIFY(list.JumpToStartNumber(QStringLiteral("7")));
        QCOMPARE(list.Position(), 6);
        QCOMPARE(list.PositionText(), QStringLiteral("7 von 20"));
        QVERIFY(list.CanStepBack() && list.CanStepForward());
        // The entry already shown is shown again: its boxes may be overtyped.
        QVERIFY(list.JumpTo(6));
        // Two signals: one from the jump by number and one from JumpTo on the position already
        // shown.
        QCOMPARE(current.size(), 2);
        QVERIFY(!list.JumpToStartNumber(QStringLiteral("77")));
        QVERIFY(!list.JumpToStartNumber(QStringLiteral(" 7")));
        // Positions outside 0..19 are refused without moving and without a signal, so the count
        // stays at 2.
        QVERIFY(!list.JumpTo(20));
        QVERIFY(!list.JumpTo(-1));
        QCOMPARE(list.Position(), 6);
        QCOMPARE(current.size(), 2);
    }

    // Start number 5 appears on two lines; the jump by number goes to the first one, at position
    // 0, and the later one is still reachable by position.
    void duplicateStartNumbersJumpToTheFirst()
    {
        StartList list;
        list.Replace({"5\tA", "6\tB", "5\tC"});
        QVERIFY(list.JumpToStartNumber(QStringLiteral("5")));
        QCOMPARE(list.Position(), 0);
        QVERIFY(list.JumpTo(2));
        QCOMPARE(list.Current().horse, QStringLiteral("C"));
    }

    // Replace drops the old entries and position: the new list starts at 0, and position 9 no
    // longer exists.
    void secondLoadReplacesTheFirst()
    {
        StartList list;
        list.Replace(Numbered(20));
        QVERIFY(list.JumpTo(9));
        list.Replace({"31\tLord", "32\tQuidam"});
        QCOMPARE(list.Position(), 0);
        QCOMPARE(list.StartNumberChoices(), (QStringList{"31", "32"}));
        QCOMPARE(list.PositionText(), QStringLiteral("1 von 2"));
        QVERIFY(!list.JumpTo(9));
    }

    // Replacing with no lines still emits Replaced but no CurrentChanged, since there is no entry
    // to show. The list goes back to its initial empty state.
    void emptyLoadEmptiesTheList()
    {
        StartList list;
        list.Replace(Numbered(20));
        QSignalSpy current(&list, &StartList::CurrentChanged);
        QSignalSpy replaced(&list, &StartList::Replaced);
        list.Replace({});
        QCOMPARE(replaced.size(), 1);
        QCOMPARE(current.size(), 0); // the boxes keep their texts
        QCOMPARE(list.Position(), -1);
        QCOMPARE(list.PositionText(), QStringLiteral("0 von 0"));
        QVERIFY(!list.CanStepBack() && !list.CanStepForward());
    }

    // The choice is the text before the first TAB, empty here, while the entry's start number
    // takes the horse name because the leading separator is skipped.
    void leadingTabGivesAnEmptyChoice()
    {
        StartList list;
        list.Replace({"\tCornet\tWeber\tRV", "2\tLord"});
        QCOMPARE(list.StartNumberChoices(), (QStringList{"", "2"}));
        QCOMPARE(list.Current().startNo, QStringLiteral("Cornet"));
    }

    // The selected file type chooses the reader, never the extension.
    void formatFromTheFileType()
    {
        // Filter index 0 is text and 1 is dBase; an index outside these, such as -1, falls back to
        // text.
        QCOMPARE(StartListFileFilters(), (QStringList{"Text file (*.txt)", "dBase file (*.dbf)"}));
        QCOMPARE(StartListFormatForFilter(0), StartListFormat::Text);
        QCOMPARE(StartListFormatForFilter(1), StartListFormat::Dbase);
        QCOMPARE(StartListFormatForFilter(-1), StartListFormat::Text);

        // A dBase fixture copied under a .txt name is still read as a table when Dbase is passed;
        // the fixture holds two records.
        QTemporaryDir dir;
        const QString dbfAsTxt = dir.filePath(QStringLiteral("liste.txt"));
        QVERIFY(QFile::copy(DbfFixturePath(QStringLiteral("no_vname.dbf")), dbfAsTxt));
        QCOMPARE(ReadStartListFile(dbfAsTxt, StartListFormat::Dbase).entries.size(), 2);

        // A text file named .dbf is read as text under Text, with its CRLF ending removed, and
        // under Dbase it is refused with the table reader's message.
        const QString textAsDbf = dir.filePath(QStringLiteral("liste.dbf"));
        QFile text(textAsDbf);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("1\tLord\tWeber\tRV\r\n");
        text.close();
        QCOMPARE(
            ReadStartListFile(textAsDbf, StartListFormat::Text).entries, QStringList{"1\tLord\tWeber\tRV"});
        QCOMPARE(ReadStartListFile(textAsDbf, StartListFormat::Dbase).error,
            QStringLiteral("This is not DBF file."));
    }

    void unreadableFileNamed_data()
    {
        // "fehlt.txt" is never created, while "ordner" is created as a folder by the test itself
        // before the path is built.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "fehlt.txt"
                                 << "Die Datei gibt es nicht";
        QTest::newRow("folder") << "ordner"
                                << "Das ist ein Ordner, keine Datei";
    }
    void unreadableFileNamed()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ordner")));
        const QString path = dir.filePath(name);
        // Both readers report the same message, with the path in native separators, and neither
        // returns entries.
        for (StartListFormat format : {StartListFormat::Text, StartListFormat::Dbase}) {
            const StartListRead read = ReadStartListFile(path, format);
            QCOMPARE(read.error,
                QStringLiteral("Die Starterliste „%1“ lässt sich nicht lesen: %2.")
                    .arg(QDir::toNativeSeparators(path), reason));
            QVERIFY(read.entries.isEmpty());
        }
    }

    // A device without an end is refused before it can fill the memory.
    void endlessDeviceIsRefused()
    {
        // The test depends on /dev/zero and is skipped where that path does not exist.
        if (!QFile::exists(QStringLiteral("/dev/zero")))
            QSKIP("no /dev/zero here");
        // Called with 1024 * 1024 as the third argument; the read must end with the message that
        // the path is not an ordinary file.
        const StartListRead read
            = ReadStartListFile(QStringLiteral("/dev/zero"), StartListFormat::Text, 1024 * 1024);
        QVERIFY2(
            read.error.endsWith(QStringLiteral("Das ist keine gewöhnliche Datei.")), qPrintable(read.error));
    }
};

// A QCoreApplication is enough here, since these tests use signals but no widgets.
QTEST_GUILESS_MAIN(TestStartList)
#include "test_start_list.moc"
