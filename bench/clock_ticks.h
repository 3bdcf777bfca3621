#pragma once
// Runs the main window's clock refresh tick by tick, as the 10 ms timer
// gives it, timing each tick with the repaints it causes and counting what
// a row of digits showed.
#include "bench_app.h"
#include "platform/tick_count.h"
#include "ui/application.h"
#include "ui/controls/tdigit.h"
#include "ui/main_window/form_main.h"

#include <QElapsedTimer>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace bench {

struct Costs {
    std::vector<double> ms; // sorted

    double Mean() const
    {
        double sum = 0;
        for (double c : ms)
            sum += c;
        return sum / double(ms.size());
    }
    void Print(const char* what, const char* after = "") const
    {
        std::printf("  %-34s mean %.4f ms, median %.4f ms, 99th percentile %.4f ms, max %.4f ms%s\n", what, Mean(),
                    ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back(), after);
    }
};

// Five digits, their repaints and their changes of value or colour.
struct DigitWatch {
    std::array<TDigit*, 5> digits{};
    std::array<int, 5> paintsBefore{};
    std::array<int, 5> changes{};

    explicit DigitWatch(const std::array<TDigit*, 5>& watched) : digits(watched)
    {
        for (std::size_t i = 0; i < 5; ++i)
            paintsBefore[i] = digits[i]->PaintCount();
    }

    // A digit may repaint only when its value or colour changed.
    bool ReportRepaints() const
    {
        const char* names[] = {"hundreds", "tens", "units", "tenths", "hundredths"};
        bool ok = true;
        for (std::size_t i = 0; i < 5; ++i) {
            const int paints = digits[i]->PaintCount() - paintsBefore[i];
            std::printf("  %-10s digit: %5d repaints, %5d changes of value or colour\n", names[i], paints,
                        changes[i]);
            ok = ok && paints <= changes[i];
        }
        return ok;
    }
};

// The program's windows on a tick source the benchmark moves, without sound,
// the clock's time allowed out of reach.
inline MainWindows ShowWindowsOnTicks(std::uint32_t& now)
{
    static Silent silent;
    SetTickSource([&now] { return now; });
    SetSignalPlayer(&silent);
    MainWindows windows = CreateMainWindows();
    windows.formMain->show();
    windows.formMain->Machine().SetTimeAllowed(1, 999);
    return windows;
}

inline Costs MeasureTicks(std::uint32_t& now, TFormMain& w, int ticks, DigitWatch* watch = nullptr)
{
    Costs costs;
    costs.ms.reserve(std::size_t(ticks));
    for (int i = 0; i < ticks; ++i) {
        now += 10;
        std::array<std::pair<int, QRgb>, 5> shown{};
        for (std::size_t d = 0; watch && d < 5; ++d)
            shown[d] = {watch->digits[d]->Value(), watch->digits[d]->ColorOn().rgb()};
        QElapsedTimer t;
        t.start();
        w.ClockTimer();
        QApplication::processEvents(); // the repaints the tick caused
        costs.ms.push_back(double(t.nsecsElapsed()) / 1e6);
        for (std::size_t d = 0; watch && d < 5; ++d) {
            const TDigit* digit = watch->digits[d];
            watch->changes[d] += shown[d] != std::pair<int, QRgb>{digit->Value(), digit->ColorOn().rgb()};
        }
    }
    std::sort(costs.ms.begin(), costs.ms.end());
    return costs;
}

} // namespace bench
