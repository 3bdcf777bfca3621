// The spectator window fed by a real round machine, wired as the main window
// wires it: where it appears, how it scales to its monitor, what its digits
// and bars show during a round, and what happens when monitors come and go.
#include "plug_monitors.h"
#include "shows_date.h"

#include "core/round/round_machine.h"
#include "core/scoring/results_model.h"
#include "ui/controls/colours.h"
#include "ui/controls/tdigit.h"
#include "ui/display/form_monitor2.h"

#include "common/digits_text.h"
#include "common/result_rows.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QtTest>
#include <memory>

namespace {

const QString kTitle1 = QStringLiteral("Klassisches");
const QString kTitle2 = QStringLiteral("Parcoura Turnier");

// The machine, the results and the spectator, connected as the main window
// connects them; Monitor11Click as the menu command "Monitor1" runs it.
struct Round {
    // Members are built in declaration order, so the results exist before the machine takes them
    // and the machine exists before the window takes it; reordering these three would hand over
    // references to objects not yet built.
    ResultsModel results;
    RoundMachine m{results};
    TFormMonitor2 w{m};
    int monitor = 0;
    bool checked = false; // the check mark of "Monitor1"
    // Base time in milliseconds for Start, Tick and Stop; each test adds its offsets to it, so
    // Start(now) followed by Stop(now + 38000) is a run of 38 s.
    std::uint32_t now = 9'000'000;

    // The defaults give two phases, no countdown and the first monitor. The signals are connected
    // before StartUp, so whatever StartUp emits already reaches the window; the last call decides
    // the first visibility with the check mark off.
    explicit Round(int phases = 2, int countdown = 0, int monitorIndex = 0)
        : monitor(monitorIndex)
    {
        m.SetPhaseCount(phases);
        m.SetCountdownLength(countdown);
        QObject::connect(&m, &RoundMachine::FaceChanged, &w, &TFormMonitor2::ShowFace);
        QObject::connect(&m, &RoundMachine::Changed, &w, &TFormMonitor2::ShowFace);
        // The request goes through Refresh so that the two titles travel with it, as they do for
        // the menu command.
        QObject::connect(&m, &RoundMachine::SpectatorRefreshRequested, &w, [this] { Refresh(); });
        // The window emits this on Escape; the placement test expects the check mark to be off
        // afterwards, so Escape has the same effect as clicking "Monitor1" again.
        QObject::connect(&w, &TFormMonitor2::Monitor11Requested, &w, [this] { Monitor11Click(); });
        m.StartUp();
        w.PlaceSpectator(monitor, checked);
    }
    void Refresh() { w.RefreshSpectator(kTitle1, kTitle2); }
    void Monitor11Click()
    {
        // With index 0 the window starts hidden: the first click sets the mark and shows it on
        // kMonitor1, and a second click or Escape hides it again.
        checked = !checked;
        w.PlaceSpectator(monitor, checked);
        // Only turning the mark on refreshes; placing alone leaves the date in the bottom bar, as
        // becomingVisibleShowsTheDateFirst shows.
        if (checked)
            Refresh();
    }
    // What the five digits read, "045,12".
    QString Digits() const
    {
        return DigitsText(w.Digits);
    }
    // A hidden window gives a null rectangle, so a data row can write QRect() for "not shown" and
    // compare it with the same macro as a monitor.
    QRect Shown() const { return w.isVisible() ? w.geometry() : QRect(); }
};

QString ShotPath(const QString& name)
{
    // The file lies beside the test executable, so the name "running" becomes
    // spectator-running.png there.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/spectator-%1.png").arg(name);
}

// The colour of the top segment of a digit in a grab of the window.
QColor TopSegment(const QImage& shot, const TFormMonitor2& w, int digit)
{
    const TDigit* d = w.Digits[std::size_t(digit)];
    // The point is centred across the digit and half a segment thickness plus 2 pixels down,
    // inside the top segment. It is mapped into window coordinates because the grab covers the
    // whole window.
    const QPoint p = d->mapTo(&w, QPoint(d->width() / 2, d->SegmentThickness() / 2 + 2));
    return shot.pixelColor(p);
}

} // namespace

