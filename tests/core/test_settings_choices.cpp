// The settings dialog's choices: port lists, the two-port rule of the
// barriers, monitor entries and values kept in hundredths.
#include <QtTest>

#include "core/settings/settings_choices.h"

// Each test checks one helper behind the settings dialog's port, barrier, monitor and number
// choices against fixed German texts and values.
class TestSettingsChoices : public QObject {
    Q_OBJECT
private slots:
    void portItems_data();
    void portItems();
    void portItemIndex();
    void barrierPortConflict_data();
    void barrierPortConflict();
    void keineKeepsLinePairAndEvaluation();
    void monitorEntry();
    void hundredths_data();
    void hundredths();
};

// The index in the name list is the port number, and index 0 is never offered. Each port that has
// a name yields two entries, for the line pairs "/4,6" and "/7,8", after the leading "Keine". A
// device file keeps its index as the COM number, so index 2 shows as "COM2 (/dev/ttyUSB0)".
void TestSettingsChoices::portItems_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("no port") << QStringList{} << QStringList{"Keine"};
    QTest::newRow("none present") << QStringList{"", "", ""} << QStringList{"Keine"};
    QTest::newRow("windows names")
        << QStringList{"", "COM1", "", "COM3"}
        << QStringList{"Keine", "COM1 /4,6", "COM1 /7,8", "COM3 /4,6", "COM3 /7,8"};
    QTest::newRow("device files")
        << QStringList{"ignored", "", "/dev/ttyUSB0"}
        << QStringList{"Keine", "COM2 (/dev/ttyUSB0) /4,6", "COM2 (/dev/ttyUSB0) /7,8"};
    // Eighteen entries give indices 0 to 17, so COM16 is the last one kept and COM17 is dropped.
    QStringList seventeen(18, QString());
    seventeen[16] = QStringLiteral("COM16");
    seventeen[17] = QStringLiteral("COM17");
    QTest::newRow("ports above 16 ignored") << seventeen << QStringList{"Keine", "COM16 /4,6", "COM16 /7,8"};
}

void TestSettingsChoices::portItems()
{
    QFETCH(QStringList, names);
    QStringList texts;
    for (const PortItem& item : PortItems(std::vector<QString>(names.begin(), names.end())))
        texts << item.text;
    QTEST(texts, "items");
}

// With ports 1 and 2 the list reads Keine, COM1 /4,6, COM1 /7,8, COM2 /4,6, COM2 /7,8. Port 2 with
// line pair 1 is therefore index 4. Port 0 maps to Keine whatever the line pair, and so does a
// port that is not in the list.
void TestSettingsChoices::portItemIndex()
{
    const auto items = PortItems({"", "COM1", "COM2"});
    QCOMPARE(PortItemIndex(items, 2, 1), 4);
    QCOMPARE(items[4].port, 2);
    QCOMPARE(items[4].linePair, 1);
    QCOMPARE(PortItemIndex(items, 1, 0), 1);
    QCOMPARE(PortItemIndex(items, 0, 1), 0);
    QCOMPARE(PortItemIndex(items, 5, 0), 0); // not found at start-up: "Keine"
}

// Columns are the ports of start 1, start 2 and finish, with 0 for no port. By these rows only two
// cases are refused: three different ports, or no port for start 1 with start 2 and finish on
// different ports.
void TestSettingsChoices::barrierPortConflict_data()
{
    QTest::addColumn<int>("ls1");
    QTest::addColumn<int>("ls2");
    QTest::addColumn<int>("ls3");
    QTest::addColumn<bool>("refused");
    QTest::newRow("no ports") << 0 << 0 << 0 << false;
    QTest::newRow("one port for all") << 2 << 2 << 2 << false;
    QTest::newRow("start 2 and finish share") << 1 << 2 << 2 << false;
    QTest::newRow("finish on start 1's port") << 1 << 2 << 1 << false;
    QTest::newRow("start 2 on start 1's port") << 1 << 1 << 2 << false;
    QTest::newRow("no start 2") << 1 << 0 << 2 << false;
    QTest::newRow("only start 2 and finish, same") << 0 << 1 << 1 << false;
    QTest::newRow("three ports") << 1 << 2 << 3 << true;
    QTest::newRow("no start 1, two others") << 0 << 1 << 2 << true;
}

void TestSettingsChoices::barrierPortConflict()
{
    QFETCH(int, ls1);
    QFETCH(int, ls2);
    QFETCH(int, ls3);
    const QString message = BarrierPortConflict({ls1, ls2, ls3});
    QTEST(!message.isEmpty(), "refused");
    if (!message.isEmpty())
        QVERIFY(message.startsWith(QStringLiteral("„ZIEL“ kann nicht bedient werden")));
}

// Choosing Keine clears only the port number; the line pair and the evaluation from the earlier
// choice stay in the record.
void TestSettingsChoices::keineKeepsLinePairAndEvaluation()
{
    SettingsRecord r;
    const auto items = PortItems({"", "COM1", "COM2"});
    SetBarrierChoice(r, 1, items[4], 1);
    QCOMPARE(r.portNumber[1], 2);
    QCOMPARE(r.linePair[1], 1);
    QCOMPARE(r.alg[1], 1);
    SetBarrierChoice(r, 1, items[0], 0);
    QCOMPARE(r.portNumber[1], 0);
    QCOMPARE(r.linePair[1], 1);
    QCOMPARE(r.alg[1], 1);
}

// The text is index=(left,top)-(width,height), not the right and bottom corner, as the second
// monitor at -1920 shows.
void TestSettingsChoices::monitorEntry()
{
    QCOMPARE(MonitorEntry(0, QRect(0, 0, 1280, 1024)), QStringLiteral("0=(0,0)-(1280,1024)"));
    QCOMPARE(MonitorEntry(1, QRect(-1920, 0, 1920, 1080)), QStringLiteral("1=(-1920,0)-(1920,1080)"));
}

// Hundredths rounds value x 100 rather than truncating it. So 1.15, just below 115 in binary,
// still gives 115, and the tie 12.5 goes to the even 12.
void TestSettingsChoices::hundredths_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("stored");
    QTest::newRow("2,5 s") << 2.5 << 250;
    QTest::newRow("0,1 s") << 0.1 << 10;
    QTest::newRow("1,15 points") << 1.15 << 115;
    QTest::newRow("999") << 999.0 << 99900;
    QTest::newRow("half to even") << 0.125 << 12;
}

void TestSettingsChoices::hundredths()
{
    QFETCH(double, value);
    QTEST(Hundredths(value), "stored");
}

QTEST_APPLESS_MAIN(TestSettingsChoices)
#include "test_settings_choices.moc"
