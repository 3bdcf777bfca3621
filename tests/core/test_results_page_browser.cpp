/*
 * Writes a results page full of markup-like text and letters outside Latin-1, has headless
 * Chromium print it to PDF, and checks the PDF with pdfinfo and pdftotext. Run starts each
 * external program and turns a timeout or failed exit into a string starting with FAILED, which
 * the test checks before using the output. The expected lines are searched in order in the
 * extracted text, so one check covers row order, column order and that names holding tags or
 * entities show as literal text.
 */
#include <QtTest>

#include "common/result_rows.h"
#include "core/protocol/atomic_write.h"
#include "core/protocol/results_page.h"

// The results page as a real browser shows it: printed to PDF by headless
// Chromium and read back as text.
class TestResultsPageBrowser : public QObject {
    Q_OBJECT

    QString Run(const QString& program, const QStringList& arguments, const QString& home)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // HOME points into the temporary directory, so whatever a program writes below the home
        // directory stays there and is removed with it.
        env.insert(QStringLiteral("HOME"), home);
        process.setProcessEnvironment(env);
        process.start(program, arguments);
        // Waits up to 90 s; a timeout, a crash or a non-zero exit code each return FAILED plus the
        // program's standard error.
        if (!process.waitForFinished(90000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0)
            return QStringLiteral("FAILED: ") + QString::fromLocal8Bit(process.readAllStandardError());
        // Output is decoded as UTF-8, since the extracted text holds letters such as Ł that the
        // comparison needs.
        return QString::fromUtf8(process.readAllStandardOutput());
    }

private slots:
    void rowsInPageOrderAndMarkupAsText()
    {
        const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // A missing tool fails the test with its message instead of skipping it.
        QVERIFY2(!chromium.isEmpty(), "chromium is missing (scripts/test-packages.txt)");
        QVERIFY2(!pdftotext.isEmpty(), "pdftotext is missing (poppler-utils, scripts/test-packages.txt)");

        QTemporaryDir dir;
        const QString page = dir.filePath(QStringLiteral("Zeitenprotokoll.html"));
        const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
        // The second row puts a tag and an entity-like text in the club, the third a script tag as
        // rider and an empty club; each must show as visible text.
        const Rows rows = RowsOf({"7|Cornet|Anna Berg|RV Süd|0,00|45,12|4,00|38,42|1",
            "9|Żubr|Łukasz Jiří|<b>&amp;|0,00|46,07|8,00|39,01|2",
            "3|Pony|<script>alert(1)</script>||12,00|51,30|-|-|3"});
        // WriteFileAtomically returns an empty string on success and an error text otherwise, so
        // comparing with QString() prints the error.
        QCOMPARE(WriteFileAtomically(page,
                     ResultsPageBytes(rows, QStringLiteral("Klassisches <i>"),
                         QStringLiteral("Preis von Łódź"), QStringLiteral("2-Phasen-Springprüfung"))),
            QString());

        const QString profile = dir.filePath(QStringLiteral("profile"));
        // A fresh profile inside the temporary directory and the disabled background features keep
        // earlier browser state out of the run; the page is opened as a file URL.
        const QString browser = Run(chromium,
            {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--user-data-dir=" + profile, "--print-to-pdf=" + pdf, "--no-pdf-header-footer",
                QUrl::fromLocalFile(page).toString()},
            dir.path());
        QVERIFY2(!browser.startsWith(QLatin1String("FAILED")), qPrintable(browser));
        QVERIFY(QFileInfo(pdf).size() > 0);
        // One A4 width: the page asks for A4 and everything lies inside its
        // width (the text cropped to the page still holds every column).
        const QString info = Run(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")), {pdf}, dir.path());
        // If pdfinfo is missing, its Run result is a FAILED text, which fails this match and is
        // printed.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:.*\\(A4\\)"))),
            qPrintable(info));
        // At 72 dpi the crop box of 595 by 842 is one A4 page in points, so text lying beyond the
        // page width would be missing from the output.
        const QString shown = Run(pdftotext, {"-layout", "-r", "72", "-x", "0", "-y", "0", "-W", "595", "-H", "842", pdf, "-"},
            dir.path());
        QVERIFY2(!shown.startsWith(QLatin1String("FAILED")), qPrintable(shown));

        // Each row as the browser lays it out: rank, rider, horse, club,
        // points and times. Blanks and line ends are left out of the
        // comparison: where a narrow cell wraps is the browser's affair.
        const auto solid = [](QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); };
        const QString text = solid(shown);
        const QStringList expected = {
            "Parcoura Zeitenprotokoll",
            "Klassisches <i>",
            "Preis von Łódź",
            "Rang Reiter Pferd/Pony Verein Punkte 1 Zeit 1 Punkte 2 Zeit 2",
            "1 Anna Berg Cornet RV Süd 0.00 45.12 4.00 38.42",
            "2 Łukasz Jiří Żubr <b>&amp; 0.00 46.07 8.00 39.01",
            "3 <script>alert(1)</script> Pony 12.00 51.30 - -",
            "Chronalis",
        };
        // Each piece is searched from the end of the previous match, so the pieces must occur in
        // this order, not merely somewhere.
        qsizetype from = 0;
        for (const QString& piece : expected) {
            const qsizetype at = text.indexOf(solid(piece), from);
            QVERIFY2(at >= 0, qPrintable("not found in page order: " + piece + "\n" + shown));
            from = at + solid(piece).size();
        }
    }
};

QTEST_GUILESS_MAIN(TestResultsPageBrowser)
#include "test_results_page_browser.moc"
