/*
 * Tests that the results page prints correctly and that print failures are reported. The page goes
 * to a PDF file, and the poppler tools pdfinfo and pdftotext read it back to check the A4 size and
 * the order of the header and every row. A table of printers that cannot be used checks the
 * message PrintResultsPage returns. Two tests drive the modal print dialog through
 * ResultsPrinter::RunSetupDialog: one shows that an accepted choice is used by the next Print, the
 * other that a cancelled dialog changes nothing.
 */
#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "common/dialog_script.h"
#include "common/result_rows.h"
#include "core/protocol/results_page.h"
#include "ui/print/results_printer.h"

namespace {

// Finds the tool on PATH and returns its standard output. A missing tool gives a text starting
// with "MISSING" that names the package list. A run that times out after 60 s or exits non-zero
// gives "FAILED" followed by its stderr. Either way the text ends up in the failing assertion's
// message, so the cause shows in the test log.
QString RunTool(const QString& tool, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return QStringLiteral("MISSING ") + tool
            + QStringLiteral(" (poppler-utils, scripts/test-packages.txt)");
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("FAILED ") + QString::fromLocal8Bit(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Removes every whitespace character, so the column spacing and line breaks of pdftotext -layout
// do not matter. For example, "Preis von Łódź" becomes "PreisvonŁódź".
QString Solid(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// The rows as text in the order they should appear: rank, rider, horse,
// club, points and times with a decimal point.
QStringList ShownRows(const Rows& rows)
{
    // Commas in the four number cells become points, so "45,12" is expected as "45.12". Cells are
    // joined with no separator because Solid removes spacing from the PDF text anyway.
    QStringList out;
    for (const ResultRow& row : rows) {
        QString points1 = row[ColPoints1], time1 = row[ColTime1], points2 = row[ColPoints2],
                time2 = row[ColTime2];
        for (QString* cell : {&points1, &time1, &points2, &time2})
            cell->replace(QLatin1Char(','), QLatin1Char('.'));
        out << row[ColRank] + row[ColRider] + row[ColHorse] + row[ColClub] + points1 + time1 + points2
                + time2;
    }
    return out;
}

// Builds `count` rows. For i = 7 the string is "7|Pferd 7|Reiter 7|Verein
// 7|0,00|7,50|4,00|38,07|7". The second argument is i % 100 padded to two digits, so i = 100 gives
// "38,00".
Rows ManyRows(int count)
{
    Rows rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back(Row(QStringLiteral("%1|Pferd %1|Reiter %1|Verein %1|0,00|%1,50|4,00|38,%2|%1")
                               .arg(i)
                               .arg(i % 100, 2, 10, QLatin1Char('0'))));
    return rows;
}

// The fixed header texts come back in the expected list. "Łódź" carries letters outside Latin-1,
// so finding it in the PDF checks the text encoding of the print path.
QByteArray Page(const Rows& rows)
{
    return ResultsPageBytes(rows, QStringLiteral("Klassisches"), QStringLiteral("Preis von Łódź"),
        QStringLiteral("2-Phasen-Springprüfung"));
}

// Answers the next modal dialog: `answer` gets the print dialog.
void AnswerPrintDialog(std::function<void(QPrintDialog*)> answer)
{
    // A zero-delay timer runs only once the event loop spins inside the modal dialog's own loop,
    // so this must be called before the call that opens the dialog. The wait allows up to 10 s for
    // the print dialog to become the active modal widget.
    QTimer::singleShot(0, [answer] {
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()), 10000);
        answer(qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()));
    });
}

} // namespace

