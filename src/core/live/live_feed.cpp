/*
 * Turns the round machine's and results model's change signals into numbered JSON event messages,
 * and builds a full snapshot on demand. Change signals only set a dirty flag and arm a
 * zero-interval single-shot timer, so a burst of signals in one event-loop pass collapses into one
 * Flush. Flush rebuilds the round and results objects, compares them with the copies last sent and
 * emits EventReady only when something differs, naming round events after the stage transition.
 * Every event raises one sequence counter that the snapshot also reports, so a reader can join the
 * stream from a snapshot. Titles are sent at once, after any pending flush.
 */
#include "core/live/live_feed.h"

#include "core/round/round_machine.h"
#include "core/scoring/results_model.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// These strings are what RoundKind compares against, so renaming one here means changing it there
// as well.
QString StageName(RoundStage stage)
{
    switch (stage) {
    case RoundStage::Ready: return QStringLiteral("ready");
    case RoundStage::Countdown: return QStringLiteral("countdown");
    case RoundStage::CountdownPaused: return QStringLiteral("countdownPaused");
    case RoundStage::Running: return QStringLiteral("running");
    case RoundStage::Halted: return QStringLiteral("halted");
    case RoundStage::Finished: return QStringLiteral("finished");
    case RoundStage::Entered: return QStringLiteral("entered");
    }
    return {};
}

// Hundredths a row of digits shows (seconds of 1000 and more wrap, as there).
int ShownHundredths(const RowFace& row)
{
    const auto& d = row.digits;
    // The first three digits are seconds and the last two hundredths: digits 1,2,3,4,5 give
    // (123)*100 + 45 = 12345.
    return (d[0].value * 100 + d[1].value * 10 + d[2].value) * 100 + d[3].value * 10 + d[4].value;
}

QJsonArray TextArray(const ResultRow& row)
{
    QJsonArray cells;
    for (const QString& cell : row)
        cells.append(cell);
    return cells;
}

} // namespace

LiveFeed::LiveFeed(const RoundMachine& machine, const ResultsModel& results, TickSource now, QObject* parent)
    : QObject(parent), machine_(machine), results_(results), now_(std::move(now))
{
    // An interval of 0 fires once control returns to the event loop, after the current burst of
    // signals.
    flushTimer_.setSingleShot(true);
    flushTimer_.setInterval(0);
    connect(&flushTimer_, &QTimer::timeout, this, &LiveFeed::Flush);
    connect(&machine_, &RoundMachine::Changed, this, &LiveFeed::MarkRound);
    connect(&machine_, &RoundMachine::StarterChanged, this, &LiveFeed::MarkRound);
    connect(&results_, &ResultsModel::Changed, this, &LiveFeed::MarkResults);
    connect(&results_, &ResultsModel::HeadersChanged, this, &LiveFeed::MarkResults);
    // The starting objects become the baselines and both dirty flags start clear, so nothing is
    // sent until a later signal brings a real difference.
    round_ = RoundObject();
    resultsJson_ = ResultsObject();
    titlesJson_ = TitlesObject();
    roundDirty_ = resultsDirty_ = false;
}

void LiveFeed::SetTitles(const QString& line1, const QString& line2)
{
    // Unchanged titles send nothing and do not advance the sequence.
    if (titles_[0] == line1 && titles_[1] == line2)
        return;
    titles_[0] = line1;
    titles_[1] = line2;
    Flush(); // the round's events keep their order before the titles
    titlesJson_ = TitlesObject();
    Send(QStringLiteral("titles"), QStringLiteral("titles"), titlesJson_);
}

void LiveFeed::MarkRound()
{
    roundDirty_ = true;
    // A timer that is already armed is left alone, so many marks within one loop pass still lead
    // to a single flush.
    if (!flushTimer_.isActive())
        flushTimer_.start();
}

void LiveFeed::MarkResults()
{
    resultsDirty_ = true;
    if (!flushTimer_.isActive())
        flushTimer_.start();
}

void LiveFeed::Flush()
{
    // Stopping the timer lets a direct call from SetTitles or Snapshot take over a pending flush,
    // so the timer does not fire again for nothing.
    flushTimer_.stop();
    if (roundDirty_) {
        // The flag is cleared before Send, so a change signalled while the event is being emitted
        // sets it again and arms a new flush.
        roundDirty_ = false;
        const QJsonObject after = RoundObject();
        // Equal objects send nothing, so a signal that changes no published field costs no event
        // and no sequence number.
        if (after != round_) {
            // The kind has to be derived from the old baseline before the baseline is overwritten.
            const QString kind = RoundKind(round_, after);
            round_ = after;
            Send(kind, QStringLiteral("round"), round_);
        }
    }
    if (resultsDirty_) {
        resultsDirty_ = false;
        const QJsonObject after = ResultsObject();
        if (after != resultsJson_) {
            resultsJson_ = after;
            Send(QStringLiteral("results"), QStringLiteral("results"), resultsJson_);
        }
    }
}

QByteArray LiveFeed::Snapshot()
{
    // Flushing first moves every pending change into the baselines and the sequence, so the
    // snapshot's seq equals the last event already emitted and only events with a higher seq
    // follow it.
    Flush();
    QJsonObject snapshot{
        {QStringLiteral("type"), QStringLiteral("snapshot")},
        {QStringLiteral("seq"), double(sequence_)},
        {QStringLiteral("tick"), double(now_())},
        {QStringLiteral("titles"), titlesJson_},
        {QStringLiteral("round"), round_},
        {QStringLiteral("results"), resultsJson_},
    };
    return QJsonDocument(snapshot).toJson(QJsonDocument::Compact);
}

