/*
 * Tests the exports of a result protocol. A header and three results are written to an .xlsx
 * workbook, whose sheet XML is read back through the unzip tool or converted back to CSV by the
 * office program, and compared with what SpreadsheetLines gives. initTestCase replaces the shell
 * opener with a recorder whose answer openSucceeds_ sets, and init resets both before each test.
 * One test puts a script named xdg-open first on PATH and then restores PATH and the recorder.
 * Other tests cover numbered file names, write and open failures, removal of stale work folders,
 * and the clipboard text.
 */
#include <QtTest>

#include "common/result_rows.h"
#include "core/export/office_text.h"
#include "platform/office_runner.h"
#include "platform/shell_open.h"
#include "platform/xlsx_workbook.h"
#include "ui/export/clipboard_copy.h"
#include "ui/export/spreadsheet_export.h"

#include <QClipboard>
#include <QXmlStreamReader>

namespace {
const ResultRow kHeader = TwoPhaseHeader();

// The rows hold edge cases: a semicolon in a club, a time 1,2,3 that is no number, a comma in a
// rider's name, an empty club and a text rank.
std::vector<ResultRow> ThreeResults()
{
    return {
        {"12", "Fürstin", "Anna Müller", "RV; Au", "0,00", "45,12", "4,00", "38,07", "1"},
        {"7", "Balou", "Ben Berg", "RFV", "4,00", "1,2,3", "-", "-", "2"},
        {"3", "Comet", "Müller, Clara", "", "-", "-", "-", "-", "AUS"},
    };
}

QByteArray Unzipped(const QString& archive, const QString& member)
{
    // unzip -p writes one archive member to stdout. A start failure, a nonzero exit or more than
    // ten seconds give an empty array, in which the XML readers below find no elements.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, member});
    if (!unzip.waitForFinished(10000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

// type is the cell's t attribute, which is s for a shared string and empty or n for a number;
// value is the cell's text with any shared string resolved.
struct SheetCell {
    QString type, value;
};

// The cells of the workbook's first sheet by reference ("A1"), shared
// strings resolved.
QMap<QString, SheetCell> SheetCells(const QString& workbook)
{
    QStringList shared;
    QXmlStreamReader strings(Unzipped(workbook, QStringLiteral("xl/sharedStrings.xml")));
    while (!strings.atEnd()) {
        strings.readNext();
        // Each si opens a new shared string and every t inside it is appended, so a string stored
        // in several runs comes back whole; a t before any si is dropped.
        if (strings.isStartElement() && strings.name() == QLatin1StringView("si"))
            shared << QString();
        else if (strings.isStartElement() && strings.name() == QLatin1StringView("t") && !shared.isEmpty())
            shared.last() += strings.readElementText();
    }
    QMap<QString, SheetCell> cells;
    QXmlStreamReader sheet(Unzipped(workbook, QStringLiteral("xl/worksheets/sheet1.xml")));
    // ref carries the reference of the last c element to the v that follows it. A cell without v
    // stays in the map with an empty value.
    QString ref;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        if (sheet.name() == QLatin1StringView("c")) {
            ref = sheet.attributes().value(QLatin1StringView("r")).toString();
            cells[ref].type = sheet.attributes().value(QLatin1StringView("t")).toString();
        } else if (sheet.name() == QLatin1StringView("v")) {
            const QString v = sheet.readElementText();
            // For shared-string cells v is an index into shared; QStringList::value gives an empty
            // string for an index out of range.
            cells[ref].value = cells[ref].type == QLatin1StringView("s") ? shared.value(v.toInt()) : v;
        }
    }
    return cells;
}

// How a cell of the workbook shows: a number with its decimals, else its text.
QString Shown(const SpreadsheetCell& cell)
{
    // For example, number 4 with two decimals gives 4.00. QString::number always uses a dot,
    // whatever the locale.
    return cell.number ? QString::number(*cell.number, 'f', cell.decimals) : cell.text;
}

// The workbook as SpreadsheetLines gives it for the header and three results.
std::vector<SpreadsheetLine> ExpectedLines()
{
    return SpreadsheetLines(kHeader, ThreeResults());
}

// Runs the export to its end (the opener here answers at once).
OfficeExportResult Export(const QString& folder)
{
    QObject context;
    // The placeholder error stays in the result if the callback is never called. With the
    // recording opener, the callback has run before ExportToSpreadsheet returns.
    OfficeExportResult outcome{{}, QStringLiteral("no outcome")};
    ExportToSpreadsheet(kHeader, ThreeResults(), &context,
        [&outcome](const OfficeExportResult& result) { outcome = result; }, folder);
    return outcome;
}

QByteArray FileBytesOf(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array, so it never equals a non-empty
    // expectation.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Fields of one comma-separated line, double-quoted fields unquoted.
QStringList CsvFields(const QString& line)
{
    // One starting field means an empty line yields one empty field. Inside quotes a doubled quote
    // is one literal quote, a lone quote toggles quoting and is dropped, and commas split only
    // outside quotes: a,"b,""c""" gives a and b,"c".
    QStringList fields{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted && c == QLatin1Char('"') && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
            fields.last() += c;
            ++i;
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (c == QLatin1Char(',') && !quoted) {
            fields << QString();
        } else {
            fields.last() += c;
        }
    }
    return fields;
}
} // namespace

class TestOfficeExport : public QObject {
    Q_OBJECT
private:
    // dir_ holds every output of the run, opened_ records each URL the recorder was asked to open,
    // and openSucceeds_ is the recorder's answer.
    QTemporaryDir dir_;
    QList<QUrl> opened_;
    bool openSucceeds_ = true;

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // The recorder replaces the system opener for every test; openerExitStatusCounts clears it
        // and calls this again to put it back.
        SetShellOpener([this](const QUrl& url) {
            opened_ << url;
            return openSucceeds_;
        });
    }
    void init()
    {
        opened_.clear();
        openSucceeds_ = true;
    }

    // Header and three results fill rows 1 to 4 and columns A to I: start
    // numbers, points, times and numeric ranks as numbers (two decimals
    // shown for points and times), everything else as text exactly as in the
    // grid, commas in names included; the workbook is opened at once.
    void workbookHoldsNumbersAndTexts()
    {
        const QString folder = dir_.filePath(QStringLiteral("tabellen"));
        const OfficeExportResult result = Export(folder);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QVERIFY(result.file.startsWith(folder + QStringLiteral("/Protokoll-")));
        QVERIFY(result.file.endsWith(QStringLiteral(".xlsx")));
        QCOMPARE(opened_, QList<QUrl>{QUrl::fromLocalFile(result.file)});

        const std::vector<SpreadsheetLine> lines = ExpectedLines();
        const QMap<QString, SheetCell> cells = SheetCells(result.file);
        QCOMPARE(cells.size(), qsizetype(4 * 9)); // the empty club cell is a blank one, still text
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 9; ++c) {
                // The reference is a column letter plus a 1-based row: c = 2, r = 3 gives C4. This
                // holds for columns A to Z, enough for nine.
                const QString ref = QChar(QLatin1Char('A').unicode() + c) + QString::number(r + 1);
                const SpreadsheetCell& expected = lines[std::size_t(r)][c];
                // An expected empty text may be missing from the map or present without a value,
                // so only the value is checked.
                if (!expected.number && expected.text.isEmpty()) {
                    QVERIFY(cells.value(ref).value.isEmpty());
                    continue;
                }
                QVERIFY2(cells.contains(ref), qPrintable(ref));
                if (expected.number) {
                    // A number cell may omit t or set it to n. Its v is compared as a double, so
                    // 45.12 in the file matches 45,12 in the grid.
                    QVERIFY2(cells[ref].type.isEmpty() || cells[ref].type == QStringLiteral("n"), qPrintable(ref));
                    QCOMPARE(cells[ref].value.toDouble(), *expected.number);
                } else {
                    QCOMPARE(cells[ref].type, QStringLiteral("s"));
                    QCOMPARE(cells[ref].value, expected.text);
                }
            }
        }
        QCOMPARE(cells[QStringLiteral("E1")].value, QStringLiteral("Punkte 1"));
        QCOMPARE(cells[QStringLiteral("A2")].value, QStringLiteral("12"));
        QCOMPARE(cells[QStringLiteral("F2")].value, QStringLiteral("45.12"));
        QCOMPARE(cells[QStringLiteral("F3")].value, QStringLiteral("1,2,3")); // no number: text as it is
        QCOMPARE(cells[QStringLiteral("C4")].value, QStringLiteral("Müller, Clara"));
        QCOMPARE(cells[QStringLiteral("I4")].value, QStringLiteral("AUS"));

        // Columns are fitted: the rider column is wider than the rank column.
        const QString sheet
            = QString::fromUtf8(Unzipped(result.file, QStringLiteral("xl/worksheets/sheet1.xml")));
        // Matches single-digit column indexes where min equals max, columns 1 to 9. A col element
        // spanning several columns does not match and lowers the count.
        static const QRegularExpression width(
            QStringLiteral("<col min=\"(\\d)\" max=\"\\1\" width=\"([\\d.]+)\""));
        QMap<int, double> widths;
        for (const QRegularExpressionMatch& m : width.globalMatch(sheet))
            widths[m.captured(1).toInt()] = m.captured(2).toDouble();
        QCOMPARE(widths.size(), 9);
        QVERIFY(widths[3] > widths[9]);
    }

