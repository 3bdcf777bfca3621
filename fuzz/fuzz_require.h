#pragma once
#include <cstdlib>

// A broken invariant ends the run as a crash, so libFuzzer keeps the input.
inline void Require(bool condition)
{
    if (!condition)
        std::abort();
}
