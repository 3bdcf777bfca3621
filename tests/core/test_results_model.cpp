// The results model on its own: entries, ranking with ties, deletion,
// marking, corrections and the signals a view relies on.
#include <QtTest>

#include "core/scoring/ranking.h"
#include "core/scoring/results_model.h"

namespace {

// Horse and rider are derived from the start number, the club is left empty, and the rank cell
// defaults to the start number when no rank is given.
ResultRow Row(const QString& no, const QString& p1, const QString& t1, const QString& p2, const QString& t2,
              const QString& rank = {})
{
    return {no, QStringLiteral("Pferd ") + no, QStringLiteral("Reiter ") + no, {}, p1, t1, p2, t2,
            rank.isEmpty() ? no : rank};
}

// Reads one column of every row, top to bottom, from model.Rows().
QStringList Column(const ResultsModel& model, int col)
{
    QStringList cells;
    for (const ResultRow& row : model.Rows())
        cells << row[col];
    return cells;
}

} // namespace

class TestResultsModel : public QObject {
    Q_OBJECT
private slots:
    // German default locale, so comma decimals such as "40,00" are the expected cell form.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    // Every change, replayed from its record on the rows it was made on,
    // gives the same rows: the journal appends records instead of tables.
    void changesReplayFromTheirRecords()
    {
        using Change = std::function<void(ResultsModel&)>;
        // One change of each kind the model records, including a horse name containing a tab,
        // applied in sequence so that later changes act on rows shaped by earlier ones.
        const std::vector<Change> changes{
            [](ResultsModel& m) { m.Enter(Row("4", "0,00", "40,00", "0,00", "30,00"), QStringLiteral("4")); },
            [](ResultsModel& m) { m.Enter(Row("2", "0,00", "40,00", "0,00", "30,00"), QString()); },
            [](ResultsModel& m) { m.Add(Row("9", "4,00", "41,00", "-", "-")); },
            [](ResultsModel& m) { m.Rank(QStringLiteral("9")); },
            [](ResultsModel& m) { m.EditCell(ColTime2, 0, QStringLiteral("29.5")); },
            [](ResultsModel& m) { m.EditCell(ColHorse, 1, QStringLiteral("Łuk\tasz")); },
            [](ResultsModel& m) { m.SortByColumn(ColHorse, false); },
            [](ResultsModel& m) { m.MarkPhaseOneOnly(1, 2); },
            [](ResultsModel& m) { m.MarkEliminated(2); },
            [](ResultsModel& m) { m.Enter(Row("7", "0,00", "39,00", "0,00", "31,00"), QString()); },
            [](ResultsModel& m) { m.DeleteRanked(0); },
            [](ResultsModel& m) { m.Delete(1); },
        };
        ResultsModel model;
        ResultsModel replayed;
        for (const Change& change : changes) {
            change(model);
            // Each change must leave a record. No field of it may hold a tab or line break, even
            // when the edited text had one.
            QVERIFY(!model.LastChange().isEmpty());
            for (const QString& field : model.LastChange())
                QVERIFY(!field.contains(u'\t') && !field.contains(u'\n'));
            // A second model fed only the records must accept each one and end with identical rows
            // after every step.
            QVERIFY2(replayed.Replay(model.LastChange()), qPrintable(model.LastChange().join(u'|')));
            QCOMPARE(replayed.Rows(), model.Rows());
        }
        model.SetRows({});
        // Replacing the whole table leaves no record.
        QVERIFY(model.LastChange().isEmpty()); // a new table, no change to replay
    }

    // Each malformed record must make Replay return false and leave the single row unchanged; "row
    // out of range" asks for row 5 of a one-row model.
    void recordsThatAreNoChange_data()
    {
        QTest::addColumn<QStringList>("record");
        QTest::newRow("empty") << QStringList();
        QTest::newRow("unknown word") << QStringList{"Loeschen", "0"};
        QTest::newRow("row out of range") << QStringList{"Streichen", "5"};
        QTest::newRow("not a number") << QStringList{"Eliminiert", "x"};
        QTest::newRow("cells missing") << QStringList{"Eintrag", "1", "2"};
        QTest::newRow("bad time") << QStringList{"Zelle", "5", "0", "schnell"};
        QTest::newRow("column out of range") << QStringList{"Sortieren", "12", "1"};
    }
    void recordsThatAreNoChange()
    {
        QFETCH(QStringList, record);
        ResultsModel model;
        model.Add(Row("1", "0,00", "40,00", "-", "-"));
        const std::vector<ResultRow> before = model.Rows();
        QVERIFY(!model.Replay(record));
        QCOMPARE(model.Rows(), before);
    }

