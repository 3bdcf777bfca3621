#pragma once
#include <QDateTime>
#include <QString>
#include <cstdint>

// Protocol time: whole seconds, a fixed comma and two digits of truncated
// hundredths (45 123 ms -> "45,12"); no minutes, independent of the locale.
QString TimeToText(std::int32_t ms);

// Local date and time as "yyyy-mm-dd-hh-mm", for default file names.
QString TimeStampText(const QDateTime& when = QDateTime::currentDateTime());

// Points and other two-decimal numbers with the locale's decimal separator.
QString PointsText(double value);