    // LibreOffice Calc reads the workbook back as it was meant: numbers shown
    // with their decimals ("4.00"), texts unchanged, nothing turned into a
    // date.
    void spreadsheetProgramReadsValues()
    {
        // The test fails, rather than skips, when the office program is not found.
        QVERIFY2(!FindOfficeProgram().isEmpty(), "LibreOffice (soffice) is needed for this test");
        const OfficeExportResult result = Export(dir_.filePath(QStringLiteral("calc")));
        QVERIFY2(result.ok(), qPrintable(result.error));
        OfficeConversion back;
        back.input = result.file;
        back.outputDir = dir_.filePath(QStringLiteral("calc-back"));
        back.convertTo = QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1");
        const OfficeResult read = ConvertWithOffice(back);
        QVERIFY2(read.ok(), qPrintable(read.error));
        QFile csv(read.output);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // SkipEmptyParts drops the empty piece after the last newline; trimmed then strips a
        // trailing carriage return before the fields are split.
        const QStringList lines
            = QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        const std::vector<SpreadsheetLine> expected = ExpectedLines();
        for (int r = 0; r < 4; ++r) {
            const QStringList fields = CsvFields(lines[r].trimmed());
            QCOMPARE(fields.size(), 9);
            for (int c = 0; c < 9; ++c)
                QCOMPARE(fields[c], Shown(expected[std::size_t(r)][c]));
        }
    }

