// The live server with real clients on loopback: every reader gets the class
// complete and in order, one that comes back mid-round catches up, only the
// served paths answer, and the server neither blocks the station nor keeps
// what a reader does not take.
#include <QtTest>

#include "common/live_client.h"
#include "common/live_station.h"
#include "platform/live/live_server.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

namespace {

// The outcome of one HTTP exchange; status 0 with empty body and type means the reply did not
// finish within the wait.
struct HttpAnswer {
    int status = 0;
    QByteArray body;
    QByteArray type;
};

// Uses a fresh network manager per call; qWaitFor keeps processing events while it waits up to 10
// s, so the server created in the test can answer meanwhile.
HttpAnswer Request(quint16 port, const QString& path, const QByteArray& verb = "GET")
{
    QNetworkAccessManager net;
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path)));
    // POST carries the small body "x=1" so it is a real form post, while every other verb sends
    // none; the unique_ptr deletes the reply when Request returns.
    std::unique_ptr<QNetworkReply> reply(net.sendCustomRequest(request, verb, QByteArray(verb == "POST" ? "x=1" : "")));
    // On timeout an all-default answer comes back, which fails any comparison against a real
    // status code.
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 10000))
        return {};
    // The content type is kept raw so that the data rows can match it by prefix, e.g. "text/html;
    // charset=utf-8" starts with "text/html".
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
            reply->header(QNetworkRequest::ContentTypeHeader).toByteArray()};
}

// The upgrade request of a WebSocket, sent by hand.
QByteArray Upgrade(const QByteArray& path)
{
    // Handshake bytes with a fixed key and version 13, so a plain QTcpSocket can register as a
    // reader without a client that would read frames.
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
           "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
}

} // namespace

// Each slot builds its own Station and LiveServer on port 0 and reads the chosen port back through
// Port(), so the tests never share a port.
class TestLiveServer : public QObject {
    Q_OBJECT
private slots:
    void classArrivesCompleteAndInOrder();
    void readerBackMidRoundHasTheSameState();
    void onlyTheServedPathsAnswer_data();
    void onlyTheServedPathsAnswer();
    void eventsAtAnotherPathAreRefused();
    void portInUseGivesGermanMessage();
    void readerThatDoesNotReadIsDropped();
    void connectionsAreCapped();
    void readersThatLeftFreeTheirPlaces();
};

void TestLiveServer::classArrivesCompleteAndInOrder()
{
    Station s;
    LiveServer server(s.feed);
    // An empty string from Listen means it is listening; any other text is the message for the
    // user, as the port-in-use test shows.
    QCOMPARE(server.Listen(0, false), QString());
    LiveClient a, b;
    a.Open(server.Port());
    b.Open(server.Port());
    // Both readers must hold their first snapshot before the class plays, so every event after it
    // reaches both.
    QTRY_VERIFY(a.snapshots == 1 && b.snapshots == 1);
    // Reader a is waited on after every step until its sequence equals the feed's; b is checked
    // only at the end, so it must catch up from a backlog.
    s.PlayClass([&](int) { QTRY_COMPARE(a.Seq(), double(s.feed.Sequence())); });
    QTRY_COMPARE(b.Seq(), double(s.feed.Sequence()));
    // Comparing the whole list fails on any missing, extra or reordered event.
    QCOMPARE(a.reader.kinds, Station::kClassKinds);
    QCOMPARE(b.reader.kinds, Station::kClassKinds);
    QVERIFY(!a.reader.gap && !b.reader.gap);
    QCOMPARE(At(a.reader.state, "results/rows").toArray().size(), 2);
    // The text at row 1, column 3 holds a non-ASCII letter, so the check also covers the encoding.
    QCOMPARE(At(a.reader.state, "results/rows/1/3").toString(), QStringLiteral("RFV Süd"));
}

void TestLiveServer::readerBackMidRoundHasTheSameState()
{
    Station s;
    LiveServer server(s.feed);
    QCOMPARE(server.Listen(0, false), QString());
    LiveClient stayed, left;
    stayed.Open(server.Port());
    left.Open(server.Port());
    QTRY_VERIFY(stayed.snapshots == 1 && left.snapshots == 1);
    // The callback runs after each step, and the step number selects the moments at which the
    // second reader leaves and returns.
    s.PlayClass([&](int step) {
        QTRY_COMPARE(stayed.Seq(), double(s.feed.Sequence()));
        if (step == 1) { // halted in phase 1: away
            // The server must count only one reader before the class goes on, so the events in
            // between really miss this reader.
            left.socket.close();
            QTRY_COMPARE(server.ReaderCount(), 1);
        }
        if (step == 9) { // the second rider's round runs: back
            // The returning reader joins mid-round and starts from a snapshot of the state at that
            // moment.
            left.Open(server.Port());
            QTRY_COMPARE(left.snapshots, 1);
        }
    });
    QTRY_COMPARE(left.Seq(), double(s.feed.Sequence()));
    // The state built from a mid-round snapshot plus the later events must show the same as the
    // state of the reader that saw every event.
    QCOMPARE(left.reader.Shown(), stayed.reader.Shown());
    QVERIFY(!left.reader.gap);
}

