/*
 * Runs LibreOffice headless to convert one file and reports the output path or a German reason.
 * ConvertWithOffice finds the program (override, search path, usual folders), creates a fresh
 * profile folder, starts soffice in its own process group on Unix, then polls in 100 ms steps for
 * exit, cancellation or the deadline, ending the whole process tree in the latter two cases. It
 * then checks for the expected output file and otherwise builds the reason from LibreOffice's
 * error lines or the exit status. Old work folders are removed by age.
 */
#include "platform/office_runner.h"

#include "core/text/file_error_text.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#ifdef Q_OS_WIN
#include <QtGlobal>
#else
#include <csignal>
#include <unistd.h>
#endif

namespace {
// Guards the override, which SetOfficeProgram may write while a conversion on another thread reads
// it.
QMutex overrideLock;
QString& ProgramOverride()
{
    static QString path;
    return path;
}

QString Quoted(const QString& text)
{
    return QStringLiteral("„%1“").arg(QDir::toNativeSeparators(text));
}

// soffice hands the work to a child process (oosplash starts soffice.bin), so
// a run that has to be stopped is ended with everything it started.
// Why a program did not start, in German.
QString ProcessErrorText(QProcess::ProcessError error)
{
    switch (error) {
    case QProcess::FailedToStart:
        return QStringLiteral("Das Programm fehlt oder darf nicht ausgeführt werden.");
    case QProcess::Timedout:
        return QStringLiteral("Es hat sich nicht innerhalb von 10 s gemeldet.");
    default:
        return QStringLiteral("Das Betriebssystem hat den Start abgelehnt.");
    }
}

void KillRun(QProcess& process)
{
#ifdef Q_OS_WIN
    // taskkill with /T and /F ends the process and every child it started by force; kill() then
    // ends the direct child in any case.
    QProcess::execute(QStringLiteral("taskkill"),
        {QStringLiteral("/PID"), QString::number(process.processId()), QStringLiteral("/T"),
            QStringLiteral("/F")});
    process.kill();
#else
    // The run leads its own process group (see ConvertWithOffice).
    if (::kill(-pid_t(process.processId()), SIGKILL) != 0)
        process.kill();
#endif
    // Waits at most 5 s for the process to end; the callers return right after either way.
    process.waitForFinished(5000);
}

// What LibreOffice itself said went wrong ("Error: source file could not be
// loaded"), without its start-up warnings.
QString ErrorLines(const QByteArray& output)
{
    QStringList lines;
    for (const QByteArray& line : output.split('\n')) {
        const QString text = QString::fromLocal8Bit(line).trimmed();
        // Case-insensitive prefix test on the trimmed line; e.g. "  error: x" is kept, "Warning:
        // y" is not.
        if (text.startsWith(QLatin1StringView("Error"), Qt::CaseInsensitive))
            lines << text;
    }
    return lines.join(QLatin1StringView("; "));
}
} // namespace

QString WorkFolderPattern(const QString& kind)
{
    // QTemporaryDir replaces the six X with random characters; e.g. kind "office" gives a folder
    // such as chronalis-office-ab12Cd in the temporary folder.
    return QDir::temp().filePath(QStringLiteral("chronalis-%1-XXXXXX").arg(kind));
}

int RemoveStaleWorkFolders(const QDateTime& now)
{
    constexpr qint64 kStaleSeconds = 10 * 60;
    int removed = 0;
    const QFileInfoList folders = QDir::temp().entryInfoList(
        {QStringLiteral("chronalis-office-*"), QStringLiteral("chronalis-word-*"),
            QStringLiteral("chronalis-xlsx-*")},
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& folder : folders) {
        // Symbolic links are skipped; age is seconds from last modification to now, so a folder at
        // 599 s is kept and one at 600 s is removed.
        if (folder.isSymLink() || folder.lastModified().secsTo(now) < kStaleSeconds)
            continue;
        if (QDir(folder.absoluteFilePath()).removeRecursively())
            ++removed;
    }
    return removed;
}

void SetOfficeProgram(const QString& path)
{
    QMutexLocker lock(&overrideLock);
    ProgramOverride() = path;
}