    // A new model holds one placeholder row and reports no results. The first Add fills that row
    // instead of appending, the second appends. Each Add emits AboutToReset and RowsReset once.
    void firstEntryFillsThePlaceholder()
    {
        ResultsModel model;
        QCOMPARE(model.RowCount(), 1);
        QVERIFY(!model.HasResults());
        QSignalSpy about(&model, &ResultsModel::AboutToReset);
        QSignalSpy reset(&model, &ResultsModel::RowsReset);
        model.Add(Row("1", "0,00", "40,00", "-", "-"));
        QCOMPARE(model.RowCount(), 1);
        QVERIFY(model.HasResults());
        model.Add(Row("2", "4,00", "38,00", "-", "-"));
        QCOMPARE(model.RowCount(), 2);
        QCOMPARE(about.count(), 2);
        QCOMPARE(reset.count(), 2);
    }

    void rankingSharesTiedRanks()
    {
        ResultsModel model;
        model.SetRows({Row("1", "0,00", "40,00", "4,00", "31,00"), Row("2", "0,00", "40,00", "0,00", "30,00"),
                       Row("3", "0,00", "41,00", "0,00", "30,00"), Row("4", "0,00", "41,00", "0,00", "30,00"),
                       Row("5", "-", "-", "-", "-", "AUS"), Row("6", "0,00", "39,00", "-", "-", "EL"),
                       Row("7", "9,50", "38,00", "-", "-"), Row("8", "10,00", "38,00", "-", "-")});
        QSignalSpy select(&model, &ResultsModel::SelectRequested);
        // Rank returns the new index of the row with start number "4" and emits SelectRequested
        // once with that index. Rows 3 and 4 tie and share rank 2, so row 1, with 4,00 in phase 2,
        // gets 4. EL row 6 takes position 5 by its phase-1 values, "9,50" precedes "10,00", and
        // AUS goes last.
        QCOMPARE(model.Rank(QStringLiteral("4")), 2);
        QCOMPARE(Column(model, ColStartNo), (QStringList{"2", "3", "4", "1", "6", "7", "8", "5"}));
        QCOMPARE(Column(model, ColRank), (QStringList{"1", "2", "2", "4", "EL", "6", "7", "AUS"}));
        QCOMPARE(select.count(), 1);
        QCOMPARE(select.at(0).at(0).toInt(), 2);
    }

    void deletionRenumbersInPlace()
    {
        ResultsModel model;
        model.SetRows({Row("1", "0,00", "40,00", "0,00", "30,00", "1"), Row("2", "0,00", "40,00", "0,00", "30,00", "1"),
                       Row("3", "0,00", "41,00", "0,00", "31,00", "3"), Row("4", "-", "-", "-", "-", "EL")});
        QSignalSpy changes(&model, &ResultsModel::Changed);
        // DeleteRanked removes the row ranked 3 and renumbers without re-sorting, emitting Changed
        // once. The shared 1 becomes 1, 2, and Rank() restores the shared 1.
        model.DeleteRanked(2);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(Column(model, ColRank), (QStringList{"1", "2", "EL"}));
        model.Rank();
        QCOMPARE(Column(model, ColRank), (QStringList{"1", "1", "EL"}));

        ResultsModel single;
        single.Add(Row("1", "0,00", "40,00", "-", "-"));
        // Deleting the only row leaves an empty placeholder instead of zero rows.
        single.Delete(0);
        QCOMPARE(single.RowCount(), 1);
        QVERIFY(IsEmptyResultRow(single.Row(0)));
    }

