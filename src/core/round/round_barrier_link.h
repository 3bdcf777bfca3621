#pragma once
#include "core/barriers/barrier_interfaces.h"
#include "core/round/round_machine.h"

// The round as the light barriers see it: an impulse starts or stops the
// round at the tick of its line change, and only while the operator could
// give that command himself.
class RoundBarrierLink : public BarrierRound {
public:
    explicit RoundBarrierLink(RoundMachine& machine) : machine_(machine) {}

    bool StartAvailable() const override { return machine_.Available(RoundCommand::Start); }
    bool StopAvailable() const override { return machine_.Available(RoundCommand::Stop); }
    int CurrentPhase() const override { return machine_.State().CurrentPhase; }
    bool CountdownConfigured() const override { return machine_.CountdownLength() > 0; }
    void Start(std::uint32_t tick) override { machine_.Start(tick); }
    void Stop(std::uint32_t tick) override { machine_.Stop(tick); }

private:
    RoundMachine& machine_;
};
