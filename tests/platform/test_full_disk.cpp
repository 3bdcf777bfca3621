/*
 * Runs each file writer against a nearly full, separately mounted disk and checks what a failed
 * write leaves behind. Each case starts from an emptied disk, writes a known old file, fills the
 * remaining space, then calls the writer. It then checks that the old bytes are unchanged and that
 * the error text is the German disk-full sentence. The folder listing taken after filling is the
 * baseline for leftover files. A separate case runs the spreadsheet export end to end with a
 * recording shell opener, and every case is skipped unless the mount is named in the environment.
 */
#include <QtTest>

#include "common/fake_office.h"
#include "common/result_rows.h"
#include "core/protocol/atomic_write.h"
#include "core/protocol/protocol_file.h"
#include "core/protocol/results_page.h"
#include "platform/office_runner.h"
#include "platform/settings_store.h"
#include "platform/shell_open.h"
#include "platform/xlsx_workbook.h"
#include "ui/export/spreadsheet_export.h"
#include "ui/export/word_export.h"

#include <functional>

// Every writer on a full disk (a tiny tmpfs that full_disk.sh mounts for
// this program alone): the old file stays byte for byte, the operator reads
// a German message, no temporary file is left. Qt's buffered writes would
// otherwise put a cut file in place and report success.
namespace {

// Known content put at the target path before each write; the file must still equal it exactly
// afterwards, so any truncation or partial overwrite shows up.
const QByteArray kOld = "das alte Protokoll, vollständig\r\n";

// Builds 60 pipe-separated result rows numbered 1 to 60, giving every writer the same sizeable
// input.
Rows Results()
{
    Rows rows;
    for (int i = 1; i <= 60; ++i) // some 10 kB: more than the disk has left, less than Qt's buffer
        rows.push_back(Row(QStringLiteral("%1|Pferd %1 mit langem Namen|Reiterin Nummer %1|Reitverein Süd|"
                                          "0,00|45,12|4,00|38,42|%1")
                               .arg(i)));
    return rows;
}

// Mount point of the small disk from CHRONALIS_FULL_DISK; empty when the variable is unset, which
// makes initTestCase skip every case.
QString FullDisk()
{
    return qEnvironmentVariable("CHRONALIS_FULL_DISK");
}

// Fills the disk to the last byte.
void Fill(const QString& folder)
{
    // Writes 512-byte blocks until one comes up short, then single bytes until even one fails, so
    // no free byte remains; Unbuffered makes each short write show at once rather than at a later
    // flush.
    QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(512, 'f');
    while (filler.write(block) == block.size()) { }
    while (filler.write("f", 1) == 1) { }
}

// Yields the marker text "(missing)" when the file cannot be opened, so a deleted file compares
// unequal to kOld with a readable difference.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

using Writer = std::function<QString(const QString& path)>;

} // namespace

// Registering the std::function alias lets it serve as a QTest data column fetched with QFETCH.
Q_DECLARE_METATYPE(Writer)

class TestFullDisk : public QObject {
    Q_OBJECT
    QTemporaryDir officeDir_;

private slots:
    // XDG_CONFIG_HOME is pointed at a folder on the small disk before any case runs, so the
    // settings writer hits the full disk like the others.
    void initTestCase()
    {
        if (FullDisk().isEmpty())
            QSKIP("Run through full_disk.sh, which mounts the small disk.");
        // The settings store lies on the full disk too.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(FullDisk() + QStringLiteral("/config")));
        QVERIFY(QDir().mkpath(FullDisk() + QStringLiteral("/config")));
        SetOfficeProgram(MakeFakeOffice(officeDir_.path(), FakeOfficeMode::Convert));
    }
    // Only files, including hidden ones, at the top of the mount are removed; the config and
    // Tabellen folders and whatever they hold are kept.
    void init()
    {
        // Each case starts on an emptied disk.
        for (const QFileInfo& entry : QDir(FullDisk()).entryInfoList(QDir::Files | QDir::Hidden))
            QFile::remove(entry.absoluteFilePath());
    }