    void marking_data()
    {
        QTest::addColumn<bool>("eliminate");
        QTest::addColumn<int>("phases");
        QTest::addColumn<QStringList>("cells"); // columns 4 to 8 of the marked row after ranking
        // Phase-1-only clears the phase-2 cells to "-" when there are two phases, and after
        // ranking the row still beats row 2's 4,00 points. With one phase the row is left as it
        // was.
        QTest::newRow("phase 1 only") << false << 2 << QStringList{"0,00", "40,00", "-", "-", "1"};
        QTest::newRow("eliminated") << true << 2 << QStringList{"-", "-", "-", "-", "EL"};
        QTest::newRow("phase 1 only, one phase: left alone")
            << false << 1 << QStringList{"0,00", "40,00", "0,00", "30,00", "1"};
    }
    void marking()
    {
        QFETCH(bool, eliminate);
        QFETCH(int, phases);
        QFETCH(QStringList, cells);
        ResultsModel model;
        model.SetRows({Row("1", "0,00", "40,00", "0,00", "30,00", "1"), Row("2", "4,00", "38,00", "-", "-", "2")});
        if (eliminate)
            model.MarkEliminated(0);
        else
            model.MarkPhaseOneOnly(0, phases);
        // Marking is followed by ranking, which can move the row, so it is looked up by start
        // number instead of index 0.
        const int row = model.Find(ColStartNo, QStringLiteral("1"));
        QStringList actual;
        for (int col = ColPoints1; col <= ColRank; ++col)
            actual << model.Cell(col, row);
        QCOMPARE(actual, cells);

        ResultsModel empty; // the placeholder row is never marked
        QVERIFY(!empty.MarkEliminated(0));
        QVERIFY(IsEmptyResultRow(empty.Row(0)));
    }

    // Corrections of points and times take the program's own form, so they
    // rank like every other cell; anything else is refused.
    void corrections_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("cell");
        // Corrections are stored in the program's own form: whole points gain ",00", a point
        // becomes a comma, time hundredths are cut ("45,129" to "45,12"), and leading zeros go
        // ("045" to "45,00"). Marks are upper-cased, and a refused entry leaves the old cell.
        QTest::newRow("whole points") << int(ColPoints2) << "8" << true << "8,00";
        QTest::newRow("points with point") << int(ColPoints1) << "4.5" << true << "4,50";
        QTest::newRow("time with point") << int(ColTime2) << "45.12" << true << "45,12";
        QTest::newRow("time hundredths cut") << int(ColTime1) << "45,129" << true << "45,12";
        QTest::newRow("time without hundredths") << int(ColTime2) << "045" << true << "45,00";
        QTest::newRow("missing mark") << int(ColPoints2) << "-" << true << "-";
        QTest::newRow("marks in any case") << int(ColTime2) << "el" << true << "EL";
        QTest::newRow("letters refused") << int(ColPoints2) << "acht" << false << "0,00";
        QTest::newRow("two separators refused") << int(ColTime2) << "4,5,1" << false << "30,00";
        QTest::newRow("empty refused") << int(ColPoints1) << "" << false << "0,00";
        QTest::newRow("rank never edited") << int(ColRank) << "1" << false << "2";
        // Name cells take any text, with a tab replaced by a space.
        QTest::newRow("names take anything") << int(ColRider) << "Anna\tWeber" << true << "Anna Weber";
    }
    void corrections()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        QFETCH(QString, cell);
        ResultsModel model;
        model.SetRows({Row("1", "0,00", "40,00", "0,00", "30,00", "2")});
        // EditCell's return tells whether the text was taken; the cell is then read back in either
        // case.
        QCOMPARE(model.EditCell(col, 0, typed), taken);
        QCOMPARE(model.Cell(col, 0), cell);
    }

    void rankAfterCorrection()
    {
        ResultsModel model;
        model.SetRows({Row("1", "0,00", "40,00", "0,00", "30,00", "1"), Row("2", "0,00", "40,00", "4,00", "30,00", "2")});
        // 8 points in phase 2 drop row 1 below row 2, whose 4,00 is lower, once Rank() runs.
        QVERIFY(model.EditCell(ColPoints2, 0, QStringLiteral("8")));
        model.Rank();
        QCOMPARE(Column(model, ColStartNo), (QStringList{"2", "1"}));
    }

    void lineBreaksNeverEnterACell()
    {
        ResultsModel model;
        ResultRow row = Row("1", "0,00", "40,00", "-", "-");
        row[ColHorse] = QStringLiteral("Fleur\r\nde Lys");
        model.Add(row);
        // Each of the two line-break characters becomes a space, giving two spaces between the
        // words.
        QCOMPARE(model.Cell(ColHorse, 0), QStringLiteral("Fleur  de Lys"));
    }
};

QTEST_GUILESS_MAIN(TestResultsModel)
#include "test_results_model.moc"
