/*
 * Checks the ranking helpers on result cells written in German number format: the three cell
 * comparators, SortRows on both plain string lists and ResultRow, RankResults and RenumberRanks.
 * Rows are written as pipe-separated strings and parsed by the helpers below. The rider cell
 * serves as each row's name, so an expected order reads as a list of names. Comparator cases give
 * only the expected sign and are checked in both argument orders. The last two slots chain calls
 * to show that ranking twice changes nothing and that ranking after a renumber restores shared
 * ranks.
 */
#include <QtTest>

#include "core/scoring/ranking.h"

namespace {

using Rows = std::vector<ResultRow>;

// A row written as "no|horse|rider|club|points 1|time 1|points 2|time 2|rank";
// the tests use the rider cell as the row's name.
ResultRow Row(const QString& cells)
{
    // Cells without a matching part keep their default value, so a short string such as
    // "6|Fleur|b" yields a row whose later cells are empty.
    ResultRow row;
    const QStringList parts = cells.split(QLatin1Char('|'));
    // Both bounds matter: surplus parts past ResultColumnCount are dropped instead of indexing
    // past the row.
    for (int i = 0; i < ResultColumnCount && i < parts.size(); ++i)
        row[i] = parts[i];
    return row;
}

Rows Parse(const QStringList& lines)
{
    Rows rows;
    for (const QString& line : lines)
        rows.push_back(line.isEmpty() ? ResultRow{} : Row(line));
    return rows;
}

// "name rank" for each row, top to bottom.
QStringList NamesAndRanks(const Rows& rows)
{
    QStringList out;
    for (const ResultRow& row : rows)
        out << row[ColRider] + QLatin1Char(' ') + row[ColRank];
    return out;
}

} // namespace

