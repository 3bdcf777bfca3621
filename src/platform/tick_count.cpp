/*
 * Supplies the 32-bit millisecond tick, from a test source when one is set, else from the system
 * clock.
 */
#include "platform/tick_count.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <chrono>
#endif

namespace {

std::function<std::uint32_t()>& Source()
{
    static std::function<std::uint32_t()> source;
    return source;
}

std::uint32_t SystemTickCount()
{
#ifdef Q_OS_WIN
    return static_cast<std::uint32_t>(::GetTickCount64());
#else
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    // Only the low 32 bits are kept, so the value wraps just like the Windows reading.
    return static_cast<std::uint32_t>(ms);
#endif
}

} // namespace

std::uint32_t TickCount()
{
    const auto& source = Source();
    return source ? source() : SystemTickCount();
}

void SetTickSource(std::function<std::uint32_t()> source)
{
    Source() = std::move(source);
}
