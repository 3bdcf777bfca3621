#pragma once
#include "core/colours.h"

#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// The longest countdown the clock can show: three digits of seconds.
constexpr int kMaxCountdownSeconds = 999;
// The ports the live results server may take (no privileged ones).
constexpr int kMinLivePort = 1024;
constexpr int kMaxLivePort = 65535;

// Every value that survives from one run to the next, named after its stored
// value. Colours are 0x00BBGGRR values; times in the units noted.
struct SettingsRecord {
    std::array<int, 3> portNumber{0, 0, 0}; // Port1..Port3 bits 0-7 (0 = none)
    std::array<int, 3> linePair{0, 0, 0};   // Port1..Port3 bits 8-15 (0 DTR/DSR, 1 RTS/CTS)
    std::array<int, 3> alg{0, 0, 0};        // Alg1..Alg3
    int timer = 60;                          // countdown length, seconds
    int pktSek = 100;                        // points per block, hundredths
    int sekPachka = 100;                     // block length, hundredths of a second
    std::optional<int> left, top;            // unset: position chosen by the system
    int width = 800, height = 551;
    bool sound = true;
    std::array<QString, 3> soundFile;        // Sound0..Sound2
    int elz1 = 45, elz2 = 33;                // times allowed, seconds
    std::array<std::uint32_t, 5> colour = kDefaultDisplayColours;
    int monitor = 0;
    bool eli = false;
    int filtInd = 3;
    QString zeile1 = QStringLiteral("Klassisches");
    QString zeile2 = QStringLiteral("Parcoura Turnier");
    int phases = 2;
    bool autoFrei = false;
    // The start list loaded last and the entry shown, offered back at the
    // next start: its file, its reader (0 text, 1 dBase) and the entry (1-based, 0 none).
    QString startList;
    int startListType = 0;
    int startListEntry = 0;
    int sperrzeit = 1000; // ms after a start, phase change or stop in which the operator's stop is refused
    bool phase2NachFehler = false;           // phase 2 also after a faulty phase 1
    int livePort = 8765;                     // live results server
    bool liveShared = false;                 // on every interface, not only 127.0.0.1

    bool operator==(const SettingsRecord&) const = default;
};