class TestRanking : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all slots, so the comma in values such as "9,50" is the decimal separator
    // of the default locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    // Result cells order by text length first, then character by character. So "9,50" precedes
    // "10,00", and "-" follows "99,00" yet precedes the 20-character "12345678901234567,00". An
    // empty cell precedes any value, and letter case is ignored.
    void compareResultCells_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("sign");
        QTest::newRow("shorter number first") << "9,50" << "10,00" << -1;
        QTest::newRow("longer number last") << "10,00" << "9,50" << 1;
        QTest::newRow("equal length digit by digit") << "4,00" << "8,00" << -1;
        QTest::newRow("equal texts") << "38,42" << "38,42" << 0;
        QTest::newRow("value before missing") << "99,00" << "-" << -1;
        QTest::newRow("missing equals missing") << "-" << "-" << 0;
        QTest::newRow("empty before value") << "" << "0,00" << -1;
        QTest::newRow("20 characters after missing") << "12345678901234567,00" << "-" << 1;
        QTest::newRow("letter case ignored") << "X" << "x" << 0;
    }
    void compareResultCells()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, sign);
        // qBound folds any magnitude to -1, 0 or 1 so only the sign is compared. The swapped call
        // requires the comparison to flip sign when the arguments trade places.
        QCOMPARE(qBound(-1, CompareResultCells(a, b), 1), sign);
        QCOMPARE(qBound(-1, CompareResultCells(b, a), 1), -sign);
    }

    // Rank cells: numbers compare by value (2 before 10), EL follows every number, and AUS follows
    // EL, each mark in any letter case.
    void compareRankCells_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("sign");
        QTest::newRow("ranks numerically") << "2" << "10" << -1;
        QTest::newRow("EL after ranks") << "EL" << "99" << 1;
        QTest::newRow("AUS after EL") << "AUS" << "EL" << 1;
        QTest::newRow("AUS in small letters after EL") << "aus" << "EL" << 1;
        QTest::newRow("EL in any case") << "El" << "eL" << 0;
        QTest::newRow("AUS in any case") << "Aus" << "AUS" << 0;
    }
    void compareRankCells()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, sign);
        // Same sign-only check in both argument orders as for result cells.
        QCOMPARE(qBound(-1, CompareRankCells(a, b), 1), sign);
        QCOMPARE(qBound(-1, CompareRankCells(b, a), 1), -sign);
    }

    // Numeric style reads both comma and point as decimal separators, so "1,5" is above "1.25" and
    // "1,0" equals "1.0". Numbers precede text and empty cells. Texts compare among themselves
    // without case ("abc" before "Abd"). Alphabetic style ignores case and places "Ä" with "A",
    // before "B".
    void compareCells_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("sign");
        // The data column is declared int, so the enum goes in as int and is cast back with
        // SortStyle(style) in the slot.
        const int numeric = int(SortStyle::Numeric);
        const int alphabetic = int(SortStyle::Alphabetic);
        QTest::newRow("numbers by value") << numeric << "9" << "10" << -1;
        QTest::newRow("comma and point decimals") << numeric << "1,5" << "1.25" << 1;
        QTest::newRow("same value, other separator") << numeric << "1,0" << "1.0" << 0;
        QTest::newRow("number before text") << numeric << "100" << "abc" << -1;
        QTest::newRow("number before empty") << numeric << "3" << "" << -1;
        QTest::newRow("texts among themselves") << numeric << "abc" << "Abd" << -1;
        QTest::newRow("alphabetic ignores case") << alphabetic << "ZEBRA" << "zebra" << 0;
        QTest::newRow("alphabetic") << alphabetic << "apfel" << "Birne" << -1;
        QTest::newRow("alphabetic umlaut with its letter") << alphabetic << "Äpfel" << "Birne" << -1;
    }
    void compareCells()
    {
        QFETCH(int, style);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, sign);
        QCOMPARE(qBound(-1, CompareCells(SortStyle(style), a, b), 1), sign);
        QCOMPARE(qBound(-1, CompareCells(SortStyle(style), b, a), 1), -sign);
    }

    void sortRows_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QStringList>("names");

        // Ascending gives 2, 9, 10, x: start numbers compare by value and the text "x" goes last.
        // The descending case reverses this completely, putting "x" first.
        const QStringList startNumbers{"10||a", "9||b", "x||c", "2||d"};
        QTest::newRow("start numbers numerically")
            << startNumbers << 0 << true << QStringList{"d", "b", "a", "c"};
        QTest::newRow("start numbers descending")
            << startNumbers << 0 << false << QStringList{"c", "a", "b", "d"};
        // Horses sort alphabetically without case: "Arco", "balou", then the two Fleur rows in
        // their given order, a before c.
        QTest::newRow("horses ignoring case")
            << QStringList{"|fleur|a", "|Arco|b", "|Fleur|c", "|balou|d"} << 1 << true
            << QStringList{"b", "d", "a", "c"};
        // Column 4 uses result-cell order: "9,50" before "10,00" before "-".
        QTest::newRow("points as result cells")
            << QStringList{"||a||10,00", "||b||-", "||c||9,50"} << 4 << true
            << QStringList{"c", "a", "b"};
        // Column 8 uses rank order: 2, 10, EL, AUS.
        QTest::newRow("ranks with marks")
            << QStringList{"||a||||||EL", "||b||||||10", "||c||||||AUS", "||d||||||2"} << 8 << true
            << QStringList{"d", "b", "a", "c"};

        // Equal in the column: the time of phase 2 decides, then the order
        // they had, in both directions.
        const QStringList ties{"1|Fleur|a|||||41,00", "2|Fleur|b|||||40,00",
                               "3|Fleur|c|||||41,00", "4|Fleur|d|||||40,00"};
        // All horses are equal, so time 2 decides: 40,00 (b, d) before 41,00 (a, c), each pair in
        // its given order.
        QTest::newRow("ties by time 2, stable")
            << ties << 1 << true << QStringList{"b", "d", "a", "c"};
        // Descending puts 41,00 first, but within each pair the given order is kept, not reversed:
        // a before c, b before d.
        QTest::newRow("ties by time 2 descending, stable")
            << ties << 1 << false << QStringList{"a", "c", "b", "d"};
        // Row b has only three cells, so its time 2 is empty and, as an empty cell precedes a
        // value, b sorts before a's 41,00.
        QTest::newRow("short rows count as empty cells")
            << QStringList{"5|Fleur|a|||||41,00", "6|Fleur|b"} << 1 << true
            << QStringList{"b", "a"};
    }
    // The same case runs through both SortRows overloads: once on raw split lists, once on parsed
    // ResultRows, and both must give the same names.
    void sortRows()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, column);
        QFETCH(bool, ascending);
        QFETCH(QStringList, names);

        std::vector<QStringList> lists;
        for (const QString& line : rows)
            lists.push_back(line.split(QLatin1Char('|')));
        SortRows(lists, column, ascending);
        QStringList sortedLists;
        for (const QStringList& row : lists)
            sortedLists << row.value(ColRider);
        QCOMPARE(sortedLists, names);

        Rows resultRows = Parse(rows);
        SortRows(resultRows, column, ascending);
        QStringList sortedRows;
        for (const ResultRow& row : resultRows)
            sortedRows << row[ColRider];
        QCOMPARE(sortedRows, names);
    }

    // RankResults sorts the rows and writes new ranks. Rows tie only when points and times of both
    // phases are equal. Tied rows share a rank and the next rank skips the shared positions. Rows
    // with a phase-2 result come before rows with "-" there.
    void rankResults_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("ranked");

        // c has 4,00 in phase 2, so a and b, equal in all four cells, share rank 1 and c gets 3,
        // not 2.
        QTest::newRow("tie shares the rank, next skips")
            << QStringList{"3||c||0,00|38,42|4,00|39,00|3", "1||a||0,00|38,42|0,00|40,12|1",
                           "2||b||0,00|38,42|0,00|40,12|2"}
            << QStringList{"a 1", "b 1", "c 3"};
        QTest::newRow("three tied")
            << QStringList{"1||a||0,00|38,42|0,00|40,12|1", "2||b||0,00|38,42|0,00|40,12|2",
                           "3||c||0,00|38,42|0,00|40,12|3"}
            << QStringList{"a 1", "b 1", "c 1"};
        // Equal phase 2 is not enough: b's slower phase-1 time 39,00 breaks the tie.
        QTest::newRow("tie needs equal phase 1 too")
            << QStringList{"1||a||0,00|38,42|0,00|40,12|1", "2||b||0,00|39,00|0,00|40,12|2"}
            << QStringList{"a 1", "b 2"};
        // Tied rows are ordered by their old rank cells (5 before 12), not by start number or
        // input order.
        QTest::newRow("tied rows keep the order of their old ranks")
            << QStringList{"7||a||0,00|38,42|0,00|40,12|12", "8||b||0,00|38,42|0,00|40,12|5"}
            << QStringList{"b 1", "a 1"};
        QTest::newRow("9,50 before 10,00")
            << QStringList{"1||a||0,00|38,42|10,00|40,12|1", "2||b||0,00|38,42|9,50|45,00|2"}
            << QStringList{"b 1", "a 2"};
        // "12345678,00" is longer than "45,00" and so ranks after it. a and c are equal and share
        // rank 2.
        QTest::newRow("long time after short ones")
            << QStringList{"1||a||0,00|38,42|0,00|12345678,00|1", "2||b||0,00|38,42|0,00|45,00|2",
                           "3||c||0,00|38,42|0,00|12345678,00|3"}
            << QStringList{"b 1", "a 2", "c 2"};
        QTest::newRow("equal points by time 2")
            << QStringList{"1||a||0,00|38,42|4,00|41,00|1", "2||b||0,00|38,42|4,00|40,99|2"}
            << QStringList{"b 1", "a 2"};
        // c ranks first despite 99,00 points because it has a phase-2 result. a and b then go by
        // phase-1 points.
        QTest::newRow("every phase-2 result before every -")
            << QStringList{"1||a||0,00|30,00|-|-|1", "2||b||4,00|35,00|-|-|2",
                           "3||c||0,00|40,00|99,00|99,99|3"}
            << QStringList{"c 1", "a 2", "b 3"};
        // Without phase 2, points decide before time: d with 0,00 beats faster rows. a and c both
        // have 4,00, and c's 40,50 beats a's 41,00.
        QTest::newRow("phase 1 only by points, then time")
            << QStringList{"1||a||4,00|41,00|-|-|1", "2||b||8,00|39,00|-|-|2",
                           "3||c||4,00|40,50|-|-|3", "4||d||0,00|46,01|-|-|4"}
            << QStringList{"d 1", "c 2", "a 3", "b 4"};
        // b keeps its EL mark but is placed by its phase-1 values ahead of a and uses up position
        // 2, so a gets 3.
        QTest::newRow("EL in phase 2 by its phase-1 values, counts a position")
            << QStringList{"1||a||4,00|37,00|-|-|1", "2||b||0,00|38,42|-|-|EL",
                           "3||c||0,00|38,00|0,00|40,00|3"}
            << QStringList{"c 1", "b EL", "a 3"};
        // Rows without any values go last, EL before AUS, after c's ranked row.
        QTest::newRow("EL and AUS at the end")
            << QStringList{"1||a||-|-|-|-|AUS", "2||b||-|-|-|-|EL", "3||c||4,00|37,00|-|-|3"}
            << QStringList{"c 1", "b EL", "a AUS"};
        // An EL row with the same values as two ranked rows is placed after both, and they still
        // share rank 1.
        QTest::newRow("tie with a row above an EL row")
            << QStringList{"1||a||0,00|38,42|-|-|1", "2||b||0,00|38,42|-|-|EL",
                           "3||c||0,00|38,42|-|-|3"}
            << QStringList{"a 1", "c 1", "b EL"};
        // The leading empty row moves to the end and gets no rank.
        QTest::newRow("empty row last, without rank")
            << QStringList{"", "1||a||0,00|38,42|-|-|1", "2||b||-|-|-|-|AUS"}
            << QStringList{"a 1", "b AUS", " "};
        QTest::newRow("only the empty row") << QStringList{""} << QStringList{" "};
    }
    void rankResults()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, ranked);
        Rows result = Parse(rows);
        RankResults(result);
        QCOMPARE(NamesAndRanks(result), ranked);
    }

    // The second call starts from ranks the first one wrote, including the shared 1 of a and c,
    // and must reproduce order and ranks exactly.
    void rankingIsStableAgainstRepeats()
    {
        Rows rows = Parse({"1||a||0,00|38,42|0,00|40,12|1", "2||b||4,00|41,00|-|-|2",
                           "3||c||0,00|38,42|0,00|40,12|3", "4||d||-|-|-|-|AUS"});
        RankResults(rows);
        const QStringList first = NamesAndRanks(rows);
        RankResults(rows);
        QCOMPARE(NamesAndRanks(rows), first);
    }

    // RenumberRanks gives consecutive positions in the current row order without re-sorting.
    // Shared ranks become distinct, EL and AUS marks are kept but take a position, and empty rows
    // are neither numbered nor counted.
    void renumberRanks_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("renumbered");

        // 1, 1, 3, 4 with the row ranked 3 deleted.
        QTest::newRow("shared ranks are not kept")
            << QStringList{"1||a||||||1", "2||b||||||1", "4||d||||||4"}
            << QStringList{"a 1", "b 2", "d 3"};
        // 1, EL, 3 with the first row deleted.
        QTest::newRow("EL kept, counts a position")
            << QStringList{"2||b||||||EL", "3||c||||||3"} << QStringList{"b EL", "c 2"};
        QTest::newRow("AUS kept, counts a position")
            << QStringList{"2||b||||||AUS", "3||c||||||3"} << QStringList{"b AUS", "c 2"};
        // e keeps its place at the top and takes rank 1 although its old rank was 5.
        QTest::newRow("no sorting")
            << QStringList{"5||e||||||5", "1||a||||||1"} << QStringList{"e 1", "a 2"};
        QTest::newRow("empty row neither numbered nor counted")
            << QStringList{"1||a||||||1", "", "3||c||||||3"} << QStringList{"a 1", " ", "c 2"};
        QTest::newRow("only the empty row") << QStringList{""} << QStringList{" "};
    }
    void renumberRanks()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, renumbered);
        Rows result = Parse(rows);
        RenumberRanks(result);
        QCOMPARE(NamesAndRanks(result), renumbered);
    }

    // After renumbering, a and b hold 1 and 2. RankResults sees their equal cells and makes them
    // share 1 again, while d stays at 3.
    void sortAfterRenumberRestoresSharedRanks()
    {
        Rows rows = Parse({"1||a||0,00|38,42|0,00|40,12|1", "2||b||0,00|38,42|0,00|40,12|1",
                           "4||d||4,00|41,00|-|-|4"});
        RenumberRanks(rows);
        QCOMPARE(NamesAndRanks(rows), (QStringList{"a 1", "b 2", "d 3"}));
        RankResults(rows);
        QCOMPARE(NamesAndRanks(rows), (QStringList{"a 1", "b 1", "d 3"}));
    }
};

QTEST_GUILESS_MAIN(TestRanking)
#include "test_ranking.moc"
