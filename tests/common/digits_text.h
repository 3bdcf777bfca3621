#pragma once
#include "ui/controls/tdigit.h"

#include <QString>
#include <array>

// What a row of five digits reads, as the operator reads it: "045,12".
inline QString DigitsText(const std::array<TDigit*, 5>& digits)
{
    QString text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        text += QString::number(digits[i]->Value());
        if (i == 2)
            text += QLatin1Char(',');
    }
    return text;
}
