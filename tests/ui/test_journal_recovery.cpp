// No result is lost when the program is killed: a second process of this
// test program (same settings and data folders) enters three rounds on the
// real main window and is killed with SIGKILL; the next start offers the
// journal back and restores the rows exactly. A journal of a saved or
// cleared protocol, or a damaged one, is not offered.
#include "common/protocol_session.h"

#include "core/protocol/journal.h"
#include "core/protocol/protocol_paths.h"

#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Set in the environment of the process that is to be killed.
const char* const kChildVariable = "CHRONALIS_JOURNAL_CHILD";
const QByteArray kEnteredLine = "chronalis-journal-child: three rounds entered";

QStringList WithFourthRound()
{
    return {
        QStringLiteral("3|Zorro|Ben Berg||0,00|39,00|0,00|29,50|1"),
        QStringLiteral("12|Cornet|Anna Weber|RV Süd|0,00|40,00|0,00|30,00|2"),
        QStringLiteral("44|Quinta|Eva Stein|RFV|0,00|41,00|0,00|31,00|3"),
        QStringLiteral("7|Fleur|Jiří Skřivan|RC Praha|4,00|38,42|-|-|4"),
    };
}

const EnteredRound kFourthRound = FourthRound();

// The dated copies beside the journal: declined ones and damaged ones.
QStringList CopiesBesideJournal()
{
    return QFileInfo(JournalPath()).dir().entryList({QStringLiteral("Zeitenprotokoll *.journal")}, QDir::Files,
                                                    QDir::Name);
}

} // namespace

// The process that is killed: enters the rounds, says so, and waits.
class KilledSession : public QObject {
    Q_OBJECT
    MainWindowFixture f;

private slots:
    void enterThreeRoundsAndWait()
    {
        f.Start();
        EnterThreeRounds(f);
        QCOMPARE(GridLines(f.SortGrid1), ThreeRoundsRanked());
        std::fputs(kEnteredLine.constData(), stdout);
        std::fputs("\n", stdout);
        std::fflush(stdout);
        // The event loop runs on, as in a program in use, until the kill;
        // the bound only ends an orphan whose test died first.
        QDeadlineTimer orphan(120000);
        while (!orphan.hasExpired())
            QTest::qWait(100);
    }
};

using Prepare = std::function<void(MainWindowFixture&, const QString& folder)>;
Q_DECLARE_METATYPE(Prepare)

class TestJournalRecovery : public QObject {
    Q_OBJECT
    MainWindowFixture f;

    // Runs the session above in a second process and kills it with SIGKILL
    // once its rounds are entered.
    void KillSessionAfterThreeRounds()
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-silent")});
        QVERIFY2(child.waitForStarted(10000), qPrintable(child.errorString()));
        QByteArray output;
        const QDeadlineTimer deadline(120000);
        while (!output.contains(kEnteredLine) && child.state() == QProcess::Running && !deadline.hasExpired()) {
            child.waitForReadyRead(100);
            output += child.readAllStandardOutput();
        }
        QVERIFY2(output.contains(kEnteredLine), output.constData());
        child.kill(); // SIGKILL: no handler, no destructor runs
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const JournalReadResult left = ReadJournal(JournalPath());
        QVERIFY2(left.ok(), qPrintable(left.error));
        QCOMPARE(left.journal.state, JournalState::Open);
        QCOMPARE(left.journal.rows.size(), 3u);
    }

    // Starts the window on the journal left behind, answering the recovery
    // question if it comes; `question` stays empty when none came.
    void StartOnJournal(bool answer, QString* question)
    {
        f.keepJournal = true;
        DialogScript script{YesNo(answer, question)};
        f.Start();
        ActivateMainWindow(f);
        QCoreApplication::processEvents(); // the question is queued when the window is shown
    }

