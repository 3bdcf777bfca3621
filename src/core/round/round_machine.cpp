// The commands that move a round: countdown, start, stop, halt and continue,
// elimination, entry, withdrawal and the reset for the next rider.
#include "core/round/round_machine.h"

#include "core/round/ticks.h"
#include "core/round/time_text.h"
#include "core/scoring/result_builder.h"
#include "core/scoring/results_model.h"

RoundMachine::RoundMachine(ResultsModel& results, QObject* parent)
    : QObject(parent),
      results_(results)
{
}

void RoundMachine::SetPhaseCount(int phases)
{
    state_.PhaseCount = phases == 1 ? 1 : 2;
}

void RoundMachine::SetTimeAllowed(int phase, int seconds)
{
    allowed_[phase == 1 ? 0 : 1] = seconds;
}

int RoundMachine::TimeAllowed(int phase) const
{
    if (state_.PhaseCount == 1)
        return allowed_[1];
    return phase == 1 ? allowed_[0] : allowed_[1];
}

void RoundMachine::SetCountdownLength(int seconds)
{
    countdownLength_ = seconds;
}

void RoundMachine::SetTimePointRule(int sekPachka, int pktSek)
{
    sekPachka_ = sekPachka;
    pktSek_ = pktSek;
}

void RoundMachine::SetDisplayColours(const std::array<std::uint32_t, 5>& colours)
{
    display_.colours = colours;
}

bool RoundMachine::Available(RoundCommand command) const
{
    return CommandAvailable(stage_, command);
}

void RoundMachine::StartUp()
{
    countdownKeyLocked_ = countdownLength_ <= 0;
    ApplyPhaseLayout();
    state_.CurrentPhase = 2;
    ApplyRowColours();
    state_.CurrentPhase = 1;
    ApplyRowColours();
    ShowIdleTime();
    Done();
}

void RoundMachine::ApplySettings(int phases, const std::array<std::uint32_t, 5>& colours, int countdownLength)
{
    // Between rounds the rows go back to the ready colour and show the new
    // countdown length; a round in progress, running or halted or waiting
    // for its entry, keeps its time on the display and only takes the colours.
    const bool betweenRounds = BetweenRounds();
    SetPhaseCount(phases);
    ApplyPhaseLayout();
    display_.colours = colours;
    if (betweenRounds)
        state_.ColourIndex = 2;
    ApplyRowColours();
    // A countdown under way keeps its length to its end; the new one counts
    // from the next rider on.
    if (betweenRounds) {
        countdownLength_ = countdownLength;
        // F4 with the TIMER button: exactly when a countdown is set, until the next reset.
        countdownKeyLocked_ = countdownLength_ <= 0;
        ShowIdleTime();
    } else {
        nextCountdownLength_ = countdownLength;
    }
    Done();
}

void RoundMachine::ApplyPhaseLayout()
{
    stopCaption_ = state_.PhaseCount == 2 ? QStringLiteral("STOPP1") : QStringLiteral("STOPP");
}

void RoundMachine::ShowIdleTime()
{
    state_.CountdownMode = false;
    ShowTime(2, 0, 0);
    state_.CountdownMode = countdownLength_ > 0;
    ShowTime(1, 0, 0);
}

void RoundMachine::Done()
{
    emit Changed();
    if (focus_) {
        const RoundFocus target = *focus_;
        focus_.reset();
        emit FocusRequested(target);
    }
}

void RoundMachine::Countdown(std::uint32_t tick)
{
    if (!CountdownKeyAvailable())
        return;
    state_.CountdownMode = countdownLength_ > 0;
    if (!clockRunning_ && state_.HaltTick == -1)
        state_.PhaseStartTick = tick;
    clockRunning_ = !clockRunning_;
    if (!clockRunning_) {
        state_.HaltTick = tick;
        stage_ = RoundStage::CountdownPaused;
    } else {
        stage_ = RoundStage::Countdown;
        if (state_.HaltTick != -1) // resume: the paused time is not counted
            state_.PhaseStartTick += tick - std::uint32_t(state_.HaltTick);
    }
    if (clockRunning_) {
        emit SoundRequested(RoundSound::CountdownStart, 1);
        focus_ = RoundFocus::Start;
    }
    emit BarrierMomentReached(ReleaseMoment::CountdownCommand, clockRunning_);
    state_.StatusText.clear();
    emit SpectatorRefreshRequested();
    Done();
}

