// The protocol in the office programs and on the clipboard.
#include "ui/main_window/form_main.h"

#include "core/protocol/protocol_paths.h"
#include "core/round/time_text.h"
#include "platform/office_runner.h"
#include "ui/controls/glyph_button.h"
#include "ui/export/clipboard_copy.h"
#include "ui/export/spreadsheet_export.h"
#include "ui/export/word_export.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>

void TFormMain::WireExport()
{
    wordExport_ = new WordExport(this);
    connect(wordExport_, &WordExport::Finished, this, &TFormMain::WordExportFinished);
    // A second document in the same minute gets "-2", "-3", ...: it never
    // replaces the first.
    connect(sbWord, &QToolButton::clicked, this, [this] {
        StartWordExport(0, UnusedFilePath(WordTargetPath(TimeStampText()), QStringLiteral("doc")));
    });
    // Work folders of exports killed in an earlier run.
    RemoveStaleWorkFolders();
    connect(sbExcel, &QToolButton::clicked, this, &TFormMain::sbExcelClick);
    connect(Copy1, &QAction::triggered, this, &TFormMain::Copy1Click);
}

void TFormMain::StartWordExport(int mode, const QString& fileName)
{
    // One document at a time; a request is never dropped without a word
    // (an entry meanwhile enables the buttons again).
    const WordDocumentContent content{eFText1->text(), eFText2->text(), QDateTime::currentDateTime(),
        results_.Headers(), results_.ResultRows()};
    if (!wordExport_->ExportToWord(mode, fileName, content)) {
        ShowProtocolError(QStringLiteral("Es wird gerade noch ein Word-Dokument erstellt. Bitte versuchen Sie "
                                         "es gleich noch einmal."));
        return;
    }
    // The conversion runs beside the window, which keeps painting; its two
    // buttons wait for it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    sbWord->setEnabled(false);
    sbSave->setEnabled(false);
}

void TFormMain::WordExportFinished(const OfficeExportResult& result)
{
    QApplication::restoreOverrideCursor();
    UpdateProtocolCommands();
    if (result.ok())
        return;
    ShowProtocolError(result.error);
    // Without a word processor the button rests until the protocol changes.
    if (result.file.isEmpty())
        sbWord->setEnabled(false);
}

void TFormMain::sbExcelClick()
{
    // The cursor waits for the writing only; the opener answers later.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ExportToSpreadsheet(results_.Headers(), results_.ResultRows(), this, [this](const OfficeExportResult& result) {
        if (!result.ok())
            ShowProtocolError(result.error);
    });
    QApplication::restoreOverrideCursor();
}

void TFormMain::Copy1Click()
{
    CopyProtocolToClipboard(results_.Headers(), results_.ResultRows());
}
