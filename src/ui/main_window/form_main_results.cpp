// Result entry, withdrawal, ranking and the operations on the results grid.
#include "ui/controls/colour_button.h"
#include "ui/controls/colours.h"
#include "ui/dialogs/dlg_yes_no.h"
#include "ui/main_window/form_main.h"
#include "ui/controls/glyph_button.h"
#include "ui/controls/oval_button.h"
#include "core/scoring/ranking.h"
#include "core/scoring/result_builder.h"
#include "ui/controls/sort_grid.h"
#include "platform/tick_count.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

namespace {

ResultRow ToResultRow(const QStringList& cells)
{
    ResultRow row;
    for (int col = 0; col < ResultColumnCount && col < cells.size(); ++col)
        row[col] = cells[col];
    return row;
}

QStringList ToCells(const ResultRow& row)
{
    return QStringList(row.begin(), row.end());
}

// A correction still open in its editor belongs to the rows read here.
std::vector<ResultRow> GridRows(TSortGrid* grid)
{
    grid->CommitEditor();
    std::vector<ResultRow> rows;
    for (const QStringList& cells : grid->DataRows())
        rows.push_back(ToResultRow(cells));
    return rows;
}

void SetGridRows(TSortGrid* grid, const std::vector<ResultRow>& rows)
{
    std::vector<QStringList> cells;
    cells.reserve(rows.size());
    for (const ResultRow& row : rows)
        cells.push_back(ToCells(row));
    grid->SetDataRows(cells);
}

} // namespace

void TFormMain::WireGridHandlers()
{
    SortGrid1->SetComparator([](int col, const QString& a, const QString& b) {
        return CompareCells(ResultColumnStyle(col), a, b);
    });
    SortGrid1->SetSecondarySortColumn(ColTime2);
    SortGrid1->SetHeaderPointSize(10);
    for (int col : {ColHorse, ColRider, ColClub, ColRank})
        SortGrid1->SetColumnAlignment(col, Qt::AlignLeft | Qt::AlignVCenter);
    connect(SortGrid1, &TSortGrid::SelectCell, this, &TFormMain::SortGrid1SelectCell, Qt::DirectConnection);
    connect(SortGrid1, &TSortGrid::KeyPressFilter, this, &TFormMain::SortGrid1KeyPress, Qt::DirectConnection);
    connect(SortGrid1, &TSortGrid::PopupRequested, this, &TFormMain::SortGrid1Popup);
    connect(Nur1phase1, &QAction::triggered, this, [this] { Nur1phase1Click(1); });
    connect(Eliminieren1, &QAction::triggered, this, [this] { Nur1phase1Click(2); });
    connect(Strokadelete, &QAction::triggered, this, &TFormMain::StrokadeleteClick);
    connect(Sortieren1, &QAction::triggered, this, &TFormMain::Sortieren1Click);
}

void TFormMain::WriteGridHeaders()
{
    const bool twoPhases = Round.PhaseCount == 2;
    const QStringList headers{QStringLiteral("K.Nr."),    QStringLiteral("Pferd/Pony"),
                              QStringLiteral("Reitername"), QStringLiteral("Verein"),
                              QStringLiteral("Punkte 1"), QStringLiteral("Zeit 1"),
                              twoPhases ? QStringLiteral("Punkte 2") : QStringLiteral("Punkte"),
                              twoPhases ? QStringLiteral("Zeit 2") : QStringLiteral("Zeit"),
                              QStringLiteral("Rang")};
    for (int col = 0; col < ResultColumnCount; ++col)
        SortGrid1->SetCell(col, 0, headers[col]);
}

