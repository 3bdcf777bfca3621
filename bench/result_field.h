#pragma once
// A field of results as a competition would produce it, for the benchmarks.
#include "core/scoring/result_row.h"
#include "core/round/time_text.h"

#include <random>
#include <vector>

namespace bench {

using Rows = std::vector<ResultRow>;

// A field as a competition would produce it: mostly two-phase results, some
// rounds ending after phase 1, ties, eliminations and withdrawals.
inline Rows MakeField(int n, std::mt19937& rng)
{
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> faults(0, 3);
    std::uniform_int_distribution<int> phaseMs(30000, 52000);
    std::uniform_int_distribution<int> quarterPoints(0, 12);

    Rows rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i) {
        ResultRow row;
        row[ColStartNo] = QString::number(i + 1);
        row[ColHorse] = QStringLiteral("Pferd %1").arg(i);
        row[ColRider] = QStringLiteral("Reiter %1").arg(i);
        row[ColClub] = QStringLiteral("Verein %1").arg(i % 40);
        for (int c = ColPoints1; c <= ColTime2; ++c)
            row[c] = kMissing;
        row[ColRank] = row[ColStartNo];

        const int kind = percent(rng);
        if (kind < 5 && !rows.empty()) { // tie with an earlier result
            const ResultRow& other = rows[std::uniform_int_distribution<int>(0, int(rows.size()) - 1)(rng)];
            for (int c = ColPoints1; c <= ColTime2; ++c)
                row[c] = other[c];
            if (other[ColRank] == kWithdrawn || other[ColRank] == kEliminated)
                row[ColRank] = other[ColRank];
        } else if (kind < 60) { // two phases
            row[ColPoints1] = PointsText(0);
            row[ColTime1] = TimeToText(phaseMs(rng));
            row[ColPoints2] = PointsText(4 * faults(rng) + 0.25 * (percent(rng) < 20 ? quarterPoints(rng) : 0));
            row[ColTime2] = TimeToText(phaseMs(rng));
        } else if (kind < 85) { // phase 1 only
            row[ColPoints1] = PointsText(4 * (1 + faults(rng)) + 0.25 * quarterPoints(rng));
            row[ColTime1] = TimeToText(phaseMs(rng));
        } else if (kind < 92) { // eliminated, half of them in phase 2
            if (kind % 2 == 0) {
                row[ColPoints1] = PointsText(0);
                row[ColTime1] = TimeToText(phaseMs(rng));
            }
            row[ColRank] = kEliminated;
        } else {
            row[ColRank] = kWithdrawn;
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace bench
