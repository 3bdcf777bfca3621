#pragma once
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class LiveFeed;
class CappedTcpServer;
class LiveHttpServer;
class QWebSocket;

// Serves the live pages and the feed to browsers: "/" results, "/overlay",
// "/scoreboard", "/api/state" (the snapshot) and "/api/events" (WebSocket:
// the snapshot, then each event). Read-only; every other path is 404.
// A reader that falls behind is dropped rather than buffered without bound.
class LiveServer : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxConnections = 100;
    static constexpr qint64 kMaxPendingBytes = 1 << 20;   // unsent bytes of one reader
    static constexpr qint64 kMaxRequestBytes = 256 * 1024; // what one connection may send us

    explicit LiveServer(LiveFeed& feed, QObject* parent = nullptr);
    ~LiveServer() override;

    // Starts listening on the port, on the loopback address or, shared, on
    // every interface. Empty on success, else the German message why not;
    // the station works on either way.
    QString Listen(quint16 port, bool shared);
    void Close();
    bool Listening() const;
    quint16 Port() const { return port_; }
    // The address to give the stream PC.
    QString Address() const;
    int ReaderCount() const { return int(readers_.size()); }
    // Connections open now, pages and readers alike.
    int ConnectionCount();

private:
    void AcceptReaders();
    void SendEvent(const QByteArray& json);
    void Drop(QWebSocket* reader);

    LiveFeed& feed_;
    std::unique_ptr<LiveHttpServer> http_;
    CappedTcpServer* tcp_ = nullptr; // owned by http_
    std::vector<QWebSocket*> readers_;
    quint16 port_ = 0;
    bool shared_ = false;
};
