#pragma once
#include <QString>
#include <optional>

// Reads a fault field as the operator typed it: digits with at most one
// decimal separator of the locale. An empty field or a lone separator is 0;
// anything else that is not such a number gives no value.
std::optional<double> ReadFieldNumber(const QString& text);

// A number in the shortest general form with the locale's separator (4, 5,25).
QString GeneralNumberText(double value);

// The field's number plus `amount`, as the field shows it; an unreadable
// field is left as it is rather than overwritten.
QString AddToFieldText(const QString& text, int amount);

// Whether a fault field may show this text: empty, or digits with at most
// one decimal separator of the locale and two decimals, up to the most a
// phase can carry. Anything else would be entered as a different value.
bool IsFaultFieldText(const QString& text);
