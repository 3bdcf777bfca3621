// Time of one ranking of the results grid for growing numbers of rows.
#include "result_field.h"
#include "core/scoring/ranking.h"

#include <QLocale>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

using bench::Rows;
using bench::MakeField;

// Each repeat ranks a freshly shuffled copy of the field, so RankResults never gets rows already
// in ranked order from an earlier run; the median is the middle of the sorted times, index 15 of
// 31 repeats.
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
    // A fixed seed gives the same fields and shuffles on every run, so results from different runs
    // can be compared.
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
        // The last column divides the growth in time by the growth in n·log2 n from the 200-row
        // base. For 2000 rows the work grows by 21932 / 1529, about 14.3, so 1.00 means the time
        // grew exactly that much and larger values mean faster than n log n.
        const double work = n * std::log2(double(n));
        if (i == 0) {
            baseMs = ms;
            baseWork = work;
        }
        std::printf("%8d %12.3f %16.2f\n", n, ms, (ms / baseMs) / (work / baseWork));
    }
    return 0;
}