void TFormMain::mEintragenClick()
{
    Clock->stop();
    RoundResultInput round;
    round.startNo = cbStartN->currentText();
    round.horse = ePferd->text();
    round.rider = Reiter->text();
    round.club = eVerein->text();
    round.hindPkt1 = eHindPkt1->text();
    round.pktSek1 = ePktSek1->text();
    round.strafPkt1 = eStrafPkt1->text();
    round.hindPkt2 = eHindPkt2->text();
    round.pktSek2 = ePktSek2->text();
    round.phaseOneMs = Round.PhaseOneMs;
    round.lastPhaseMs = TicksBetween(Round.PhaseStartTick, Round.StopTick);
    round.phaseCount = Round.PhaseCount;
    round.eliminated = Round.Eliminated;
    SortGrid1->CommitEditor(); // before the row it edits can be reused
    SortGrid1->AddRow(ToCells(BuildResultRow(round)));
    RankResults();

    bHF->SetDown(false);
    bHF->setEnabled(false);
    SetRoundCommand(bAbbruch, mAbbruch, false, Colours::Red);
    const int row = SortGrid1->FindRow(ColStartNo, round.startNo);
    if (!round.startNo.isEmpty() && row > 0) {
        const QString phase2 = SortGrid1->Cell(ColPoints2, row);
        const QString points = phase2 == kMissing ? SortGrid1->Cell(ColPoints1, row) : phase2;
        Round.StatusText = QStringLiteral("Punkte:%1   Rang:%2  ").arg(points, SortGrid1->Cell(ColRank, row));
    }

    for (QWidget* w : std::initializer_list<QWidget*>{eStrafPkt1, eStrafPkt2, eHindPkt1, eHindPkt2,
                                                      eStrafPkt1a, eStrafPkt2a, eHindPkt1a, eHindPkt2a})
        w->setEnabled(false);
    SetRoundCommand(bEINTRAGEN, mEintragen, false, Colours::EntryBlue);
    SetRoundCommand(bRESET, mReset, true, Colours::Black);
    for (int role = 0; role < 3; ++role)
        SetBarrierState(role, false);

    Round.StopTick = Round.PhaseStartTick;
    StrafSek1->setEnabled(false);
    SetTextColour(Label1P, Colours::Black);
    SetTextColour(Label2P, Colours::Black);
    EnableSetup(true);
    bRESET->setFocus();
    UpdateProtocolCommands();
    RefreshSpectator();
}

void TFormMain::bAbsageClick()
{
    Round.PhaseOneMs = -1;
    Round.StopTick = std::uint32_t(-1);
    Round.PhaseStartTick = 0;
    SetRoundCommand(bTimer, mTimer, false, Colours::Yellow);
    SetRoundCommand(bSTART, mStart, false, Colours::Green);
    bAbsage->setEnabled(false);
    mEintragenClick();
    Round.StatusText = QStringLiteral("ABSAGE  ");
    UpdateProtocolCommands();
}

void TFormMain::RankResults()
{
    std::vector<ResultRow> rows = GridRows(SortGrid1);
    ::RankResults(rows);
    SetGridRows(SortGrid1, rows);
    const int row = SortGrid1->FindRow(ColStartNo, cbStartN->currentText());
    if (row > 0)
        SortGrid1->SelectRow(row);
}

void TFormMain::SortGrid1SelectCell(int col, int row, bool* canSelect)
{
    if (col == ColRank) { // the rank is never edited: select the whole row instead
        SortGrid1->SetEditing(false);
        SortGrid1->SelectRow(row);
        *canSelect = false;
    } else {
        SortGrid1->SetEditing(true);
    }
}

void TFormMain::SortGrid1KeyPress(int col, QChar* key)
{
    if (col < ColPoints1)
        return;
    const bool accepted = (*key >= QLatin1Char('0') && *key <= QLatin1Char('9')) || *key == QLatin1Char(',')
                       || *key == QLatin1Char('.');
    if (!accepted)
        *key = QChar();
}

void TFormMain::SortGrid1Popup(int, const QPoint& globalPos)
{
    PopupMenu1->popup(globalPos);
}

void TFormMain::Nur1phase1Click(int tag)
{
    const int row = SortGrid1->CurrentRow();
    if (row < 1 || row >= SortGrid1->RowCount())
        return;
    // The empty row holds no result; marking it would leave a row of dashes
    // that is ranked and never reused by the next entry.
    if (IsEmptyResultRow(ToResultRow(SortGrid1->RowCells(row))))
        return;
    SortGrid1->SetCell(ColPoints2, row, kMissing);
    SortGrid1->SetCell(ColTime2, row, kMissing);
    if (tag == 2) {
        SortGrid1->SetCell(ColPoints1, row, kMissing);
        SortGrid1->SetCell(ColTime1, row, kMissing);
        SortGrid1->SetCell(ColRank, row, kEliminated);
    }
    RankResults();
}

void TFormMain::StrokadeleteClick()
{
    if (!FDlgYesNo || !FDlgYesNo->Ask(QStringLiteral("Zeile löschen ?")))
        return;
    const int top = SortGrid1->SelectionTop();
    if (top < 1)
        return;
    SortGrid1->DeleteRow(top);
    std::vector<ResultRow> rows = GridRows(SortGrid1);
    RenumberRanks(rows);
    SetGridRows(SortGrid1, rows);
}

void TFormMain::Sortieren1Click()
{
    RankResults();
}

void TFormMain::UpdateProtocolCommands()
{
    const bool available = SortGrid1->RowCount() >= 2 && !SortGrid1->Cell(ColRank, 1).isEmpty();
    sbCLS->setEnabled(available);
    for (auto* b : {sbWord, sbSave, sbPrint, sbHTML})
        b->setEnabled(sbCLS->isEnabled());
    sbExcel->setEnabled(sbWord->isEnabled());
}
