// The settings dialog driven as the operator drives it: port lists and their
// evaluation, the two-port rule, spin boxes, colour pickers with the colour
// dialog, the monitor list, sound files, the reset, and what "OK" stores.
#include "plug_monitors.h"

#include "platform/settings_store.h"
#include "ui/controls/colour_combo.h"
#include "ui/controls/colours.h"
#include "ui/controls/spin_edit.h"
#include "ui/dialogs/dlg_yes_no.h"
#include "ui/settings/cfg_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

namespace {

using Act = std::function<void(TCfgDialog&)>;

// Each entry's place in the list becomes its COM number; the empty entry at place 0 yields no
// item, and a path that is not the plain name is shown in brackets, so the lists read "COM1",
// "COM2", "COM3 (/dev/ttyUSB0)", each once with "/4,6" and once with "/7,8".
const std::vector<QString> kThreePorts{"", "COM1", "COM2", "/dev/ttyUSB0"};

// Answers the next modal window of type T once it is up.
template <typename T>
void AnswerModal(std::function<void(T*)> answer)
{
    // The zero-delay timer runs only after the caller has gone on to open the modal window, so the
    // lookup happens inside that window's own event loop; the answer must therefore be set up
    // before the call that opens the window.
    QTimer::singleShot(0, [answer] {
        T* window = nullptr;
        // Polls for up to 5 s for a modal widget of exactly type T; if none comes, the answer is
        // dropped without a failure here, and the test fails later on the missing effect.
        if (QTest::qWaitFor([&] { return (window = qobject_cast<T*>(QApplication::activeModalWidget())); }, 5000))
            answer(window);
    });
}

// Opens the dialog on `record`, lets `act` work on it and then closes it
// with `close` (OK or Abbrechen) unless `act` closed it.
std::optional<SettingsRecord> Edit(TCfgDialog& d, const SettingsRecord& record, const Act& act,
                                   QPushButton* TCfgDialog::*close = &TCfgDialog::OKBtn)
{
    // `act` runs inside the dialog's modal loop, on the dialog captured by reference; the pointer
    // handed in is the same dialog and goes unused.
    AnswerModal<TCfgDialog>([&d, act, close](TCfgDialog*) {
        act(d);
        // Closes only when `act` has left the dialog open, so an `act` that closes the dialog
        // itself is not clicked twice.
        if (d.isVisible())
            QTest::mouseClick(d.*close, Qt::LeftButton);
        if (d.isVisible()) // OK refused: leave by Abbrechen so the test goes on
            QTest::mouseClick(d.CancelBtn, Qt::LeftButton);
    });
    // Blocks until the dialog closes; the tests expect an empty optional when it is left by
    // Abbrechen and the edited record after OK.
    return d.Edit(record);
}

// A missing text records a failure and returns from this helper only, so the calling test goes on
// with the list unchanged.
void Choose(QComboBox* list, const QString& text)
{
    // findText matches exactly and case-sensitively by default, so the whole item text must be
    // given, line pair included.
    const int index = list->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    // setCurrentIndex emits currentIndexChanged but not activated, unlike a click by the operator.
    list->setCurrentIndex(index);
}

// Joins the items with '|' so one comparison checks count, order and text; an empty list gives an
// empty string.
QString Items(const QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items.join(QLatin1Char('|'));
}

// One character per list in the given order, '1' enabled and '0' disabled; "010" means only the
// second list is enabled.
QString Enabled(const std::array<QComboBox*, 3>& lists)
{
    QString states;
    for (const QComboBox* list : lists)
        states += list->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return states;
}

// Reads the store directly, so a value the dialog wrote is seen at once; a key never written gives
// an invalid QVariant.
QVariant Stored(const char* key)
{
    return OpenSettingsStore()->value(QLatin1String(key));
}

} // namespace

// QTEST_MAIN runs each private slot as one test, with init before each and a data slot feeding one
// run per row.
class TestCfgDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void portLists_data();
    void portLists();
    void okStoresTheRecordAtOnce();
    void keineKeepsLinePairAndEvaluation();
    void countdownBoundToTheClock();
    void thirdPortIsRefused();
    void blockLengthNeverBelowATenth();
    void rulePresetFillsTheValues_data();
    void rulePresetFillsTheValues();
    void rulePresetFollowsTypedValues();
    void storedPhaseCountThreeBecomesTwo();
    void monitorList_data();
    void monitorList();
    void monitorChangeSurvivesAbbrechen();
    void userColour_data();
    void userColour();
    void soundFileByDoubleClick();
    void resetAsksThenEmptiesTheStoreAndRestarts_data();
    void resetAsksThenEmptiesTheStoreAndRestarts();
    void screenshot();
};

