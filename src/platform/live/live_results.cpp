/*
 * Starts or restarts the live server and turns the outcome into the main window's short line and
 * hint, cached in address_ so a repeated call with unchanged settings returns the same text
 * without touching the socket.
 */
#include "platform/live/live_results.h"

LiveResults::LiveResults(const RoundMachine& machine, const ResultsModel& results, LiveFeed::TickSource now,
                         QObject* parent)
    : QObject(parent), feed_(machine, results, std::move(now)), server_(feed_)
{
}

LiveAddress LiveResults::Listen(int port, bool shared)
{
    // Only a listening server is reused; after a failed try Listening is false, so the next call
    // tries again.
    if (server_.Listening() && server_.Port() == port && shared_ == shared)
        return address_;
    shared_ = shared;
    const QString fault = server_.Listen(quint16(port), shared);
    if (!fault.isEmpty()) {
        address_ = {QStringLiteral("Live: aus (Port %1 belegt)").arg(port), fault};
        return address_;
    }
    const QString base = server_.Address();
    address_ = {QStringLiteral("Live: %1").arg(base),
                QStringLiteral("Live-Ergebnisse: %1\nOverlay für OBS/vMix: %1overlay\nAnzeigetafel: %1scoreboard%2")
                    .arg(base, shared ? QString() : QStringLiteral("\nNur auf diesem PC; für andere PCs in den "
                                                                   "Einstellungen „im Netzwerk freigeben“."))};
    return address_;
}
