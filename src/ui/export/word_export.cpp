/*
 * Fills the HTML template shipped beside the program with the protocol, has LibreOffice convert it
 * to a Word 97 document in a temporary folder, and replaces the target with the result.
 * SaveWordDocument does this blocking work and returns the file or a message. WordExport runs it
 * on one worker thread at a time, sharing result_ and cancel_ with it. On the thread's finished
 * signal, Done collects the result on the object's own thread and, in mode 0, has the desktop open
 * the file before emitting Finished.
 */
#include "ui/export/word_export.h"

#include "core/export/word_document.h"
#include "core/protocol/atomic_write.h"
#include "core/text/bounded_file.h"
#include "core/text/file_error_text.h"
#include "platform/office_runner.h"
#include "platform/shell_open.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

namespace {
// A cold LibreOffice start with a fresh profile takes a few seconds; this
// only catches a run that hangs.
constexpr int kConversionTimeoutMs = 60000;

// Template and converted document are small; anything larger is refused.
constexpr qint64 kMaxDocumentBytes = 64 * 1024 * 1024;

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Callers add any closing full stop to `reason` themselves.
QString CannotSave(const QString& target, const QString& reason)
{
    return QStringLiteral("Das Dokument „%1“ ließ sich nicht speichern: %2").arg(Native(target), reason);
}
} // namespace

QString WordTemplatePath()
{
    // completeBaseName drops only the last suffix, so "C:\x\prog.exe" yields "C:/x/prog.doc.html".
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return program.dir().filePath(program.completeBaseName() + QStringLiteral(".doc.html"));
}

QString WordTargetPath(const QString& fileName)
{
    // An absolute name, or a relative one with a folder part in either separator style, is
    // returned unchanged; only a bare name such as "Protokoll.doc" goes to the documents folder.
    if (!QFileInfo(fileName).isRelative() || fileName.contains(QLatin1Char('/'))
        || fileName.contains(QLatin1Char('\\')))
        return fileName;
    // writableLocation returns an empty string when the location cannot be determined; the home
    // folder is used then.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    // The result is not checked; a folder that cannot be made shows up when the target is opened
    // for writing.
    QDir().mkpath(folder);
    return QDir(folder).filePath(fileName);
}

OfficeExportResult SaveWordDocument(
    const QString& templatePath, const QString& target, const WordDocumentContent& content, const std::atomic_bool* cancel)
{
    // Checked apart from the read, so that a missing template gets its own message.
    if (!QFileInfo::exists(templatePath))
        return {
            {}, QStringLiteral("Die Dokumentvorlage „%1“ wurde nicht gefunden.").arg(Native(templatePath))};
    const BoundedFileRead templateFile = ReadBoundedFile(templatePath, kMaxDocumentBytes);
    if (!templateFile.ok()) {
        return {{},
            QStringLiteral("Die Dokumentvorlage „%1“ ließ sich nicht lesen: %2.")
                .arg(Native(templatePath), templateFile.reason)};
    }
    const QString html = WordDocumentHtml(QString::fromUtf8(templateFile.bytes), content);

    // Opened first, so an unwritable target is reported before LibreOffice
    // is started; nothing replaces the old file until everything is written.
    QSaveFile document(target);
    const QString notOpened = OpenForAtomicWrite(document);
    if (!notOpened.isEmpty())
        return {{}, notOpened};

    // QTemporaryDir removes the folder, with the page and LibreOffice's output, when `work` goes
    // out of scope on any return.
    QTemporaryDir work(WorkFolderPattern(QStringLiteral("word")));
    if (!work.isValid())
        return {{}, CannotSave(target, SystemErrorText(LastSystemError()))};
    const QString page = work.filePath(QStringLiteral("protokoll.html"));
    const QString pageError = WriteFileAtomically(page, html.toUtf8());
    if (!pageError.isEmpty())
        return {{}, pageError};

    OfficeConversion conversion;
    conversion.input = page;
    conversion.outputDir = work.path();
    conversion.convertTo = QStringLiteral("doc:MS Word 97");
    conversion.inputFilter = QStringLiteral("HTML (StarWriter)");
    conversion.timeoutMs = kConversionTimeoutMs;
    conversion.cancel = cancel;
    // `cancel` may be null for direct callers, as the header's default allows.
    const OfficeResult converted = ConvertWithOffice(conversion);
    if (!converted.ok())
        return {{}, converted.error};

    // The converted file is bounded by the same size limit as the template before it goes into the
    // target.
    const BoundedFileRead made = ReadBoundedFile(converted.output, kMaxDocumentBytes);
    if (!made.ok())
        return {{}, CannotSave(target, made.reason + QLatin1Char('.'))};
    // Every earlier return drops `document` without a commit, which QSaveFile discards.
    const QString error = FinishAtomicWrite(document, made.bytes);
    if (!error.isEmpty())
        return {{}, error};
    return {target, {}};
}

WordExport::WordExport(QObject* parent) : QObject(parent), templatePath_(WordTemplatePath()) { }

WordExport::~WordExport()
{
    // The worker reads cancel_ and writes result_, so it must have ended before those members are
    // destroyed.
    if (thread_) {
        cancel_ = true;
        thread_->wait();
    }
}

bool WordExport::ExportToWord(int mode, const QString& fileName, const WordDocumentContent& content)
{
    if (thread_)
        return false;
    // Reset before the thread starts, so an earlier export's cancel or result cannot carry over.
    cancel_ = false;
    result_ = {};
    // The worker gets copies: the grid may change while LibreOffice runs.
    thread_ = QThread::create(
        [this, templatePath = templatePath_, target = WordTargetPath(fileName), content] {
            // Done reads result_ only after wait(), so worker and object never use it at once.
            result_ = SaveWordDocument(templatePath, target, content, &cancel_);
        });
    thread_->setParent(this);
    // With `this` as context, Done runs on this object's thread, not the worker's; `mode` is kept
    // for it.
    connect(thread_, &QThread::finished, this, [this, mode] { Done(mode); });
    thread_->start();
    return true;
}

void WordExport::Done(int mode)
{
    // finished comes while the thread is still winding down; waiting first makes it safe to
    // delete. Clearing thread_ lets ExportToWord start again.
    thread_->wait();
    thread_->deleteLater();
    thread_ = nullptr;

    // Copied because the open callback may come later, after a new export has reset result_.
    const OfficeExportResult result = result_;
    // A failed save, and any mode other than 0, finishes at once; only a saved file in mode 0 is
    // opened.
    if (!result.ok() || mode != 0) {
        emit Finished(result);
        return;
    }
    // Done only once the word processor has the document, or it is said
    // that none could open it.
    ShellOpen(QUrl::fromLocalFile(result.file), this, [this, result](bool opened) {
        OfficeExportResult shown = result;
        // The file stays saved, so the result carries both its path and the message.
        if (!opened)
            shown.error = QStringLiteral("Das Dokument wurde als „%1“ gespeichert, ließ sich aber nicht öffnen: "
                                         "Es ist kein Textprogramm eingerichtet.")
                              .arg(Native(result.file));
        emit Finished(shown);
    });
}
