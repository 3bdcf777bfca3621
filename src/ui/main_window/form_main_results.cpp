// The results grid: its titles, cell editing, the pop-up commands and the
// protocol commands that depend on it.
#include "ui/main_window/form_main.h"

#include "ui/controls/glyph_button.h"
#include "ui/controls/sort_grid.h"
#include "ui/dialogs/dlg_yes_no.h"

#include <QAction>
#include <QMenu>

// Both grid filter signals use DirectConnection: the handlers write through the canSelect and key
// pointers, and those writes must be done before the grid goes on with the event. Both pop-up
// items go to Nur1phase1Click, with tag 1 for phase one only and tag 2 for eliminate.
void TFormMain::WireGridHandlers()
{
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
    results_.SetHeaders(ResultHeaders(Round().PhaseCount));
}

// On the rank column, editing is switched off and the whole row is selected, and the cell itself
// is refused through canSelect. Every other column turns editing back on.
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

// Only columns from ColPoints1 onward are filtered, and columns to their left take any key. There,
// digits, comma and point pass. Any other key is replaced by a null QChar, so typing 'a' into a
// points cell does nothing.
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
    // In a one-phase competition there is no phase 2 to take away.
    Nur1phase1->setEnabled(Round().PhaseCount == 2);
    PopupMenu1->popup(globalPos);
}

void TFormMain::Nur1phase1Click(int tag)
{
    // Grid row 0 holds the titles, so grid row 3 is results row 2. Rows out of range and rows
    // equal to a default ResultRow return without asking.
    const int row = SortGrid1->CurrentRow() - 1;
    // Both wipe a row's times, one item away from "Zeile entfernen": ask as it does.
    if (row < 0 || row >= results_.RowCount() || results_.Row(row) == ResultRow{})
        return;
    const QString question = tag == 2 ? QStringLiteral("Zeile eliminieren ?")
                                      : QStringLiteral("Zeile nur mit 1. Phase werten ?");
    // Without the dialog object the command does nothing.
    if (!FDlgYesNo || !FDlgYesNo->Ask(question))
        return;
    if (tag == 2)
        results_.MarkEliminated(row);
    else
        results_.MarkPhaseOneOnly(row, Round().PhaseCount);
}

void TFormMain::StrokadeleteClick()
{
    if (!FDlgYesNo || !FDlgYesNo->Ask(QStringLiteral("Zeile löschen ?")))
        return;
    // The same title-row offset applies: selection top 1 deletes ranked entry 0. A top below 1
    // deletes nothing, though the question has already been asked.
    const int top = SortGrid1->SelectionTop();
    if (top < 1)
        return;
    results_.DeleteRanked(top - 1);
}

void TFormMain::Sortieren1Click()
{
    // The ranking is given the current starter's number.
    results_.Rank(machine_.CurrentStarter().startNo);
}

// sbCLS follows HasResults, the four buttons copy sbCLS, and sbExcel copies sbWord. So all six
// share one state, and this order is needed because each step reads the one before it.
void TFormMain::UpdateProtocolCommands()
{
    sbCLS->setEnabled(results_.HasResults());
    for (auto* b : {sbWord, sbSave, sbPrint, sbHTML})
        b->setEnabled(sbCLS->isEnabled());
    sbExcel->setEnabled(sbWord->isEnabled());
}
