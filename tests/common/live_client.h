/*
 * Reads the live feed over a WebSocket on loopback: snapshot messages replace the Reader's state
 * and are counted, and every other message is applied to it as a numbered event.
 */
#pragma once
// A WebSocket reader of the live feed on loopback, as a page is one.
#include "common/live_reader.h"

#include <QWebSocket>

struct LiveClient {
    QWebSocket socket;
    Reader reader;
    int snapshots = 0;

    LiveClient()
    {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, &socket, [this](const QString& text) {
            const QJsonObject message = Parse(text.toUtf8());
            if (message.value("type") == QLatin1String("snapshot")) {
                reader.Take(message);
                ++snapshots;
            } else {
                reader.Apply(message);
            }
        });
    }
    void Open(quint16 port)
    {
        // Zeroed first, so snapshots counts only those that arrived since this Open.
        snapshots = 0;
        socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/api/events").arg(port)));
    }
    double Seq() const { return reader.seq; }
};
