#pragma once
#include <array>
#include <cstdint>

// The three light barriers, numbered 1 to 3 in the impulse log.
enum class BarrierRole { LS1 = 0, LS2 = 1, LS3 = 2 };
inline constexpr std::array<BarrierRole, 3> kBarrierRoles{
    BarrierRole::LS1, BarrierRole::LS2, BarrierRole::LS3};
inline constexpr int RoleIndex(BarrierRole role)
{
    return static_cast<int>(role);
}
inline constexpr int RoleNumber(BarrierRole role)
{
    return static_cast<int>(role) + 1;
}

// The contact's pins on the 9-pin connector: the output that is raised while
// the port is open and the input the contact feeds back.
enum class LinePair {
    DtrDsr = 0, // DTR pin 4 -> DSR pin 6
    RtsCts = 1, // RTS pin 7 -> CTS pin 8
};

// Modem status bits of the watched inputs.
inline constexpr std::uint32_t kCtsOn = 0x10;
inline constexpr std::uint32_t kDsrOn = 0x20;
inline constexpr std::uint32_t LineBit(LinePair pair)
{
    return pair == LinePair::RtsCts ? kCtsOn : kDsrOn;
}

// What an indicator shows (its value is the picture's offset as well).
enum class BarrierState { NoPort = 0, Locked = 1, Free = 2 };

// Evaluation of a contact ("Algorithmus"): "Ein" fires when the contact
// closes, "Aus" when it opens.
inline constexpr int kEvaluationEin = 0;
inline constexpr int kEvaluationAus = 1;

// One role's settings, as stored: port number (0 = none), line pair, evaluation.
struct RoleWiring {
    int port = 0;
    int linePair = 0;
    int alg = kEvaluationEin;
    friend bool operator==(const RoleWiring&, const RoleWiring&) = default;
};
using BarrierWiring = std::array<RoleWiring, 3>;

// The moments of the round that lock and release the barriers.
enum class ReleaseMoment {
    CountdownCommand, // F4, each time
    StartCommand,
    StopCommand, // phase change or finish: say whether the clock still runs
    ResultEntered,
    ResetForNextRider, // also clears line states, counts and the impulse log
    StartListLoaded,
};
