/*
 * Tests the journal that holds results between saves. Whole writes and reads keep every field.
 * Unreadable bytes give a German reason. A cut file keeps its complete rows and counts as damaged.
 * Offered and declined journals are kept under dated names. Appended change records are replayed
 * over the whole copy. On Unix, a child process killed by the file-size limit while writing leaves
 * the previous journal intact. main runs that child when started with kChildSwitch and a path, and
 * the Qt test object otherwise.
 */
#include <QtTest>

#include "common/result_rows.h"
#include "core/protocol/journal.h"
#include "core/protocol/protocol_paths.h"
#include "core/scoring/results_model.h"

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

// Under this switch main runs this same binary as the child that is killed while writing; that run
// never reaches the test runner.
const char* const kChildSwitch = "--write-large-journal-and-be-killed";

// A two-row journal with both title lines, a two-phase header and a date with milliseconds. The
// second rider has no club and no phase 2, so empty and "-" cells are in every round trip built on
// it.
Journal Sample(JournalState state = JournalState::Open)
{
    Journal journal;
    journal.written = QDateTime(QDate(2024, 5, 1), QTime(14, 3, 7, 250));
    journal.state = state;
    journal.titleLine1 = QStringLiteral("Klassisches");
    journal.titleLine2 = QStringLiteral("Parcoura Turnier");
    journal.header = TwoPhaseHeader();
    journal.rows
        = RowsOf({"7|Cornet|Anna Berg|RV Süd|0,00|45,12|4,00|38,42|1", "9|Pony|Jo||4,00|51,00|-|-|2"});
    return journal;
}

// Header and rows are compared as joined lines, so a failure prints the cells in readable form.
void CompareJournals(const Journal& actual, const Journal& expected)
{
    QCOMPARE(actual.written, expected.written);
    QCOMPARE(actual.state, expected.state);
    QCOMPARE(actual.titleLine1, expected.titleLine1);
    QCOMPARE(actual.titleLine2, expected.titleLine2);
    QCOMPARE(Lines({actual.header}), Lines({expected.header}));
    QCOMPARE(Lines(actual.rows), Lines(expected.rows));
}

#ifdef Q_OS_UNIX
// 16 KiB is far below the 3000 extra rows the child adds, each over 30 bytes, so the limit strikes
// partway through the write.
constexpr rlim_t kChildFileLimit = 16 * 1024;

// Run as a child process: the file-size limit makes the kernel kill this
// process (SIGXFSZ) in the middle of writing a journal far larger than it.
int WriteLargeJournalAndBeKilled(const QString& path)
{
    rlimit none{0, 0};
    // Core dumps are turned off, so the expected kill leaves no core file.
    setrlimit(RLIMIT_CORE, &none);
    rlimit limit{kChildFileLimit, kChildFileLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
    // The default action for SIGXFSZ ends the process, which the parent then sees as a crash with
    // that signal number.
    std::signal(SIGXFSZ, SIG_DFL);
    Journal journal = Sample();
    for (int i = 0; i < 3000; ++i)
        journal.rows.push_back(Row(QStringLiteral("%1|Horse|Rider|Club|0,00|45,12|4,00|38,42|1").arg(i)));
    WriteJournal(path, journal);
    return 3; // not reached when the limit struck
}
#endif

} // namespace

