/*
 * Builds ResultRow values from pipe-separated strings and turns rows back into such lines, so
 * tests can write expected results as text and compare them as string lists.
 */
#pragma once
#include "core/scoring/result_row.h"

#include <QStringList>
#include <vector>

using Rows = std::vector<ResultRow>;

// A row written as "no|horse|rider|club|points 1|time 1|points 2|time 2|rank".
inline ResultRow Row(const QString& cells)
{
    ResultRow row;
    const QStringList parts = cells.split(QLatin1Char('|'));
    // Cells beyond ResultColumnCount are dropped and missing ones keep their default, so
    // "7|Cornet" fills only the first two cells.
    for (int i = 0; i < ResultColumnCount && i < parts.size(); ++i)
        row[i] = parts[i];
    return row;
}

inline Rows RowsOf(const QStringList& lines)
{
    Rows rows;
    for (const QString& line : lines)
        rows.push_back(Row(line));
    return rows;
}

inline ResultRow TwoPhaseHeader()
{
    return Row(QStringLiteral("K.Nr.|Pferd/Pony|Reitername|Verein|Punkte 1|Zeit 1|Punkte 2|Zeit 2|Rang"));
}

// The rows as "a|b|...|i" lines, for readable failure output.
inline QStringList Lines(const Rows& rows)
{
    QStringList out;
    for (const ResultRow& row : rows) {
        QStringList cells;
        for (const QString& cell : row)
            cells << cell;
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}
