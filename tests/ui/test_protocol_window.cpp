// The protocol toolbar on the real main window: saving through the save
// dialog in each form, clearing, loading back, what a load refuses, the
// results page, printing to the printer chosen in the set-up, the clipboard,
// and the office programs (a missing LibreOffice, the spreadsheet, a real
// Word document).
#include "common/fake_office.h"
#include "common/protocol_session.h"
#include "common/result_rows.h"

#include "core/protocol/journal.h"
#include "core/protocol/protocol_paths.h"
#include "core/protocol/results_page.h"
#include "core/text/text_encoding.h"
#include "core/round/time_text.h"
#include "platform/office_runner.h"

#include <QClipboard>
#include <QMenu>
#include <QPrinterInfo>
#include <QTableView>
#include <QTemporaryDir>

namespace {

const QString kHeaderLine = QStringLiteral("K.Nr.|Pferd/Pony|Reitername|Verein|Punkte 1|Zeit 1|Punkte 2|Zeit 2|Rang");

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The expected files: the lines with the separator and line ends of each
// form, in the program's text encoding (UTF-8 here: "Jiří" is no
// Windows-1252).
QByteArray TextFile(const QStringList& lines)
{
    QString text;
    for (QString line : lines) {
        line.replace(QLatin1String("||"), QLatin1String("| |")); // an empty cell is written as a blank
        text += line.replace(QLatin1Char('|'), QLatin1Char('\t')) + QStringLiteral("\t\r\n");
    }
    return EncodeTextFile(text);
}

QByteArray SemicolonFile(const QStringList& lines)
{
    QString text;
    for (QString line : lines)
        text += line.replace(QLatin1Char('|'), QLatin1Char(';')) + QStringLiteral("\r\n");
    return EncodeTextFile(text);
}

JournalState JournalStateNow()
{
    const JournalReadResult read = ReadJournal(JournalPath());
    return read.ok() ? read.journal.state : JournalState::Cleared;
}

// pdftotext of the file, or a line saying why not.
QString PdfText(const QString& pdf)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return QStringLiteral("MISSING pdftotext (poppler-utils, scripts/test-packages.txt)");
    QProcess process;
    process.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("FAILED ") + QString::fromLocal8Bit(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestProtocolWindow : public QObject {
    Q_OBJECT
    MainWindowFixture f;
    QTemporaryDir home;
    std::unique_ptr<QTemporaryDir> dir; // the operator's folder for this test function

    TLbSpeedButton* Button(const char* name) const { return f.Find<TLbSpeedButton>(name); }

    QStringList Grid() const { return GridLines(f.SortGrid1); }

    void VerifyProtocolCommands(bool enabled)
    {
        ::VerifyProtocolCommands(f, enabled);
        QVERIFY(Button("sbLoad")->isEnabled());
    }

    // The three rounds entered on a freshly started window.
    void StartWithThreeRounds()
    {
        f.Start();
        EnterThreeRounds(f);
        QCOMPARE(Grid(), ThreeRoundsRanked());
    }

    QString Folder() const { return dir->path(); }

private slots:
    void initTestCase()
    {
        // The word button's document goes to the documents folder under home.
        QVERIFY(home.isValid());
        qputenv("HOME", QFile::encodeName(home.path()));
        // The Word template lies beside the program under the program's name.
        const QFileInfo program(QCoreApplication::applicationFilePath());
        const QString wordTemplate = program.dir().filePath(program.completeBaseName() + QStringLiteral(".doc.html"));
        QFile::remove(wordTemplate);
        QVERIFY(QFile::copy(qEnvironmentVariable("CHRONALIS_ASSETS") + QStringLiteral("/chronalis.doc.html"),
                            wordTemplate));
    }

    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
    }

    void cleanup()
    {
        f.Stop();
        SetOfficeProgram(QString());
        while (QApplication::overrideCursor()) // a window closed during an export leaves it
            QApplication::restoreOverrideCursor();
        dir.reset();
    }

    // Saved in a form that loads again, cleared, loaded: the same rows,
    // ranked again. The writer follows the chosen type, whatever the name.
    void saveClearLoad_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("typed");    // empty: the preset time stamp is kept
        QTest::addColumn<QString>("saved");    // the file's name, "%1" for the time stamp
        QTest::addColumn<QString>("form");     // "text", "semicolon" or "page"
        QTest::addColumn<int>("filtInd");

        QTest::newRow("text file under the preset name")
            << "Textdatei (*.txt)" << QString() << "%1.txt" << "text" << 4;
        QTest::newRow("semicolon file under the preset name")
            << "MS Excel (*.csv)" << QString() << "%1.csv" << "semicolon" << 1;
        // A typed ending of a known type chooses the writer.
        QTest::newRow("semicolon selected, named .txt")
            << "MS Excel (*.csv)" << "liste.txt" << "liste.txt" << "text" << 4;
        QTest::newRow("text selected, named .csv")
            << "Textdatei (*.txt)" << "liste.csv" << "liste.csv" << "semicolon" << 1;
        QTest::newRow("web page selected, named .csv")
            << "Webseite (*.html)" << "proto.csv" << "proto.csv" << "semicolon" << 1;
        QTest::newRow("name without ending takes the selected type")
            << "MS Excel (*.csv)" << "liste" << "liste.csv" << "semicolon" << 1;
        // Qt's dialog reads quotes as a list of names; the name is taken as typed.
        QTest::newRow("double quotes in the name")
            << "MS Excel (*.csv)" << "Springprüfung \"Großer Preis\" Finale.csv"
            << "Springprüfung \"Großer Preis\" Finale.csv" << "semicolon" << 1;
        QTest::newRow("results page under the preset name")
            << "Webseite (*.html)" << QString() << "%1.html" << "page" << 3;
    }
    void saveClearLoad()
    {
        QFETCH(QString, filter);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QFETCH(QString, form);
        QFETCH(int, filtInd);
        StartWithThreeRounds();

        FileDialogSeen seen;
        const QString before = TimeStampText();
        {
            DialogScript script{FileDialog("SaveDialog1", filter, Folder(), typed, &seen)};
            Button("sbSave")->click();
            QVERIFY(script.Done());
        }
        ActivateMainWindow(f);
        QVERIFY2(seen.fileName == before || seen.fileName == TimeStampText(), qPrintable(seen.fileName));
        saved.replace(QLatin1String("%1"), seen.fileName);
        const QString path = QDir(Folder()).filePath(saved);
        QVERIFY2(QFileInfo::exists(path), qPrintable(QDir(Folder()).entryList(QDir::Files).join(u',')));
        QCOMPARE(QDir(Folder()).entryList(QDir::Files).size(), 1);
        const QByteArray bytes = FileBytes(path);
        QStringList lines{kHeaderLine};
        lines << ThreeRoundsRanked();
        if (form == QLatin1String("text"))
            QCOMPARE(bytes, TextFile(lines));
        else if (form == QLatin1String("semicolon"))
            QCOMPARE(bytes, SemicolonFile(lines));
        else
            QVERIFY(bytes.startsWith("<HTML>\r\n") && bytes.contains("<td>Ben Berg"));
        QCOMPARE(f.w->Settings().filtInd, filtInd);
        QVERIFY(f.opened.isEmpty()); // saved, neither opened nor printed
        // Only a file that can be loaded back is a safe copy for the journal.
        QCOMPARE(JournalStateNow(), form == QLatin1String("page") ? JournalState::Open : JournalState::Saved);
        QCOMPARE(Grid(), ThreeRoundsRanked()); // saving changes nothing

        QString question;
        {
            DialogScript script{YesNo(true, &question)};
            Button("sbCLS")->click();
            QVERIFY(script.Done());
        }
        ActivateMainWindow(f);
        QCOMPARE(question, QStringLiteral("Zeitenprotokoll  löschen ?"));
        QCOMPARE(Grid(), EmptyGrid());
        VerifyProtocolCommands(false);
        QCOMPARE(JournalStateNow(), JournalState::Cleared);
        if (form == QLatin1String("page"))
            return; // a results page is for reading, not for loading
        if (typed.contains(QLatin1Char('"')))
            return; // Qt's open dialog splits a typed name at its quotes; the save is what this row checks

        {
            DialogScript script{FileDialog("OpenDialog1", QString(), QFileInfo(path).path(), QFileInfo(path).fileName())};
            Button("sbLoad")->click();
            QVERIFY(script.Done()); // an empty grid is replaced without a question
        }
        ActivateMainWindow(f);
        QCOMPARE(Grid(), ThreeRoundsRanked());
        VerifyProtocolCommands(true);
        QCOMPARE(JournalStateNow(), JournalState::Open);
    }