class TestSpectator : public QObject {
    Q_OBJECT
private slots:
    void init();
    void placement_data();
    void placement();
    void fillsA1080MonitorWithNinetyPixelBars();
    void digitsFollowTheClock_data();
    void digitsFollowTheClock();
    void bottomBarAfterEntryAndReset();
    void becomingVisibleShowsTheDateFirst();
    void monitorUnpluggedWhileShown_data();
    void monitorUnpluggedWhileShown();
    void monitorChangingItsSizeLaysOutAnew();
    void screenshots();
};

void TestSpectator::init()
{
    // The German locale gives the decimal comma that every expected text uses, as in
    // "Punkte:4,00".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Runs before each test, so every test starts with two monitors whatever the previous one
    // unplugged.
    QVERIFY(PlugMonitors({kMonitor1, kMonitor2}));
}

void TestSpectator::placement_data()
{
    QTest::addColumn<QList<QRect>>("monitors");
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("atStart");
    QTest::addColumn<QRect>("afterCtrlAltM");
    QTest::addColumn<QRect>("afterEscape");
    // A window on the first monitor appears only while the mark is set, but one on the second
    // shows from the start and stays after Escape, even with the mark off.
    QTest::newRow("one monitor") << QList<QRect>{kMonitor1} << 0 << QRect() << kMonitor1 << QRect();
    QTest::newRow("second monitor chosen") << QList<QRect>{kMonitor1, kMonitor2} << 1 << kMonitor2 << kMonitor2
                                           << kMonitor2;
    QTest::newRow("first of two chosen") << QList<QRect>{kMonitor1, kMonitor2} << 0 << QRect() << kMonitor1
                                         << QRect();
}