class TestJournal : public QObject {
    Q_OBJECT
private slots:
    // Test mode points QStandardPaths at test folders, so JournalPath and the other paths stay out
    // of the user's real data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void roundTrip_data()
    {
        QTest::addColumn<Journal>("journal");
        QTest::newRow("open") << Sample();
        QTest::newRow("saved") << Sample(JournalState::Saved);
        QTest::newRow("cleared, no rows") << [] {
            Journal j = Sample(JournalState::Cleared);
            j.rows.clear();
            return j;
        }();
        QTest::newRow("empty title lines") << [] {
            Journal j = Sample();
            j.titleLine1.clear();
            j.titleLine2.clear();
            return j;
        }();
        QTest::newRow("titles and names beyond Windows-1252") << [] {
            Journal j = Sample();
            j.titleLine1 = QStringLiteral("Turnier in Łódź");
            // Leading and trailing spaces must come back unchanged.
            j.titleLine2 = QStringLiteral(" Preis der Stadt Brno  ");
            j.rows = RowsOf({"7|Żubr|Łukasz|Jiří Novák|0,00|45,12|-|-|1"});
            return j;
        }();
        QTest::newRow("Nr. in the start number, semicolons, quotes") << [] {
            Journal j = Sample();
            // Semicolons, quotes and "Nr." are plain cell text. The second row is empty except for
            // a dash in its eighth cell.
            j.rows = RowsOf({"Nr. 7|A;B|\"Tom\"|Nr.|0,00|45,12|-|-|1", "|||||||-|"});
            return j;
        }();
        QTest::newRow("grid placeholder row") << [] {
            Journal j = Sample();
            // A default ResultRow, the empty row a grid shows when it holds no results.
            j.rows = {ResultRow{}};
            return j;
        }();
        QTest::newRow("one-phase headers, UTC date") << [] {
            Journal j = Sample();
            j.header[ColPoints2] = QStringLiteral("Punkte");
            j.header[ColTime2] = QStringLiteral("Zeit");
            j.written = QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59), Qt::UTC);
            return j;
        }();
        QTest::newRow("no date") << [] {
            Journal j = Sample();
            // An invalid QDateTime must come back invalid.
            j.written = QDateTime();
            return j;
        }();
    }
    void roundTrip()
    {
        QFETCH(Journal, journal);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("j.journal"));
        QCOMPARE(WriteJournal(path, journal), QString());
        const JournalReadResult read = ReadJournal(path);
        QCOMPARE(read.error, QString());
        CompareJournals(read.journal, journal);
    }

    void controlCharactersInTitlesBecomeSpaces()
    {
        Journal journal = Sample();
        journal.titleLine1 = QStringLiteral("A\tB\r\nC");
        // JournalBytes and ParseJournalBytes work in memory, so this checks the encoding without a
        // file. The tab, CR and LF each become one space, which gives two spaces between B and C.
        const JournalReadResult read = ParseJournalBytes(JournalBytes(journal), QStringLiteral("j"));
        QCOMPARE(read.error, QString());
        QCOMPARE(read.journal.titleLine1, QStringLiteral("A B  C"));
        QCOMPARE(read.journal.titleLine2, journal.titleLine2);
    }

    void unsavedResults_data()
    {
        QTest::addColumn<Journal>("journal");
        QTest::addColumn<bool>("unsaved");
        QTest::newRow("open with results") << Sample() << true;
        QTest::newRow("saved") << Sample(JournalState::Saved) << false;
        QTest::newRow("cleared") << Sample(JournalState::Cleared) << false;
        QTest::newRow("open, no rows") << [] {
            Journal j = Sample();
            j.rows.clear();
            return j;
        }() << false;
        QTest::newRow("open, only the empty placeholder row") << [] {
            Journal j = Sample();
            j.rows = {ResultRow{}};
            return j;
        }() << false;
        QTest::newRow("open, one withdrawal") << [] {
            Journal j = Sample();
            j.rows = RowsOf({"7|H|R|C|-|-|-|-|AUS"});
            return j;
        }() << true;
    }
    void unsavedResults()
    {
        QFETCH(Journal, journal);
        QFETCH(bool, unsaved);
        // HoldsUnsavedResults and UnsavedJournal, which reads the file, must agree. Going by the
        // rows above, only an open journal with a row other than the empty placeholder counts, and
        // a withdrawal made only of dashes and AUS also counts.
        QCOMPARE(HoldsUnsavedResults(journal), unsaved);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("j.journal"));
        QCOMPARE(WriteJournal(path, journal), QString());
        QCOMPARE(UnsavedJournal(path).has_value(), unsaved);
    }

    void unreadableJournals_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // Each bad case comes from the good bytes by one cut or one replacement, so only that
        // fault is present; "offen" is the word written for the open state.
        const QByteArray good = JournalBytes(Sample());
        QTest::newRow("0 bytes") << QByteArray() << "Die Datei ist kein Journal von Chronalis.";
        QTest::newRow("a protocol file")
            << QByteArray("K.Nr.\tPferd/Pony\t\r\n") << "Die Datei ist kein Journal von Chronalis.";
        // A head cut short makes the file unreadable, not damaged: nothing is kept from it.
        QTest::newRow("cut in the head") << good.left(good.indexOf("Protokoll")) << "Das Journal ist unvollständig.";
        QTest::newRow("unknown state")
            << QByteArray(good).replace("offen", "anders") << "Der Kopf des Journals ist beschädigt.";
        QTest::newRow("bad date") << QByteArray(good).replace("2024-05-01", "2024-13-41")
                                  << "Der Kopf des Journals ist beschädigt.";
        QTest::newRow("title line missing")
            << QByteArray(good).replace("Zeile2\t", "") << "Der Kopf des Journals ist beschädigt.";
        // A byte-order mark followed by a lone lead byte 0xC5 is invalid UTF-8.
        QTest::newRow("broken UTF-8") << QByteArray("\xEF\xBB\xBF\xC5\r\n") << "Die Datei ist keine Textdatei.";
    }
    void unreadableJournals()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const JournalReadResult read = ParseJournalBytes(bytes, QStringLiteral("/x/j.journal"));
        QCOMPARE(read.error, "Das Journal „/x/j.journal“ konnte nicht gelesen werden: " + reason);
        // These failures are not damage: no row is kept, and nothing counts as unsaved for
        // recovery.
        QVERIFY(!read.damaged);
        QVERIFY(read.journal.rows.empty());
        QVERIFY(!HoldsUnsavedResults(read.journal));
    }

    // A journal cut short keeps the rows that were written whole.
    void cutJournalsKeepCompleteRows_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("rows");
        Journal polish = Sample();
        polish.rows = RowsOf({"7|Żubr|Łukasz||0,00|45,12|-|-|1", "8|Żubr|Łukasz||0,00|46,12|-|-|2"});
        const QByteArray utf8 = JournalBytes(polish);
        const QByteArray good = JournalBytes(Sample());
        const QStringList both = Lines(Sample().rows);
        // left() at a marker's index cuts just before it; +2 cuts inside the "Ende" line, +8 after
        // "9\tPony" stops inside the second row, and +1 after the last C5 BB splits that two-byte
        // character.
        QTest::newRow("end line missing") << good.left(good.indexOf("Ende")) << both;
        QTest::newRow("end line cut") << good.left(good.indexOf("Ende") + 2) << both;
        QTest::newRow("cut in the last row") << good.left(good.indexOf("9\tPony") + 8) << both.mid(0, 1);
        QTest::newRow("no row yet") << good.left(good.indexOf("7\tCornet")) << QStringList();
        QTest::newRow("cut in a character of the last row")
            << utf8.left(utf8.lastIndexOf("\xC5\xBB") + 1) << Lines(polish.rows).mid(0, 1);
    }
    void cutJournalsKeepCompleteRows()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, rows);
        const JournalReadResult read = ParseJournalBytes(bytes, QStringLiteral("/x/j.journal"));
        QCOMPARE(read.error,
                 QStringLiteral("Das Journal „/x/j.journal“ konnte nicht gelesen werden: Das Journal ist unvollständig."));
        // Unlike an unreadable file, a cut journal is marked damaged yet still gives its whole
        // head and complete rows.
        QVERIFY(read.damaged);
        QCOMPARE(Lines(read.journal.rows), rows);
        QCOMPARE(read.journal.titleLine1, Sample().titleLine1);
    }

    // The cut journal is offered and kept, byte for byte, under a dated name.
    void cutJournalIsOfferedAndKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Zeitenprotokoll.journal"));
        const QByteArray good = JournalBytes(Sample());
        // +3 stops inside the second row, so only the first row is complete.
        const QByteArray cut = good.left(good.indexOf("9\tPony") + 3);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(cut) == cut.size());
        file.close();
        const QDateTime now(QDate(2024, 5, 2), QTime(9, 15, 30));
        // The time passed in names the kept copy: 2024-05-02 09:15:30 gives "beschädigt 2024-05-02
        // 09-15-30".
        const std::optional<JournalOffer> offer = UnsavedJournal(path, now);
        QVERIFY(offer);
        QVERIFY(offer->damaged);
        QCOMPARE(Lines(offer->journal.rows), Lines(Sample().rows).mid(0, 1));
        QCOMPARE(RecoveryQuestion(*offer),
                 QStringLiteral("1 Ergebnis aus einem beschädigten Zeitenprotokoll wiederherstellen?"));
        // The damaged file is moved aside: the journal path is free, and the kept copy holds the
        // cut bytes unchanged.
        QVERIFY(!QFileInfo::exists(path));
        QFile kept(dir.filePath(QStringLiteral("Zeitenprotokoll beschädigt 2024-05-02 09-15-30.journal")));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), cut);
    }

    void recoveryQuestion_data()
    {
        QTest::addColumn<JournalOffer>("offer");
        QTest::addColumn<QString>("question");
        QTest::newRow("two results") << JournalOffer{Sample(), false}
                                     << "2 Ergebnisse aus dem Zeitenprotokoll vom 01.05.2024, 14:03 Uhr wiederherstellen?";
        QTest::newRow("no date") << [] {
            Journal j = Sample();
            j.written = QDateTime();
            return JournalOffer{j, false};
        }() << "2 Ergebnisse aus dem letzten Zeitenprotokoll wiederherstellen?";
        QTest::newRow("damaged, placeholder not counted") << [] {
            Journal j = Sample();
            j.rows.push_back(ResultRow{});
            // The placeholder row is left out of the count: three rows, two results.
            return JournalOffer{j, true};
        }() << "2 Ergebnisse aus einem beschädigten Zeitenprotokoll wiederherstellen?";
    }
    void recoveryQuestion()
    {
        QFETCH(JournalOffer, offer);
        QFETCH(QString, question);
        QCOMPARE(RecoveryQuestion(offer), question);
    }

    // Declined journals stay as dated copies, the newest ten of them.
    void declinedJournalsKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Zeitenprotokoll.journal"));
        Journal journal = Sample();
        // Twelve declines on twelve days give twelve dated names. Only the newest
        // kDeclinedJournalsKept stay, so days 1 and 2 are dropped and 3 to 12 remain in name
        // order.
        for (int day = 1; day <= 12; ++day) {
            journal.written = QDateTime(QDate(2024, 5, day), QTime(14, 3, 7));
            QCOMPARE(KeepDeclinedJournal(path, journal), QString());
        }
        const QStringList kept = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
        QCOMPARE(kept.size(), qsizetype(kDeclinedJournalsKept));
        QCOMPARE(kept.first(), QStringLiteral("Zeitenprotokoll vom 2024-05-03 14-03-07.journal"));
        QCOMPARE(kept.last(), QStringLiteral("Zeitenprotokoll vom 2024-05-12 14-03-07.journal"));
        const JournalReadResult read = ReadJournal(dir.filePath(kept.last()));
        QCOMPARE(read.error, QString());
        CompareJournals(read.journal, journal);
        // A second decline of the same journal does not replace the first copy.
        QCOMPARE(KeepDeclinedJournal(path, journal), QString());
        // The same written time gives the same name, so the second copy gets " (2)" added.
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("Zeitenprotokoll vom 2024-05-12 14-03-07 (2).journal"))));
    }

    // Changes are appended to the whole copy and read back with it; now and
    // then the journal is written whole again.
    void appendedChanges()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("j.journal"));
        ResultsModel model;
        Journal journal = Sample();
        model.SetRows(journal.rows);
        JournalWriter writer(path);
        // whole builds the full journal from the model's current rows; it is passed to each Append
        // as the source for a whole write.
        const auto whole = [&] {
            Journal j = journal;
            j.rows = model.Rows();
            return j;
        };
        QCOMPARE(writer.WriteWhole(whole()), QString());
        // Size after the whole write: the baseline for the later size checks.
        const qint64 wholeSize = QFileInfo(path).size();

        model.Enter(Row(QStringLiteral("3|Żubr|Łukasz||0,00|44,00|0,00|30,00|")), QString());
        QCOMPARE(writer.Append({RowsRecord(model.LastChange())}, whole), QString());
        journal.titleLine1 = QStringLiteral("Großer Preis");
        journal.state = JournalState::Saved;
        QCOMPARE(writer.Append({TitleRecord(1, journal.titleLine1), StateRecord(journal.state)}, whole), QString());
        QVERIFY(QFileInfo(path).size() < wholeSize + 300); // appended, not written whole
        JournalReadResult read = ReadJournal(path);
        QCOMPARE(read.error, QString());
        QCOMPARE(read.journal.titleLine1, journal.titleLine1);
        QCOMPARE(read.journal.state, JournalState::Saved);
        QCOMPARE(Lines(read.journal.rows), Lines(model.Rows()));
        // The writer stamps its own time, so the journal read back is dated later than the
        // sample's fixed date.
        QVERIFY(read.journal.written > Sample().written);

        // A change cut short by a kill never counted: the file reads as before.
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        // A change record with fields but no closing CRLF, as a kill during an append would leave
        // it; the reader ignores it without an error.
        file.write("Aenderung\t2024-05-01T14:03:07.250\tStreichen\t");
        file.close();
        read = ReadJournal(path);
        QCOMPARE(read.error, QString());
        QCOMPARE(Lines(read.journal.rows), Lines(model.Rows()));

        // Written whole again after so many changes.
        for (int i = 0; i <= JournalWriter::kRecordsBetweenWholes; ++i) {
            model.EditCell(ColHorse, 0, QString::number(i));
            QCOMPARE(writer.Append({RowsRecord(model.LastChange())}, whole), QString());
        }
        QVERIFY(QFileInfo(path).size() < wholeSize + 300);
        read = ReadJournal(path);
        QCOMPARE(read.error, QString());
        QCOMPARE(Lines(read.journal.rows), Lines(model.Rows()));
    }

    // A damaged change: the ones before it come back, and the journal counts
    // as damaged.
    void damagedChange()
    {
        QByteArray bytes = JournalBytes(Sample());
        // Three records after the head: one removes row 0, one names row index 7 when one row is
        // left, and one changes the state. Only the first applies; the state stays open.
        bytes += "Aenderung\t\tStreichen\t0\r\nAenderung\t\tStreichen\t7\r\nZustand\t\tgeloescht\r\n";
        const JournalReadResult read = ParseJournalBytes(bytes, QStringLiteral("j"));
        QVERIFY(read.damaged);
        QCOMPARE(read.error, QStringLiteral("Das Journal „j“ konnte nicht gelesen werden: Eine Änderung im "
                                            "Journal ist beschädigt."));
        // Pony's rank goes from 2 to 1 once Cornet's row is gone, so replay ranks the rows again.
        QCOMPARE(Lines(read.journal.rows), QStringList{QStringLiteral("9|Pony|Jo||4,00|51,00|-|-|1")});
        QCOMPARE(read.journal.state, JournalState::Open);
    }

    void missingOrFolder()
    {
        QTemporaryDir dir;
        // A missing file and a folder both give an error naming the path, and neither is offered
        // for recovery.
        for (const QString& path : {dir.filePath(QStringLiteral("none.journal")), dir.path()}) {
            const JournalReadResult read = ReadJournal(path);
            QVERIFY2(read.error.startsWith(
                         QStringLiteral("Das Journal „%1“ konnte nicht gelesen werden: ").arg(path)),
                qPrintable(read.error));
            QVERIFY(!UnsavedJournal(path));
        }
    }

