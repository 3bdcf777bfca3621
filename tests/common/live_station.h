#pragma once
// A station without windows for the live tests: the round machine, the
// results and the feed, with time moved by hand. Events are collected as
// they are sent.
#include "common/live_reader.h"
#include "core/live/live_feed.h"
#include "core/round/round_machine.h"
#include "core/scoring/results_model.h"

#include <QCoreApplication>
#include <QLocale>
#include <functional>

struct Station {
    ResultsModel results;
    RoundMachine m{results};
    std::uint32_t now = 7'000'000;
    LiveFeed feed{m, results, [this] { return now; }};
    QList<QJsonObject> events;
    double base = 0; // events of the start-up, before the test listens

    Station()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        m.SetCountdownLength(0);
        m.SetPhaseCount(2);
        m.StartUp();
        results.SetHeaders(ResultHeaders(2));
        feed.Flush();
        base = double(feed.Sequence());
        QObject::connect(&feed, &LiveFeed::EventReady, &feed, [this](const QByteArray& json) { events << Parse(json); });
    }
    void Rider(const QString& no, const QString& horse, const QString& rider, const QString& club)
    {
        m.SetStarter({no, horse, rider, club});
        Settle();
    }
    // Events are built from the event loop, after the command.
    void Settle() { QCoreApplication::processEvents(); }
    void Run(std::uint32_t ms)
    {
        for (std::uint32_t done = 0; done < ms; done += 10) {
            now += 10;
            m.Tick(now);
        }
        Settle();
    }
    // A class of two riders: a clear round into phase 2 with a halt, then a
    // rider with a fault in phase 1 whose round ends at the phase-2 impulse.
    // `between` runs after each command (a reader may come or go there).
    void PlayClass(const std::function<void(int)>& between = {})
    {
        int step = 0;
        const auto next = [&] {
            Settle();
            if (between)
                between(step++);
        };
        Rider("7", "Cornet", "Anna Berg", "RV Nord");
        m.Start(now += 1000);
        next();
        Run(20'000);
        m.HaltContinue(now += 10, HaltSource::Key);
        next();
        m.HaltContinue(now += 5000, HaltSource::Key);
        next();
        Run(10'000);
        m.Stop(now += 10);
        next();
        Run(25'000);
        m.Stop(now += 10);
        next();
        m.Enter();
        next();
        m.Reset();
        next();
        Rider("12", "Quidam", "Ben Hof", "RFV Süd");
        m.Start(now += 2000);
        next();
        m.AddObstaclePoints(4);
        next();
        Run(30'000);
        m.Stop(now += 10);
        next();
        m.Enter();
        next();
    }
    static inline const QStringList kClassKinds{"starter", "start", "halt", "continue", "phase", "stop", "entry",
                                                "results", "reset", "starter", "start", "faults", "stop", "entry",
                                                "results"};

    QStringList Kinds() const
    {
        QStringList kinds;
        for (const QJsonObject& e : events)
            kinds << e.value("kind").toString();
        return kinds;
    }
};
