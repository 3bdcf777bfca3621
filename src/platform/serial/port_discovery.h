#pragma once
#include "core/barriers/port_numbering.h"

#include <QList>
#include <QSettings>
#include <QString>
#include <cstdint>
#include <functional>

// The serial ports found at start-up, by port number 1..16. Nothing is
// opened to find them: a port may be the system console or in use elsewhere.
class SerialPortDirectory {
public:
    struct Entry {
        int number = 0;
        QString device; // what TComPort opens: "COM3", or a /dev path
        bool present = false;
    };

    SerialPortDirectory() = default;
    explicit SerialPortDirectory(QList<Entry> entries) : entries_(std::move(entries)) { }

    // Bit n - 1 set for every present port n; the upper 16 bits hold the
    // highest present number (0 when none).
    std::uint32_t AvailablePorts() const;
    // The device behind port number n; a remembered adapter that is not
    // plugged in keeps its name (opening it then fails). Empty when unknown.
    QString DeviceName(int number) const;
    const QList<Entry>& Entries() const { return entries_; }

private:
    QList<Entry> entries_;
};

// Lists the serial ports and numbers them: COM n on Windows; elsewhere the
// numbering rule of AssignPortNumbers, remembered in the per-user store.
SerialPortDirectory ProbeSerialPorts();

// Replaces the probe (tests give the ports they want and never meet the
// machine's real devices); an empty function restores the system's.
void SetSerialPortProbe(std::function<SerialPortDirectory()> probe);

// The pieces of the POSIX probe, with the roots given so tests can use a
// made-up tree: the tty devices named ttyUSB*, ttyACM* and ttyS* that are
// real hardware and not the system console, read from sysfs only.
QList<SerialDeviceInfo> ScanSerialDevices(
    const QString& sysRoot = QStringLiteral("/sys"), const QString& devRoot = QStringLiteral("/dev"));
// Numbers the devices with the table kept in `store` (group "SerialPorts")
// and writes the table back.
SerialPortDirectory NumberSerialDevices(const QList<SerialDeviceInfo>& devices, QSettings& store, qint64 now);
