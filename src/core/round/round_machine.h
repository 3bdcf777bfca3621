#pragma once
#include "core/barriers/barrier_types.h"
#include "core/round/clock_face.h"
#include "core/round/command_states.h"
#include "core/round/round_state.h"
#include "core/scoring/fault_sheet.h"

#include <QObject>
#include <algorithm>
#include <cstdint>
#include <optional>

class ResultsModel;

// The signal sounds a round asks for.
enum class RoundSound {
    CountdownStart, // setting "Sound0"
    HaltContinue,   // "Sound1"
    Elimination,    // "Sound2"
    TenSeconds,     // "10.wav" beside the program
};

// The control that a command gives the keyboard focus.
enum class RoundFocus { Timer, Start, Stop, HaltContinue, Enter, Reset, TimerOrStart };

// How the halt/continue command was given: by key or menu item, by a press on
// the round button, or by the "Anhalten"/"Fortsetzen" buttons (no gong).
enum class HaltSource { Key, Button, HaltButton, ContinueButton };

// One round from the countdown to the reset for the next rider: the round
// state, the fault fields and the clock face, and every round command. Each
// command takes the tick at which it happened, so a key, a button and a
// light-barrier impulse taken on its own thread run the same command.
// The machine decides; the windows render what it reports.
class RoundMachine : public QObject {
    Q_OBJECT
public:
    explicit RoundMachine(ResultsModel& results, QObject* parent = nullptr);

    // ---- settings the round runs with ----
    void SetPhaseCount(int phases);
    void SetTimeAllowed(int phase, int seconds);
    // A one-phase round is timed against the phase-2 time allowed ("EZ:").
    int TimeAllowed(int phase) const;
    void SetCountdownLength(int seconds);
    // The countdown length in effect (a change waits for the next rider).
    int CountdownLength() const { return countdownLength_; }
    void SetEliminateAtCountdownEnd(bool on) { eli_ = on; }
    bool EliminateAtCountdownEnd() const { return eli_; }
    void SetTimePointRule(int sekPachka, int pktSek);
    // The special two-phase competition: phase 2 follows phase 1 whatever
    // its faults (only an elimination ends the round), ranked by the faults
    // of both phases and the phase-2 time.
    void SetPhase2AfterFaults(bool on) { phase2AfterFaults_ = on; }
    void SetDisplayColours(const std::array<std::uint32_t, 5>& colours);
    const std::array<std::uint32_t, 5>& DisplayColours() const { return display_.colours; }

    // The state as it stands at start-up: ready, both rows coloured, the
    // countdown length (or 0) on row 1.
    void StartUp();
    // The settings dialog's "OK": phase count, display colours and countdown
    // length. Between rounds the rows go back to the ready colour and show
    // the new countdown length; a round in progress keeps its display and
    // only takes the new colours.
    void ApplySettings(int phases, const std::array<std::uint32_t, 5>& colours, int countdownLength);

    // ---- the round commands ----
    void Countdown(std::uint32_t tick);
    void Start(std::uint32_t tick);
    void Stop(std::uint32_t tick);
    // The stop given by the operator (key or button). Like a light barrier
    // after its impulse, it is refused within the blocking time after the
    // round's last start, phase change or stop, whatever gave that: a
    // double press must not end phase 2 a split second after it began.
    void StopByOperator(std::uint32_t tick);
    void SetOperatorBlockingMs(int ms) { operatorBlockingMs_ = std::clamp(ms, 0, 10000); }
    int OperatorBlockingMs() const { return operatorBlockingMs_; }
    void HaltContinue(std::uint32_t tick, HaltSource source);
    void Signal();
    void Eliminate();
    void Enter();
    void Withdraw();
    void Reset();
    // The reset that clearing the protocol asks for: only between rounds, so
    // a round in progress is never thrown away with the protocol.
    void ResetBetweenRounds();
    // The 10 ms display refresh while the clock runs; ends the countdown.
    void Tick(std::uint32_t now);