    void takenNameGetsNumber()
    {
        const QString folder = dir_.filePath(QStringLiteral("namen"));
        QVERIFY(QDir().mkpath(folder));
        const QDateTime when(QDate(2026, 5, 1), QTime(10, 30));
        // The name is formed from the given time to the minute. While that name exists, -2, -3 and
        // so on are appended, so each file is created before the next call.
        const QString first = NewWorkbookPath(folder, when);
        QCOMPARE(first, QDir(folder).filePath(QStringLiteral("Protokoll-2026-05-01-10-30.xlsx")));
        // The temporary QFile creates an empty file and closes at the end of the statement; only
        // the name's existence matters.
        QFile(first).open(QIODevice::WriteOnly);
        const QString second = NewWorkbookPath(folder, when);
        QCOMPARE(second, QDir(folder).filePath(QStringLiteral("Protokoll-2026-05-01-10-30-2.xlsx")));
        QFile(second).open(QIODevice::WriteOnly);
        QCOMPARE(NewWorkbookPath(folder, when),
            QDir(folder).filePath(QStringLiteral("Protokoll-2026-05-01-10-30-3.xlsx")));
    }

    void unopenedWorkbookIsSaidSo()
    {
        // With the recorder answering false, the workbook is still written, but the error names it
        // with native separators.
        openSucceeds_ = false;
        const OfficeExportResult result = Export(dir_.filePath(QStringLiteral("ungeoeffnet")));
        QVERIFY(QFileInfo::exists(result.file));
        QVERIFY2(result.error.startsWith(QStringLiteral("Die Tabelle wurde als „%1“ gespeichert, ließ sich "
                                                        "aber nicht öffnen")
                                             .arg(QDir::toNativeSeparators(result.file))),
            qPrintable(result.error));
    }

    // A folder that cannot be made or a file that cannot be written is named;
    // nothing is opened.
    void writeFailureIsNamed()
    {
        const QString blocker = dir_.filePath(QStringLiteral("eine-datei"));
        // A plain file standing where a parent folder should be makes creating the folder below it
        // fail.
        QVERIFY(QFile(blocker).open(QIODevice::WriteOnly));
        const QString folder = blocker + QStringLiteral("/tabellen");
        const OfficeExportResult result = Export(folder);
        QCOMPARE(result.error,
            QStringLiteral("Der Ordner „%1“ für die Tabelle ließ sich nicht anlegen.")
                .arg(QDir::toNativeSeparators(folder)));
        QVERIFY(result.file.isEmpty());
        QVERIFY(opened_.isEmpty());

        const QString path = folder + QStringLiteral("/x.xlsx");
        // Writing straight into that missing folder fails as well, and the message names the full
        // path.
        const QString error = WriteXlsxWorkbook(path, SpreadsheetLines(kHeader, ThreeResults()));
        QVERIFY2(error.startsWith(QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden: Den Ordner")
                                      .arg(QDir::toNativeSeparators(path))),
            qPrintable(error));
    }