    // Each row pairs a target name relative to the mount with a writer returning the error text it
    // reports; the settings row ignores the path and relies on XDG_CONFIG_HOME.
    void writers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Writer>("write");
        const ResultRow header = TwoPhaseHeader();
        QTest::newRow("protocol text file") << "p.txt" << Writer([header](const QString& path) {
            return WriteFileAtomically(path, ProtocolTextBytes(header, Results()));
        });
        QTest::newRow("semicolon file") << "p.csv" << Writer([header](const QString& path) {
            return WriteFileAtomically(path, SemicolonFileBytes(header, Results()));
        });
        QTest::newRow("results page") << "p.html" << Writer([](const QString& path) {
            return WriteFileAtomically(path, ResultsPageBytes(Results(), "Klassisches", "Turnier", "Titel"));
        });
        QTest::newRow("workbook") << "p.xlsx" << Writer([header](const QString& path) {
            return WriteXlsxWorkbook(path, SpreadsheetLines(header, Results()));
        });
        QTest::newRow("Word document") << "p.doc" << Writer([header](const QString& path) {
            const WordDocumentContent content{"Klassisches", "Turnier", QDateTime::currentDateTime(), header, Results()};
            const QString templatePath = qEnvironmentVariable("CHRONALIS_ASSETS") + QStringLiteral("/chronalis.doc.html");
            return SaveWordDocument(templatePath, path, content).error;
        });
        QTest::newRow("settings") << "config/2-Phasen-Springprüfung.conf" << Writer([](const QString&) {
            SettingsRecord record;
            record.zeile1 = QString(4000, QLatin1Char('x')); // more than the disk has left
            return SaveSettingsStore(record);
        });
    }
    // The old file is written and closed before Fill so it holds real space, and the listing is
    // taken after Fill so the filler belongs to the baseline and only files the writer leaves
    // behind break the comparison.
    void writers()
    {
        QFETCH(QString, name);
        QFETCH(Writer, write);
        const QString path = QDir(FullDisk()).filePath(name);
        const QString folder = QFileInfo(path).absolutePath();
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            QCOMPARE(old.write(kOld), kOld.size());
        }
        Fill(folder);
        const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);

        const QString error = write(path);

        // The raw word error in any case must not appear, so a system or Qt message passed through
        // unchanged fails.
        QVERIFY2(error.contains(QStringLiteral("Der Datenträger ist voll.")), qPrintable(error));
        QVERIFY2(!error.contains(QStringLiteral("error"), Qt::CaseInsensitive), qPrintable(error));
        QCOMPARE(Bytes(path), kOld);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), before);
    }

    // A workbook that could not be written is not handed to the
    // spreadsheet program.
    void failedExportOpensNothing()
    {
        // Tabellen is made before filling, since both it and the root share the one disk.
        const QString folder = QDir(FullDisk()).filePath(QStringLiteral("Tabellen"));
        QVERIFY(QDir().mkpath(folder));
        Fill(FullDisk());
        QList<QUrl> opened;
        // Records every URL the export tries to open instead of opening it; the default opener is
        // restored right after the export.
        SetShellOpener([&opened](const QUrl& url) {
            opened << url;
            return true;
        });
        QObject context;
        std::optional<OfficeExportResult> outcome;
        ExportToSpreadsheet(TwoPhaseHeader(), Results(), &context,
            [&outcome](const OfficeExportResult& result) { outcome = result; }, folder);
        SetShellOpener({});
        // No event loop runs after the call, so the callback must already have been invoked when
        // ExportToSpreadsheet returns.
        QVERIFY(outcome);
        QVERIFY2(outcome->error.contains(QStringLiteral("Der Datenträger ist voll.")), qPrintable(outcome->error));
        QVERIFY(outcome->file.isEmpty());
        QVERIFY(opened.isEmpty());
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

QTEST_MAIN(TestFullDisk)
#include "test_full_disk.moc"