    // The open dialog offers both protocol forms by their German names, and
    // every file.
    void openDialogOffersBothForms()
    {
        f.Start();
        const auto* dialog = f.w->findChild<QFileDialog*>(QStringLiteral("OpenDialog1"));
        QVERIFY(dialog);
        QCOMPARE(dialog->nameFilters(),
            QStringList({QStringLiteral("Zeitenprotokoll (*.txt *.csv)"), QStringLiteral("Textdatei (*.txt)"),
                QStringLiteral("MS Excel (*.csv)"), QStringLiteral("Alle Dateien (*)")}));
    }

    // The save dialog comes up on the time stamp and the type used last.
    void saveDialogRemembersTheType()
    {
        StartWithThreeRounds();
        FileDialogSeen first, second;
        {
            DialogScript script{FileDialog("SaveDialog1", QStringLiteral("MS Excel (*.csv)"), Folder(),
                                           QStringLiteral("eins.csv"), &first)};
            Button("sbSave")->click();
            QVERIFY(script.Done());
        }
        ActivateMainWindow(f);
        QCOMPARE(first.filter, QStringLiteral("Webseite (*.html)")); // the type preset at the first start
        {
            DialogScript script{FileDialog("SaveDialog1", QString(), Folder(), QStringLiteral("zwei"), &second)};
            Button("sbSave")->click();
            QVERIFY(script.Done());
        }
        ActivateMainWindow(f);
        QCOMPARE(second.filter, QStringLiteral("MS Excel (*.csv)"));
        QVERIFY2(!second.fileName.contains(QLatin1String("eins")), qPrintable(second.fileName));
        // A name typed without extension takes the one of the chosen type.
        QStringList lines{kHeaderLine};
        lines << ThreeRoundsRanked();
        QCOMPARE(FileBytes(QDir(Folder()).filePath(QStringLiteral("zwei.csv"))), SemicolonFile(lines));
        QCOMPARE(f.w->Settings().filtInd, 1);
    }

