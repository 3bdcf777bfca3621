#pragma once
// A tick source the test sets by hand and that counts its readings, so a
// test can tell when a port's event thread has taken the tick of a change.
#include "platform/tick_count.h"

#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <cstdint>

struct CountedTicks {
    static inline std::atomic<std::uint32_t> tick{0};
    static inline std::atomic<int> reads{0};

    static void Install()
    {
        SetTickSource([] {
            ++reads;
            return tick.load();
        });
    }

    // Spins, without running the event loop, until the tick has been read
    // again since `before` readings.
    static bool WaitForRead(int before)
    {
        QElapsedTimer bound;
        bound.start();
        while (reads.load() == before && bound.elapsed() < 5000)
            QThread::yieldCurrentThread();
        return reads.load() != before;
    }
};
