/*
 * Drives ConvertWithOffice against a missing program and against a fake office script whose mode
 * makes it convert, fail, produce nothing or hang. Each case gets a fresh temporary folder with an
 * out subfolder and a small HTML input, and cleanup resets the configured program so no case
 * inherits another's setting. The fake is created in that same folder, where the cases read back
 * arguments.txt and child.pid. From these they check the command line, the separate profile
 * folders and that a timed-out run's child process ends.
 */
#include <QtTest>

#include "common/fake_office.h"
#include "platform/office_runner.h"

namespace {
// A process that still runs (a zombie has ended and only waits to be reaped).
bool ProcessRuns(const QString& pid)
{
    // A missing stat file means the process is gone.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The state letter sits two characters after the ')' closing the command name; the last ')' is
    // taken because the name may itself contain parentheses, and a 'Z' there, a missing ')' or a
    // line too short counts as not running.
    const qsizetype close = line.lastIndexOf(')');
    return close > 0 && line.size() > close + 2 && line.at(close + 2) != 'Z';
}

// Returns the non-empty lines of a UTF-8 file, or an empty list when it cannot be opened, so a
// missing record fails the later count checks.
QStringList ReadLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
} // namespace

class TestOfficeRunner : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;
    QString input_;

    // Twenty seconds by default; hangingRunIsEnded passes 300 ms, which its expected message shows
    // as 0,3 s.
    OfficeConversion Conversion(int timeoutMs = 20000) const
    {
        OfficeConversion c;
        c.input = input_;
        c.outputDir = dir_.filePath(QStringLiteral("out"));
        c.convertTo = QStringLiteral("doc:MS Word 97");
        c.inputFilter = QStringLiteral("HTML (StarWriter)");
        c.timeoutMs = timeoutMs;
        return c;
    }

