// The live pages as a browser shows them: chromium (headless) renders "/",
// "/overlay" and "/scoreboard" from the server during a round and after the
// entry, and the test reads the rendered text. Names show as typed, never
// as markup. With CHRONALIS_LIVE_SHOTS set to a folder the pages are also
// saved there as pictures (docs/ holds the ones of the manual).
#include <QtTest>

#include "common/live_station.h"
#include "platform/live/live_server.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const QString kHorse = QStringLiteral("<script>alert(1)</script>");
const QString kRider = QStringLiteral("Jürgen \"Jo\" O'Groß");
const QString kClub = QStringLiteral("Reit- & Fahrverein Ölbronn");

// Runs chromium on the page while the event loop serves it.
QByteArray Browse(const QStringList& how, const QString& url)
{
    QTemporaryDir profile;
    QProcess chromium;
    chromium.setProcessChannelMode(QProcess::SeparateChannels);
    chromium.start(QStringLiteral("chromium"),
                   QStringList{"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                               "--disable-background-networking", "--disable-component-update", "--disable-sync",
                               "--user-data-dir=" + profile.path(), "--virtual-time-budget=2000"}
                       + how + QStringList{url});
    if (!QTest::qWaitFor([&] { return chromium.state() == QProcess::NotRunning; }, 60000))
        chromium.kill();
    return chromium.readAllStandardOutput();
}

// The text of the element with the id, as the reader sees it.
QString Text(const QByteArray& dom, const QString& id)
{
    const QRegularExpression element(QStringLiteral("id=\"%1\"[^>]*>([^<]*)<").arg(id));
    QString text = element.match(QString::fromUtf8(dom)).captured(1);
    text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&#39;", "'").replace("&nbsp;", " ");
    return text.replace("&amp;", "&");
}

} // namespace

class TestLivePages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pagesShowTheRoundAsTheStationDoes();

private:
    QString Url(const QString& page) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(page); }
    QByteArray Dom(const QString& page);
    void Shoot(const QString& page, const QString& name);
    quint16 port_ = 0;
};

void TestLivePages::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty())
        QSKIP("chromium is not installed (scripts/test-packages.txt)");
}

// The rendered page once the snapshot has come; on a busy machine the
// browser's time budget may end before, so it tries again.
QByteArray TestLivePages::Dom(const QString& page)
{
    QByteArray dom;
    for (int attempt = 0; attempt < 5 && !dom.contains("data-stage="); ++attempt)
        dom = Browse({"--dump-dom"}, Url(page));
    return dom;
}

void TestLivePages::Shoot(const QString& page, const QString& name)
{
    const QString folder = qEnvironmentVariable("CHRONALIS_LIVE_SHOTS");
    if (folder.isEmpty())
        return;
    const bool overlay = page.startsWith(QLatin1String("/overlay"));
    const QString size = overlay ? QStringLiteral("1920,1080") : QStringLiteral("1280,800");
    QStringList how{"--window-size=" + size, "--hide-scrollbars", "--screenshot=" + folder + "/" + name + ".png"};
    if (overlay)
        how << "--default-background-color=00000000";
    Browse(how, Url(page));
}

void TestLivePages::pagesShowTheRoundAsTheStationDoes()
{
    Station s;
    LiveServer server(s.feed);
    QCOMPARE(server.Listen(0, false), QString());
    port_ = server.Port();
    s.feed.SetTitles(QStringLiteral("Springprüfung Kl. L"), QStringLiteral("Turnier & Co"));
    s.results.Enter({"3", "Quintus", "Eva Stein", "RFV", "0,00", "41,00", "0,00", "31,50", ""}, "3");
    s.Rider("12", kHorse, kRider, kClub);
    s.m.Start(s.now += 1000);
    s.Settle();
    s.Run(12'340);
    s.m.AddObstaclePoints(4);
    s.Settle();
    Shoot("/", "live-results-running");
    Shoot("/overlay", "live-overlay-running");
    Shoot("/scoreboard", "live-scoreboard-running");

    // A running clock: the page counts on from the station's time.
    QByteArray dom = Dom("/");
    QCOMPARE(Text(dom, "pferd"), kHorse);
    QCOMPARE(Text(dom, "reiter"), kRider);
    QCOMPARE(Text(dom, "verein"), kClub);
    QCOMPARE(Text(dom, "titel2"), QStringLiteral("Turnier & Co"));
    QCOMPARE(Text(dom, "fehler"), QStringLiteral("4,00"));
    QVERIFY2(!dom.contains("<script>alert"), "a name became markup");
    const double running = Text(dom, "zeit1").replace(',', '.').toDouble();
    QVERIFY2(running >= 12.34 && running < 30, qPrintable(Text(dom, "zeit1")));

    // A halt: the page stands at the time the station shows.
    s.m.HaltContinue(s.now += 5, HaltSource::Key);
    s.Settle();
    QCOMPARE(Text(Dom("/"), "zeit1"), QStringLiteral("12,34"));
    s.m.HaltContinue(s.now += 3000, HaltSource::Key);
    s.Run(2'000);
    s.m.Stop(s.now += 7);
    s.m.Enter();
    s.Settle();

    dom = Dom("/");
    QCOMPARE(Text(dom, "zeit1"), QStringLiteral("14,35"));
    QVERIFY2(dom.contains("<td>&lt;script&gt;alert(1)&lt;/script&gt;</td>"), dom);
    QCOMPARE(Text(dom, "rang"), QStringLiteral("2"));

    dom = Dom("/scoreboard");
    QCOMPARE(Text(dom, "zeit"), QStringLiteral("14,35"));
    QCOMPARE(Text(dom, "rang"), QStringLiteral("2"));
    QCOMPARE(Text(dom, "zuschlagen"), QStringLiteral("0,00 Pkt. / 31,50 s"));
    QCOMPARE(Text(dom, "ez"), QStringLiteral("45 s"));
    QVERIFY(dom.contains("<td>Eva Stein</td>"));

    dom = Dom("/overlay?zeige=reiter,uhr,ergebnis&ort=unten-rechts");
    QCOMPARE(Text(dom, "reiter"), kRider);
    QCOMPARE(Text(dom, "rang"), QStringLiteral("2"));
    QVERIFY(dom.contains("class=\"pferd aus\""));
    Shoot("/", "live-results-entered");
    Shoot("/overlay", "live-overlay-entered");
    Shoot("/scoreboard", "live-scoreboard-entered");
}

QTEST_GUILESS_MAIN(TestLivePages)
#include "test_live_pages.moc"