#ifdef Q_OS_UNIX
    void killedMidWriteKeepsPreviousJournal()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("j.journal"));
        const Journal previous = Sample();
        QCOMPARE(WriteJournal(path, previous), QString());

        QProcess child;
        // The child is this test binary started with kChildSwitch, so main runs
        // WriteLargeJournalAndBeKilled instead of the tests.
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kChildSwitch), path});
        QVERIFY(child.waitForFinished(60000));
        // Killed by the file-size limit, that is in the middle of writing.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        // For a crash, QProcess gives the signal number as the exit code.
        QCOMPARE(child.exitCode(), int(SIGXFSZ));

        // Reading back exactly the previous journal shows that the cut write left the file at path
        // as it was.
        const JournalReadResult read = ReadJournal(path);
        QCOMPARE(read.error, QString());
        CompareJournals(read.journal, previous);
    }
#endif

    void pathsInTheUserDataFolder()
    {
        const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QVERIFY(!data.isEmpty());
        QCOMPARE(ProtocolDataFolder(), data);
        QVERIFY(QFileInfo(data).isDir());
        QCOMPARE(JournalPath(), QDir(data).filePath(QStringLiteral("Zeitenprotokoll.journal")));
        // The page's name comes from the application name, which here is the test binary's.
        QCOMPARE(ResultsPagePath(), QDir(data).filePath(QStringLiteral("test_journal.html")));
        // The results page may lie inside the current folder only if the data folder itself does.
        QVERIFY(!ResultsPagePath().startsWith(QDir::currentPath() + QLatin1Char('/'))
            || data.startsWith(QDir::currentPath()));
    }
};

int main(int argc, char* argv[])
{
#ifdef Q_OS_UNIX
    // Checked before QCoreApplication exists, so the child does no test setup before it starts
    // writing.
    if (argc == 3 && qstrcmp(argv[1], kChildSwitch) == 0)
        return WriteLargeJournalAndBeKilled(QString::fromLocal8Bit(argv[2]));
#endif
    QCoreApplication app(argc, argv);
    TestJournal test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_journal.moc"