void TestCfgDialog::initTestCase()
{
    // German locale for every test: decimals are typed with a comma ("2,5") and the labels are
    // compared in German.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void TestCfgDialog::init()
{
    // Each test starts from an empty store, so Stored sees only what that test's dialog wrote.
    OpenSettingsStore()->clear();
    // Back to one monitor before each test, since some tests plug in a second one.
    QVERIFY(PlugMonitors({kMonitor1}));
}

void TestCfgDialog::portLists_data()
{
    QTest::addColumn<std::vector<QString>>("ports");
    QTest::addColumn<int>("port1");
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("evaluations");
    // With no ports each list holds only "Keine", and all three evaluation lists stay disabled
    // even though the record names port 2.
    QTest::newRow("no port") << std::vector<QString>{} << 2 << "Keine" << "000";
    // The record's first port is 2, so the first list shows COM2 and only the first evaluation
    // list is enabled ("100").
    QTest::newRow("three ports, port 2 chosen")
        << kThreePorts << 2
        << "Keine|COM1 /4,6|COM1 /7,8|COM2 /4,6|COM2 /7,8|COM3 (/dev/ttyUSB0) /4,6|COM3 (/dev/ttyUSB0) /7,8"
        << "100";
}

void TestCfgDialog::portLists()
{
    QFETCH(std::vector<QString>, ports);
    TCfgDialog dialog(ports);
    SettingsRecord r;
    QFETCH(int, port1);
    r.portNumber[0] = port1;
    // Left by Abbrechen: this test only reads the lists.
    Edit(dialog, r, [](TCfgDialog& d) {
        QFETCH(QString, items);
        // All three port lists offer the same items.
        for (QComboBox* list : d.cbPort)
            QCOMPARE(Items(list), items);
        QCOMPARE(Items(d.cbAlg[0]), QStringLiteral("Ein|Aus"));
        QTEST(Enabled(d.cbAlg), "evaluations");
    }, &TCfgDialog::CancelBtn);
}

void TestCfgDialog::okStoresTheRecordAtOnce()
{
    TCfgDialog dialog(kThreePorts);
    SettingsRecord r;
    r.zeile1 = QStringLiteral("Großer Preis"); // a main-window value passes through
    const auto edited = Edit(dialog, r, [](TCfgDialog& d) {
        // Choosing "COM2 /7,8" sets both the port (2) and the line pair (1), and enables only the
        // second evaluation list.
        Choose(d.cbPort[1], QStringLiteral("COM2 /7,8"));
        QCOMPARE(Enabled(d.cbAlg), QStringLiteral("010"));
        // Index 1 is "Aus" in the list of "Ein|Aus", so alg becomes 1.
        d.cbAlg[1]->setCurrentIndex(1);
        d.cbLSautoFrei->setChecked(true);
        d.seTimer->setValue(30);
        // The record keeps points per second in hundredths: 0.5 becomes 50.
        d.sePktSek->setValue(0.5);
        d.sSoundTimer->setText(QStringLiteral("/tmp/gong.wav"));
        d.cbColor[3]->SetColour(0xFF0000);
    });
    QVERIFY(edited);
    QCOMPARE(edited->portNumber[1], 2);
    QCOMPARE(edited->linePair[1], 1);
    QCOMPARE(edited->alg[1], 1);
    QCOMPARE(edited->autoFrei, true);
    QCOMPARE(edited->timer, 30);
    QCOMPARE(edited->pktSek, 50);
    QCOMPARE(edited->colour[3], 0xFF0000u);
    QCOMPARE(edited->soundFile[0], QStringLiteral("/tmp/gong.wav"));
    // In the store at once, not only at the end of the run.
    QCOMPARE(Stored("Port2").toInt(), 258);
    QCOMPARE(Stored("Alg2").toInt(), 1);
    QCOMPARE(Stored("Timer").toInt(), 30);
    QCOMPARE(Stored("C3").toInt(), 0xFF0000);
    // Zeile1 was never shown in the dialog, yet OK writes it too.
    QCOMPARE(Stored("Zeile1").toString(), QStringLiteral("Großer Preis"));
}

// The clock shows three digits of seconds: a longer countdown is not offered.
void TestCfgDialog::countdownBoundToTheClock()
{
    TCfgDialog dialog(kThreePorts);
    const auto edited = Edit(dialog, SettingsRecord{}, [](TCfgDialog& d) {
        // Selecting first makes the typed digits replace the old value rather than extend it.
        d.seTimer->selectAll();
        QTest::keyClicks(d.seTimer, QStringLiteral("1500"));
    });
    QVERIFY(edited);
    // Whatever the spin box does with the fourth digit, the result stays within its 999 maximum.
    QVERIFY(edited->timer <= 999);
    QCOMPARE(dialog.seTimer->maximum(), 999);
}

void TestCfgDialog::rulePresetFillsTheValues_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<int>("pktSek");
    QTest::addColumn<int>("sekPachka");
    QTest::addColumn<bool>("phase2");
    // Values in hundredths: 25 is 0.25 points per commenced second and 100 is one second per
    // block.
    QTest::newRow("LPO: 0,25 per commenced second") << "National (LPO)" << 25 << 100 << false;
    QTest::newRow("FEI: 1 per commenced second") << "FEI" << 100 << 100 << false;
    QTest::newRow("FEI special two-phase") << "FEI Sonderform" << 100 << 100 << true;
    QTest::newRow("program rule") << "Programmregel" << 100 << 100 << false;
}

