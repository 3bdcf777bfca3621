#pragma once
#include <QString>
#include <array>
#include <cstdint>

// One row of the results grid: nine text cells. "-" marks a missing value,
// "AUS" a withdrawal and "EL" an elimination.
enum ResultColumn : int {
    ColStartNo = 0,
    ColHorse = 1,
    ColRider = 2,
    ColClub = 3,
    ColPoints1 = 4,
    ColTime1 = 5,
    ColPoints2 = 6,
    ColTime2 = 7,
    ColRank = 8,
    ResultColumnCount = 9
};

using ResultRow = std::array<QString, ResultColumnCount>;

inline const QString kMissing = QStringLiteral("-");
inline const QString kWithdrawn = QStringLiteral("AUS");
inline const QString kEliminated = QStringLiteral("EL");

// What the entry of a finished round is built from: the starter boxes, the
// fault fields' values, and the round's times.
struct RoundResultInput {
    QString startNo, horse, rider, club;
    double hindPkt1 = 0, pktSek1 = 0, strafPkt1 = 0; // phase-1 fault fields
    double hindPkt2 = 0, pktSek2 = 0;                // phase-2 fault fields
    std::int32_t phaseOneMs = 0;          // PhaseOneMs
    std::int32_t lastPhaseMs = 0;         // StopTick - PhaseStartTick
    int phaseCount = 2;
    bool eliminated = false;              // ended by the elimination command
    bool phase2AfterFaults = false;       // phase 2 also after a faulty phase 1
};
