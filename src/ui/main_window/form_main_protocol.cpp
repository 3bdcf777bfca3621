// The protocol toolbar: saving in four forms, loading, clearing, the results
// page and its printout, and the journal that keeps every result through a
// crash or a power cut.
#include "ui/main_window/form_main.h"

#include "core/protocol/atomic_write.h"
#include "core/protocol/journal.h"
#include "core/protocol/protocol_file.h"
#include "core/protocol/protocol_paths.h"
#include "core/protocol/results_page.h"
#include "core/round/time_text.h"
#include "core/scoring/ranking.h"
#include "core/settings/settings_io.h"
#include "platform/shell_open.h"
#include "ui/controls/glyph_button.h"
#include "ui/dialogs/dlg_yes_no.h"
#include "ui/print/results_printer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>

namespace {

// The save dialog's file types, numbered 1 to 4 as the setting "FiltInd" keeps them.
const QStringList kSaveFilters{QStringLiteral("MS Excel (*.csv)"), QStringLiteral("MS Word (*.doc)"),
                               QStringLiteral("Webseite (*.html)"), QStringLiteral("Textdatei (*.txt)")};
enum SaveType { SaveCsv = 1, SaveDoc = 2, SaveHtml = 3, SaveText = 4 };

// The program's folder, where the protocols lie, unless the program was
// installed somewhere the operator cannot write: then the documents folder.
QString ProtocolFolder()
{
    const QString program = QCoreApplication::applicationDirPath();
    if (QFileInfo(program).isWritable())
        return program;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// The extension a name typed without one gets: the chosen type's, so a
// semicolon file is not saved as ".txt".
QString SaveSuffix(const QString& filter)
{
    static const QStringList suffixes{QStringLiteral("csv"), QStringLiteral("doc"), QStringLiteral("html"),
                                      QStringLiteral("txt")};
    return suffixes.value(kSaveFilters.indexOf(filter), QStringLiteral("txt"));
}

// The writer a typed ending asks for ("proto.csv" is a semicolon file
// whatever type is selected); 0 for an ending of no type.
int TypeOfName(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("htm"))
        return SaveHtml;
    static const QStringList suffixes{QStringLiteral("csv"), QStringLiteral("doc"), QStringLiteral("html"),
                                      QStringLiteral("txt")};
    return int(suffixes.indexOf(suffix)) + 1;
}

// Qt's dialog reads double quotes in the name box as a list of names
// ("a" "b") and hands back only a part of what was typed: the name is taken
// exactly as typed instead, in the dialog's folder.
QString ChosenSavePath(const QFileDialog* dialog)
{
    const QString chosen = dialog->selectedFiles().value(0);
    const auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString typed = edit ? edit->text().trimmed() : QString();
    if (!typed.contains(QLatin1Char('"')))
        return chosen;
    QString meant = QDir(dialog->directory()).absoluteFilePath(typed);
    if (QFileInfo(meant).suffix().isEmpty())
        meant += QLatin1Char('.') + dialog->defaultSuffix();
    return meant;
}

QFileDialog* ProtocolDialog(QWidget* parent, const char* name, const QStringList& filters)
{
    auto* dialog = new QFileDialog(parent);
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setOption(QFileDialog::DontUseNativeDialog); // the same dialog everywhere, and testable
    dialog->setNameFilters(filters);
    dialog->setDefaultSuffix(QStringLiteral("txt"));
    dialog->setDirectory(ProtocolFolder());
    return dialog;
}

} // namespace