// A preset fills the values (from a record that matches none), and OK stores them.
void TestCfgDialog::rulePresetFillsTheValues()
{
    TCfgDialog dialog(kThreePorts);
    SettingsRecord r;
    // 75 and 400 fit no preset, so the list starts with nothing selected.
    r.pktSek = 75;
    r.sekPachka = 400;
    r.phase2NachFehler = false;
    const auto edited = Edit(dialog, r, [](TCfgDialog& d) {
        QFETCH(QString, preset);
        QCOMPARE(d.cbRegel->currentIndex(), -1);
        const int index = d.cbRegel->findText(preset);
        QVERIFY(index >= 0);
        // setCurrentIndex emits no activated signal, so it is emitted here by hand, as a choice by
        // the operator would emit it.
        d.cbRegel->setFocus();
        d.cbRegel->setCurrentIndex(index);
        emit d.cbRegel->activated(index);
        QCOMPARE(d.cbRegel->currentText(), preset);
    });
    QVERIFY(edited);
    QTEST(edited->pktSek, "pktSek");
    QTEST(edited->sekPachka, "sekPachka");
    QTEST(edited->phase2NachFehler, "phase2");
    // The phase-two flag from the preset also reaches the store.
    QTEST(Stored("Phase2NachFehler").toBool(), "phase2");
}

// The operator may change a preset's values: the list then shows no preset,
// and the changed value is what is stored.
void TestCfgDialog::rulePresetFollowsTypedValues()
{
    TCfgDialog dialog(kThreePorts);
    SettingsRecord r;
    // 25 with the record's other defaults matches the national preset, so the list starts on it.
    r.pktSek = 25;
    const auto edited = Edit(dialog, r, [](TCfgDialog& d) {
        QCOMPARE(d.cbRegel->currentText(), QStringLiteral("National (LPO)"));
        // 4 seconds per block fits no preset, so the list loses its selection.
        d.seSekInPachka->setValue(4);
        QCOMPARE(d.cbRegel->currentIndex(), -1);
        d.cbPhase2NachFehler->setChecked(true);
        d.sePktSek->setValue(1);
        // Phase two on, 1 point and 1 second match "FEI Sonderform", so the list picks it again
        // from the typed values alone.
        d.seSekInPachka->setValue(1);
        QCOMPARE(d.cbRegel->currentText(), QStringLiteral("FEI Sonderform"));
        // Changing the points once more leaves the final value, 0.5 stored as 50, with the block
        // length of 1 second (100).
        d.sePktSek->setValue(0.5);
    });
    QVERIFY(edited);
    QCOMPARE(edited->pktSek, 50);
    QCOMPARE(edited->sekPachka, 100);
    QVERIFY(edited->phase2NachFehler);
}

