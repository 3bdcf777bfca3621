#pragma once
#include <cstdint>

// What the barriers need of the round. The main window implements it over the
// round state machine; each call answers for the moment it is made.
class BarrierRound {
public:
    virtual ~BarrierRound() = default;
    virtual bool StartAvailable() const = 0; // the START command would run now
    virtual bool StopAvailable() const = 0; // the STOPP command would run now
    virtual int CurrentPhase() const = 0; // 1 or 2
    virtual bool CountdownConfigured() const = 0; // the TIMER button is shown
    // The start and stop commands, timed at `tick` (the contact's moment)
    // instead of the moment they run.
    virtual void Start(std::uint32_t tick) = 0;
    virtual void Stop(std::uint32_t tick) = 0;
};

// The two port components (0 = ComPort1, 1 = ComPort2) as the binding sees
// them. A component reports its opening and closing back through
// LightBarriers::ComPortOpen / ComPortClose.
class BarrierPortControl {
public:
    virtual ~BarrierPortControl() = default;
    // Opens the component on port number `port`; a failure is swallowed and
    // leaves it closed. Returns whether it is open.
    virtual bool OpenPort(int component, int port) = 0;
    // Closes the component when it is open.
    virtual void ClosePort(int component) = 0;
};