    // ---- fault and penalty entry ----
    void AddObstaclePoints(int amount);                  // Ctrl+digit hot keys
    void AddPenaltySeconds(int amount, std::uint32_t now); // F6, F8, F10
    // A pick list: 1/2 penalty seconds of phase 1/2, 3/4 obstacle points of
    // phase 1/2. A phase-1 fault picked while phase 2 runs ends the round.
    void PickIncrement(int list, int amount, std::uint32_t now);
    void SetPenaltySeconds(int phase, double seconds, std::uint32_t now); // typed
    void SetObstaclePoints(int phase, double points);                     // typed

    // ---- the starter ----
    void SetStarter(const Starter& starter);
    // The protocol holds a result of this round's start number already: an
    // entry would give the rider a second row.
    bool StartNumberHasResult() const;
    const Starter& CurrentStarter() const { return starter_; }

    // ---- what the windows show ----
    const RoundState& State() const { return state_; }
    RoundStage Stage() const { return stage_; }
    bool Available(RoundCommand command) const;
    // F4: at start-up without a countdown it waits for the first reset.
    bool CountdownKeyAvailable() const { return Available(RoundCommand::Countdown) && !countdownKeyLocked_; }
    bool ClockRunning() const { return clockRunning_; }
    // From the countdown or the start to the entry of the result.
    bool RoundUnderWay() const { return !BetweenRounds(); }
    bool HaltButtonDown() const { return stage_ == RoundStage::Halted; }
    bool CountdownPaused() const { return stage_ == RoundStage::CountdownPaused; }
    const QString& StopCaption() const { return stopCaption_; }
    // Label "1. Phase:" or "2. Phase:" drawn green: that phase is timed.
    bool PhaseLabelActive(int phase) const { return phaseLabelActive_[phase == 2 ? 1 : 0]; }
    const FaultSheet& Faults() const { return faults_; }
    const ClockFace& Face() const { return display_.Face(); }

signals:
    // The round's state, commands, fields or starter changed: render again.
    void Changed();
    // Only the clock face changed (the cheap path of the display refresh).
    void FaceChanged();
    void StarterChanged();
    void SoundRequested(RoundSound sound, int count);
    void FocusRequested(RoundFocus target);
    // A moment that locks or releases light barriers (after a stop: whether
    // the clock still runs).
    void BarrierMomentReached(ReleaseMoment moment, bool clockRuns);
    void SpectatorRefreshRequested();
    void ProtocolCommandsUpdateRequested();
    // The reset asks the start list for the next starter.
    void NextStarterRequested();
    // A command given by the operator was refused; the message says why.
    void CommandRefused(const QString& message);
    // Let the window repaint before a command blocks (a gong that is waited for).
    void RepaintRequested();

private:
    void ShowTime(int row, std::int32_t elapsedMs, std::uint32_t now);
    // The penalty refresh may also take the phase back under its time allowed.
    void RefreshAfterPenalty(int phase, std::uint32_t now);
    void ApplyRowColours();
    void SetTimePoints(int phase, double points);
    void UpdatePointsTotal();
    void ApplyPenalty(int phase, double seconds, std::uint32_t now);
    void ClearFaultFields();
    void ShowIdleTime();
    void ApplyPhaseLayout();
    void EnterResult();
    void ResetRound(bool sameRider = false);
    // Ends a command: the windows render, then the focus moves.
    void Done();
    // Ready, or the last round entered: nothing of a round is under way.
    bool BetweenRounds() const;

    ResultsModel& results_;
    RoundState state_;
    RoundStage stage_ = RoundStage::Ready;
    bool clockRunning_ = false;
    // At start-up without a countdown F4 waits for the first reset.
    bool countdownKeyLocked_ = false;
    FaultSheet faults_;
    ClockDisplay display_;
    Starter starter_;
    QString stopCaption_ = QStringLiteral("STOPP1");
    std::array<bool, 2> phaseLabelActive_{false, false};
    std::optional<RoundFocus> focus_;
    bool timePointsChanged_ = false;
    std::optional<std::uint32_t> lastMomentTick_; // the round's last start, phase change or stop
    int operatorBlockingMs_ = 1000;

    std::array<int, 2> allowed_{45, 33};
    int countdownLength_ = 60;
    std::optional<int> nextCountdownLength_; // set during a round, taken at the reset
    bool eli_ = false;
    int sekPachka_ = 100;
    int pktSek_ = 100;
    bool phase2AfterFaults_ = false;
};
