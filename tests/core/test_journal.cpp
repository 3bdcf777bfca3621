#include <QtTest>

#include "common/result_rows.h"
#include "core/protocol/journal.h"
#include "core/protocol/protocol_paths.h"

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

const char* const kChildSwitch = "--write-large-journal-and-be-killed";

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
constexpr rlim_t kChildFileLimit = 16 * 1024;

// Run as a child process: the file-size limit makes the kernel kill this
// process (SIGXFSZ) in the middle of writing a journal far larger than it.
int WriteLargeJournalAndBeKilled(const QString& path)
{
    rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
    rlimit limit{kChildFileLimit, kChildFileLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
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
            j.titleLine2 = QStringLiteral(" Preis der Stadt Brno  ");
            j.rows = RowsOf({"7|Żubr|Łukasz|Jiří Novák|0,00|45,12|-|-|1"});
            return j;
        }();
        QTest::newRow("Nr. in the start number, semicolons, quotes") << [] {
            Journal j = Sample();
            j.rows = RowsOf({"Nr. 7|A;B|\"Tom\"|Nr.|0,00|45,12|-|-|1", "|||||||-|"});
            return j;
        }();
        QTest::newRow("grid placeholder row") << [] {
            Journal j = Sample();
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
        QCOMPARE(HoldsUnsavedResults(journal), unsaved);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("j.journal"));
        QCOMPARE(WriteJournal(path, journal), QString());
        QCOMPARE(UnsavedJournal(path).has_value(), unsaved);
    }

    void damagedJournals_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QByteArray good = JournalBytes(Sample());
        QTest::newRow("0 bytes") << QByteArray() << "Die Datei ist kein Journal von Chronalis.";
        QTest::newRow("a protocol file")
            << QByteArray("K.Nr.\tPferd/Pony\t\r\n") << "Die Datei ist kein Journal von Chronalis.";
        QTest::newRow("cut short") << good.left(good.size() - 20) << "Das Journal ist unvollständig.";
        QTest::newRow("end line missing")
            << good.left(good.indexOf("Ende")) << "Das Journal ist unvollständig.";
        QTest::newRow("unknown state")
            << QByteArray(good).replace("offen", "anders") << "Der Kopf des Journals ist beschädigt.";
        QTest::newRow("bad date") << QByteArray(good).replace("2024-05-01", "2024-13-41")
                                  << "Der Kopf des Journals ist beschädigt.";
        QTest::newRow("title line missing")
            << QByteArray(good).replace("Zeile2\t", "") << "Der Kopf des Journals ist beschädigt.";
        QTest::newRow("broken UTF-8") << QByteArray("\xEF\xBB\xBF\xC5") << "Die Datei ist keine Textdatei.";
    }
    void damagedJournals()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const JournalReadResult read = ParseJournalBytes(bytes, QStringLiteral("/x/j.journal"));
        QCOMPARE(read.error, "Das Journal „/x/j.journal“ konnte nicht gelesen werden: " + reason);
        QVERIFY(read.journal.rows.empty());
        QVERIFY(!HoldsUnsavedResults(read.journal));
    }

    void missingOrFolder()
    {
        QTemporaryDir dir;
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
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kChildSwitch), path});
        QVERIFY(child.waitForFinished(60000));
        // Killed by the file-size limit, that is in the middle of writing.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(child.exitCode(), int(SIGXFSZ));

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
        QCOMPARE(ResultsPagePath(), QDir(data).filePath(QStringLiteral("test_journal.html")));
        QVERIFY(!ResultsPagePath().startsWith(QDir::currentPath() + QLatin1Char('/'))
            || data.startsWith(QDir::currentPath()));
    }
};

int main(int argc, char* argv[])
{
#ifdef Q_OS_UNIX
    if (argc == 3 && qstrcmp(argv[1], kChildSwitch) == 0)
        return WriteLargeJournalAndBeKilled(QString::fromLocal8Bit(argv[2]));
#endif
    QCoreApplication app(argc, argv);
    TestJournal test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_journal.moc"
