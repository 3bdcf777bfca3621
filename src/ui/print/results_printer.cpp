#include "ui/print/results_printer.h"

#include <QAbstractTextDocumentLayout>
#include <QDialogButtonBox>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPushButton>
#include <QPrinter>
#include <QTextDocument>
#include <QTextFrame>

namespace {

// The printer's name, or the file a PDF printer writes.
QString PrinterTarget(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : printer.printerName();
}

QString NotPrinted(const QPrinter& printer)
{
    return QStringLiteral("Das Zeitenprotokoll konnte nicht gedruckt werden: Der Drucker „%1“ "
                          "hat den Auftrag nicht angenommen.")
        .arg(PrinterTarget(printer));
}

} // namespace

// Paginates like QTextDocument::print, which however does not say when the
// printer refused the job.
QString PrintResultsPage(const QByteArray& resultsPage, QPrinter& printer)
{
    // Without a printer (or with one the system no longer knows) Qt falls
    // back to PDF output with no file to write.
    if (!printer.isValid() || PrinterTarget(printer).isEmpty())
        return QStringLiteral("Das Zeitenprotokoll konnte nicht gedruckt werden: Es ist kein Drucker "
                              "eingerichtet. Wählen Sie einen Drucker mit Alt+D.");
    QPainter painter;
    if (!painter.begin(&printer))
        return NotPrinted(printer);

    // Laid out for the printer's resolution, so point sizes come out right.
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&printer);
    // The page declares ISO-8859-1 and writes everything beyond it as
    // character references, so Latin-1 decodes it exactly.
    document.setHtml(QString::fromLatin1(resultsPage));
    // The page's tinted background is for the screen; paper stays white.
    QTextFrameFormat root = document.rootFrame()->frameFormat();
    root.clearBackground();
    document.rootFrame()->setFrameFormat(root);
    const QSizeF body = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    document.setPageSize(body);

    const int pages = document.pageCount();
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !printer.newPage())
            return NotPrinted(printer);
        const QRectF clip(0, page * body.height(), body.width(), body.height());
        painter.save();
        painter.translate(0, -clip.top());
        document.drawContents(&painter, clip);
        painter.restore();
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error
        || printer.printerState() == QPrinter::Aborted)
        return NotPrinted(printer);
    return QString();
}

ResultsPrinter::ResultsPrinter() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    printer_->setPageSize(QPageSize(QPageSize::A4));
    printer_->setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    printer_->setDocName(QStringLiteral("Zeitenprotokoll"));
}

ResultsPrinter::~ResultsPrinter() = default;

bool ResultsPrinter::RunSetupDialog(QWidget* parent)
{
    QPrintDialog dialog(printer_.get(), parent);
    dialog.setWindowTitle(QStringLiteral("Drucker einrichten"));
    // Set-up only: which pages to print is no question for a one-page list.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // The choice is stored, nothing is printed: the button says so.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        if (QPushButton* store = buttons->button(QDialogButtonBox::Ok))
            store->setText(QStringLiteral("OK"));
    }
    return dialog.exec() == QDialog::Accepted;
}

QString ResultsPrinter::Print(const QByteArray& resultsPage)
{
    return PrintResultsPage(resultsPage, *printer_);
}