    void loadAsksBeforeReplacing_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QStringList>("grid");
        QTest::newRow("Nein keeps the protocol") << false << ThreeRoundsRanked();
        QTest::newRow("Ja loads the file")
            << true << QStringList{QStringLiteral("44|Quinta|Eva Stein|RFV|0,00|41,00|0,00|31,00|1")};
    }
    void loadAsksBeforeReplacing()
    {
        QFETCH(bool, replace);
        QFETCH(QStringList, grid);
        StartWithThreeRounds();
        const QString path = QDir(Folder()).filePath(QStringLiteral("anderes.txt"));
        WriteBytes(path, TextFile({kHeaderLine, QStringLiteral("44|Quinta|Eva Stein|RFV|0,00|41,00|0,00|31,00|9")}));

        QString question;
        {
            DialogScript script{YesNo(replace, &question), FileDialog("OpenDialog1", QString(), Folder(),
                                                                      QStringLiteral("anderes.txt"))};
            Button("sbLoad")->click();
            QCOMPARE(script.Answered(), replace ? 2u : 1u); // "Nein": no file dialog at all
        }
        ActivateMainWindow(f);
        QCOMPARE(question, QStringLiteral("Zeitenprotokoll ersetzen ?"));
        QCOMPARE(Grid(), grid);
    }

    // A file that cannot be loaded is named with its reason; the protocol
    // stays as it was. A missing file or a folder cannot be chosen in the
    // dialog: they are made so after the dialog accepted the file, as when a
    // memory stick is pulled.
    void loadFailures_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("afterChoice"); // "remove", "folder" or nothing
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << QByteArray("12\tCornet\r\n") << "remove" << "Die Datei gibt es nicht.";
        QTest::newRow("folder") << QByteArray("12\tCornet\r\n") << "folder" << "Das ist ein Ordner, keine Datei.";
        QTest::newRow("empty file") << QByteArray() << QString() << "Die Datei ist leer.";
        QTest::newRow("binary file") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06", 26)
                                     << QString() << "Die Datei ist keine Textdatei.";
        const QString notFirst = QStringLiteral("Die erste Zeile ist nicht die Kopfzeile eines Zeitenprotokolls "
                                                "(neun Spalten, die erste „K.Nr.“). Die Datei ist kein "
                                                "Zeitenprotokoll.");
        QTest::newRow("the program's own web page")
            << ResultsPageBytes(RowsOf({"7|Cornet|Anna|RV|0,00|45,12|-|-|1"}), QStringLiteral("Klassisches"),
                   QString(), QStringLiteral("Titel"))
            << QString() << notFirst;
        QTest::newRow("a start list") << QByteArray("12\tCornet\tAnna Weber\tRV\r\n") << QString() << notFirst;
        QTest::newRow("a line of the wrong width")
            << TextFile({kHeaderLine, QStringLiteral("1|H|R")}) << QString()
            << "Zeile 2 hat 3 statt neun Spalten. Die Datei ist kein Zeitenprotokoll.";
    }
    void loadFailures()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, afterChoice);
        QFETCH(QString, reason);
        StartWithThreeRounds();
        const QString path = QDir(Folder()).filePath(QStringLiteral("protokoll.txt"));
        WriteBytes(path, content);
        const auto spoil = [path, afterChoice] {
            if (afterChoice.isEmpty())
                return;
            QVERIFY(QFile::remove(path));
            if (afterChoice == QLatin1String("folder"))
                QVERIFY(QDir().mkdir(path));
        };

        QString message;
        {
            DialogScript script{YesNo(true),
                                FileDialog("OpenDialog1", QString(), Folder(), QStringLiteral("protokoll.txt"), nullptr, spoil),
                                Message(&message)};
            Button("sbLoad")->click();
            QVERIFY(script.Done());
        }
        ActivateMainWindow(f);
        QCOMPARE(message, QStringLiteral("Das Zeitenprotokoll „%1“ konnte nicht geladen werden: %2").arg(path, reason));
        QCOMPARE(Grid(), ThreeRoundsRanked());
        VerifyProtocolCommands(true);
    }

    // A file that cannot be written is named with its reason; nothing is
    // counted as saved.
    void saveFailures_data()
    {
        QTest::addColumn<QString>("folder"); // "%1": this test's folder
        QTest::newRow("folder is a file") << "%1/keinordner.txt";
        QTest::newRow("system folder") << "/proc";
    }
    void saveFailures()
    {
        QFETCH(QString, folder);
        StartWithThreeRounds();
        folder.replace(QLatin1String("%1"), Folder());
        if (folder.endsWith(QLatin1String(".txt")))
            WriteBytes(folder, "kein Ordner");
        const QString path = QDir(folder).filePath(QStringLiteral("protokoll.txt"));

        QString message;
        {
            DialogScript script{FileDialog("SaveDialog1", QStringLiteral("Textdatei (*.txt)"), folder,
                                           QStringLiteral("protokoll.txt")),
                                Message(&message)};
            Button("sbSave")->click();
            QVERIFY(script.Done());
        }
        ActivateMainWindow(f);
        const QString start = QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden: ").arg(path);
        QVERIFY2(message.startsWith(start) && message.size() > start.size() + 5, qPrintable(message));
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(JournalStateNow(), JournalState::Open);
        QCOMPARE(Grid(), ThreeRoundsRanked());
        VerifyProtocolCommands(true);
    }

    // The page goes into the user's data folder, never the working folder
    // (where the help page of the same name lies), and is opened; each press
    // writes it afresh.
    void resultsPageButton()
    {
        StartWithThreeRounds();
        const QString workingCopy = QDir::current().filePath(
            QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".html"));
        const QByteArray workingBefore = FileBytes(workingCopy);

        Button("sbHTML")->click();
        QCOMPARE(f.opened.size(), 1);
        const QString page = f.opened.first().toLocalFile();
        QCOMPARE(page, ResultsPagePath());
        QVERIFY2(page.startsWith(qEnvironmentVariable("XDG_DATA_HOME") + QLatin1Char('/')), qPrintable(page));
        QVERIFY(FileBytes(page).contains("<td>Ben Berg"));
        QVERIFY(!FileBytes(page).contains("Eva Stein"));
        QCOMPARE(FileBytes(workingCopy), workingBefore);

        EnterRound(f, FourthRound());
        Button("sbHTML")->click();
        QCOMPARE(f.opened.size(), 2);
        QCOMPARE(f.opened.last().toLocalFile(), page);
        QVERIFY(FileBytes(page).contains("<td>Eva Stein"));
    }

    // Printing goes to the printer chosen with Alt+D, with every row.
    void printsOnTheChosenPrinter()
    {
        StartWithThreeRounds();
        if (QPrinterInfo::availablePrinters().isEmpty()) { // no printer before the set-up
            QString message;
            {
                DialogScript script{Message(&message)};
                Button("sbPrint")->click();
                QVERIFY(script.Done());
            }
            ActivateMainWindow(f);
            QCOMPARE(message, QStringLiteral("Das Zeitenprotokoll konnte nicht gedruckt werden: Es ist kein Drucker "
                                             "eingerichtet. Wählen Sie einen Drucker mit Alt+D."));
        }

        const QString pdf = QDir(Folder()).filePath(QStringLiteral("drucker.pdf"));
        {
            DialogScript script{PrintToPdf(pdf)};
            f.Key(Qt::Key_D, Qt::AltModifier);
            QVERIFY(script.Done());
        }
        ActivateMainWindow(f);
        QVERIFY(!QFileInfo::exists(pdf)); // the set-up prints nothing
        Button("sbPrint")->click();
        QVERIFY(QFileInfo(pdf).size() > 0);
        // Laid out as printed, one table row to a line.
        const QString text = PdfText(pdf);
        QStringList lines;
        for (QString line : text.split(QLatin1Char('\n')))
            lines << line.remove(QRegularExpression(QStringLiteral("[\\s\\x{00a0}]")));
        const QStringList rows{QStringLiteral("1BenBergZorro0.0039.000.0029.50"),
                               QStringLiteral("2AnnaWeberCornetRVSüd0.0040.000.0030.00"),
                               QStringLiteral("3JiříSkřivanFleurRCPraha4.0038.42--")};
        qsizetype at = 0;
        for (const QString& row : rows) {
            while (at < lines.size() && lines[at] != row)
                ++at;
            QVERIFY2(at < lines.size(), qPrintable(row + QStringLiteral(" not in order in:\n") + text));
        }
    }

    // "Alles kopieren" from the grid's pop-up menu: the header and every
    // row, TAB-separated, CR LF after each.
    void copyAllFromThePopup()
    {
        StartWithThreeRounds();
        QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
        QTableView* view = f.SortGrid1->TableView();
        const QPoint cell = view->visualRect(view->model()->index(1, 2)).center();
        QTest::mouseClick(view->viewport(), Qt::RightButton, {}, cell);
        auto* popup = f.Find<QMenu>("PopupMenu1");
        QTRY_VERIFY(popup->isVisible());
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(popup, Qt::Key_Down);
        QCOMPARE(popup->activeAction(), f.Find<QAction>("Copy1"));
        QTest::keyClick(popup, Qt::Key_Return);
        QTRY_VERIFY(!popup->isVisible());

        QString expected;
        for (const QString& line : QStringList{kHeaderLine} + ThreeRoundsRanked())
            expected += QString(line).replace(QLatin1Char('|'), QLatin1Char('\t')) + QStringLiteral("\r\n");
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    }

    // Without LibreOffice the word button says so and rests until the next
    // entry.
    void wordWithoutLibreOffice()
    {
        StartWithThreeRounds();
        SetOfficeProgram(QStringLiteral("/nonexistent/soffice"));
        QString message;
        {
            DialogScript script{Message(&message)};
            Button("sbWord")->click();
            QTRY_VERIFY_WITH_TIMEOUT(script.Done(), 30000);
        }
        QTRY_VERIFY(!Button("sbWord")->isEnabled());
        ActivateMainWindow(f);
        QVERIFY2(message.startsWith(QStringLiteral("LibreOffice wurde nicht gefunden")), qPrintable(message));
        QVERIFY(Button("sbSave")->isEnabled());
        QVERIFY(Button("sbExcel")->isEnabled());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QVERIFY(f.opened.isEmpty());

        EnterRound(f, FourthRound());
        QVERIFY(Button("sbWord")->isEnabled());
    }

    // Two documents from the word button in one minute: the second gets a
    // name of its own and replaces nothing.
    void wordButtonNamesEveryDocument()
    {
        StartWithThreeRounds();
        SetOfficeProgram(MakeFakeOffice(Folder(), FakeOfficeMode::Convert));
        Button("sbWord")->click();
        QTRY_COMPARE_WITH_TIMEOUT(f.opened.size(), 1, 30000);
        QTRY_VERIFY(Button("sbWord")->isEnabled());
        Button("sbWord")->click();
        QTRY_COMPARE_WITH_TIMEOUT(f.opened.size(), 2, 30000);
        SetOfficeProgram({});
        const QString first = f.opened[0].toLocalFile();
        const QString second = f.opened[1].toLocalFile();
        QVERIFY2(first != second, qPrintable(second));
        QVERIFY(QFileInfo::exists(first) && QFileInfo::exists(second));
        if (QFileInfo(first).dir() == QFileInfo(second).dir() && second.startsWith(first.chopped(4)))
            QVERIFY2(second.endsWith(QLatin1String("-2.doc")), qPrintable(second));
    }

    // While a document is being made, a second request says so instead of
    // vanishing.
    void wordWhileAnExportRuns()
    {
        StartWithThreeRounds();
        SetOfficeProgram(MakeFakeOffice(Folder(), FakeOfficeMode::Hang));
        Button("sbWord")->click();
        QTRY_VERIFY(QFileInfo::exists(QDir(Folder()).filePath(QStringLiteral("child.pid"))));
        QVERIFY(!Button("sbWord")->isEnabled());
        QVERIFY(!Button("sbSave")->isEnabled());
        QVERIFY(QApplication::overrideCursor());

        EnterRound(f, FourthRound());
        QString message;
        {
            DialogScript script{Message(&message)};
            Button("sbWord")->click();
            QVERIFY(script.Done());
        }
        QCOMPARE(message, QStringLiteral("Es wird gerade noch ein Word-Dokument erstellt. Bitte versuchen Sie "
                                         "es gleich noch einmal."));
    }

    // The spreadsheet button writes a workbook and opens it.
    void spreadsheetButton()
    {
        StartWithThreeRounds();
        Button("sbExcel")->click();
        QCOMPARE(f.opened.size(), 1);
        const QString workbook = f.opened.first().toLocalFile();
        QVERIFY2(workbook.endsWith(QLatin1String(".xlsx")), qPrintable(workbook));
        QVERIFY2(workbook.startsWith(qEnvironmentVariable("XDG_DATA_HOME") + QLatin1Char('/')), qPrintable(workbook));
        QVERIFY(FileBytes(workbook).startsWith("PK\x03\x04"));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // "MS Word (*.doc)" in the save dialog makes a real Word 97 document
    // with LibreOffice, in the background, and opens nothing.
    void saveAsWordDocument()
    {
        QVERIFY2(!FindOfficeProgram().isEmpty(), "LibreOffice is missing (scripts/test-packages.txt)");
        StartWithThreeRounds();
        const QString path = QDir(Folder()).filePath(QStringLiteral("protokoll.doc"));
        {
            DialogScript script{FileDialog("SaveDialog1", QStringLiteral("MS Word (*.doc)"), Folder(),
                                           QStringLiteral("protokoll.doc"))};
            Button("sbSave")->click();
            QVERIFY(script.Done());
        }
        ActivateMainWindow(f);
        QCOMPARE(f.w->Settings().filtInd, 2);
        QTRY_VERIFY_WITH_TIMEOUT(Button("sbSave")->isEnabled(), 60000); // the export has ended
        const QByteArray document = FileBytes(path);
        QVERIFY2(document.startsWith("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1"), "not a Word 97 document");
        const QByteArray rider = "Anna Weber";
        const QByteArray riderWide(reinterpret_cast<const char*>(QStringLiteral("Anna Weber").utf16()), 20);
        QVERIFY(document.contains(rider) || document.contains(riderWide));
        QVERIFY(f.opened.isEmpty());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QCOMPARE(Grid(), ThreeRoundsRanked());
    }
};

QTEST_MAIN(TestProtocolWindow)
#include "test_protocol_window.moc"