void TestCfgDialog::keineKeepsLinePairAndEvaluation()
{
    TCfgDialog dialog(kThreePorts);
    SettingsRecord r;
    r.portNumber[1] = 2;
    r.linePair[1] = 1;
    r.alg[1] = 1;
    const auto edited = Edit(dialog, r, [](TCfgDialog& d) {
        QCOMPARE(d.cbPort[1]->currentText(), QStringLiteral("COM2 /7,8"));
        // Choosing "Keine" sets the port to 0 but keeps line pair and evaluation, which the store
        // then holds as 1 × 256 + 0 = 256.
        Choose(d.cbPort[1], QStringLiteral("Keine"));
        QCOMPARE(Enabled(d.cbAlg), QStringLiteral("000"));
    });
    QVERIFY(edited);
    QCOMPARE(edited->portNumber[1], 0);
    QCOMPARE(edited->linePair[1], 1);
    QCOMPARE(edited->alg[1], 1);
    QCOMPARE(Stored("Port2").toInt(), 256);
}

void TestCfgDialog::thirdPortIsRefused()
{
    TCfgDialog dialog(kThreePorts);
    const auto edited = Edit(dialog, SettingsRecord{}, [](TCfgDialog& d) {
        Choose(d.cbPort[0], QStringLiteral("COM1 /4,6"));
        Choose(d.cbPort[1], QStringLiteral("COM2 /4,6"));
        // Three different ports, COM1, COM2 and COM3: the dialog shows the conflict label and
        // disables OK.
        Choose(d.cbPort[2], QStringLiteral("COM3 (/dev/ttyUSB0) /7,8"));
        QVERIFY(!d.LabelPortConflict->isHidden());
        QVERIFY(d.LabelPortConflict->text().startsWith(QStringLiteral("„ZIEL“ kann nicht bedient werden")));
        QVERIFY(!d.OKBtn->isEnabled());
        // Return must not close the dialog while OK is disabled.
        QTest::keyClick(&d, Qt::Key_Return);
        QVERIFY(d.isVisible());
        Choose(d.cbPort[2], QStringLiteral("COM2 /7,8")); // sharing START 2's port is fine
        QVERIFY(d.LabelPortConflict->isHidden());
        QVERIFY(d.OKBtn->isEnabled());
    });
    QVERIFY(edited);
    // The third list shares port 2 with the second, so the record holds ports 1, 2, 2.
    QCOMPARE(edited->portNumber, (std::array<int, 3>{1, 2, 2}));
}

void TestCfgDialog::blockLengthNeverBelowATenth()
{
    TCfgDialog dialog(kThreePorts);
    SettingsRecord r;
    // 20 hundredths is 0.2 s.
    r.sekPachka = 20;
    const auto edited = Edit(dialog, r, [](TCfgDialog& d) {
        d.seSekInPachka->setFocus();
        // Five steps down from 0.2 s end at 0.1 s, the lowest the box allows.
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(d.seSekInPachka, Qt::Key_Down);
        QCOMPARE(d.seSekInPachka->value(), 0.1);
        // Types into the spin box's own line edit, as the keyboard would.
        auto* text = d.seSekInPachka->findChild<QLineEdit*>();
        text->selectAll();
        // "2,5" with the German decimal comma is 2.5 s, stored as 250.
        QTest::keyClicks(text, QStringLiteral("2,5"));
    });
    QVERIFY(edited);
    QCOMPARE(edited->sekPachka, 250);
    QCOMPARE(Stored("SekPachka").toInt(), 250);

    // A finer stored value survives a dialog that did not touch the box.
    r.sekPachka = 125;
    // The optional is dereferenced directly: the dialog closes by OK here.
    QCOMPARE(Edit(dialog, r, [](TCfgDialog&) {})->sekPachka, 125);
}

void TestCfgDialog::storedPhaseCountThreeBecomesTwo()
{
    TCfgDialog dialog(kThreePorts);
    SettingsRecord r;
    r.phases = 3;
    // A stored 3 hides the option for it, and OK stores 2; a stored 1 is kept unchanged.
    const auto edited = Edit(dialog, r, [](TCfgDialog& d) { QVERIFY(d.cb2->isHidden()); });
    QCOMPARE(edited->phases, 2);
    r.phases = 1;
    QCOMPARE(Edit(dialog, r, [](TCfgDialog&) {})->phases, 1);
}