void TestSpectator::placement()
{
    QFETCH(QList<QRect>, monitors);
    QFETCH(int, index);
    QVERIFY(PlugMonitors(monitors));
    Round r(2, 0, index);
    QTEST(r.Shown(), "atStart");
    QVERIFY(r.w.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(r.w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    r.Monitor11Click(); // Ctrl+Alt+M on the main window
    QTEST(r.Shown(), "afterCtrlAltM");
    if (r.w.isVisible()) {
        // The window's screen having its exact geometry means it fills the monitor; the title
        // proves that the command's refresh ran.
        QCOMPARE(r.w.screen()->geometry(), r.Shown());
        QCOMPARE(r.w.PanelText1->text(), kTitle1); // the command refreshes
    }

    QTest::keyClick(&r.w, Qt::Key_Escape);
    QTEST(r.Shown(), "afterEscape");
    QCOMPARE(r.checked, false);
}

void TestSpectator::fillsA1080MonitorWithNinetyPixelBars()
{
    Round r(2, 0, 1);
    QCOMPARE(r.w.geometry(), kMonitor2);
    // Five bars of 90 pixels fill 0 to 450, the date bar takes 990 to 1080, and Panel1 fills the
    // 540 pixels between them: 450 + 540 = 990.
    int top = 0;
    for (QLabel* bar : {r.w.PanelText1, r.w.PanelText2, r.w.PanelPferd, r.w.PanelName, r.w.PanelVerein}) {
        QCOMPARE(bar->geometry(), QRect(0, top, 1920, 90));
        QCOMPARE(bar->font().pointSize(), 54);
        top += 90;
    }
    QCOMPARE(r.w.PanelDate->geometry(), QRect(0, 990, 1920, 90));
    QCOMPARE(r.w.PanelDate->font().pointSize(), 54);
    QCOMPARE(r.w.Panel1->geometry(), QRect(0, 450, 1920, 540));
    // The labels stand on the clock's bottom edge, whole; "Sek." and
    // "1/100" below the digits.
    const int digitsBottom = r.w.Digits[0]->geometry().bottom();
    for (QLabel* label : {r.w.LabSec, r.w.Lab_sek, r.w.Lab_100}) {
        // QRect::bottom() is top + height - 1, so a label standing on the clock's lower edge ends
        // at height - 1.
        QCOMPARE(label->geometry().bottom(), r.w.PanelTimer->height() - 1);
        QVERIFY(label->geometry().top() >= 0);
        QVERIFY(label == r.w.LabSec || label->geometry().top() > digitsBottom);
    }
}

void TestSpectator::digitsFollowTheClock_data()
{
    QTest::addColumn<int>("countdown");
    // -1 in runMs or stopMs skips Start/Tick or Stop respectively.
    QTest::addColumn<int>("runMs");   // -1: not started
    QTest::addColumn<int>("stopMs");  // -1: still running
    QTest::addColumn<QString>("digits");
    QTest::addColumn<quint32>("units"); // lit colour of the units digit
    QTest::newRow("ready with countdown") << 60 << -1 << -1 << "060,00" << quint32(Colours::Yellow);
    QTest::newRow("ready without countdown") << 0 << -1 << -1 << "000,00" << quint32(Colours::Yellow);
    // While running only whole seconds show, so 45123 ms reads "045,00"; once stopped at 45129 ms
    // the hundredths appear as "045,12", cut rather than rounded.
    QTest::newRow("running: whole seconds") << 0 << 45123 << -1 << "045,00" << quint32(0x00FF00);
    QTest::newRow("stopped: hundredths") << 0 << 45123 << 45129 << "045,12" << quint32(0x00FF00);
    // 50010 ms is just past the 50 given to SetTimeAllowed, and the units digit turns red.
    QTest::newRow("over time allowed") << 0 << 50010 << -1 << "050,00" << quint32(Colours::Red);
}

void TestSpectator::digitsFollowTheClock()
{
    QFETCH(int, countdown);
    QFETCH(int, runMs);
    QFETCH(int, stopMs);
    Round r(1, countdown, 1);
    // The running rows expect green, the ready rows yellow.
    r.m.SetTimeAllowed(2, 50); // one phase runs against "EZ:"
    if (runMs >= 0) {
        r.m.Start(r.now);
        r.m.Tick(r.now + std::uint32_t(runMs));
    }
    if (stopMs >= 0)
        r.m.Stop(r.now + std::uint32_t(stopMs));
    QTEST(r.Digits(), "digits");
    QFETCH(quint32, units);
    QCOMPARE(ColorBgr(r.w.Digits[2]->ColorOn()), units);
    QCOMPARE(TextColour(r.w.LabSec), units);
    QCOMPARE(r.w.Digits[0]->ColorOn(), BgrColor(0x404040)); // leading 0 dim
    QCOMPARE(r.w.Digits[2]->ColorOff(), BgrColor(Colours::Black));
}

void TestSpectator::bottomBarAfterEntryAndReset()
{
    Round r(2, 0, 1);
    // Two results are already entered, and the starter entered below with 4 points is expected at
    // rank 3, behind both.
    r.results.SetRows(RowsOf({"1|Ares|Berta Alt|RV Ost|0,00|40,00|0,00|30,00|1",
                              "2|Boris|Carl Berg|RV Ost|0,00|41,00|0,00|31,00|2"}));
    r.m.SetStarter({QStringLiteral("7"), QStringLiteral("Flora"), QStringLiteral("Anna Muster"),
                    QStringLiteral("RV Nord")});
    r.m.Start(r.now);
    r.m.AddObstaclePoints(4);
    r.m.Stop(r.now + 38000); // phase 1 not clear: the round ends
    r.m.Enter();
    QCOMPARE(r.w.PanelDate->text(), QStringLiteral("Punkte:4,00   Rang:3  "));
    QCOMPARE(r.w.PanelPferd->text(), QStringLiteral("7. Flora"));
    QCOMPARE(r.w.PanelName->text(), QStringLiteral("Anna Muster"));
    QCOMPARE(r.w.PanelVerein->text(), QStringLiteral("RV Nord"));
    QCOMPARE(r.w.PanelText2->text(), kTitle2);

    r.m.Reset();
    // Reset returns the bottom bar from the result line to the date.
    QVERIFY2(ShowsDate(r.w.PanelDate->text()), qPrintable(r.w.PanelDate->text()));
}

void TestSpectator::becomingVisibleShowsTheDateFirst()
{
    Round r(2, 0, 0);
    r.m.Start(r.now);
    // The machine writes the bottom bar even while the window is hidden; showing the window alone
    // then puts the date there, and only a refresh brings the elimination back.
    r.m.Eliminate();
    QVERIFY(!r.w.isVisible());
    QCOMPARE(r.w.PanelDate->text(), QStringLiteral("ELIMINIERT  "));
    r.checked = true;
    r.w.PlaceSpectator(r.monitor, r.checked); // shown without a refresh
    QVERIFY(r.w.isVisible());
    QVERIFY2(ShowsDate(r.w.PanelDate->text()), qPrintable(r.w.PanelDate->text()));
    r.Refresh();
    QCOMPARE(r.w.PanelDate->text(), QStringLiteral("ELIMINIERT  "));
}

void TestSpectator::monitorUnpluggedWhileShown_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QRect>("whileUnplugged");
    QTest::newRow("Monitor1 not checked: hides") << false << QRect();
    // Not over the operator's window by surprise: Ctrl+Alt+M brings it there.
    QTest::newRow("Monitor1 checked: hides as well") << true << QRect();
}

void TestSpectator::monitorUnpluggedWhileShown()
{
    QFETCH(bool, checked);
    QFETCH(QRect, whileUnplugged);
    Round r(2, 0, 1);
    r.checked = checked;
    r.w.PlaceSpectator(r.monitor, r.checked);
    QCOMPARE(r.Shown(), kMonitor2);

    QVERIFY(PlugMonitors({kMonitor1}));
    // Screen removal arrives through the event loop, hence the polling compare; PlacedMonitor
    // reports -1 while hidden.
    QTRY_COMPARE(r.Shown(), whileUnplugged);
    QCOMPARE(r.w.PlacedMonitor(), whileUnplugged.isNull() ? -1 : 0);
    // The monitor has really gone, so the window hid for that reason and not for another.
    for (const QScreen* screen : QGuiApplication::screens())
        QVERIFY(screen->geometry() != kMonitor2);

    // The chosen monitor is kept: when it returns, so does the window.
    QVERIFY(PlugMonitors({kMonitor1, kMonitor2}));
    QTRY_COMPARE(r.Shown(), kMonitor2);
    // The index chosen at construction is kept, so the window returns to the second monitor.
    QCOMPARE(r.w.PlacedMonitor(), 1);
    QCOMPARE(r.w.screen()->geometry(), kMonitor2);
}

void TestSpectator::monitorChangingItsSizeLaysOutAnew()
{
    Round r(2, 0, 1);
    const QRect smaller(1280, 0, 1280, 720);
    QVERIFY(PlugMonitors({kMonitor1, smaller}));
    QTRY_COMPARE(r.Shown(), smaller);
    // With the monitor's height going from 1080 to 720, the bars shrink from 90 to 60 and the date
    // bar sits on the new bottom edge at 720 - 60 = 660.
    QCOMPARE(r.w.Layout().barHeight, 60);
    QCOMPARE(r.w.PanelDate->geometry(), QRect(0, 660, 1280, 60));
}

void TestSpectator::screenshots()
{
    Round r(2, 60, 1);
    r.m.SetStarter({QStringLiteral("12"), QStringLiteral("Quintana"), QStringLiteral("Anna Muster"),
                    QStringLiteral("RFV Sonnenhof")});
    r.Refresh();
    // Pending paint events are processed before each grab, so the picture matches the state just
    // set.
    QApplication::processEvents();
    QImage shot = r.w.grab().toImage();
    QVERIFY(shot.save(ShotPath(QStringLiteral("before-start"))));
    QCOMPARE(shot.size(), kMonitor2.size());
    // With a 60 s countdown the units digit reads 0, whose top segment is lit yellow before the
    // start.
    QCOMPARE(TopSegment(shot, r.w, 2), BgrColor(Colours::Yellow));

    r.m.Start(r.now);
    r.m.Tick(r.now + 23456);
    QApplication::processEvents();
    shot = r.w.grab().toImage();
    QVERIFY(shot.save(ShotPath(QStringLiteral("running"))));
    QCOMPARE(TopSegment(shot, r.w, 2), BgrColor(0x00FF00));
    // The hundredths digit stays at 0 while running, so its top segment is lit in the running
    // green.
    QCOMPARE(TopSegment(shot, r.w, 4), BgrColor(0x00FF00)); // 0 hundredths while running

    r.m.AddObstaclePoints(4);
    r.m.Stop(r.now + 38120);
    r.m.Enter();
    QApplication::processEvents();
    shot = r.w.grab().toImage();
    QVERIFY(shot.save(ShotPath(QStringLiteral("after-entry"))));
    // No results are entered in this test, so the starter takes rank 1.
    QCOMPARE(r.w.PanelDate->text(), QStringLiteral("Punkte:4,00   Rang:1  "));
}

QTEST_MAIN(TestSpectator)
#include "test_spectator.moc"
