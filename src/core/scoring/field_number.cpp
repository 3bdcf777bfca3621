/*
 * Reads fault-field text written with the current locale's decimal separator. Adding to a field
 * and checking what a field may show both rest on that reading, and numbers are written back in
 * the same locale.
 */
#include "core/scoring/field_number.h"

#include "core/scoring/fault_sheet.h"

#include <QLocale>

std::optional<double> ReadFieldNumber(const QString& text)
{
    const QString separator = QLocale().decimalPoint();
    const QString t = text.trimmed();
    if (t.isEmpty() || t == separator)
        return 0.0;
    int separators = 0;
    for (const QChar c : t) {
        // isDigit alone also admits non-ASCII digits; the bound on '9' keeps only 0 to 9.
        if (QString(c) == separator)
            ++separators;
        else if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
    }
    if (separators > 1)
        return std::nullopt;
    QString plain = t;
    plain.replace(separator, QStringLiteral("."));
    bool ok = false;
    const double value = plain.toDouble(&ok); // "5." and ".5" are fine here
    return ok ? std::optional<double>(value) : std::nullopt;
}

QString GeneralNumberText(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 15);
}

QString AddToFieldText(const QString& text, int amount)
{
    const auto value = ReadFieldNumber(text);
    return value ? GeneralNumberText(*value + amount) : text;
}

bool IsFaultFieldText(const QString& text)
{
    if (text.isEmpty())
        return true;
    const QString separator = QLocale().decimalPoint();
    const qsizetype at = text.indexOf(separator);
    // With ',' as separator, "1,234" has three digits after it and is refused.
    if (at >= 0 && text.size() - at - separator.size() > 2)
        return false;
    // Surrounding spaces are refused here, although ReadFieldNumber would trim them.
    if (text != text.trimmed())
        return false;
    const auto value = ReadFieldNumber(text);
    return value && *value <= kMaxFaultValue;
}
