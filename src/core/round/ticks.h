#pragma once
#include <cstdint>

// Milliseconds from `from` to `to` on the free-running 32-bit tick counter,
// correct across one wrap of the counter.
inline std::int32_t TicksBetween(std::uint32_t from, std::uint32_t to)
{
    return static_cast<std::int32_t>(to - from);
}
