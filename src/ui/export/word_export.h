#pragma once
#include "core/export/word_document.h"
#include "ui/export/export_result.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <vector>

class QThread;

// The template document shipped beside the program: the program's path with
// its extension replaced by ".doc.html" (an HTML document, see the asset).
QString WordTemplatePath();

// A file name without folder (the word button's time stamp) is saved in the
// user's documents folder, as a word processor would; the folder is created
// when missing. Other names are used as they are.
QString WordTargetPath(const QString& fileName);

// Blocking: puts the protocol table into the template, has LibreOffice make a
// Word 97 document of it and saves that as `target` (replaced atomically;
// unchanged on failure).
OfficeExportResult SaveWordDocument(const QString& templatePath, const QString& target,
    const WordDocumentContent& content, const std::atomic_bool* cancel = nullptr);

// Word-processor export off the user-interface thread: the window keeps
// painting while LibreOffice works, and Finished reports the outcome.
class WordExport : public QObject {
    Q_OBJECT
public:
    explicit WordExport(QObject* parent = nullptr);
    ~WordExport() override; // stops a running conversion and waits for it

    void SetTemplatePath(const QString& path) { templatePath_ = path; }

    // Mode 0: save, then show the document in the desktop's word processor;
    // any other mode: only save. Returns false, starting nothing, while an
    // export is still running.
    bool ExportToWord(int mode, const QString& fileName, const WordDocumentContent& content);
    bool IsRunning() const { return thread_ != nullptr; }

signals:
    void Finished(const OfficeExportResult& result);

private:
    void Done(int mode);

    QString templatePath_;
    QThread* thread_ = nullptr;
    OfficeExportResult result_; // written by the worker, read after it ended
    std::atomic_bool cancel_{false};
};