void TFormMain::WireProtocol()
{
    SaveDialog1 = ProtocolDialog(this, "SaveDialog1", kSaveFilters);
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);
    connect(SaveDialog1, &QFileDialog::filterSelected, SaveDialog1,
            [this](const QString& filter) { SaveDialog1->setDefaultSuffix(SaveSuffix(filter)); });
    OpenDialog1 = ProtocolDialog(this, "OpenDialog1",
        {QStringLiteral("Zeitenprotokoll (*.txt *.csv)"), kSaveFilters.at(SaveText - 1),
            kSaveFilters.at(SaveCsv - 1), QStringLiteral("Alle Dateien (*)")});
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);

    connect(sbSave, &QToolButton::clicked, this, &TFormMain::sbSaveClick);
    connect(sbLoad, &QToolButton::clicked, this, &TFormMain::sbLoadClick);
    connect(sbCLS, &QToolButton::clicked, this, &TFormMain::sbCLSClick);
    connect(sbHTML, &QToolButton::clicked, this, &TFormMain::sbHTMLClick);
    connect(sbPrint, &QToolButton::clicked, this, &TFormMain::sbPrintClick);
    // The journal follows everything it holds: the rows, the column titles
    // and the title lines. Until the rows first change, the journal of the
    // last run stays as it is; its first write of this run takes all of them.
    connect(&results_, &ResultsModel::Changed, this, &TFormMain::JournalRowsChanged);
    connect(&results_, &ResultsModel::HeadersChanged, this, [this] {
        if (journalWriter_)
            AppendToJournal({HeaderRecord(results_.Headers())});
    });
    for (int line : {1, 2}) {
        connect(line == 1 ? eFText1 : eFText2, &QLineEdit::textEdited, this, [this, line](const QString& text) {
            if (journalWriter_)
                AppendToJournal({TitleRecord(line, text)});
        });
    }
}

QByteArray TFormMain::ResultsPage() const
{
    return ResultsPageBytes(
        results_.ResultRows(), eFText1->text(), eFText2->text(), SettingsTitle(), QDateTime::currentDateTime());
}

void TFormMain::ShowProtocolError(const QString& message)
{
    QMessageBox::warning(this, SettingsTitle(), message);
}

void TFormMain::sbSaveClick()
{
    const QString filter = kSaveFilters.value(settings_.filtInd - 1, kSaveFilters.at(SaveHtml - 1));
    SaveDialog1->selectNameFilter(filter);
    SaveDialog1->setDefaultSuffix(SaveSuffix(filter));
    SaveDialog1->selectFile(TimeStampText());
    if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty())
        return;
    const QString path = ChosenSavePath(SaveDialog1);
    // A typed ending of a known type chooses the writer: "proto.csv" never
    // holds a web page.
    const int typedType = TypeOfName(path);
    const int type = typedType ? typedType : int(kSaveFilters.indexOf(SaveDialog1->selectedNameFilter())) + 1;
    settings_.filtInd = type;
    ScheduleSettingsSave();
    OpenDialog1->setDirectory(SaveDialog1->directory());

    QString error;
    switch (type) {
    case SaveCsv:
        error = WriteFileAtomically(path, SemicolonFileBytes(results_.Headers(), results_.ResultRows()));
        break;
    case SaveDoc:
        StartWordExport(1, path);
        return; // the document is written in the background
    case SaveHtml:
        error = WriteFileAtomically(path, ResultsPage());
        break;
    default:
        error = WriteFileAtomically(path, ProtocolTextBytes(results_.Headers(), results_.ResultRows()));
        break;
    }
    if (!error.isEmpty()) {
        ShowProtocolError(error);
        return;
    }
    // Only a file that can be loaded back is a safe copy of the results.
    if (type == SaveCsv || type == SaveText)
        SetJournalState(JournalState::Saved);
}

void TFormMain::sbLoadClick()
{
    if (results_.HasResults()
        && (!FDlgYesNo || !FDlgYesNo->Ask(QStringLiteral("Zeitenprotokoll ersetzen ?"))))
        return;
    if (OpenDialog1->exec() != QDialog::Accepted || OpenDialog1->selectedFiles().isEmpty())
        return;
    // Read first: a file that cannot be read leaves the protocol as it was.
    const ProtocolReadResult read = ReadProtocolText(OpenDialog1->selectedFiles().first());
    if (!read.ok()) {
        ShowProtocolError(read.error);
        return;
    }
    results_.LoadRanked(read.rows, machine_.CurrentStarter().startNo);
    UpdateProtocolCommands();
}

void TFormMain::sbCLSClick()
{
    if (!FDlgYesNo || !FDlgYesNo->Ask(QStringLiteral("Zeitenprotokoll  löschen ?")))
        return;
    results_.Clear();
    machine_.ResetBetweenRounds();
    UpdateProtocolCommands();
    SetJournalState(JournalState::Cleared);
}