// Each row gives a path, a verb, the expected status and the expected start of the content type;
// an empty type passes for any answer, since every string starts with the empty prefix.
void TestLiveServer::onlyTheServedPathsAnswer_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("verb");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("type");
    QTest::newRow("results") << "/" << QByteArray("GET") << 200 << QByteArray("text/html");
    QTest::newRow("overlay") << "/overlay" << QByteArray("GET") << 200 << QByteArray("text/html");
    QTest::newRow("scoreboard") << "/scoreboard" << QByteArray("GET") << 200 << QByteArray("text/html");
    QTest::newRow("script") << "/live.js" << QByteArray("GET") << 200 << QByteArray("text/javascript");
    QTest::newRow("style") << "/live.css" << QByteArray("GET") << 200 << QByteArray("text/css");
    QTest::newRow("state") << "/api/state" << QByteArray("GET") << 200 << QByteArray("application/json");
    // Only the exact page and API paths answer: a file name, a path below a page, a path with
    // "..", events without upgrade headers, and verbs other than GET all get 404.
    QTest::newRow("file name") << "/index.html" << QByteArray("GET") << 404 << QByteArray();
    QTest::newRow("below a page") << "/overlay/x" << QByteArray("GET") << 404 << QByteArray();
    QTest::newRow("up the tree") << "/../etc/passwd" << QByteArray("GET") << 404 << QByteArray();
    QTest::newRow("events without upgrade") << "/api/events" << QByteArray("GET") << 404 << QByteArray();
    QTest::newRow("post") << "/" << QByteArray("POST") << 404 << QByteArray();
    QTest::newRow("delete state") << "/api/state" << QByteArray("DELETE") << 404 << QByteArray();
}

void TestLiveServer::onlyTheServedPathsAnswer()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, verb);
    QFETCH(int, status);
    QFETCH(QByteArray, type);
    Station s;
    // The rider's texts hold markup, quotes, an ampersand and non-ASCII letters, and the JSON
    // state must return them as stored.
    s.Rider("5", "<script>alert(1)</script>", "Jürgen \"Jo\" Groß", "A & B");
    LiveServer server(s.feed);
    QCOMPARE(server.Listen(0, false), QString());
    const HttpAnswer answer = Request(server.Port(), path, verb);
    QCOMPARE(answer.status, status);
    // QVERIFY2 prints the received type when the prefix does not match.
    QVERIFY2(answer.type.startsWith(type), answer.type);
    // Only the JSON state has its body checked: the texts come back unchanged inside JSON strings,
    // and seq equals the feed's current sequence.
    if (status == 200 && path == QLatin1String("/api/state")) {
        const QJsonObject state = Parse(answer.body);
        QCOMPARE(At(state, "round/starter/horse").toString(), QStringLiteral("<script>alert(1)</script>"));
        QCOMPARE(At(state, "round/starter/rider").toString(), QStringLiteral("Jürgen \"Jo\" Groß"));
        QCOMPARE(At(state, "seq").toDouble(), double(s.feed.Sequence()));
    }
    // Whatever the row, the feed's sequence must still be base + 1 afterwards, so no request, POST
    // and DELETE included, moved the feed.
    QCOMPARE(s.feed.Sequence(), std::uint64_t(s.base) + 1); // nothing asked changed anything
}

