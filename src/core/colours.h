#pragma once
#include <array>
#include <cstdint>

// Colours are kept as 0x00BBGGRR values, the form the settings store them in.
// The named colours of the windows:
namespace Colours {
constexpr std::uint32_t Black = 0x000000;
constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Red = 0x0000FF;
constexpr std::uint32_t Green = 0x008000;
constexpr std::uint32_t Yellow = 0x00FFFF;
constexpr std::uint32_t Gray = 0x808080;
constexpr std::uint32_t SkyBlue = 0xF0CAA6;
constexpr std::uint32_t BtnFace = 0xF0F0F0;
constexpr std::uint32_t BtnShadow = 0xA0A0A0;
constexpr std::uint32_t EntryBlue = 0xFF8000; // 16744448
} // namespace Colours

// The clock's five colours until the operator chooses others: 0 background
// and unlit, 1 dim leading digits, 2 ready, 3 running, 4 over time.
inline constexpr std::array<std::uint32_t, 5> kDefaultDisplayColours{0x000000, 0x404040, 0x00FFFF, 0x00FF00,
                                                                     0x0000FF};
