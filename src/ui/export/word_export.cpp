#include "ui/export/word_export.h"

#include "core/export/word_document.h"
#include "platform/office_runner.h"
#include "platform/shell_open.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

namespace {
// A cold LibreOffice start with a fresh profile takes a few seconds; this
// only catches a run that hangs.
constexpr int kConversionTimeoutMs = 60000;

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString CannotSave(const QString& target, const QString& reason)
{
    return QStringLiteral("Das Dokument „%1“ ließ sich nicht speichern: %2").arg(Native(target), reason);
}
} // namespace

QString WordTemplatePath()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return program.dir().filePath(program.completeBaseName() + QStringLiteral(".doc.html"));
}

QString WordTargetPath(const QString& fileName)
{
    if (!QFileInfo(fileName).isRelative() || fileName.contains(QLatin1Char('/'))
        || fileName.contains(QLatin1Char('\\')))
        return fileName;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    QDir().mkpath(folder);
    return QDir(folder).filePath(fileName);
}

OfficeExportResult SaveWordDocument(const QString& templatePath, const QString& target,
    const ResultRow& header, const std::vector<ResultRow>& rows, const std::atomic_bool* cancel)
{
    QFile templateFile(templatePath);
    if (!templateFile.exists())
        return {
            {}, QStringLiteral("Die Dokumentvorlage „%1“ wurde nicht gefunden.").arg(Native(templatePath))};
    if (!templateFile.open(QIODevice::ReadOnly)) {
        return {{},
            QStringLiteral("Die Dokumentvorlage „%1“ ließ sich nicht lesen: %2")
                .arg(Native(templatePath), templateFile.errorString())};
    }
    const QString html = WordDocumentHtml(QString::fromUtf8(templateFile.readAll()), header, rows);

    // Opened first, so an unwritable target is reported before LibreOffice
    // is started; nothing replaces the old file until commit.
    QSaveFile document(target);
    if (!document.open(QIODevice::WriteOnly))
        return {{}, CannotSave(target, document.errorString())};

    QTemporaryDir work(QDir::temp().filePath(QStringLiteral("chronalis-word-XXXXXX")));
    if (!work.isValid())
        return {{}, CannotSave(target, work.errorString())};
    QFile page(work.filePath(QStringLiteral("protokoll.html")));
    if (!page.open(QIODevice::WriteOnly) || page.write(html.toUtf8()) < 0 || !page.flush())
        return {{}, CannotSave(target, page.errorString())};
    page.close();

    OfficeConversion conversion;
    conversion.input = page.fileName();
    conversion.outputDir = work.path();
    conversion.convertTo = QStringLiteral("doc:MS Word 97");
    conversion.inputFilter = QStringLiteral("HTML (StarWriter)");
    conversion.timeoutMs = kConversionTimeoutMs;
    conversion.cancel = cancel;
    const OfficeResult converted = ConvertWithOffice(conversion);
    if (!converted.ok())
        return {{}, converted.error};

    QFile made(converted.output);
    if (!made.open(QIODevice::ReadOnly))
        return {{}, CannotSave(target, made.errorString())};
    if (document.write(made.readAll()) < 0 || !document.commit())
        return {{}, CannotSave(target, document.errorString())};
    return {target, {}};
}

WordExport::WordExport(QObject* parent) : QObject(parent), templatePath_(WordTemplatePath()) { }

WordExport::~WordExport()
{
    if (thread_) {
        cancel_ = true;
        thread_->wait();
    }
}

bool WordExport::ExportToWord(
    int mode, const QString& fileName, const ResultRow& header, const std::vector<ResultRow>& rows)
{
    if (thread_)
        return false;
    cancel_ = false;
    result_ = {};
    // The worker gets copies: the grid may change while LibreOffice runs.
    thread_ = QThread::create(
        [this, templatePath = templatePath_, target = WordTargetPath(fileName), header, rows] {
            result_ = SaveWordDocument(templatePath, target, header, rows, &cancel_);
        });
    thread_->setParent(this);
    connect(thread_, &QThread::finished, this, [this, mode] { Done(mode); });
    thread_->start();
    return true;
}

void WordExport::Done(int mode)
{
    thread_->wait();
    thread_->deleteLater();
    thread_ = nullptr;

    OfficeExportResult result = result_;
    if (result.ok() && mode == 0 && !ShellOpen(QUrl::fromLocalFile(result.file))) {
        result.error = QStringLiteral("Das Dokument wurde als „%1“ gespeichert, ließ sich aber nicht öffnen.")
                           .arg(Native(result.file));
    }
    emit Finished(result);
}