private slots:
    void init()
    {
        QVERIFY(dir_.isValid());
        // removeRecursively deletes the temporary folder itself and mkpath recreates it with out
        // inside, so no arguments, pid or output file survives from an earlier case.
        QDir(dir_.path()).removeRecursively();
        QVERIFY(QDir().mkpath(dir_.filePath(QStringLiteral("out"))));
        input_ = dir_.filePath(QStringLiteral("protokoll.html"));
        QFile page(input_);
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><body><p>x</p></body></html>");
    }
    void cleanup() { SetOfficeProgram({}); }

    // Two ways to have no office: a configured path that does not exist with the normal search
    // path, or no configured program and an empty PATH.
    void missingOfficeIsReported_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("set to a missing file") << QStringLiteral("/nonexistent/soffice") << qgetenv("PATH");
        QTest::newRow("not on an empty search path") << QString() << QByteArray();
    }
    void missingOfficeIsReported()
    {
        QFETCH(QString, program);
        QFETCH(QByteArray, path);
        const QByteArray savedPath = qgetenv("PATH");
        qputenv("PATH", path);
        SetOfficeProgram(program);
        const QString found = FindOfficeProgram();
        const OfficeResult result = ConvertWithOffice(Conversion());
        // PATH is restored before any check can return early, so a failing case does not leave
        // later cases with the empty search path.
        qputenv("PATH", savedPath);

        QVERIFY(found.isEmpty());
        QVERIFY(!result.ok());
        QVERIFY(result.output.isEmpty());
        QVERIFY2(result.error.startsWith(QStringLiteral("LibreOffice wurde nicht gefunden")),
            qPrintable(result.error));
    }

    // Headless, with a profile folder of its own per run (removed after it),
    // the conversion as asked; the output named after the input.
    void runsHeadlessWithOwnProfile()
    {
        // The same fake runs twice; each run must pass a different -env:UserInstallation folder
        // and both folders must be gone afterwards.
        SetOfficeProgram(MakeFakeOffice(dir_.path(), FakeOfficeMode::Convert));
        const OfficeResult first = ConvertWithOffice(Conversion());
        const OfficeResult second = ConvertWithOffice(Conversion());
        QVERIFY2(first.ok(), qPrintable(first.error));
        QVERIFY2(second.ok(), qPrintable(second.error));
        QCOMPARE(first.output, dir_.filePath(QStringLiteral("out/protokoll.doc")));

        const QStringList arguments = ReadLines(dir_.filePath(QStringLiteral("arguments.txt")));
        const QStringList profiles = arguments.filter(QStringLiteral("-env:UserInstallation=file:///"));
        QCOMPARE(profiles.size(), 2);
        QVERIFY(profiles[0] != profiles[1]);
        for (const QString& profile : profiles) {
            // The text after '=' is a file URL; as a local path it must be non-empty and no longer
            // exist.
            const QString folder = QUrl(profile.section(QLatin1Char('='), 1)).toLocalFile();
            QVERIFY(!folder.isEmpty());
            QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder));
        }
        // Each run passes --headless and the input filter once, hence two of each; only the first
        // --convert-to is checked for the value that follows it.
        QCOMPARE(arguments.count(QStringLiteral("--headless")), 2);
        QCOMPARE(arguments.count(QStringLiteral("--infilter=HTML (StarWriter)")), 2);
        const qsizetype to = arguments.indexOf(QStringLiteral("--convert-to"));
        QVERIFY(to >= 0);
        QCOMPARE(arguments.value(to + 1), QStringLiteral("doc:MS Word 97"));
    }

    // The error-exit row expects the fake's own error text at the end of the message; the silent
    // row expects the runner's note that no file was made.
    void failedConversionSaysWhy_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("reason");
        QTest::newRow("error exit") << int(FakeOfficeMode::Fail)
                                    << QStringLiteral("(Error: source file could not be loaded).");
        QTest::newRow("no file made")
            << int(FakeOfficeMode::Silent) << QStringLiteral("(es ist keine Datei entstanden).");
    }
    void failedConversionSaysWhy()
    {
        QFETCH(int, mode);
        QFETCH(QString, reason);
        SetOfficeProgram(MakeFakeOffice(dir_.path(), FakeOfficeMode(mode)));
        const OfficeResult result = ConvertWithOffice(Conversion());
        QVERIFY(!result.ok());
        // The message names the input with native separators inside German quotation marks.
        QVERIFY2(result.error.startsWith(QStringLiteral("LibreOffice konnte „%1“ nicht umwandeln")
                                             .arg(QDir::toNativeSeparators(input_))),
            qPrintable(result.error));
        QVERIFY2(result.error.endsWith(reason), qPrintable(result.error));
    }

    // A run that hangs is ended after its time limit, together with the
    // processes it started.
    void hangingRunIsEnded()
    {
        SetOfficeProgram(MakeFakeOffice(dir_.path(), FakeOfficeMode::Hang));
        const OfficeResult result = ConvertWithOffice(Conversion(300));
        QVERIFY(!result.ok());
        QVERIFY2(result.error.contains(QStringLiteral("nicht innerhalb von 0,3 s beendet")),
            qPrintable(result.error));
        // The fake records one child pid; QTRY_VERIFY polls until that process is gone or only a
        // zombie, showing the child was ended along with the program.
        const QStringList child = ReadLines(dir_.filePath(QStringLiteral("child.pid")));
        QCOMPARE(child.size(), 1);
        QTRY_VERIFY(!ProcessRuns(child[0]));
    }

    void cancelEndsRun()
    {
        SetOfficeProgram(MakeFakeOffice(dir_.path(), FakeOfficeMode::Hang));
        // The flag is already set when the call starts, so the result must be the cancel message
        // rather than the time-limit one.
        std::atomic_bool cancel{true};
        OfficeConversion conversion = Conversion();
        conversion.cancel = &cancel;
        const OfficeResult result = ConvertWithOffice(conversion);
        QCOMPARE(result.error, QStringLiteral("Die Umwandlung mit LibreOffice wurde abgebrochen."));
    }
};

QTEST_GUILESS_MAIN(TestOfficeRunner)
#include "test_office_runner.moc"