class TestResultsPrint : public QObject {
    Q_OBJECT
private slots:
    // The first row set puts non-ASCII names, entity-like text and a script tag into cells; they
    // must appear in the PDF as literal text. The second spreads 100 rows over several pages.
    void printsEveryRowOnA4_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::newRow("three rows, names and markup")
            << RowsOf({"7|Cornet|Anna Berg|RV Süd|0,00|45,12|4,00|38,42|1",
                   "9|Żubr|Łukasz Jiří|<b>&amp;|0,00|46,07|8,00|39,01|2",
                   "3|Pony|<script>alert(1)</script>|-|12,00|51,30|-|-|3"});
        QTest::newRow("a hundred rows over several pages") << ManyRows(100);
    }
    void printsEveryRowOnA4()
    {
        QFETCH(Rows, rows);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("protokoll.pdf"));
        ResultsPrinter printer;
        printer.Printer().setOutputFormat(QPrinter::PdfFormat);
        printer.Printer().setOutputFileName(pdf);
        // Print returns an empty string on success and an error message otherwise.
        QCOMPARE(printer.Print(Page(rows)), QString());

        const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:.*\\(A4\\)"))), qPrintable(info));
        // "-layout" keeps each table row on one line in page order; "-" sends the text to stdout.
        const QString shown = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        const QString text = Solid(shown);
        QStringList expected = {QStringLiteral("Klassisches"), QStringLiteral("PreisvonŁódź"),
            QStringLiteral("RangReiterPferd/PonyVereinPunkte1Zeit1Punkte2Zeit2")};
        expected << ShownRows(rows);
        // Each piece is searched for only after the end of the previous match, so the title, the
        // column headings and then each row must appear in exactly this order. On a miss the
        // message shows the first 3000 characters of the unsquashed text.
        qsizetype from = 0;
        for (const QString& piece : expected) {
            const qsizetype at = text.indexOf(Solid(piece), from);
            QVERIFY2(at >= 0, qPrintable("not found in order: " + piece + "\n" + shown.left(3000)));
            from = at + Solid(piece).size();
        }
    }

    void failures_data()
    {
        QTest::addColumn<QString>("output"); // a PDF path, a printer name, or "" for the default printer
        QTest::addColumn<QString>("message");
        QTest::newRow("no printer on the system")
            << QString()
            << "Das Zeitenprotokoll konnte nicht gedruckt werden: Es ist kein Drucker "
               "eingerichtet. Wählen Sie einen Drucker mit Alt+D.";
        QTest::newRow("printer unknown to the system")
            << "Kein-solcher-Drucker"
            << "Das Zeitenprotokoll konnte nicht gedruckt werden: Es ist "
               "kein Drucker eingerichtet. Wählen Sie einen Drucker mit Alt+D.";
        QTest::newRow("output cannot be written")
            << "/proc/chronalis.pdf"
            << "Das Zeitenprotokoll konnte nicht gedruckt werden: Der Drucker „/proc/chronalis.pdf“ hat den "
               "Auftrag nicht angenommen.";
    }
    void failures()
    {
        QFETCH(QString, output);
        QFETCH(QString, message);
        // Precondition for every row: with a printer installed, the "" row would print on the real
        // default printer and get a different result.
        QVERIFY2(QPrinterInfo::availablePrinters().isEmpty(), "this test expects a machine without printers");
        QPrinter printer;
        // A ".pdf" suffix selects PDF output to that file, any other non-empty text is taken as a
        // system printer name, and "" leaves the QPrinter default.
        if (output.endsWith(QLatin1String(".pdf"))) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(output);
        } else if (!output.isEmpty()) {
            printer.setPrinterName(output);
        }
        QCOMPARE(PrintResultsPage(Page(ManyRows(2)), printer), message);
    }

    // The printer chosen in the set-up is the one the print command uses.
    void setupChoiceIsKept()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("gewaehlt.pdf"));
        ResultsPrinter printer;
        // The DialogScript answers the setup dialog by choosing PDF output to `pdf`. Done()
        // confirms that every scripted step ran.
        DialogScript script{PrintToPdf(pdf)};
        QVERIFY(printer.RunSetupDialog(nullptr));
        QVERIFY(script.Done());
        QCOMPARE(printer.Printer().outputFileName(), pdf);
        QCOMPARE(printer.Print(Page(ManyRows(3))), QString());
        QVERIFY(QFileInfo(pdf).size() > 0);
    }

    void setupCancelChangesNothing()
    {
        QTemporaryDir dir;
        const QString before = dir.filePath(QStringLiteral("vorher.pdf"));
        ResultsPrinter printer;
        printer.Printer().setOutputFormat(QPrinter::PdfFormat);
        printer.Printer().setOutputFileName(before);
        // The answer types a new file name and then rejects the dialog. RunSetupDialog must return
        // false, and both the old file name and the A4 page size must survive.
        AnswerPrintDialog([&dir](QPrintDialog* dialog) {
            QLineEdit* fileName = PrintDialogFileName(dialog);
            QVERIFY(fileName);
            fileName->setText(dir.filePath(QStringLiteral("nachher.pdf")));
            dialog->reject();
        });
        QVERIFY(!printer.RunSetupDialog(nullptr));
        QCOMPARE(printer.Printer().outputFileName(), before);
        QCOMPARE(printer.Printer().pageLayout().pageSize().id(), QPageSize::A4);
    }
};

QTEST_MAIN(TestResultsPrint)
#include "test_results_print.moc"
