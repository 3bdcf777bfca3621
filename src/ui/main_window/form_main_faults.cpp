// The fault and penalty fields of both phases: what the operator types or
// picks goes to the round machine, which moves the clock and the total.
#include "ui/main_window/form_main.h"

#include "core/scoring/field_number.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QValidator>

namespace {

// One rule for every fault and penalty field, whether typed, pasted, dropped
// or composed: only a number the fields are read with can stand in them. A
// point or comma typed is the decimal separator of the locale.
class FaultFieldValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        const QString separator = QLocale().decimalPoint();
        QString text = input;
        text.replace(QLatin1Char('.'), separator);
        text.replace(QLatin1Char(','), separator);
        if (!IsFaultFieldText(text))
            return Invalid;
        input = text;
        return Acceptable;
    }
};

} // namespace

void TFormMain::WireFaultHandlers()
{
    auto* validator = new FaultFieldValidator(this);
    for (QLineEdit* field : {eStrafPkt1, eStrafPkt2, eHindPkt1, eHindPkt2}) {
        field->setValidator(validator);
        connect(field, &QLineEdit::textChanged, this, [this, field] { FaultFieldEdited(field); });
    }
    const std::pair<QComboBox*, int> lists[] = {{eStrafPkt1a, 1}, {eStrafPkt2a, 2}, {eHindPkt1a, 3}, {eHindPkt2a, 4}};
    for (auto [list, tag] : lists)
        connect(list, &QComboBox::activated, this, [this, tag = tag](int index) { eHindPktChange(tag, index); });
}

void TFormMain::FaultFieldEdited(QLineEdit* field)
{
    if (rendering_)
        return;
    const bool penalty = field == eStrafPkt1 || field == eStrafPkt2;
    const int phase = field == eStrafPkt1 || field == eHindPkt1 ? 1 : 2;
    if (penalty && field->text().isEmpty()) {
        field->setText(QStringLiteral("0")); // a penalty field is never left empty
        return;
    }
    const double value = ReadFieldNumber(field->text()).value_or(0.0);
    if (penalty)
        machine_.SetPenaltySeconds(phase, value, Now());
    else
        machine_.SetObstaclePoints(phase, value);
}

void TFormMain::eHindPktChange(int tag, int index)
{
    const QComboBox* lists[] = {eStrafPkt1a, eStrafPkt2a, eHindPkt1a, eHindPkt2a};
    const int n = lists[tag - 1]->itemText(index).toInt(); // "+6" gives 6
    machine_.PickIncrement(tag, n, Now());
}