void TestCfgDialog::monitorList_data()
{
    QTest::addColumn<QList<QRect>>("monitors");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("items");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("enabled");
    // With one monitor the list holds only "Anfangswert" and is disabled together with its label.
    QTest::newRow("one monitor") << QList<QRect>{kMonitor1} << 0 << "Anfangswert" << 0 << false;
    // Each item reads index=(x,y)-(width,height): kMonitor2 at x 1280 with width 1920 gives
    // "1=(1280,0)-(1920,1080)".
    QTest::newRow("two monitors") << QList<QRect>{kMonitor1, kMonitor2} << 1
                                  << "0=(0,0)-(1280,1024)|1=(1280,0)-(1920,1080)" << 1 << true;
    // A stored index 2 names no plugged monitor, so nothing is selected, yet the record keeps 2.
    QTest::newRow("chosen monitor unplugged") << QList<QRect>{kMonitor1, kMonitor2} << 2
                                              << "0=(0,0)-(1280,1024)|1=(1280,0)-(1920,1080)" << -1 << true;
}

void TestCfgDialog::monitorList()
{
    QFETCH(QList<QRect>, monitors);
    QFETCH(int, stored);
    QVERIFY(PlugMonitors(monitors));
    TCfgDialog dialog(kThreePorts);
    SettingsRecord r;
    r.monitor = stored;
    const auto edited = Edit(dialog, r, [](TCfgDialog& d) {
        QTEST(Items(d.cbMonitor), "items");
        QTEST(d.cbMonitor->currentIndex(), "selected");
        QTEST(d.cbMonitor->isEnabled(), "enabled");
        QTEST(d.LabelMonitor->isEnabled(), "enabled");
    });
    QCOMPARE(edited->monitor, stored); // kept until the operator chooses
}

void TestCfgDialog::monitorChangeSurvivesAbbrechen()
{
    QVERIFY(PlugMonitors({kMonitor1, kMonitor2}));
    TCfgDialog dialog(kThreePorts);
    // The spy is set up before the dialog opens, so a signal sent while the list is filled would
    // be counted too.
    QSignalSpy changed(&dialog, &TCfgDialog::MonitorChanged);
    const auto edited = Edit(dialog, SettingsRecord{}, [&changed](TCfgDialog& d) {
        QVERIFY(changed.isEmpty()); // loading the list is no change
        Choose(d.cbMonitor, QStringLiteral("1=(1280,0)-(1920,1080)"));
        QCOMPARE(changed.size(), 1); // at once, while the dialog is open
    }, &TCfgDialog::CancelBtn);
    QVERIFY(!edited);
    QCOMPARE(changed.size(), 1);
    // The signal's first argument is the chosen monitor index.
    QCOMPARE(changed[0][0].toInt(), 1);
    QVERIFY(!Stored("Monitor").isValid()); // Abbrechen stores nothing
}

void TestCfgDialog::userColour_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<quint32>("colour");
    // Cancelling the colour dialog restores the user colour the record had, 0x404040, not the
    // black chosen just before.
    QTest::newRow("cancelled: previous user colour") << false << quint32(0x404040);
    QTest::newRow("confirmed: the chosen colour") << true << quint32(0x336699);
}

void TestCfgDialog::userColour()
{
    QFETCH(bool, confirm);
    TCfgDialog dialog(kThreePorts);
    const auto edited = Edit(dialog, SettingsRecord{}, [confirm](TCfgDialog& d) {
        ToColorCombo* ziffern = d.cbColor[1]; // C1 0x404040 is no pure colour
        QCOMPARE(ziffern->currentIndex(), ziffern->UserEntry());
        ziffern->setFocus();
        // Home moves to the first entry, black, without opening the colour dialog.
        QTest::keyClick(ziffern, Qt::Key_Home); // black
        QCOMPARE(ziffern->Colour(), 0u);
        // Set up before the End key below, which opens the colour dialog modally.
        AnswerModal<QColorDialog>([confirm](QColorDialog* colours) {
            colours->setCurrentColor(BgrColor(0x336699));
            if (confirm)
                colours->accept();
            else
                colours->reject();
        });
        QTest::keyClick(ziffern, Qt::Key_End); // the user colour: the colour dialog
        // Either way the list ends on the user entry.
        QCOMPARE(ziffern->currentIndex(), ziffern->UserEntry());
    });
    QFETCH(quint32, colour);
    QCOMPARE(edited->colour[1], colour);
}

