#pragma once
#include <QList>
#include <QString>

// Port numbers 1..16 for serial devices on systems that have no COM numbers.
// A device is known by a name that survives replugging and restarts (its
// /dev/serial/by-id link, else its device path); the number it got the first
// time it was seen stays with it, so the settings' port numbers keep
// naming the same adapter.
inline constexpr int kMaxPortNumber = 16;

struct SerialDeviceInfo {
    QString stableName; // what is opened: by-id link or device path
    QString ttyName; // "ttyUSB0"
    int preferredNumber = 0; // a built-in ttyS<n> prefers n + 1; 0 = none
};

struct PortAssignment {
    int number = 0;
    QString stableName;
    qint64 lastSeen = 0; // when the device was last present (any increasing count)
    friend bool operator==(const PortAssignment&, const PortAssignment&) = default;
};

// Gives every present device a number: the one it had, else its preferred
// number when free, else the lowest free number; when all sixteen are taken,
// the number of the device that has been absent longest. Devices beyond
// sixteen present at once get none. Returns the new table, sorted by number;
// `now` marks the present devices.
QList<PortAssignment> AssignPortNumbers(
    QList<PortAssignment> remembered, const QList<SerialDeviceInfo>& present, qint64 now);