private slots:
    // The journal's folder follows the program's name, which the window sets.
    void initTestCase() { QCoreApplication::setApplicationName(SettingsTitle()); }

    void cleanup()
    {
        f.Stop();
        f.keepJournal = false;
        for (const QString& copy : CopiesBesideJournal())
            QFile::remove(QFileInfo(JournalPath()).dir().filePath(copy));
        if (QFileInfo(JournalPath()).isDir()) // left by a failed journalCannotBeWritten
            QDir(JournalPath()).removeRecursively();
    }

    void afterAKill_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::addColumn<QStringList>("grid");
        QTest::newRow("Ja brings the rows back") << true << ThreeRoundsRanked();
        QTest::newRow("Nein starts empty") << false << EmptyGrid();
    }
    void afterAKill()
    {
        QFETCH(bool, restore);
        QFETCH(QStringList, grid);
        KillSessionAfterThreeRounds();
        if (QTest::currentTestFailed())
            return;
        const Journal left = ReadJournal(JournalPath()).journal;
        QString question;
        StartOnJournal(restore, &question);
        // How many results, and from when.
        QCOMPARE(question, RecoveryQuestion({left, false}));
        QVERIFY2(question.startsWith(QStringLiteral("3 Ergebnisse aus dem Zeitenprotokoll vom ")), qPrintable(question));
        QCOMPARE(GridLines(f.SortGrid1), grid);
        VerifyProtocolCommands(f, restore);
        if (!restore) {
            // Declined, the results stay in a dated copy, and the question
            // does not come again.
            const QStringList copies = CopiesBesideJournal();
            QCOMPARE(copies.size(), 1);
            const JournalReadResult kept = ReadJournal(QFileInfo(JournalPath()).dir().filePath(copies.first()));
            QVERIFY2(kept.ok(), qPrintable(kept.error));
            QCOMPARE(kept.journal.rows.size(), 3u);
            f.Stop();
            question.clear();
            StartOnJournal(true, &question);
            QCOMPARE(question, QString());
            return;
        }
        // The restored protocol is the window's own: the next entry ranks with it.
        EnterRound(f, kFourthRound);
        QCOMPARE(GridLines(f.SortGrid1), WithFourthRound());
    }

    // A journal that cannot be written is said once, after the entry has
    // ended, and again only after it was written in between.
    void journalCannotBeWritten()
    {
        QFile::remove(JournalPath());
        QVERIFY(QDir().mkpath(JournalPath())); // a folder where the file should be
        f.keepJournal = true;
        f.Start();
        QString message;
        QStringList gridAtMessage;
        {
            DialogScript script{{[](QWidget* modal) { return qobject_cast<QMessageBox*>(modal) != nullptr; },
                                 [&](QWidget* modal) {
                                     message = qobject_cast<QMessageBox*>(modal)->text();
                                     gridAtMessage = GridLines(f.SortGrid1);
                                     qobject_cast<QMessageBox*>(modal)->accept();
                                 }}};
            EnterRound(f, ThreeRounds()[0]);
            QTRY_VERIFY(script.Done());
        }
        ActivateMainWindow(f);
        QCOMPARE(message, QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden: Unter diesem Namen gibt "
                                         "es bereits einen Ordner.").arg(JournalPath()));
        QCOMPARE(gridAtMessage, QStringList{QStringLiteral("12|Cornet|Anna Weber|RV Süd|0,00|40,00|0,00|30,00|1")});

        const auto messagesDuring = [this](const EnteredRound& round) {
            DialogScript script{Message(nullptr)};
            EnterRound(f, round);
            QCoreApplication::processEvents(); // the message is queued behind the entry
            const std::size_t shown = script.Answered();
            ActivateMainWindow(f);
            return shown;
        };
        QCOMPARE(messagesDuring(ThreeRounds()[1]), 0u); // not at every entry
        QVERIFY(QDir(JournalPath()).removeRecursively()); // mended
        QCOMPARE(messagesDuring(ThreeRounds()[2]), 0u);
        QCOMPARE(ReadJournal(JournalPath()).journal.rows.size(), 3u);
        QVERIFY(QFile::remove(JournalPath()) && QDir().mkpath(JournalPath())); // broken again
        QCOMPARE(messagesDuring(kFourthRound), 1u);
        QVERIFY(QDir(JournalPath()).removeRecursively());
    }

    // Titles changed after the last entry come back as they were typed.
    void titlesFollowTheJournal()
    {
        f.Start();
        EnterThreeRounds(f);
        f.eFText1->selectAll();
        QTest::keyClicks(f.eFText1, QStringLiteral("Großer Preis"));
        QCOMPARE(ReadJournal(JournalPath()).journal.titleLine1, QStringLiteral("Großer Preis"));
        f.Stop();
        StartOnJournal(true, nullptr);
        QCOMPARE(f.eFText1->text(), QStringLiteral("Großer Preis"));
        QCOMPARE(GridLines(f.SortGrid1), ThreeRoundsRanked());
    }

    // What the previous run left, and whether the next start offers it.
    void atTheNextStart_data()
    {
        QTest::addColumn<Prepare>("previousRun");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<QStringList>("grid"); // after "Ja"

        QTest::newRow("left unsaved by a normal end")
            << Prepare([](MainWindowFixture&, const QString&) {}) << true << ThreeRoundsRanked();
        QTest::newRow("saved")
            << Prepare([](MainWindowFixture& f, const QString& folder) {
                   DialogScript script{FileDialog("SaveDialog1", QStringLiteral("Textdatei (*.txt)"), folder,
                                                  QStringLiteral("gespeichert.txt"))};
                   f.Find<QAbstractButton>("sbSave")->click();
                   QVERIFY(script.Done());
               })
            << false << EmptyGrid();
        QTest::newRow("saved, then one more entry")
            << Prepare([](MainWindowFixture& f, const QString& folder) {
                   {
                       DialogScript script{FileDialog("SaveDialog1", QStringLiteral("Textdatei (*.txt)"), folder,
                                                      QStringLiteral("gespeichert.txt"))};
                       f.Find<QAbstractButton>("sbSave")->click();
                       QVERIFY(script.Done());
                   }
                   ActivateMainWindow(f);
                   EnterRound(f, kFourthRound);
               })
            << true << WithFourthRound();
        // A results page cannot be loaded back: it is no safe copy.
        QTest::newRow("saved as Webseite")
            << Prepare([](MainWindowFixture& f, const QString& folder) {
                   DialogScript script{FileDialog("SaveDialog1", QStringLiteral("Webseite (*.html)"), folder,
                                                  QStringLiteral("seite.html"))};
                   f.Find<QAbstractButton>("sbSave")->click();
                   QVERIFY(script.Done());
               })
            << true << ThreeRoundsRanked();
        QTest::newRow("saved as semicolon file")
            << Prepare([](MainWindowFixture& f, const QString& folder) {
                   DialogScript script{FileDialog("SaveDialog1", QStringLiteral("MS Excel (*.csv)"), folder,
                                                  QStringLiteral("tabelle.csv"))};
                   f.Find<QAbstractButton>("sbSave")->click();
                   QVERIFY(script.Done());
               })
            << false << EmptyGrid();
        QTest::newRow("a save that failed")
            << Prepare([](MainWindowFixture& f, const QString& folder) {
                   DialogScript script{FileDialog("SaveDialog1", QStringLiteral("Textdatei (*.txt)"),
                                                  folder + QStringLiteral("/fehlt"), QStringLiteral("x.txt")),
                                       Message(nullptr)};
                   f.Find<QAbstractButton>("sbSave")->click();
                   QVERIFY(script.Done());
               })
            << true << ThreeRoundsRanked();
        QTest::newRow("cleared")
            << Prepare([](MainWindowFixture& f, const QString&) {
                   DialogScript script{YesNo(true)};
                   f.Find<QAbstractButton>("sbCLS")->click();
                   QVERIFY(script.Done());
               })
            << false << EmptyGrid();
        // A kill in the middle of appending a change: that change never
        // counted, the ones before it come back.
        QTest::newRow("last change cut short")
            << Prepare([](MainWindowFixture& f, const QString&) {
                   f.Stop();
                   QFile journal(JournalPath());
                   QVERIFY(journal.open(QIODevice::ReadWrite));
                   QVERIFY(journal.resize(journal.size() - 20));
               })
            << true
            << QStringList{QStringLiteral("12|Cornet|Anna Weber|RV Süd|0,00|40,00|0,00|30,00|1"),
                           QStringLiteral("7|Fleur|Jiří Skřivan|RC Praha|4,00|38,42|-|-|2")};
        // The program never cuts the whole copy short; a damaged disk may:
        // the complete rows come back.
        QTest::newRow("cut short")
            << Prepare([](MainWindowFixture& f, const QString&) {
                   f.Stop();
                   QVERIFY(WriteJournal(JournalPath(), ReadJournal(JournalPath()).journal).isEmpty());
                   QFile journal(JournalPath());
                   QVERIFY(journal.open(QIODevice::ReadWrite));
                   QVERIFY(journal.resize(journal.size() - 20)); // "Ende" and the end of the last row
               })
            << true << ThreeRoundsRanked().mid(0, 2);
        QTest::newRow("not a journal")
            << Prepare([](MainWindowFixture& f, const QString&) {
                   f.Stop();
                   QFile journal(JournalPath());
                   QVERIFY(journal.open(QIODevice::WriteOnly | QIODevice::Truncate));
                   journal.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
               })
            << false << EmptyGrid();
    }
    void atTheNextStart()
    {
        QFETCH(Prepare, previousRun);
        QFETCH(bool, asks);
        QFETCH(QStringList, grid);
        QTemporaryDir folder;
        f.Start();
        EnterThreeRounds(f);
        previousRun(f, folder.path());
        if (QTest::currentTestFailed())
            return;
        f.Stop();

        const JournalReadResult left = ReadJournal(JournalPath());
        QString question;
        StartOnJournal(true, &question);
        QCOMPARE(question.isEmpty(), !asks);
        QCOMPARE(GridLines(f.SortGrid1), grid);
        VerifyProtocolCommands(f, asks);
        if (left.damaged) {
            QCOMPARE(question, QStringLiteral("2 Ergebnisse aus einem beschädigten Zeitenprotokoll wiederherstellen?"));
            QVERIFY(CopiesBesideJournal().first().startsWith(QStringLiteral("Zeitenprotokoll beschädigt ")));
        }

        // Whatever was left, the next entry writes a complete journal.
        {
            DialogScript secondResult{YesNo(true)}; // no. 44 may have its result already
            EnterRound(f, kFourthRound);
        }
        const JournalReadResult journal = ReadJournal(JournalPath());
        QVERIFY2(journal.ok(), qPrintable(journal.error));
        QCOMPARE(journal.journal.state, JournalState::Open);
        QCOMPARE(journal.journal.rows.size(), std::size_t(GridLines(f.SortGrid1).size()));
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    if (qEnvironmentVariableIsSet(kChildVariable)) {
        KilledSession session;
        return QTest::qExec(&session, argc, argv);
    }
    TestJournalRecovery test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_journal_recovery.moc"