void TestCfgDialog::soundFileByDoubleClick()
{
    // An empty real file is created, since the file dialog's accept checks that the chosen file
    // exists.
    QTemporaryDir dir;
    const QString wave = dir.filePath(QStringLiteral("gong.wav"));
    QFile file(wave);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    TCfgDialog dialog(kThreePorts);
    SettingsRecord r;
    r.soundFile = {QStringLiteral("a.wav"), QStringLiteral("b.wav"), QStringLiteral("c.wav")};
    const auto edited = Edit(dialog, r, [wave](TCfgDialog& d) {
        AnswerModal<QFileDialog>([wave](QFileDialog* files) {
            files->selectFile(wave);
            static_cast<QDialog*>(files)->accept(); // the file dialog's own check runs
        });
        // The double-click on the third sound field opens the file dialog; only that entry
        // changes.
        QTest::mouseDClick(d.sSoundEliminieren, Qt::LeftButton);
    });
    // The chosen path comes back with the platform's native separators.
    QCOMPARE(edited->soundFile, (std::array<QString, 3>{"a.wav", "b.wav", QDir::toNativeSeparators(wave)}));
}

void TestCfgDialog::resetAsksThenEmptiesTheStoreAndRestarts_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Ja") << true;
    QTest::newRow("Nein") << false;
}

void TestCfgDialog::resetAsksThenEmptiesTheStoreAndRestarts()
{
    QFETCH(bool, yes);
    // A value in the store beforehand, so emptying it can be seen.
    OpenSettingsStore()->setValue(QStringLiteral("Timer"), 10);
    TFDlgYesNo confirm;
    TCfgDialog dialog(kThreePorts);
    // The dialog asks through this confirmation window, which the answer below finds as the active
    // modal widget.
    dialog.SetConfirmDialog(&confirm);
    QSignalSpy restart(&dialog, &TCfgDialog::RestartRequested);
    QString asked;
    const auto edited = Edit(dialog, SettingsRecord{}, [yes, &asked](TCfgDialog& d) {
        AnswerModal<TFDlgYesNo>([yes, &asked](TFDlgYesNo* question) {
            asked = question->Label1->text();
            QTest::mouseClick(yes ? question->OKBtn : question->CancelBtn, Qt::LeftButton);
        });
        QTest::mouseClick(d.bDefault, Qt::LeftButton);
        QCOMPARE(d.isVisible(), !yes); // "Nein": the dialog stays open
    }, &TCfgDialog::CancelBtn);
    QCOMPARE(asked, QStringLiteral("Möchten Sie Standard Einstellungen verwenden?"));
    QVERIFY(!edited);
    // Only "Ja" asks for a restart and empties the store; "Nein" leaves Timer in it.
    QCOMPARE(restart.size(), yes ? 1 : 0);
    QCOMPARE(OpenSettingsStore()->allKeys().isEmpty(), yes);
}

void TestCfgDialog::screenshot()
{
    QVERIFY(PlugMonitors({kMonitor1, kMonitor2}));
    TCfgDialog dialog(kThreePorts);
    SettingsRecord r;
    r.portNumber = {1, 2, 2};
    r.linePair = {0, 1, 1};
    r.monitor = 1;
    r.soundFile = {QStringLiteral("C:\\Windows\\media\\chimes.wav"), QStringLiteral("C:\\Windows\\media\\ding.wav"),
                   QStringLiteral("C:\\Windows\\media\\chord.wav")};
    Edit(dialog, r, [](TCfgDialog& d) {
        const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/settings-dialog.png");
        // Saved next to the test binary; the dialog is then left by Abbrechen.
        QVERIFY(d.grab().save(path));
    }, &TCfgDialog::CancelBtn);
}

// Builds the application object and runs the slots of TestCfgDialog.
QTEST_MAIN(TestCfgDialog)
#include "test_cfg_dialog.moc"
