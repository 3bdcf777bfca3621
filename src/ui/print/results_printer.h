#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

class QPrinter;
class QWidget;

// Renders the results page (the bytes of ResultsPageBytes) as a text
// document and prints it on the printer, page by page. Empty on success,
// else a German message for a message box.
QString PrintResultsPage(const QByteArray& resultsPage, QPrinter& printer);

// The printer the protocol goes to: the system's default printer on A4
// until the operator chooses another in the printer set-up, which is then
// kept for every later print.
class ResultsPrinter {
public:
    ResultsPrinter();
    ~ResultsPrinter();
    ResultsPrinter(const ResultsPrinter&) = delete;
    ResultsPrinter& operator=(const ResultsPrinter&) = delete;

    // The system's printer set-up dialog on the kept printer. True when the
    // operator confirmed; a cancel changes nothing.
    bool RunSetupDialog(QWidget* parent);

    // PrintResultsPage on the kept printer.
    QString Print(const QByteArray& resultsPage);

    QPrinter& Printer() { return *printer_; }

private:
    std::unique_ptr<QPrinter> printer_;
};