QString FindOfficeProgram()
{
    {
        QMutexLocker lock(&overrideLock);
        // An override is final: when it does not name an executable file the result is empty,
        // without falling back to the search.
        if (!ProgramOverride().isEmpty()) {
            const QFileInfo set(ProgramOverride());
            return set.isFile() && set.isExecutable() ? set.absoluteFilePath() : QString();
        }
    }
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (!onPath.isEmpty())
        return onPath;

    QStringList candidates;
#if defined(Q_OS_WIN)
    for (const char* root : {"ProgramFiles", "ProgramFiles(x86)"}) {
        const QString folder = qEnvironmentVariable(root);
        if (!folder.isEmpty())
            candidates << folder + QStringLiteral("/LibreOffice/program/soffice.exe");
    }
#elif defined(Q_OS_MACOS)
    candidates << QStringLiteral("/Applications/LibreOffice.app/Contents/MacOS/soffice");
#endif
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isExecutable())
            return candidate;
    }
    return {};
}

OfficeResult ConvertWithOffice(const OfficeConversion& conversion)
{
    const QString program = FindOfficeProgram();
    if (program.isEmpty()) {
        return {{},
            QStringLiteral("LibreOffice wurde nicht gefunden: Das Programm „soffice“ ist nicht "
                           "installiert oder nicht im Suchpfad.")};
    }

    QTemporaryDir profile(WorkFolderPattern(QStringLiteral("office")));
    if (!profile.isValid()) {
        return {{},
            QStringLiteral("Für LibreOffice ließ sich kein temporärer Ordner anlegen: %1")
                .arg(SystemErrorText(LastSystemError()))};
    }

    // The profile folder is given as a file URL; full percent-encoding keeps spaces and non-ASCII
    // characters in the path valid.
    QStringList arguments{QStringLiteral("-env:UserInstallation=")
            + QUrl::fromLocalFile(profile.path()).toString(QUrl::FullyEncoded),
        QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nolockcheck")};
    if (!conversion.inputFilter.isEmpty())
        arguments << QStringLiteral("--infilter=") + conversion.inputFilter;
    arguments << QStringLiteral("--convert-to") << conversion.convertTo << QStringLiteral("--outdir")
              << QDir::toNativeSeparators(conversion.outputDir) << QDir::toNativeSeparators(conversion.input);

    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
#ifndef Q_OS_WIN
    // In the child, before the program runs, setpgid(0, 0) makes it lead its own process group,
    // which KillRun targets with a negative pid.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
#endif
    process.start();
    if (!process.waitForStarted(10000)) {
        return {{},
            QStringLiteral("LibreOffice (%1) ließ sich nicht starten: %2")
                .arg(Quoted(program), ProcessErrorText(process.error()))};
    }

    // The deadline starts only after the program has started; e.g. the default 60000 ms allows one
    // minute of conversion.
    const QDeadlineTimer deadline(conversion.timeoutMs);
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(100)) {
        if (conversion.cancel && conversion.cancel->load()) {
            KillRun(process);
            return {{}, QStringLiteral("Die Umwandlung mit LibreOffice wurde abgebrochen.")};
        }
        if (deadline.hasExpired()) {
            KillRun(process);
            return {{},
                QStringLiteral("LibreOffice hat die Umwandlung von %1 nicht innerhalb von %2 s beendet "
                               "und wurde abgebrochen.")
                    .arg(Quoted(conversion.input),
                        QLocale(QLocale::German).toString(conversion.timeoutMs / 1000.0, 'g', 3))};
        }
    }

    // The extension is the part of convertTo before any colon: "doc:MS Word 97" gives "doc", and
    // "csv" stays "csv".
    const QString extension = conversion.convertTo.section(QLatin1Char(':'), 0, 0);
    // The expected output is the input's complete base name plus that extension; e.g. list.v2.html
    // converted to doc is looked for as list.v2.doc in outputDir.
    const QString output
        = QDir(conversion.outputDir)
              .filePath(QFileInfo(conversion.input).completeBaseName() + QLatin1Char('.') + extension);
    const QFileInfo written(output);
    // Success needs a normal exit, code 0 and a non-empty output file; an exit code of 0 alone is
    // not enough.
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 && written.isFile()
        && written.size() > 0)
        return {output, {}};

    QString reason = ErrorLines(process.readAllStandardError() + process.readAllStandardOutput());
    // Without error lines the reason falls back to a crash, a non-zero exit code, or a missing
    // output file, checked in that order.
    if (reason.isEmpty()) {
        if (process.exitStatus() != QProcess::NormalExit)
            reason = QStringLiteral("das Programm ist abgestürzt");
        else if (process.exitCode() != 0)
            reason = QStringLiteral("Rückgabewert %1").arg(process.exitCode());
        else
            reason = QStringLiteral("es ist keine Datei entstanden");
    }
    return {{},
        QStringLiteral("LibreOffice konnte %1 nicht umwandeln (%2).").arg(Quoted(conversion.input), reason)};
}
