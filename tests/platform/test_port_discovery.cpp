// Port discovery on a made-up sysfs and /dev tree: which ttys count as
// serial ports, their stable names and numbers, and the FTDI latency timer.
// Nothing here opens a device.
#include "platform/serial/port_discovery.h"
#include "platform/serial/usb_latency.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Parent folders are created first so an attribute can be written deep inside a fresh tree.
void Write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A relative target is resolved from the link's own folder, which is created first.
void Link(const QString& target, const QString& link)
{
    QDir().mkpath(QFileInfo(link).path());
    QVERIFY(QFile::link(target, link));
}

// A tty in sysfs: /sys/class/tty/<name> links to the device's folder.
void Tty(const QString& sys, const QString& name, const QString& devicePath,
    const QMap<QString, QByteArray>& attributes)
{
    // Each attribute becomes a file in the tty's folder, device is made as an empty subfolder, and
    // the class link climbs two levels from class/tty to reach devices.
    const QString folder = sys + "/devices/" + devicePath + "/tty/" + name;
    QDir().mkpath(folder + "/device");
    for (auto it = attributes.begin(); it != attributes.end(); ++it)
        Write(folder + "/" + it.key(), it.value());
    Link("../../devices/" + devicePath + "/tty/" + name, sys + "/class/tty/" + name);
}

} // namespace

class TestPortDiscovery : public QObject {
    Q_OBJECT

    QTemporaryDir root_;
    QString sys_, dev_;

private slots:
    void init()
    {
        QVERIFY(root_.isValid());
        sys_ = root_.path() + "/sys";
        dev_ = root_.path() + "/dev";
        QDir(sys_).removeRecursively();
        QDir(dev_).removeRecursively();
        // ttyS0 and ttyS3 report type 4 but differ in console, ttyS1 reports 0, ttyS2 has no type
        // file, the two USB ttys have no attributes and tty1 is virtual; each gets an empty /dev
        // node, and ttyUSB0 also a by-id link.
        Tty(sys_, "ttyS0", "pnp0/00:04", {{"type", "4\n"}, {"console", "N\n"}});
        Tty(sys_, "ttyS1", "platform/serial8250", {{"type", "0\n"}});
        Tty(sys_, "ttyS2", "platform/serial8250", {}); // type unreadable
        Tty(sys_, "ttyS3", "pnp0/00:05", {{"type", "4\n"}, {"console", "Y\n"}});
        Tty(sys_, "ttyUSB0", "pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/ttyUSB0", {});
        Tty(sys_, "ttyACM0", "pci0000:00/0000:00:14.0/usb1/1-3/1-3:1.0", {});
        QDir().mkpath(sys_ + "/devices/virtual/tty/tty1");
        Link("../../devices/virtual/tty/tty1", sys_ + "/class/tty/tty1");
        for (const char* name : {"ttyS0", "ttyS1", "ttyS2", "ttyS3", "ttyUSB0", "ttyACM0", "tty1"})
            Write(dev_ + "/" + name, "");
        Link("../../ttyUSB0", dev_ + "/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1-if00-port0");
    }

    void scanListsRealPortsOnly()
    {
        const QList<SerialDeviceInfo> found = ScanSerialDevices(sys_, dev_);
        QStringList names;
        for (const SerialDeviceInfo& d : found)
            names << QStringLiteral("%1 %2 %3")
                         .arg(d.ttyName, QFileInfo(d.stableName).fileName())
                         .arg(d.preferredNumber);
        // ttyUSB0 takes its by-id link as stable name while the others keep their tty name; the
        // last field is the preferred number, 1 for ttyS0 and 0 for both USB ttys.
        QCOMPARE(names,
            (QStringList{"ttyACM0 ttyACM0 0", "ttyS0 ttyS0 1",
                "ttyUSB0 usb-FTDI_FT232R_USB_UART_A10K1-if00-port0 0"}));
    }

    void numbersStayWithTheAdapter()
    {
        // Both runs use the same ini file, so numbers handed out in the first are read back in the
        // second.
        QSettings store(root_.path() + "/ports.ini", QSettings::IniFormat);
        SerialPortDirectory first = NumberSerialDevices(ScanSerialDevices(sys_, dev_), store, 10);
        const QString byId = dev_ + "/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1-if00-port0";
        QCOMPARE(first.DeviceName(1), dev_ + "/ttyS0");
        QCOMPARE(first.DeviceName(2), dev_ + "/ttyACM0");
        QCOMPARE(first.DeviceName(3), byId);
        // Bits 0 to 2 stand for ports 1 to 3 being present, giving 0x7 here.
        QCOMPARE(first.AvailablePorts(), 0x7u | (3u << 16));

        // Next start: the FTDI adapter sits in another socket (ttyUSB1), the
        // ACM device is gone.
        QFile::remove(dev_ + "/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1-if00-port0");
        QDir(sys_ + "/class/tty").remove("ttyACM0");
        QDir(sys_ + "/class/tty").remove("ttyUSB0");
        Tty(sys_, "ttyUSB1", "pci0000:00/0000:00:14.0/usb1/1-4/1-4:1.0/ttyUSB1", {});
        Write(dev_ + "/ttyUSB1", "");
        Link("../../ttyUSB1", byId);
        QSettings again(root_.path() + "/ports.ini", QSettings::IniFormat);
        const SerialPortDirectory second = NumberSerialDevices(ScanSerialDevices(sys_, dev_), again, 20);
        QCOMPARE(second.DeviceName(3), byId);
        QCOMPARE(second.DeviceName(2), dev_ + "/ttyACM0"); // remembered, not present
        // 0x5 clears bit 1: port 2 keeps its name but is not present.
        QCOMPARE(second.AvailablePorts(), 0x5u | (3u << 16));
        // A default-constructed directory has no ports.
        QCOMPARE(SerialPortDirectory().AvailablePorts(), 0u);
    }

    void ftdiLatencyTimer()
    {
        // The timer file is keyed by tty name, not by the by-id link, so the link must be resolved
        // to ttyUSB0 before writing.
        const QString timer = sys_ + "/bus/usb-serial/devices/ttyUSB0/latency_timer";
        Write(timer, "16\n");
        QVERIFY(LowerUsbLatency(dev_ + "/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1-if00-port0", sys_));
        QFile file(timer);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The stored 16 has been replaced by 1.
        QCOMPARE(file.readAll().trimmed(), QByteArray("1"));
        QVERIFY(!LowerUsbLatency(dev_ + "/ttyACM0", sys_)); // not an FTDI adapter
        QVERIFY(!LowerUsbLatency(dev_ + "/ttyNONE", sys_));
    }
};

QTEST_GUILESS_MAIN(TestPortDiscovery)
#include "test_port_discovery.moc"
