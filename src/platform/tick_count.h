#pragma once
#include "core/round/ticks.h"

#include <cstdint>
#include <functional>

// The millisecond tick counter that every time of a round is taken from.
// It is a free-running 32-bit value that wraps after about 49.7 days, so
// durations are always formed as unsigned differences of two readings.
std::uint32_t TickCount();

// Replaces the tick source (tests move time with it); an empty function
// restores the system's steady clock.
void SetTickSource(std::function<std::uint32_t()> source);
