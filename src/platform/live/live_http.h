#pragma once
#include <QAbstractHttpServer>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <memory>
#include <vector>

// The served paths: pages and scripts from the program's resources and the
// snapshot; anything else, and anything but GET or HEAD, is 404.
class LiveHttpServer : public QAbstractHttpServer {
public:
    using SnapshotSource = std::function<QByteArray()>;
    explicit LiveHttpServer(SnapshotSource snapshot, QObject* parent = nullptr);
    static QHttpServerResponder Responder(const QHttpServerRequest& request, QTcpSocket* socket);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    SnapshotSource snapshot_;
};

// A listening socket that takes at most `limit` connections at a time and
// cuts one that sends more than `maxBytes` in all.
class CappedTcpServer : public QTcpServer {
public:
    CappedTcpServer(int limit, qint64 maxBytes, QObject* parent = nullptr);
    // Connections still open; the server may have taken a socket's signals
    // (a WebSocket upgrade does), so they are counted, not signalled.
    int OpenConnections();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    int limit_;
    qint64 maxBytes_;
    std::vector<QPointer<QTcpSocket>> open_;
};
