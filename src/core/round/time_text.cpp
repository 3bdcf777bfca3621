/*
 * Formats round values as text: times with a fixed comma, file-name timestamps, and points with
 * the locale's decimal separator and no grouping.
 */
#include "core/round/time_text.h"

#include <QLocale>

QString TimeToText(std::int32_t ms)
{
    // Hundredths are cut, not rounded: 45 123 ms gives 4512 % 100 = 12.
    const std::int32_t hundredths = (ms / 10) % 100;
    return QString::number(ms / 1000) + QLatin1Char(',')
         + QStringLiteral("%1").arg(hundredths, 2, 10, QLatin1Char('0'));
}

QString TimeStampText(const QDateTime& when)
{
    return when.toString(QStringLiteral("yyyy-MM-dd-HH-mm"));
}

QString PointsText(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', 2);
}