    // Work folders that a killed export left are removed at the next start;
    // one still in use (younger than ten minutes) stays.
    void staleWorkFoldersRemoved()
    {
        QTemporaryDir temp; // a temporary folder of this test's own: others' exports stay untouched
        const QByteArray savedTemp = qgetenv("TMPDIR");
        // QDir::tempPath follows TMPDIR on Unix, so the work-folder pattern and the scan stay
        // inside this test's own folder.
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        QTemporaryDir left(WorkFolderPattern(QStringLiteral("word")));
        // Turning off auto-removal leaves the folder behind, as an export killed mid-run would.
        left.setAutoRemove(false);
        QVERIFY(QFile(QDir(left.path()).filePath(QStringLiteral("protokoll.html"))).open(QIODevice::WriteOnly));
        // This name does not fit the work-folder pattern and must survive both scans.
        QVERIFY(QDir().mkpath(QDir(temp.path()).filePath(QStringLiteral("fremd-word-1"))));
        const QDateTime now = QDateTime::currentDateTime();
        QCOMPARE(RemoveStaleWorkFolders(now), 0);
        QVERIFY(QFileInfo(left.path()).isDir());
        // Eleven minutes later the folder is past the ten-minute limit, so exactly one folder is
        // removed.
        QCOMPARE(RemoveStaleWorkFolders(now.addSecs(11 * 60)), 1);
        QVERIFY(!QFileInfo::exists(left.path()));
        QVERIFY(QFileInfo(QDir(temp.path()).filePath(QStringLiteral("fremd-word-1"))).isDir());
        qputenv("TMPDIR", savedTemp);
    }

    // With the system's opener: the export counts as opened only when
    // xdg-open ended with 0; waited for without blocking the window.
    void openerExitStatusCounts_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::newRow("a program took it") << 0;
        QTest::newRow("nothing can open it") << 3;
    }
    void openerExitStatusCounts()
    {
        QFETCH(int, exitCode);
        QTemporaryDir bin;
        QFile opener(QDir(bin.path()).filePath(QStringLiteral("xdg-open")));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        // The script writes its first argument, with no newline, to the file opened in its own
        // folder and exits with the row's code. SetShellOpener({}) then clears the recorder so
        // that the system opener path runs.
        opener.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1/opened'\nexit %2\n")
                         .arg(bin.path())
                         .arg(exitCode)
                         .toUtf8());
        opener.close();
        // Owner read and execute are enough for the shell to run the script.
        opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const QByteArray savedPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + savedPath);
        SetShellOpener({});

        QObject context;
        std::optional<OfficeExportResult> outcome;
        ExportToSpreadsheet(kHeader, ThreeResults(), &context,
            [&outcome](const OfficeExportResult& result) { outcome = result; },
            dir_.filePath(QStringLiteral("geoeffnet")));
        // The opener's exit is awaited through the event loop, so QTRY waits up to ten seconds for
        // the callback.
        QVERIFY(!outcome); // the answer comes later, through the event loop
        QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 10000);
        qputenv("PATH", savedPath);
        // PATH and the recorder are restored before the checks, so a failing comparison does not
        // leave them changed.
        initTestCase();

        QCOMPARE(QFile::encodeName(outcome->file), FileBytesOf(QDir(bin.path()).filePath(QStringLiteral("opened"))));
        if (exitCode == 0)
            QVERIFY2(outcome->ok(), qPrintable(outcome->error));
        else
            QVERIFY2(outcome->error.contains(QStringLiteral("ließ sich aber nicht öffnen")), qPrintable(outcome->error));
    }

    void clipboardHoldsProtocolText()
    {
        // Presetting the clipboard makes a copy that did nothing fail the comparison.
        QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
        const std::vector<ResultRow> rows{ThreeResults().front()};
        CopyProtocolToClipboard(kHeader, rows);
        const QString text = QGuiApplication::clipboard()->text();
        QCOMPARE(text, ClipboardText(kHeader, rows));
        // A header and one row give two CRLF line ends. The club with a semicolon is quoted
        // between tabs, and no HTML form is offered.
        QCOMPARE(text.count(QStringLiteral("\r\n")), 2);
        QVERIFY(text.contains(QStringLiteral("\t\"RV; Au\"\t")));
        QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasHtml());
    }
};

QTEST_MAIN(TestOfficeExport)
#include "test_office_export.moc"
