/*
 * Tests the Word export by driving WordExport and checking the OfficeExportResult it reports.
 * Export starts one run and waits for its single Finished signal. The shell opener is swapped for
 * a lambda that records each URL in opened_ and returns openSucceeds_, so no document is really
 * shown. The office program is reset before and after every case, and each case picks its own: a
 * real soffice for the round-trip check, or a fake in convert, fail or hang mode for the other
 * cases. Together they check where files land, the error texts, and that failures leave existing
 * files untouched.
 */
#include <QtTest>

#include "common/fake_office.h"
#include "common/result_rows.h"
#include "core/export/office_text.h"
#include "platform/office_runner.h"
#include "platform/shell_open.h"
#include "ui/export/word_export.h"

namespace {
// Header row shared by Content and the round-trip check, which puts it before the expected result
// rows.
const ResultRow kHeader = TwoPhaseHeader();

// Nine cells per row, with umlauts, embedded double quotes, a comma inside a name and an empty
// cell, so the round trip shows whether the export keeps such text unchanged.
std::vector<ResultRow> ThreeResults()
{
    return {
        {"12", "Fürstin", "Anna Müller", "RV Au", "0,00", "45,12", "4,00", "38,07", "1"},
        {"7", "Balou", "Ben \"Benni\" Berg", "RFV", "4,00", "51,30", "-", "-", "2"},
        {"3", "Comet", "Müller, Clara", "", "-", "-", "-", "-", "AUS"},
    };
}

// Fixed title lines and a fixed date and time, so the round-trip test can look for the exact
// "Stand:" line in the document text.
WordDocumentContent Content()
{
    return {QStringLiteral("Klassisches"), QStringLiteral("Parcoura Turnier"),
        QDateTime(QDate(2026, 5, 1), QTime(10, 30)), kHeader, ThreeResults()};
}

// The cells of every table row of an HTML page, markup and entities removed.
QList<QStringList> TableRows(const QString& html)
{
    // The lazy (.*?) stops each match at the first closing tag, and DotMatchesEverythingOption
    // lets a row or cell span line breaks in the HTML.
    static const QRegularExpression row(QStringLiteral("<tr[^>]*>(.*?)</tr>"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression cell(QStringLiteral("<t[dh][^>]*>(.*?)</t[dh]>"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    // Strips markup nested inside a cell, such as paragraph or font tags, leaving only its text.
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QList<QStringList> rows;
    for (const QRegularExpressionMatch& r : row.globalMatch(html)) {
        QStringList cells;
        for (const QRegularExpressionMatch& c : cell.globalMatch(r.captured(1))) {
            QString text = c.captured(1).remove(tag);
            // &amp; is decoded last, so an escaped "&amp;lt;" becomes the literal "&lt;" and is
            // not decoded a second time into "<".
            text.replace(QLatin1StringView("&quot;"), QLatin1StringView("\""))
                .replace(QLatin1StringView("&lt;"), QLatin1StringView("<"))
                .replace(QLatin1StringView("&gt;"), QLatin1StringView(">"))
                .replace(QLatin1StringView("&nbsp;"), QLatin1StringView(" "))
                .replace(QLatin1StringView("&amp;"), QLatin1StringView("&"));
            // Collapses the line breaks and runs of spaces in the HTML, so each cell compares as
            // single-spaced text.
            cells << text.simplified();
        }
        rows << cells;
    }
    return rows;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // An unreadable file gives an empty array, so the comparisons that use it fail instead of the
    // test stopping.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // True only when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

class TestWordExport : public QObject {
    Q_OBJECT
private:
    // Holds the fake home, the targets and the fake office files, and is removed with the test
    // object.
    QTemporaryDir dir_;
    QString template_;
    QList<QUrl> opened_;
    // Return value of the fake shell opener; init sets it back to true.
    bool openSucceeds_ = true;

    // Runs one export to its end and gives its outcome.
    OfficeExportResult Export(int mode, const QString& fileName)
    {
        // A new exporter for each call, so no running state carries over from an earlier export.
        WordExport exporter;
        exporter.SetTemplatePath(template_);
        // The spy is attached before the export starts, so it records a Finished signal even if it
        // comes before wait is called.
        QSignalSpy finished(&exporter, &WordExport::Finished);
        if (!exporter.ExportToWord(mode, fileName, Content()))
            return {{}, QStringLiteral("not started")};
        // The two distinct texts show in a failing assertion whether the run never started or
        // never reported back; a second emission also counts as a failure.
        if (!finished.wait(30000) || finished.count() != 1)
            return {{}, QStringLiteral("no outcome")};
        // The result is the first argument of the first emission.
        return finished.at(0).at(0).value<OfficeExportResult>();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // The word button's file name has no folder: it goes to the documents
        // folder under this home.
        qputenv("HOME", QFile::encodeName(dir_.filePath(QStringLiteral("home"))));
        template_
            = QDir(qEnvironmentVariable("CHRONALIS_ASSETS")).filePath(QStringLiteral("chronalis.doc.html"));
        QVERIFY2(QFileInfo::exists(template_), qPrintable(template_));
        SetShellOpener([this](const QUrl& url) {
            opened_ << url;
            return openSucceeds_;
        });
    }
    void init()
    {
        opened_.clear();
        openSucceeds_ = true;
        // A fake program set by one case must not reach the next, so the setting is cleared here
        // and again in cleanup.
        SetOfficeProgram({});
    }
    void cleanup() { SetOfficeProgram({}); }

    // A real Word 97 file with the two title lines, the date and a table of
    // the header and the three results in order, nine columns, each cell as
    // the grid holds it (no quotes added).
    void documentHoldsProtocolTable()
    {
        // Without soffice this case fails rather than being skipped.
        QVERIFY2(!FindOfficeProgram().isEmpty(), "LibreOffice (soffice) is needed for this test");
        const QString target = dir_.filePath(QStringLiteral("protokoll.doc"));
        // Mode 1 saves to the given path without showing it, so opened_ must stay empty.
        const OfficeExportResult result = Export(1, target);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.file, target);
        QVERIFY(opened_.isEmpty());
        QVERIFY(ReadAll(target).startsWith(QByteArray::fromHex("d0cf11e0a1b11ae1"))); // OLE compound file

        // Read back by LibreOffice itself, as HTML, to see the table.
        OfficeConversion back;
        back.input = target;
        back.outputDir = dir_.filePath(QStringLiteral("back"));
        // Asks LibreOffice to write the saved document back out as HTML, so its table can be read
        // with TableRows.
        back.convertTo = QStringLiteral("html:HTML (StarWriter)");
        const OfficeResult read = ConvertWithOffice(back);
        QVERIFY2(read.ok(), qPrintable(read.error));
        const QString html = QString::fromUtf8(ReadAll(read.output));
        const QList<QStringList> rows = TableRows(html);

        std::vector<ResultRow> expected = ThreeResults();
        expected.insert(expected.begin(), kHeader);
        // A missing or extra row fails here first; after that each row must match the grid cell
        // for cell.
        QCOMPARE(rows.size(), qsizetype(expected.size()));
        for (std::size_t r = 0; r < expected.size(); ++r) {
            QStringList cells;
            for (const QString& cell : expected[r])
                cells << cell;
            QCOMPARE(rows[qsizetype(r)], cells);
        }
        // Keeps only the text between the start of the body and the first table, where the title
        // lines and the date should be.
        QString text = html.mid(html.indexOf(QStringLiteral("<body"), 0, Qt::CaseInsensitive));
        text = text.left(text.indexOf(QStringLiteral("<table"), 0, Qt::CaseInsensitive));
        text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        text.replace(QLatin1StringView("&nbsp;"), QLatin1StringView(" "));
        text = text.simplified();
        QVERIFY2(text.contains(QStringLiteral("Klassisches")) && text.contains(QStringLiteral("Parcoura Turnier"))
                && text.contains(QStringLiteral("Stand: 01.05.2026, 10:30 Uhr")),
            qPrintable(text));
    }

    // The word button: a name without folder lands in the documents folder,
    // and the saved document is shown.
    void showModeOpensSavedDocument()
    {
        // This fake writes "converted" into the target, which the read-back below checks.
        SetOfficeProgram(MakeFakeOffice(dir_.path(), FakeOfficeMode::Convert));
        const OfficeExportResult result = Export(0, QStringLiteral("2026-05-01-10-30.doc"));
        QVERIFY2(result.ok(), qPrintable(result.error));
        const QString expected = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                     .filePath(QStringLiteral("2026-05-01-10-30.doc"));
        // Makes sure the HOME override took effect before trusting the path.
        QVERIFY(expected.startsWith(dir_.filePath(QStringLiteral("home"))));
        QCOMPARE(result.file, expected);
        QCOMPARE(ReadAll(expected), QByteArray("converted"));
        QCOMPARE(opened_, QList<QUrl>{QUrl::fromLocalFile(expected)});
    }

    void unopenedDocumentIsSaidSo()
    {
        SetOfficeProgram(MakeFakeOffice(dir_.path(), FakeOfficeMode::Convert));
        // The opener reports failure: the document stays saved and named in result.file, while
        // result.error explains that it could not be opened.
        openSucceeds_ = false;
        const QString target = dir_.filePath(QStringLiteral("gezeigt.doc"));
        const OfficeExportResult result = Export(0, target);
        QCOMPARE(result.file, target);
        QCOMPARE(result.error,
            QStringLiteral("Das Dokument wurde als „%1“ gespeichert, ließ sich aber nicht öffnen: Es ist kein "
                           "Textprogramm eingerichtet.")
                .arg(QDir::toNativeSeparators(target)));
    }

    // Every failure names its cause, writes nothing and leaves an existing
    // file as it was; nothing is shown.
    void failureChangesNothing_data()
    {
        QTest::addColumn<QString>("office");
        QTest::addColumn<bool>("templateThere");
        QTest::addColumn<QString>("message");
        QTest::newRow("LibreOffice missing")
            << "/nonexistent/soffice" << true << "LibreOffice wurde nicht gefunden";
        QTest::newRow("conversion fails") << "fail" << true << "LibreOffice konnte";
        QTest::newRow("template missing") << "convert" << false << "Die Dokumentvorlage";
    }
    void failureChangesNothing()
    {
        QFETCH(QString, office);
        QFETCH(bool, templateThere);
        QFETCH(QString, message);
        // "fail" and "convert" are markers swapped for a newly made fake; any other value is used
        // as the program path as it stands.
        if (office == QLatin1StringView("fail"))
            office = MakeFakeOffice(dir_.path(), FakeOfficeMode::Fail);
        else if (office == QLatin1StringView("convert"))
            office = MakeFakeOffice(dir_.path(), FakeOfficeMode::Convert);
        SetOfficeProgram(office);
        const QString savedTemplate = template_;
        if (!templateThere)
            template_ = dir_.filePath(QStringLiteral("keine-vorlage.doc.html"));
        const QString target = dir_.filePath(QStringLiteral("alt.doc"));
        // An existing file that every failure must leave unchanged.
        QVERIFY(WriteAll(target, "old protocol"));

        const OfficeExportResult result = Export(0, target);
        // The template is restored before any check that could end the case early, so the next
        // data row always gets the real template.
        template_ = savedTemplate;
        QVERIFY2(result.error.startsWith(message), qPrintable(result.error));
        QVERIFY(result.file.isEmpty());
        QCOMPARE(ReadAll(target), QByteArray("old protocol"));
        QVERIFY(opened_.isEmpty());
        // With Hidden, the pattern also catches temporary or backup files next to the target; only
        // alt.doc may remain.
        QCOMPARE(QDir(dir_.path()).entryList({QStringLiteral("alt.doc*")}, QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("alt.doc")});
    }

    void targetThatCannotBeWrittenIsNamed()
    {
        SetOfficeProgram(MakeFakeOffice(dir_.path(), FakeOfficeMode::Convert));
        const QString arguments = dir_.filePath(QStringLiteral("arguments.txt"));
        // Removes a file left from an earlier case, so its absence afterwards shows the fake
        // office was never run.
        QFile::remove(arguments);
        // The folder "fehlt" does not exist, so the export must fail before conversion.
        const QString target = dir_.filePath(QStringLiteral("fehlt/protokoll.doc"));
        const OfficeExportResult result = Export(1, target);
        QVERIFY2(result.error.startsWith(QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden: Den Ordner")
                                             .arg(QDir::toNativeSeparators(target))),
            qPrintable(result.error));
        QVERIFY(!QFileInfo::exists(arguments)); // LibreOffice was not even started
    }

    // One export at a time; closing the window while LibreOffice works ends
    // the run instead of waiting for it.
    void runningExportBlocksSecondAndEndsWithOwner()
    {
        // The hanging fake writes child.pid once it runs and never finishes.
        SetOfficeProgram(MakeFakeOffice(dir_.path(), FakeOfficeMode::Hang));
        QFile::remove(dir_.filePath(QStringLiteral("child.pid")));
        auto exporter = std::make_unique<WordExport>();
        exporter->SetTemplatePath(template_);
        const QString target = dir_.filePath(QStringLiteral("haengt.doc"));
        QVERIFY(exporter->ExportToWord(1, target, Content()));
        QVERIFY(exporter->IsRunning());
        // A second export while one is running is refused.
        QVERIFY(!exporter->ExportToWord(1, target, Content()));
        // Waits until the fake is really running, so the reset below ends a live run.
        QTRY_VERIFY(QFileInfo::exists(dir_.filePath(QStringLiteral("child.pid"))));
        // Destroying the exporter mid-run must end the run without ever writing the target.
        exporter.reset();
        QVERIFY(!QFileInfo::exists(target));
    }
};

QTEST_MAIN(TestWordExport)
#include "test_word_export.moc"