void LiveFeed::Send(const QString& kind, const QString& part, const QJsonObject& value)
{
    // The counter rises before use, so each event's seq is one more than that of a snapshot taken
    // just before it.
    ++sequence_;
    const QJsonObject event{
        {QStringLiteral("type"), QStringLiteral("event")},
        {QStringLiteral("seq"), double(sequence_)},
        {QStringLiteral("tick"), double(now_())},
        {QStringLiteral("kind"), kind},
        {part, value},
    };
    emit EventReady(QJsonDocument(event).toJson(QJsonDocument::Compact));
}

// What happened between two states of the round, named after the command.
QString LiveFeed::RoundKind(const QJsonObject& before, const QJsonObject& after) const
{
    const QString from = before.value(QStringLiteral("stage")).toString();
    const QString to = after.value(QStringLiteral("stage")).toString();
    const auto part = [&](const char* name) {
        return before.value(QLatin1String(name)) != after.value(QLatin1String(name));
    };
    // A stage change takes priority; within the same stage the phase, then the starter, then the
    // faults or status decide the kind.
    if (from != to) {
        if (to == QLatin1String("countdownPaused"))
            return QStringLiteral("countdown");
        if (to == QLatin1String("running"))
            return from == QLatin1String("halted") ? QStringLiteral("continue") : QStringLiteral("start");
        static const QStringList named{QStringLiteral("countdown"), QStringLiteral("halted"),
                                       QStringLiteral("finished"), QStringLiteral("entered"),
                                       QStringLiteral("ready")};
        static const QStringList kinds{QStringLiteral("countdown"), QStringLiteral("halt"), QStringLiteral("stop"),
                                       QStringLiteral("entry"), QStringLiteral("reset")};
        // The two lists pair by index: countdown stays countdown, halted gives halt, finished
        // gives stop, entered gives entry, ready gives reset; any other stage gives round.
        return kinds.value(named.indexOf(to), QStringLiteral("round"));
    }
    if (part("phase"))
        return QStringLiteral("phase");
    if (part("starter"))
        return QStringLiteral("starter");
    if (part("faults") || part("status"))
        return QStringLiteral("faults");
    return QStringLiteral("round");
}

QJsonObject LiveFeed::RoundObject() const
{
    const RoundState& state = machine_.State();
    const ClockFace& face = machine_.Face();
    const bool running = machine_.ClockRunning();
    QJsonArray shown;
    for (int row = 1; row <= 2; ++row) {
        // The running row changes every tick: readers compute it themselves.
        const bool live = running && row == state.CurrentPhase;
        // The live row is null; the other row carries whatever the face shows, so while phase 2
        // runs, row 1 keeps its shown value.
        shown.append(live ? QJsonValue() : QJsonValue(ShownHundredths(face.rows[std::size_t(row - 1)])));
    }
    // phaseStartTick, together with the tick every message carries, is what lets a reader compute
    // the null row.
    const QJsonObject clock{
        {QStringLiteral("running"), running},
        {QStringLiteral("countdown"), state.CountdownMode},
        {QStringLiteral("countdownLength"), machine_.CountdownLength()},
        {QStringLiteral("phaseStartTick"), double(state.PhaseStartTick)},
        {QStringLiteral("shown"), shown},
    };
    QJsonArray faults;
    // Both phases are listed even in one-phase mode, so the faults array always has two entries.
    for (int phase = 1; phase <= 2; ++phase) {
        const PhaseFaults& f = machine_.Faults().Phase(phase);
        faults.append(QJsonObject{{QStringLiteral("obstacle"), f.obstacle},
                                  {QStringLiteral("penalty"), f.penalty},
                                  {QStringLiteral("timePoints"), f.timePoints}});
    }
    const Starter& s = machine_.CurrentStarter();
    return QJsonObject{
        {QStringLiteral("stage"), StageName(machine_.Stage())},
        {QStringLiteral("phase"), state.CurrentPhase},
        {QStringLiteral("phases"), state.PhaseCount},
        {QStringLiteral("timeAllowed"), QJsonArray{machine_.TimeAllowed(1), machine_.TimeAllowed(2)}},
        {QStringLiteral("clock"), clock},
        {QStringLiteral("overTime"), state.OverTime},
        {QStringLiteral("eliminated"), state.Eliminated},
        {QStringLiteral("starter"), QJsonObject{{QStringLiteral("startNo"), s.startNo},
                                                {QStringLiteral("horse"), s.horse},
                                                {QStringLiteral("rider"), s.rider},
                                                {QStringLiteral("club"), s.club}}},
        {QStringLiteral("faults"), faults},
        {QStringLiteral("total"), machine_.Faults().Total()},
        {QStringLiteral("status"), state.StatusText},
    };
}

QJsonObject LiveFeed::ResultsObject() const
{
    QJsonArray rows;
    // Each row becomes an array of its cell texts, in the order the model returns them.
    for (const ResultRow& row : results_.ResultRows())
        rows.append(TextArray(row));
    return QJsonObject{{QStringLiteral("headers"), TextArray(results_.Headers())}, {QStringLiteral("rows"), rows}};
}

QJsonObject LiveFeed::TitlesObject() const
{
    return QJsonObject{{QStringLiteral("line1"), titles_[0]}, {QStringLiteral("line2"), titles_[1]}};
}
