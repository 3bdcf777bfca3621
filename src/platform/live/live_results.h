#pragma once
#include "core/live/live_feed.h"
#include "platform/live/live_server.h"

#include <QObject>

class RoundMachine;
class ResultsModel;

// What the main window shows about the live results: a short line and the
// longer hint behind it.
struct LiveAddress {
    QString text, hint;
};

// The live results of the station: the feed over its models and the server
// that hands it to browsers. Owns both; the windows only show the address.
class LiveResults : public QObject {
    Q_OBJECT
public:
    LiveResults(const RoundMachine& machine, const ResultsModel& results, LiveFeed::TickSource now,
                QObject* parent = nullptr);

    LiveFeed& Feed() { return feed_; }
    LiveServer& Server() { return server_; }
    void SetTitles(const QString& line1, const QString& line2) { feed_.SetTitles(line1, line2); }
    // Serves on the port, anew only when port or sharing changed (or the
    // last try failed); says where, or why not.
    LiveAddress Listen(int port, bool shared);

private:
    LiveFeed feed_;
    LiveServer server_;
    bool shared_ = false;
    LiveAddress address_;
};
