#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>

class RoundMachine;
class ResultsModel;

// What the live pages and other readers of the station see: a snapshot of
// the round, the results and the title lines, and after it every change as
// a numbered event (docs/live-feed.md describes the format). Both are JSON;
// names travel as JSON strings, never as markup.
//
// The feed only listens: a change marks its part dirty and the event is
// built once, from the event loop, so a round command or the clock tick
// never pays for it. The clock tick sends nothing: the readers run their
// own clock from the phase's start tick and the station's tick.
class LiveFeed : public QObject {
    Q_OBJECT
public:
    using TickSource = std::function<std::uint32_t()>;

    LiveFeed(const RoundMachine& machine, const ResultsModel& results, TickSource now, QObject* parent = nullptr);

    void SetTitles(const QString& line1, const QString& line2);

    // The whole state as of the last event (pending changes are sent first).
    QByteArray Snapshot();
    // Number of the last event sent; 0 before the first.
    std::uint64_t Sequence() const { return sequence_; }
    // Builds and sends the events of every change so far.
    void Flush();

signals:
    // One event, as compact JSON text.
    void EventReady(const QByteArray& json);

private:
    void MarkRound();
    void MarkResults();
    void Send(const QString& kind, const QString& part, const QJsonObject& value);
    QString RoundKind(const QJsonObject& before, const QJsonObject& after) const;
    QJsonObject RoundObject() const;
    QJsonObject ResultsObject() const;
    QJsonObject TitlesObject() const;

    const RoundMachine& machine_;
    const ResultsModel& results_;
    TickSource now_;
    QTimer flushTimer_;
    bool roundDirty_ = true;
    bool resultsDirty_ = true;
    std::uint64_t sequence_ = 0;
    QString titles_[2];
    QJsonObject round_, resultsJson_, titlesJson_;
};
