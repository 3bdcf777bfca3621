/*
 * Serves the live pages over HTTP and limits the sockets they arrive on. LiveHttpServer answers
 * GET and HEAD for a fixed table of resource paths and for the JSON snapshot, returns true for
 * WebSocket upgrades on /api/events, and lets every other request end in missingHandler's 404.
 * CappedTcpServer accepts each TCP connection, refuses it past a connection limit, aborts it once
 * it has sent too much, and only then queues it for the HTTP server bound to it.
 */
#include "platform/live/live_http.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpSocket>

namespace {

struct Page {
    const char* path;
    const char* resource;
    const char* type;
};

// Everything the server hands out; the pages share one script and one style.
constexpr Page kPages[] = {
    {"/", ":/live/index.html", "text/html; charset=utf-8"},
    {"/overlay", ":/live/overlay.html", "text/html; charset=utf-8"},
    {"/scoreboard", ":/live/scoreboard.html", "text/html; charset=utf-8"},
    {"/live.js", ":/live/live.js", "text/javascript; charset=utf-8"},
    {"/live.css", ":/live/live.css", "text/css; charset=utf-8"},
};

// Reads the whole resource; one that cannot be opened gives an empty body, which Reply still sends
// with the default status.
QByteArray Resource(const char* name)
{
    QFile file(QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Reply(const QHttpServerRequest& request, QTcpSocket* socket, const QByteArray& body, const QByteArray& type)
{
    auto responder = LiveHttpServer::Responder(request, socket);
    // Nothing is kept by a cache: a page always shows the station as it is.
    responder.write(body, {{"Content-Type", type},
                           {"Cache-Control", "no-store"},
                           {"X-Content-Type-Options", "nosniff"},
                           {"Access-Control-Allow-Origin", "*"}});
}

} // namespace

LiveHttpServer::LiveHttpServer(SnapshotSource snapshot, QObject* parent)
    : QAbstractHttpServer(parent), snapshot_(std::move(snapshot))
{
}

QHttpServerResponder LiveHttpServer::Responder(const QHttpServerRequest& request, QTcpSocket* socket)
{
    return makeResponder(request, socket);
}

bool LiveHttpServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    // A false return sends the request to missingHandler, so other methods also get 404.
    if (request.method() != QHttpServerRequest::Method::Get && request.method() != QHttpServerRequest::Method::Head)
        return false;
    const QString path = request.url().path();
    if (path == QLatin1String("/api/events")) {
        // The upgrade is answered by the WebSocket server; a plain request is 404.
        return request.value(QByteArrayLiteral("upgrade")).compare(QByteArrayLiteral("websocket"), Qt::CaseInsensitive) == 0;
    }
    if (path == QLatin1String("/api/state")) {
        Reply(request, socket, snapshot_(), "application/json; charset=utf-8");
        return true;
    }
    // Paths must match exactly; e.g. "/overlay/" is not in the table and gets 404.
    for (const Page& page : kPages) {
        if (path == QLatin1String(page.path)) {
            Reply(request, socket, Resource(page.resource), page.type);
            return true;
        }
    }
    return false;
}

void LiveHttpServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    makeResponder(request, socket).write(QByteArrayLiteral("Nicht gefunden\n"), "text/plain; charset=utf-8",
                                         QHttpServerResponder::StatusCode::NotFound);
}

CappedTcpServer::CappedTcpServer(int limit, qint64 maxBytes, QObject* parent)
    : QTcpServer(parent), limit_(limit), maxBytes_(maxBytes)
{
}

int CappedTcpServer::OpenConnections()
{
    // Prunes sockets already deleted (the QPointer is null) or disconnected, so only live
    // connections are counted.
    std::erase_if(open_, [](const QPointer<QTcpSocket>& socket) {
        return !socket || socket->state() == QAbstractSocket::UnconnectedState;
    });
    return int(open_.size());
}

void CappedTcpServer::incomingConnection(qintptr descriptor)
{
    auto* socket = new QTcpSocket(this);
    // Pruning happens before the check; with a limit of 100 and 100 open, the next connection is
    // aborted at once and never reaches the HTTP server.
    if (!socket->setSocketDescriptor(descriptor) || OpenConnections() >= limit_) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    open_.emplace_back(socket);
    // A page's connection that ends is deleted then (an upgraded one
    // belongs to its WebSocket, which the server deletes).
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // Counted before the server reads: a sender of endless data is cut.
    auto received = std::make_shared<qint64>(0);
    // The count sits in a shared pointer the lambda copies, so it lives as long as this
    // connection; with maxBytes 262144, the readyRead that takes the sum past it aborts the
    // socket.
    connect(socket, &QTcpSocket::readyRead, socket, [socket, received, max = maxBytes_] {
        *received += socket->bytesAvailable();
        if (*received > max)
            socket->abort();
    });
    addPendingConnection(socket);
}
