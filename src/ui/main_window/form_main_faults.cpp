// Fault points and penalty seconds of both phases: hot keys, pick lists, the
// penalty rule that moves the clock, and the running total of points.
#include "ui/main_window/form_main.h"
#include "core/scoring/field_number.h"
#include "platform/tick_count.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <cmath>

namespace {

// Typed characters, focus entry and exit of the four editable fault fields.
class FaultFieldFilter : public QObject {
public:
    FaultFieldFilter(TFormMain* form, QLineEdit* field, int penaltyTag)
        : QObject(field), form_(form), penaltyTag_(penaltyTag)
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            // Focus moves and Delete are keys, not typed characters: they
            // must keep working although some carry a control character.
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Delete)
                return false;
            const QString text = key->text();
            return !text.isEmpty() && !form_->eStrafPkt1KeyPress(text.at(0));
        }
        case QEvent::FocusIn:
            if (penaltyTag_)
                form_->eStrafPkt1Enter(penaltyTag_);
            break;
        case QEvent::FocusOut:
            if (penaltyTag_)
                form_->eStrafPkt1Exit(penaltyTag_);
            break;
        default:
            break;
        }
        return false;
    }

private:
    TFormMain* form_;
    int penaltyTag_; // 1 or 2 for a penalty field, 0 for an obstacle field
};

} // namespace

void TFormMain::WireFaultHandlers()
{
    new FaultFieldFilter(this, eStrafPkt1, 1);
    new FaultFieldFilter(this, eStrafPkt2, 2);
    new FaultFieldFilter(this, eHindPkt1, 0);
    new FaultFieldFilter(this, eHindPkt2, 0);
    connect(eStrafPkt1, &QLineEdit::textChanged, this, [this] { eStrafPkt1Exit(1); });
    connect(eStrafPkt2, &QLineEdit::textChanged, this, [this] { eStrafPkt1Exit(2); });
    connect(ePktSek1, &QLineEdit::textChanged, this, &TFormMain::ePktSek1Change);
    connect(ePktSek2, &QLineEdit::textChanged, this, &TFormMain::ePktSek1Change);
    const std::pair<QComboBox*, int> lists[] = {{eStrafPkt1a, 1}, {eStrafPkt2a, 2}, {eHindPkt1a, 3}, {eHindPkt2a, 4}};
    for (auto [list, tag] : lists)
        connect(list, &QComboBox::activated, this, [this, tag = tag](int index) { eHindPktChange(tag, index); });
}

QLineEdit* TFormMain::StrafField(int phase) const
{
    return phase == 1 ? eStrafPkt1 : eStrafPkt2;
}

QLineEdit* TFormMain::HindField(int phase) const
{
    return phase == 1 ? eHindPkt1 : eHindPkt2;
}

void TFormMain::ResetFaultFields()
{
    // The clock must not move when the fields are cleared for a new round.
    AppliedPenalty = {0, 0, 0};
    const QString zero = QStringLiteral("0");
    for (QLineEdit* field : {eHindPkt1, eHindPkt2, eStrafPkt1, eStrafPkt2})
        field->setText(zero);
    const QString noPoints = zero + QLocale().decimalPoint() + QStringLiteral("00");
    ePktSek1->setText(noPoints);
    ePktSek2->setText(noPoints);
}

void TFormMain::AddHindPkt(int amount)
{
    // Once over time, phase 2 takes no more points from the hot keys.
    QLineEdit* target = Round.CurrentPhase == 1 ? eHindPkt1 : (Round.OverTime ? nullptr : eHindPkt2);
    if (target && target->isEnabled())
        target->setText(AddToFieldText(target->text(), amount));
    UpdatePointsTotal();
}

void TFormMain::mStrafSekClick(int amount)
{
    // The items do not repeat while the key is held, so each press adds once.
    if (!StrafSek1->isEnabled())
        return;
    QLineEdit* target = Round.CurrentPhase == 1 ? eStrafPkt1 : (Round.OverTime ? nullptr : eStrafPkt2);
    if (target && target->isEnabled())
        target->setText(AddToFieldText(target->text(), amount));
    UpdatePointsTotal();
}

void TFormMain::eHindPktChange(int tag, int index)
{
    const QComboBox* lists[] = {eStrafPkt1a, eStrafPkt2a, eHindPkt1a, eHindPkt2a};
    const int n = lists[tag - 1]->itemText(index).toInt(); // "+6" gives 6
    switch (tag) {
    case 1:
    case 2:
        eStrafPkt1Enter(tag);
        StrafField(tag)->setText(AddToFieldText(StrafField(tag)->text(), n));
        break;
    case 3:
        eHindPkt1->setText(AddToFieldText(eHindPkt1->text(), n));
        if (Round.CurrentPhase == 2) // a phase-1 fault found while phase 2 runs ends the round
            PerformMenuItem(mStop);
        break;
    default:
        eHindPkt2->setText(AddToFieldText(eHindPkt2->text(), n));
        break;
    }
    UpdatePointsTotal();
}

void TFormMain::eStrafPkt1Enter(int tag)
{
    if (const auto value = ReadFieldNumber(StrafField(tag)->text()))
        AppliedPenalty[tag] = *value;
}

void TFormMain::eStrafPkt1Exit(int tag)
{
    QLineEdit* field = StrafField(tag);
    if (field->text().isEmpty()) {
        field->setText(QStringLiteral("0")); // the text change applies it
        return;
    }
    const auto value = ReadFieldNumber(field->text());
    if (!value)
        return; // not a number: the clock keeps what was applied so far
    const double d = *value - AppliedPenalty[tag];
    if (d == 0)
        return;
    AppliedPenalty[tag] = *value;
    Round.PhaseStartTick -= std::uint32_t(std::int64_t(std::nearbyint(1000 * d)));

    // Refresh at once from the moment the clock stood still: the later of the
    // stop and the halt. The later one is the fewer ticks ago, which holds
    // across a wrap of the counter and for the stop tick 0 of a fresh start.
    const std::uint32_t now = Now();
    std::uint32_t x = Round.StopTick;
    if (Round.HaltTick != -1 && now - std::uint32_t(Round.HaltTick) < now - Round.StopTick)
        x = std::uint32_t(Round.HaltTick);
    ShowTime(tag, TicksBetween(Round.PhaseStartTick, x));
}

bool TFormMain::eStrafPkt1KeyPress(QChar key) const
{
    return key == QChar(8) || (key >= QLatin1Char('0') && key <= QLatin1Char('9'))
        || QString(key) == QLocale().decimalPoint();
}

void TFormMain::ePktSek1Change()
{
    UpdatePointsTotal();
}

void TFormMain::UpdatePointsTotal()
{
    double total = 0;
    for (QLineEdit* field : {eHindPkt1, eHindPkt2, ePktSek1, ePktSek2}) {
        const auto value = ReadFieldNumber(field->text());
        if (!value)
            return;
        total += *value;
    }
    Round.StatusText = QStringLiteral("Punkte:%1  ").arg(GeneralNumberText(total));
    RefreshSpectator();
}
