#pragma once
#include <QDate>
#include <QLocale>
#include <QString>

// The spectator's bottom bar at rest: the long date and two blanks; a test
// running over midnight may see the day before.
inline bool ShowsDate(const QString& text)
{
    const QDate today = QDate::currentDate();
    for (const QDate& day : {today, today.addDays(-1)}) {
        if (text == QLocale().toString(day, QLocale::LongFormat) + QStringLiteral("  "))
            return true;
    }
    return false;
}
