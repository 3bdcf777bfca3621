// Port numbers for devices that have no COM number of their own.
#include "core/barriers/port_numbering.h"

#include <QTest>

namespace {

// The full path becomes the stable name, and its last segment fills the second field. The
// preferred number defaults to 0, as used for the adapters in these tests.
SerialDeviceInfo Device(const QString& name, int preferred = 0)
{
    return SerialDeviceInfo{name, name.section(QLatin1Char('/'), -1), preferred};
}

// Renders the table in its order as "number=last path segment" pairs separated by spaces, so a
// whole table compares as one string.
QString Numbers(const QList<PortAssignment>& table)
{
    QStringList parts;
    for (const PortAssignment& a : table)
        parts << QStringLiteral("%1=%2").arg(a.number).arg(a.stableName.section(QLatin1Char('/'), -1));
    return parts.join(QLatin1Char(' '));
}

const QString kAdapterA = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_A1-if00-port0");
const QString kAdapterB = QStringLiteral("/dev/serial/by-id/usb-Prolific_B7-if00-port0");

} // namespace

class TestPortNumbering : public QObject {
    Q_OBJECT

private slots:
    // Built-in ports get their preferred numbers 1 and 2, and the adapter listed first still gets
    // the next free number, 3.
    void firstRunNumbersBuiltInPortsNaturally()
    {
        const auto table
            = AssignPortNumbers({}, {Device(kAdapterA), Device("/dev/ttyS0", 1), Device("/dev/ttyS1", 2)}, 1);
        QCOMPARE(Numbers(table), QStringLiteral("1=ttyS0 2=ttyS1 3=usb-FTDI_FT232R_A1-if00-port0"));
    }

    // The third argument is the current run. A is absent in runs 2 and 3, yet it keeps number 1
    // and its lastSeen stays 1, so C gets 3.
    void adapterKeepsItsNumberAcrossRestartsAndSockets()
    {
        auto table = AssignPortNumbers({}, {Device(kAdapterA), Device(kAdapterB)}, 1);
        QCOMPARE(table[0].stableName, kAdapterA);
        // Next start: B plugged in alone, into another socket (another ttyUSB).
        table = AssignPortNumbers(table, {Device(kAdapterB)}, 2);
        QCOMPARE(
            Numbers(table), QStringLiteral("1=usb-FTDI_FT232R_A1-if00-port0 2=usb-Prolific_B7-if00-port0"));
        // A third adapter does not take A's number while A is away.
        table = AssignPortNumbers(table, {Device("/dev/serial/by-id/usb-C")}, 3);
        QCOMPARE(table.size(), 3);
        QCOMPARE(table[2].number, 3);
        QCOMPARE(table[0].lastSeen, 1);
    }

    // ttyS0 prefers 1, which A already holds, so it gets the lowest free number, 2.
    void preferredNumberTakenGivesLowestFree()
    {
        auto table = AssignPortNumbers({}, {Device(kAdapterA)}, 1); // A = 1
        table = AssignPortNumbers(table, {Device(kAdapterA), Device("/dev/ttyS0", 1)}, 2);
        QCOMPARE(Numbers(table), QStringLiteral("1=usb-FTDI_FT232R_A1-if00-port0 2=ttyS0"));
    }

    // Every number is taken. Entry 7 has lastSeen 50, while the others have 101 and up, so the new
    // adapter replaces entry 7 and keeps the number 7.
    void fullTableReusesTheNumberAbsentLongest()
    {
        QList<PortAssignment> remembered;
        for (int n = 1; n <= kMaxPortNumber; ++n)
            remembered << PortAssignment{n, QStringLiteral("/dev/old%1").arg(n), 100 + (n == 7 ? -50 : n)};
        const auto table = AssignPortNumbers(remembered, {Device(kAdapterA)}, 500);
        QCOMPARE(table.size(), kMaxPortNumber);
        QCOMPARE(table[6].stableName, kAdapterA);
        QCOMPARE(table[6].number, 7);
    }

    // With more present devices than numbers, the table stops at kMaxPortNumber entries in listing
    // order, and ttyUSB16 gets no number.
    void seventeenPresentDevicesLeaveOneWithoutNumber()
    {
        QList<SerialDeviceInfo> present;
        for (int n = 0; n < 17; ++n)
            present << Device(QStringLiteral("/dev/ttyUSB%1").arg(n));
        const auto table = AssignPortNumbers({}, present, 1);
        QCOMPARE(table.size(), kMaxPortNumber);
        QCOMPARE(table.last().stableName, QStringLiteral("/dev/ttyUSB15"));
    }

    void damagedEntriesAreDropped()
    {
        // Numbers 0 and 17 are out of range and an empty name is invalid. Of a duplicated number
        // or a duplicated name only the first entry survives, so only 4=c remains even with no
        // device present.
        const QList<PortAssignment> remembered{{0, "/dev/a", 1}, {17, "/dev/b", 1}, {3, "", 1},
            {4, "/dev/c", 1}, {4, "/dev/d", 1}, {5, "/dev/c", 1}};
        const auto table = AssignPortNumbers(remembered, {}, 2);
        QCOMPARE(Numbers(table), QStringLiteral("4=c"));
    }
};

QTEST_GUILESS_MAIN(TestPortNumbering)
#include "test_port_numbering.moc"