void TestLiveServer::eventsAtAnotherPathAreRefused()
{
    Station s;
    LiveServer server(s.feed);
    QCOMPARE(server.Listen(0, false), QString());
    QWebSocket socket;
    socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/api/other").arg(server.Port())));
    // An upgrade at a path other than /api/events must leave the socket unconnected with no reader
    // registered.
    QTRY_COMPARE(socket.state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(server.ReaderCount(), 0);
}

void TestLiveServer::portInUseGivesGermanMessage()
{
    // A listener on a system-chosen local port makes that port busy for LiveServer.
    QTcpServer other;
    QVERIFY(other.listen(QHostAddress::LocalHost, 0));
    Station s;
    LiveServer server(s.feed);
    // Listen reports the busy port as returned text, and the German message must name the port.
    const QString message = server.Listen(other.serverPort(), false);
    QVERIFY2(message.contains(QStringLiteral("Port %1 ist schon belegt").arg(other.serverPort())), qPrintable(message));
    QVERIFY(!server.Listening());
    // The station goes on: commands and events as before.
    s.m.Start(s.now += 1000);
    s.Settle();
    QCOMPARE(s.Kinds(), QStringList{"start"});
}

// A reader that takes nothing: the kernel's buffers fill, then the server's;
// it is dropped at the bound, while a reader that reads gets everything.
void TestLiveServer::readerThatDoesNotReadIsDropped()
{
    Station s;
    LiveServer server(s.feed);
    QCOMPARE(server.Listen(0, false), QString());
    LiveClient good;
    good.Open(server.Port());
    QTcpSocket stuck;
    // A 1024-byte read buffer on a socket that is never read lets the kernel's buffers, and then
    // the server's queue, fill quickly.
    stuck.setReadBufferSize(1024);
    stuck.connectToHost(QHostAddress::LocalHost, server.Port());
    QVERIFY(stuck.waitForConnected(5000));
    // The hand-made handshake makes this socket a reader, and no reply is ever read from it.
    stuck.write(Upgrade("/api/events"));
    QTRY_COMPARE(server.ReaderCount(), 2);
    QTRY_COMPARE(good.snapshots, 1);
    // 300 rows with a 60-character text each make every update large.
    std::vector<ResultRow> rows(300);
    // The loop ends once the server drops the stuck reader, or after 400 rounds; the letter
    // follows round % 26, so each update differs from the one before.
    for (int round = 0; server.ReaderCount() == 2 && round < 400; ++round) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i] = {QString::number(i), QString(60, QChar(u'a' + round % 26)), QStringLiteral("Reiter"),
                       QStringLiteral("Verein"), "0,00", "40,00", "-", "-", QString::number(i + 1)};
        s.results.SetRows(rows);
        s.Settle();
        // The reader that reads must keep pace in every round, and afterwards it must be the only
        // reader left, with no gap.
        QTRY_COMPARE(good.Seq(), double(s.feed.Sequence()));
    }
    QCOMPARE(server.ReaderCount(), 1);
    QVERIFY(!good.reader.gap);
}

void TestLiveServer::connectionsAreCapped()
{
    Station s;
    LiveServer server(s.feed);
    QCOMPARE(server.Listen(0, false), QString());
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    // Exactly kMaxConnections raw TCP connections, which never send a request, fill the cap.
    for (int i = 0; i < LiveServer::kMaxConnections; ++i) {
        sockets.push_back(std::make_unique<QTcpSocket>());
        sockets.back()->connectToHost(QHostAddress::LocalHost, server.Port());
    }
    const auto connected = [&] {
        return std::count_if(sockets.begin(), sockets.end(),
                             [](const auto& socket) { return socket->state() == QAbstractSocket::ConnectedState; });
    };
    // connected() counts the client sockets in ConnectedState, and both the client side and the
    // server side must reach the cap.
    QTRY_COMPARE(connected(), LiveServer::kMaxConnections);
    QTRY_COMPARE(server.ConnectionCount(), LiveServer::kMaxConnections);
    // One connection beyond the cap: TCP connects, and then the server closes it.
    sockets.push_back(std::make_unique<QTcpSocket>());
    sockets.back()->connectToHost(QHostAddress::LocalHost, server.Port());
    // The one too many is closed by the server; the others stay.
    QTRY_COMPARE(sockets.back()->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(sockets.front()->state(), QAbstractSocket::ConnectedState);
    // abort closes the first socket at once; pop_back removes the rejected socket and erase
    // removes the aborted one, so the vector holds only open sockets.
    sockets.front()->abort();
    sockets.pop_back();
    sockets.erase(sockets.begin());
    // The server's count falls to the cap minus one once it has seen the closed connection.
    QTRY_COMPARE(server.ConnectionCount(), LiveServer::kMaxConnections - 1);
    // A place came free: a reader gets in again.
    LiveClient late;
    late.Open(server.Port());
    // The new reader fits into the freed place and gets its snapshot.
    QTRY_COMPARE(late.snapshots, 1);
}

// More readers come and go in a day than the cap: each place comes free.
void TestLiveServer::readersThatLeftFreeTheirPlaces()
{
    Station s;
    LiveServer server(s.feed);
    QCOMPARE(server.Listen(0, false), QString());
    // Three waves of 60 readers make 180 in all, and each wave can fill its places only if the
    // previous wave's places were released.
    for (int wave = 0; wave < 3; ++wave) {
        std::vector<std::unique_ptr<LiveClient>> readers(60);
        for (auto& reader : readers) {
            reader = std::make_unique<LiveClient>();
            reader->Open(server.Port());
        }
        QTRY_COMPARE(server.ReaderCount(), 60);
        // clear destroys every LiveClient, which closes its connection; both counts must reach 0
        // before the next wave.
        readers.clear();
        QTRY_COMPARE(server.ReaderCount(), 0);
        QTRY_COMPARE(server.ConnectionCount(), 0);
    }
}

// Runs the tests under QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestLiveServer)
#include "test_live_server.moc"