void TFormMain::sbHTMLClick()
{
    // A fresh page on every press, in a folder of the user's own.
    const QString path = ResultsPagePath();
    const QString error = WriteFileAtomically(path, ResultsPage());
    if (!error.isEmpty()) {
        ShowProtocolError(ResultsPageWriteMessage(path, error));
        return;
    }
    ShellOpen(QUrl::fromLocalFile(path), this, [this, path](bool opened) {
        if (!opened)
            ShowProtocolError(QStringLiteral("Die Webseite „%1“ konnte nicht geöffnet werden: Es ist kein "
                                             "Browser eingerichtet.")
                                  .arg(QDir::toNativeSeparators(path)));
    });
}

ResultsPrinter& TFormMain::ProtocolPrinter()
{
    // Made at the first use: the printer loads the print system (CUPS),
    // which start-up does not need.
    if (!printer_)
        printer_ = std::make_unique<ResultsPrinter>();
    return *printer_;
}

void TFormMain::sbPrintClick()
{
    const QString error = ProtocolPrinter().Print(ResultsPage());
    if (!error.isEmpty())
        ShowProtocolError(error);
}

void TFormMain::Drucker1Click()
{
    ProtocolPrinter().RunSetupDialog(this);
}

Journal TFormMain::CurrentJournal() const
{
    Journal journal;
    journal.written = QDateTime::currentDateTime();
    journal.state = journalState_;
    journal.titleLine1 = eFText1->text();
    journal.titleLine2 = eFText2->text();
    journal.header = results_.Headers();
    journal.rows = results_.Rows(); // every row: the changes that follow name rows by position
    return journal;
}

void TFormMain::WriteWholeJournal()
{
    // Results left from the last run stay in the journal until the operator
    // has been asked whether to take them back.
    if (unsavedJournal_)
        return;
    if (!journalWriter_)
        journalWriter_.emplace(JournalPath());
    ReportJournalError(journalWriter_->WriteWhole(CurrentJournal()));
}

void TFormMain::AppendToJournal(std::vector<JournalRecord> records)
{
    if (unsavedJournal_)
        return;
    if (!journalWriter_)
        journalWriter_.emplace(JournalPath());
    ReportJournalError(journalWriter_->Append(records, [this] { return CurrentJournal(); }));
}

void TFormMain::SetJournalState(JournalState state)
{
    journalState_ = state;
    AppendToJournal({StateRecord(state)});
}

void TFormMain::JournalRowsChanged()
{
    std::vector<JournalRecord> records;
    if (journalState_ != JournalState::Open) {
        journalState_ = JournalState::Open;
        records.push_back(StateRecord(journalState_));
    }
    // A protocol loaded or cleared is written whole; a change is appended.
    if (results_.LastChange().isEmpty()) {
        WriteWholeJournal();
        return;
    }
    records.push_back(RowsRecord(results_.LastChange()));
    AppendToJournal(std::move(records));
}

void TFormMain::ReportJournalError(const QString& error)
{
    // Said once: a journal that cannot be written stays so until the disk
    // is mended, and the operator must not be stopped at every entry.
    if (!error.isEmpty() && !journalErrorShown_) {
        journalErrorShown_ = true;
        // Shown once the command that changed the protocol has ended: a box
        // in the middle of an entry would run the event loop (barrier
        // impulses, timers) on a half-entered round.
        QTimer::singleShot(0, this, [this, error] { ShowProtocolError(error); });
    } else if (error.isEmpty()) {
        journalErrorShown_ = false;
    }
}

void TFormMain::OfferJournalRecovery()
{
    if (!unsavedJournal_ || !FDlgYesNo)
        return;
    const JournalOffer offer = std::move(*unsavedJournal_);
    unsavedJournal_.reset();
    const Journal& journal = offer.journal;
    if (!FDlgYesNo->Ask(RecoveryQuestion(offer))) {
        // Declined, perhaps by a stray Esc: the results stay in a dated copy.
        const QString error = KeepDeclinedJournal(JournalPath(), journal);
        if (!error.isEmpty())
            ShowProtocolError(error);
        else
            WriteWholeJournal(); // asked once only
        return;
    }
    // The rows come back exactly as they were, in their order and with their ranks.
    eFText1->setText(journal.titleLine1);
    eFText2->setText(journal.titleLine2);
    results_.SetRows(journal.rows);
    UpdateProtocolCommands();
}
