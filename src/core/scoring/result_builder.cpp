#include "core/scoring/result_builder.h"

#include "core/round/time_text.h"

namespace {

enum class Status { Ranked, Eliminated, Withdrawn };

// Status of a phase without a time: 0 means eliminated, below 0 withdrawn.
Status MissingTimeStatus(std::int32_t ms)
{
    return ms < 0 ? Status::Withdrawn : Status::Eliminated;
}

void SetPhase(ResultRow& row, int pointsColumn, double points, std::int32_t ms)
{
    row[pointsColumn] = PointsText(points);
    row[pointsColumn + 1] = TimeToText(ms);
}

// One phase only: its result belongs in the visible columns 6 and 7.
Status FillOnePhase(ResultRow& row, const RoundResultInput& in)
{
    const std::int32_t ms = in.lastPhaseMs;
    if (ms < 0)
        return Status::Withdrawn;
    if (in.eliminated || ms == 0)
        return Status::Eliminated;
    SetPhase(row, ColPoints2, in.hindPkt1 + in.pktSek1, ms);
    return Status::Ranked;
}

Status FillTwoPhases(ResultRow& row, const RoundResultInput& in)
{
    const double c1 = in.hindPkt1 + in.pktSek1;
    const double a1 = in.strafPkt1;
    const double c2 = in.pktSek2 + in.hindPkt2;
    const std::int32_t p = in.phaseOneMs;
    const std::int32_t d = in.lastPhaseMs;
    Status status = Status::Ranked;

    if ((c1 > 0 || a1 > 0) && in.phase2AfterFaults && p >= 1) {
        // The special competition: phase 2 after a faulty phase 1, ranked
        // by the faults of both phases, then the phase-2 time.
        SetPhase(row, ColPoints1, c1, p);
        if (d >= 1)
            SetPhase(row, ColPoints2, c1 + c2, d);
        else
            status = MissingTimeStatus(d);
    } else if (c1 > 0 || a1 > 0) {
        // Phase 1 not clear: the round ended there, or phase 2 was not
        // counted; its time is the phase-1 time when one was taken.
        // A negative time is a withdrawal, whatever the fields still hold.
        const std::int32_t t = p > 0 ? p : d;
        if (t > 0)
            SetPhase(row, ColPoints1, c1, t);
        else
            status = MissingTimeStatus(t);
    } else {
        if (p >= 1)
            SetPhase(row, ColPoints1, c1, p);
        else
            status = MissingTimeStatus(p);
        if (d >= 1) {
            SetPhase(row, ColPoints2, c2, d);
        } else if (d == 0 && p >= 1 && !in.eliminated) {
            // Phase 1 ran over by less than one block: the round ended at
            // the phase change without points and ranks as phase 1 only.
        } else {
            status = MissingTimeStatus(d);
        }
    }
    // An eliminated rider never gets a rank, whatever the fields say.
    if (in.eliminated && status == Status::Ranked)
        status = Status::Eliminated;
    return status;
}

} // namespace

ResultRow BuildResultRow(const RoundResultInput& input)
{
    ResultRow row;
    row[ColStartNo] = input.startNo;
    row[ColHorse] = input.horse;
    row[ColRider] = input.rider;
    row[ColClub] = input.club;
    for (int column = ColPoints1; column <= ColTime2; ++column)
        row[column] = kMissing;

    const Status status = input.phaseCount == 1 ? FillOnePhase(row, input)
                                                : FillTwoPhases(row, input);
    switch (status) {
    case Status::Ranked:
        row[ColRank] = input.startNo;
        break;
    case Status::Eliminated:
        row[ColRank] = kEliminated;
        break;
    case Status::Withdrawn:
        row[ColRank] = kWithdrawn;
        break;
    }
    return row;
}