void RoundMachine::Start(std::uint32_t tick)
{
    if (!Available(RoundCommand::Start))
        return;
    state_.PhaseStartTick = tick;
    lastMomentTick_ = tick;
    state_.CountdownMode = false;
    state_.PhaseOneMs = 0;
    state_.Eliminated = false;
    ClearFaultFields();

    state_.ColourIndex = 3;
    ApplyRowColours();
    clockRunning_ = true;
    state_.HaltTick = 0;
    stage_ = RoundStage::Running;

    faults_.Phase(1).obstacleOpen = true;
    faults_.penaltyGroup = true;
    phaseLabelActive_[0] = true;
    focus_ = RoundFocus::Stop;
    emit BarrierMomentReached(ReleaseMoment::StartCommand, true);
    UpdatePointsTotal();
    Done();
}

void RoundMachine::Stop(std::uint32_t tick)
{
    if (!Available(RoundCommand::Stop))
        return;
    state_.StopTick = tick;
    const std::int32_t elapsed = TicksBetween(state_.PhaseStartTick, state_.StopTick);
    lastMomentTick_ = tick;

    // Phase 2 follows at once only after a clear phase 1 within its time
    // allowed (in the special competition after any phase 1). The hundredths
    // shown decide, as they do for the time points.
    const PhaseFaults& phase1 = faults_.Phase(1);
    const bool endsPhaseOne = state_.PhaseCount == 2 && state_.CurrentPhase == 1;
    const bool clearPhaseOne = endsPhaseOne && phase1.penalty == 0 && phase1.obstacle == 0;
    const bool goOn = endsPhaseOne
                   && (phase2AfterFaults_ || (clearPhaseOne && elapsed / 10 <= TimeAllowed(1) * 100));
    clockRunning_ = goOn;
    // The phase's final time stays on its row (with its time faults if over).
    ShowTime(state_.CurrentPhase, elapsed, tick);
    if (clearPhaseOne || goOn) { // the result reads phase 1 from PhaseOneMs
        state_.PhaseOneMs = elapsed;
        state_.PhaseStartTick = state_.StopTick;
    }
    if (goOn) { // phase change: phase 2 begins at the tick that ended phase 1
        state_.CurrentPhase = 2;
        ApplyPhaseLayout();
        state_.OverTime = false; // phase 2 is timed against its own time allowed
        state_.ColourIndex = 3;
        ApplyRowColours();
        stopCaption_ = QStringLiteral("STOPP2");
        faults_.Phase(2).obstacleOpen = true;
        phaseLabelActive_ = {false, true};
        ShowTime(2, 0, tick);
    } else {
        if (clearPhaseOne) // over its time allowed: the round ends after phase 1
            stopCaption_ = QStringLiteral("STOPP");
        phaseLabelActive_[1] = false;
    }

    emit BarrierMomentReached(ReleaseMoment::StopCommand, clockRunning_);
    stage_ = clockRunning_ ? RoundStage::Running : RoundStage::Finished;
    if (!clockRunning_)
        focus_ = RoundFocus::Enter;
    Done();
    emit RepaintRequested();
}

void RoundMachine::StopByOperator(std::uint32_t tick)
{
    if (!Available(RoundCommand::Stop))
        return;
    if (lastMomentTick_) {
        const std::int32_t since = TicksBetween(*lastMomentTick_, tick);
        if (since >= 0 && since < operatorBlockingMs_) {
            emit CommandRefused(QStringLiteral("STOPP gesperrt: %1 s nach dem letzten Zeitpunkt (Sperrzeit %2 s)")
                                    .arg(TimeToText(since), TimeToText(operatorBlockingMs_)));
            return;
        }
    }
    Stop(tick);
}

