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

std::vector<ResultRow> ThreeResults()
{
    return {
        {"12", "Fürstin", "Anna Müller", "RV; Au", "0,00", "45,12", "4,00", "38,07", "1"},
        {"7", "Balou", "Ben Berg", "RFV", "4,00", "1,2,3", "-", "-", "2"},
        {"3", "Comet", "Clara", "", "-", "-", "-", "-", "AUS"},
    };
}

QByteArray Unzipped(const QString& archive, const QString& member)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, member});
    if (!unzip.waitForFinished(10000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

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
        if (strings.isStartElement() && strings.name() == QLatin1StringView("si"))
            shared << QString();
        else if (strings.isStartElement() && strings.name() == QLatin1StringView("t") && !shared.isEmpty())
            shared.last() += strings.readElementText();
    }
    QMap<QString, SheetCell> cells;
    QXmlStreamReader sheet(Unzipped(workbook, QStringLiteral("xl/worksheets/sheet1.xml")));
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
            cells[ref].value = cells[ref].type == QLatin1StringView("s") ? shared.value(v.toInt()) : v;
        }
    }
    return cells;
}

// Fields of one comma-separated line, double-quoted fields unquoted.
QStringList CsvFields(const QString& line)
{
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
    QTemporaryDir dir_;
    QList<QUrl> opened_;
    bool openSucceeds_ = true;

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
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

    // Header and three results fill rows 1 to 4 and columns A to I, every
    // value stored as text with its first comma as a point; the workbook is
    // opened at once.
    void workbookHoldsProtocolAsText()
    {
        const QString folder = dir_.filePath(QStringLiteral("tabellen"));
        const OfficeExportResult result = ExportToSpreadsheet(kHeader, ThreeResults(), folder);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QVERIFY(result.file.startsWith(folder + QStringLiteral("/Protokoll-")));
        QVERIFY(result.file.endsWith(QStringLiteral(".xlsx")));
        QCOMPARE(opened_, QList<QUrl>{QUrl::fromLocalFile(result.file)});

        std::vector<ResultRow> grid = ThreeResults();
        grid.insert(grid.begin(), kHeader);
        const QMap<QString, SheetCell> cells = SheetCells(result.file);
        QCOMPARE(cells.size(), qsizetype(4 * 9)); // the empty club cell is a blank one, still text
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 9; ++c) {
                const QString ref = QChar(QLatin1Char('A').unicode() + c) + QString::number(r + 1);
                const QString value = SpreadsheetValue(grid[std::size_t(r)][c]);
                if (value.isEmpty()) {
                    QVERIFY(cells.value(ref).value.isEmpty());
                    continue;
                }
                QVERIFY2(cells.contains(ref), qPrintable(ref));
                QCOMPARE(cells[ref].type, QStringLiteral("s"));
                QCOMPARE(cells[ref].value, value);
            }
        }
        QCOMPARE(cells[QStringLiteral("E1")].value, QStringLiteral("Punkte 1"));
        QCOMPARE(cells[QStringLiteral("G2")].value, QStringLiteral("4.00"));
        QCOMPARE(cells[QStringLiteral("F2")].value, QStringLiteral("45.12"));
        QCOMPARE(cells[QStringLiteral("F3")].value, QStringLiteral("1.2,3"));

        // Columns are fitted: the rider column is wider than the rank column.
        const QString sheet
            = QString::fromUtf8(Unzipped(result.file, QStringLiteral("xl/worksheets/sheet1.xml")));
        static const QRegularExpression width(
            QStringLiteral("<col min=\"(\\d)\" max=\"\\1\" width=\"([\\d.]+)\""));
        QMap<int, double> widths;
        for (const QRegularExpressionMatch& m : width.globalMatch(sheet))
            widths[m.captured(1).toInt()] = m.captured(2).toDouble();
        QCOMPARE(widths.size(), 9);
        QVERIFY(widths[3] > widths[9]);
    }

    // LibreOffice Calc reads the workbook back with the texts unchanged:
    // "4.00" is not turned into 4 nor "45.12" into a date.
    void spreadsheetProgramReadsTexts()
    {
        QVERIFY2(!FindOfficeProgram().isEmpty(), "LibreOffice (soffice) is needed for this test");
        const OfficeExportResult result
            = ExportToSpreadsheet(kHeader, ThreeResults(), dir_.filePath(QStringLiteral("calc")));
        QVERIFY2(result.ok(), qPrintable(result.error));
        OfficeConversion back;
        back.input = result.file;
        back.outputDir = dir_.filePath(QStringLiteral("calc-back"));
        back.convertTo = QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1");
        const OfficeResult read = ConvertWithOffice(back);
        QVERIFY2(read.ok(), qPrintable(read.error));
        QFile csv(read.output);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList lines
            = QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        std::vector<ResultRow> grid = ThreeResults();
        grid.insert(grid.begin(), kHeader);
        for (int r = 0; r < 4; ++r) {
            const QStringList fields = CsvFields(lines[r].trimmed());
            QCOMPARE(fields.size(), 9);
            for (int c = 0; c < 9; ++c)
                QCOMPARE(fields[c], SpreadsheetValue(grid[std::size_t(r)][c]));
        }
    }

    void takenNameGetsNumber()
    {
        const QString folder = dir_.filePath(QStringLiteral("namen"));
        QVERIFY(QDir().mkpath(folder));
        const QDateTime when(QDate(2026, 5, 1), QTime(10, 30));
        const QString first = NewWorkbookPath(folder, when);
        QCOMPARE(first, QDir(folder).filePath(QStringLiteral("Protokoll-2026-05-01-10-30.xlsx")));
        QFile(first).open(QIODevice::WriteOnly);
        const QString second = NewWorkbookPath(folder, when);
        QCOMPARE(second, QDir(folder).filePath(QStringLiteral("Protokoll-2026-05-01-10-30-2.xlsx")));
        QFile(second).open(QIODevice::WriteOnly);
        QCOMPARE(NewWorkbookPath(folder, when),
            QDir(folder).filePath(QStringLiteral("Protokoll-2026-05-01-10-30-3.xlsx")));
    }

    void unopenedWorkbookIsSaidSo()
    {
        openSucceeds_ = false;
        const OfficeExportResult result
            = ExportToSpreadsheet(kHeader, ThreeResults(), dir_.filePath(QStringLiteral("ungeoeffnet")));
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
        QVERIFY(QFile(blocker).open(QIODevice::WriteOnly));
        const QString folder = blocker + QStringLiteral("/tabellen");
        const OfficeExportResult result = ExportToSpreadsheet(kHeader, ThreeResults(), folder);
        QCOMPARE(result.error,
            QStringLiteral("Der Ordner „%1“ für die Tabelle ließ sich nicht anlegen.")
                .arg(QDir::toNativeSeparators(folder)));
        QVERIFY(result.file.isEmpty());
        QVERIFY(opened_.isEmpty());

        const QString path = folder + QStringLiteral("/x.xlsx");
        const QString error = WriteXlsxWorkbook(path, SpreadsheetLines(kHeader, ThreeResults()));
        QVERIFY2(error.startsWith(QStringLiteral("Die Tabelle „%1“ ließ sich nicht schreiben: ")
                                      .arg(QDir::toNativeSeparators(path))),
            qPrintable(error));
    }

    void clipboardHoldsProtocolText()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
        const std::vector<ResultRow> rows{ThreeResults().front()};
        CopyProtocolToClipboard(kHeader, rows);
        const QString text = QGuiApplication::clipboard()->text();
        QCOMPARE(text, ClipboardText(kHeader, rows));
        QCOMPARE(text.count(QStringLiteral("\r\n")), 2);
        QVERIFY(text.contains(QStringLiteral("\t\"RV; Au\"\t")));
        QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasHtml());
    }
};

QTEST_MAIN(TestOfficeExport)
#include "test_office_export.moc"
