// Time of one ranking of the results grid for growing numbers of rows.
#include "scoring/ranking.h"
#include "timing/time_text.h"

#include <QLocale>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

using Rows = std::vector<ResultRow>;

// A field as a competition would produce it: mostly two-phase results, some
// rounds ending after phase 1, ties, eliminations and withdrawals.
Rows MakeField(int n, std::mt19937& rng)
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

double MedianMs(const Rows& field, int repeats, std::mt19937& rng)
{
    std::vector<double> times;
    for (int r = 0; r < repeats; ++r) {
        Rows rows = field;
        std::shuffle(rows.begin(), rows.end(), rng);
        const auto start = std::chrono::steady_clock::now();
        RankResults(rows);
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    std::mt19937 rng(20090517);

    const int sizes[] = {200, 2000, 20000};
    const int repeats[] = {31, 15, 9};
    double baseMs = 0;
    double baseWork = 0;
    std::printf("%8s %12s %16s\n", "rows", "median ms", "ratio/nlogn");
    for (int i = 0; i < 3; ++i) {
        const int n = sizes[i];
        const Rows field = MakeField(n, rng);
        const double ms = MedianMs(field, repeats[i], rng);
        const double work = n * std::log2(double(n));
        if (i == 0) {
            baseMs = ms;
            baseWork = work;
        }
        std::printf("%8d %12.3f %16.2f\n", n, ms, (ms / baseMs) / (work / baseWork));
    }
    return 0;
}