void RoundMachine::HaltContinue(std::uint32_t tick, HaltSource source)
{
    const RoundCommand command = source == HaltSource::HaltButton       ? RoundCommand::Halt
                               : source == HaltSource::ContinueButton ? RoundCommand::Continue
                                                                      : RoundCommand::HaltContinue;
    if (!Available(command))
        return;
    const bool continuing = !clockRunning_;
    if (continuing) {
        state_.PhaseStartTick += tick - std::uint32_t(state_.HaltTick); // the halt is not counted
        clockRunning_ = true;
        stage_ = RoundStage::Running;
        focus_ = RoundFocus::Stop;
    } else {
        state_.HaltTick = tick;
        ShowTime(state_.CurrentPhase, TicksBetween(state_.PhaseStartTick, tick), tick);
        clockRunning_ = false;
        stage_ = RoundStage::Halted;
        focus_ = RoundFocus::HaltContinue;
    }

    // Penalty seconds can be entered only while the clock is halted.
    const bool halted = !clockRunning_;
    faults_.Phase(state_.CurrentPhase).penaltyOpen = halted;
    faults_.penaltyItems = halted;
    if (source == HaltSource::Key || source == HaltSource::Button)
        emit SoundRequested(RoundSound::HaltContinue, 1);
    Done();
}

void RoundMachine::Signal()
{
    if (Available(RoundCommand::Signal))
        emit SoundRequested(RoundSound::HaltContinue, 1);
}

void RoundMachine::Eliminate()
{
    if (!Available(RoundCommand::Eliminate))
        return;
    clockRunning_ = false;
    state_.StopTick = 0;
    state_.PhaseStartTick = 0;
    state_.Eliminated = true;
    stage_ = RoundStage::Finished;
    faults_.penaltyItems = false;
    focus_ = RoundFocus::Enter;
    Done();

    emit RepaintRequested();
    emit SoundRequested(RoundSound::Elimination, 2);
    EnterResult();

    state_.StatusText = QStringLiteral("ELIMINIERT  ");
    emit SpectatorRefreshRequested();
    Done();
}

void RoundMachine::Enter()
{
    if (!Available(RoundCommand::Enter))
        return;
    EnterResult();
    Done();
}

void RoundMachine::EnterResult()
{
    clockRunning_ = false;
    RoundResultInput round;
    round.startNo = starter_.startNo;
    round.horse = starter_.horse;
    round.rider = starter_.rider;
    round.club = starter_.club;
    round.hindPkt1 = faults_.Phase(1).obstacle;
    round.pktSek1 = faults_.Phase(1).timePoints;
    round.strafPkt1 = faults_.Phase(1).penalty;
    round.hindPkt2 = faults_.Phase(2).obstacle;
    round.pktSek2 = faults_.Phase(2).timePoints;
    round.phaseOneMs = state_.PhaseOneMs;
    round.lastPhaseMs = TicksBetween(state_.PhaseStartTick, state_.StopTick);
    round.phaseCount = state_.PhaseCount;
    round.eliminated = state_.Eliminated;
    round.phase2AfterFaults = phase2AfterFaults_;
    const int row = results_.Enter(BuildResultRow(round), round.startNo);

    stage_ = RoundStage::Entered;
    if (!round.startNo.isEmpty() && row >= 0) {
        const ResultRow& cells = results_.Row(row);
        const QString& points = cells[ColPoints2] == kMissing ? cells[ColPoints1] : cells[ColPoints2];
        state_.StatusText = QStringLiteral("Punkte:%1   Rang:%2  ").arg(points, cells[ColRank]);
    }

    for (PhaseFaults& phase : faults_.phases)
        phase.penaltyOpen = phase.obstacleOpen = false;
    emit BarrierMomentReached(ReleaseMoment::ResultEntered, false);
    state_.StopTick = state_.PhaseStartTick;
    faults_.penaltyGroup = false;
    phaseLabelActive_ = {false, false};
    focus_ = RoundFocus::Reset;
    emit ProtocolCommandsUpdateRequested();
    emit SpectatorRefreshRequested();
}

