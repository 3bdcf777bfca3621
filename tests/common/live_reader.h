#pragma once
// A reader of the live feed as the pages are: takes a snapshot, then applies
// each numbered event; notes a gap in the numbers.
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

inline QJsonObject Parse(const QByteArray& json)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        qWarning() << "not JSON:" << error.errorString() << json;
    return doc.object();
}

// A value deep in an object: "round/clock/shown/0".
inline QJsonValue At(QJsonValue value, const QString& path)
{
    for (const QString& step : path.split('/')) {
        bool index = false;
        const int n = step.toInt(&index);
        value = index ? value.toArray().at(n) : value.toObject().value(step);
    }
    return value;
}

// A reader as the pages are: takes a snapshot, then applies each event.
struct Reader {
    QJsonObject state;
    double seq = 0;
    QStringList kinds;
    bool gap = false;

    void Take(const QJsonObject& snapshot)
    {
        state = snapshot;
        seq = snapshot.value("seq").toDouble();
    }
    void Apply(const QJsonObject& event)
    {
        const double n = event.value("seq").toDouble();
        if (n != seq + 1)
            gap = true;
        seq = n;
        kinds << event.value("kind").toString();
        for (const char* part : {"round", "results", "titles"})
            if (event.contains(QLatin1String(part)))
                state.insert(QLatin1String(part), event.value(QLatin1String(part)));
        state.insert("seq", n);
    }
    // The parts that make up what a page shows.
    QJsonObject Shown() const
    {
        QJsonObject s = state;
        s.remove("tick");
        s.remove("type");
        return s;
    }
};
