// The protocol in the office programs and on the clipboard.
#include "ui/main_window/form_main.h"

#include "core/round/time_text.h"
#include "ui/controls/glyph_button.h"
#include "ui/export/clipboard_copy.h"
#include "ui/export/spreadsheet_export.h"
#include "ui/export/word_export.h"

#include <QAction>
#include <QApplication>

void TFormMain::WireExport()
{
    wordExport_ = new WordExport(this);
    connect(wordExport_, &WordExport::Finished, this, &TFormMain::WordExportFinished);
    connect(sbWord, &QToolButton::clicked, this, [this] { StartWordExport(0, TimeStampText() + QStringLiteral(".doc")); });
    connect(sbExcel, &QToolButton::clicked, this, &TFormMain::sbExcelClick);
    connect(Copy1, &QAction::triggered, this, &TFormMain::Copy1Click);
}

void TFormMain::StartWordExport(int mode, const QString& fileName)
{
    // One document at a time; a request is never dropped without a word
    // (an entry meanwhile enables the buttons again).
    if (!wordExport_->ExportToWord(mode, fileName, results_.Headers(), results_.ResultRows())) {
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
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const OfficeExportResult result = ExportToSpreadsheet(results_.Headers(), results_.ResultRows());
    QApplication::restoreOverrideCursor();
    if (!result.ok())
        ShowProtocolError(result.error);
}

void TFormMain::Copy1Click()
{
    CopyProtocolToClipboard(results_.Headers(), results_.ResultRows());
}