void RoundMachine::Withdraw()
{
    if (!Available(RoundCommand::Withdraw))
        return;
    state_.PhaseOneMs = -1;
    state_.StopTick = std::uint32_t(-1);
    state_.PhaseStartTick = 0;
    clockRunning_ = false;
    EnterResult();
    // The spectator shows the withdrawal, not the row's "Rang:AUS".
    state_.StatusText = QStringLiteral("ABSAGE  ");
    emit SpectatorRefreshRequested();
    Done();
}

void RoundMachine::ResetBetweenRounds()
{
    if (BetweenRounds())
        ResetRound();
}

bool RoundMachine::BetweenRounds() const
{
    return stage_ == RoundStage::Ready || stage_ == RoundStage::Entered;
}

void RoundMachine::Reset()
{
    if (!Available(RoundCommand::Reset))
        return;
    // From the countdown the reset takes back an accidental F4: the same
    // rider waits again, and nothing is entered.
    const bool sameRider = stage_ == RoundStage::Countdown || stage_ == RoundStage::CountdownPaused;
    ResetRound(sameRider);
}

void RoundMachine::ResetRound(bool sameRider)
{
    clockRunning_ = false;
    if (nextCountdownLength_) {
        countdownLength_ = *nextCountdownLength_;
        nextCountdownLength_.reset();
    }
    state_.CurrentPhase = 1;
    state_.ColourIndex = 2;
    ApplyPhaseLayout();
    ApplyRowColours();
    display_.DimRow2();

    if (!sameRider) {
        starter_ = Starter{};
        emit StarterChanged();
        emit NextStarterRequested();
    }

    stage_ = RoundStage::Ready;
    countdownKeyLocked_ = false;
    state_.StopTick = state_.PhaseStartTick;
    state_.OverTime = false;
    state_.Eliminated = false;
    // A rider eliminated in the countdown must not inherit the phase-1 time
    // (or the withdrawal mark) of the rider before.
    state_.PhaseOneMs = 0;
    ClearFaultFields();
    phaseLabelActive_ = {false, false};

    // New rider: the barriers' line states, impulse counts and log start
    // afresh, and the start barrier waits unless a countdown comes first.
    emit BarrierMomentReached(ReleaseMoment::ResetForNextRider, false);
    focus_ = RoundFocus::TimerOrStart;
    state_.HaltTick = -1;
    ShowIdleTime();

    emit ProtocolCommandsUpdateRequested();
    state_.StatusText.clear();
    emit SpectatorRefreshRequested();
    Done();
}

void RoundMachine::Tick(std::uint32_t now)
{
    if (!clockRunning_)
        return;
    const RoundStage before = stage_;
    timePointsChanged_ = false;
    ShowTime(state_.CurrentPhase, TicksBetween(state_.PhaseStartTick, now), now);
    // When the countdown's end ran a command, that has been shown already;
    // the face has changed after it.
    if (timePointsChanged_ && stage_ == before)
        emit Changed();
    else
        emit FaceChanged();
}

bool RoundMachine::StartNumberHasResult() const
{
    return !starter_.startNo.isEmpty() && results_.Find(ColStartNo, starter_.startNo) >= 0;
}

void RoundMachine::SetStarter(const Starter& starter)
{
    Starter clean;
    clean.startNo = CleanCellText(starter.startNo);
    clean.horse = CleanCellText(starter.horse);
    clean.rider = CleanCellText(starter.rider);
    clean.club = CleanCellText(starter.club);
    if (clean == starter_)
        return;
    starter_ = clean;
    emit StarterChanged();
    // Between rounds the audience sees the next rider at once; during a
    // round (and with its result shown) the spectator keeps its rider.
    if (stage_ == RoundStage::Ready)
        emit SpectatorRefreshRequested();
}
