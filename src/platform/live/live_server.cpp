/*
 * Owns the HTTP server and its capped socket, and keeps the list of WebSocket readers that receive
 * the feed. Listen replaces any previous server; accepted upgrades become readers that first get
 * the snapshot and then each event the feed emits, delivered through the event loop. Readers that
 * disconnect or lag past the pending-byte cap are dropped from the list and deleted later.
 */
#include "platform/live/live_server.h"

#include "core/live/live_feed.h"
#include "platform/live/live_http.h"

#include <QNetworkInterface>
#include <QWebSocket>
#include <algorithm>

namespace {

// Readers only listen; what they send is never more than a close.
constexpr quint64 kMaxIncomingMessage = 1024;

// The first IPv4 address of this PC that another PC can reach.
QString NetworkAddress()
{
    // Interfaces are taken in the order Qt lists them; with none usable the loopback address is
    // given, which only this PC can reach.
    for (const QHostAddress& address : QNetworkInterface::allAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback() && !address.isLinkLocal())
            return address.toString();
    return QStringLiteral("127.0.0.1");
}

} // namespace

LiveServer::LiveServer(LiveFeed& feed, QObject* parent) : QObject(parent), feed_(feed)
{
    // Sent from the event loop: the command that made the event never waits for a reader.
    connect(&feed_, &LiveFeed::EventReady, this, &LiveServer::SendEvent, Qt::QueuedConnection);
}

LiveServer::~LiveServer()
{
    Close();
}

QString LiveServer::Listen(quint16 port, bool shared)
{
    // Closing first means a failed listen leaves no server at all, so Listening then reports
    // false.
    Close();
    auto tcp = std::make_unique<CappedTcpServer>(kMaxConnections, kMaxRequestBytes);
    const QHostAddress address = shared ? QHostAddress(QHostAddress::Any) : QHostAddress(QHostAddress::LocalHost);
    if (!tcp->listen(address, port)) {
        return QStringLiteral("Die Live-Ergebnisse sind aus: Port %1 ist schon belegt oder nicht erlaubt (%2). "
                              "Die Station arbeitet ohne sie weiter; in den Einstellungen lässt sich ein "
                              "anderer Port wählen.")
            .arg(port)
            .arg(tcp->errorString());
    }
    port_ = tcp->serverPort();
    shared_ = shared;
    http_ = std::make_unique<LiveHttpServer>([this] { return feed_.Snapshot(); });
    // The socket server becomes a Qt child of http_, so resetting http_ in Close deletes it too;
    // tcp_ is only a plain pointer to it.
    tcp_ = tcp.release();
    tcp_->setParent(http_.get());
    http_->bind(tcp_);
    connect(http_.get(), &QAbstractHttpServer::newWebSocketConnection, this, &LiveServer::AcceptReaders);
    return {};
}

void LiveServer::Close()
{
    // Each reader's connections to this object are cut before the abort, so its disconnected
    // signal cannot call Drop on the emptied list.
    for (QWebSocket* reader : std::exchange(readers_, {})) {
        reader->disconnect(this);
        reader->abort();
        reader->deleteLater();
    }
    http_.reset();
    tcp_ = nullptr;
    port_ = 0;
}

bool LiveServer::Listening() const
{
    return http_ != nullptr;
}

QString LiveServer::Address() const
{
    const QString host = shared_ ? NetworkAddress() : QStringLiteral("127.0.0.1");
    return QStringLiteral("http://%1:%2/").arg(host).arg(port_);
}

int LiveServer::ConnectionCount()
{
    return tcp_ ? tcp_->OpenConnections() : 0;
}

void LiveServer::AcceptReaders()
{
    while (http_ && http_->hasPendingWebSocketConnections()) {
        QWebSocket* reader = http_->nextPendingWebSocketConnection().release();
        reader->setParent(this);
        reader->setMaxAllowedIncomingFrameSize(kMaxIncomingMessage);
        reader->setMaxAllowedIncomingMessageSize(kMaxIncomingMessage);
        connect(reader, &QWebSocket::disconnected, this, [this, reader] { Drop(reader); });
        readers_.push_back(reader);
        // Each new reader gets the full snapshot first, so the events that follow apply to a known
        // state.
        reader->sendTextMessage(QString::fromUtf8(feed_.Snapshot()));
    }
}

void LiveServer::SendEvent(const QByteArray& json)
{
    const QString text = QString::fromUtf8(json);
    // Iterates a copy because Drop erases from readers_ during the loop.
    const std::vector<QWebSocket*> readers = readers_;
    for (QWebSocket* reader : readers) {
        // One that does not read is dropped: it will ask for a fresh snapshot.
        if (reader->bytesToWrite() > kMaxPendingBytes) {
            reader->abort();
            Drop(reader);
            continue;
        }
        reader->sendTextMessage(text);
    }
}

// Returns early for a reader no longer in the list, so a second call for the same reader, e.g.
// from its disconnected signal, has no effect.
void LiveServer::Drop(QWebSocket* reader)
{
    const auto it = std::find(readers_.begin(), readers_.end(), reader);
    if (it == readers_.end())
        return;
    readers_.erase(it);
    reader->disconnect(this);
    reader->deleteLater();
}
