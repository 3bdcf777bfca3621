/*
 * Lists serial ports and gives them numbers. ProbeSerialPorts runs a test replacement when one is
 * set. Otherwise Windows takes COMn names from QSerialPortInfo, and other systems scan sysfs with
 * ScanSerialDevices and pass the result to NumberSerialDevices. That function reads the remembered
 * table from QSettings, runs AssignPortNumbers, writes the table back only when it changed, and
 * marks each table entry present when the scan found its stable name. SerialPortDirectory then
 * answers number-to-device and bitmask queries over those entries.
 */
#include "platform/serial/port_discovery.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#ifdef Q_OS_WIN
#include <QSerialPortInfo>
#endif

std::uint32_t SerialPortDirectory::AvailablePorts() const
{
    std::uint32_t bits = 0;
    std::uint32_t highest = 0;
    for (const Entry& e : entries_) {
        if (!e.present || e.number < 1 || e.number > kMaxPortNumber)
            continue;
        // Example: ports 1 and 3 present give bits 0x5 and highest 3, so the result is 0x00030005;
        // the range check above keeps the shift inside the mask.
        bits |= 1u << (e.number - 1);
        highest = std::max<std::uint32_t>(highest, static_cast<std::uint32_t>(e.number));
    }
    return bits | (highest << 16);
}

QString SerialPortDirectory::DeviceName(int number) const
{
    // The first entry with this number wins, present or not, so an unplugged remembered adapter
    // still yields its name.
    for (const Entry& e : entries_)
        if (e.number == number)
            return e.device;
    return {};
}

namespace {

QString ReadAttribute(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Sysfs attributes end in a newline, which trimmed() drops; an unreadable file gives an empty
    // string.
    return QString::fromLatin1(file.readAll()).trimmed();
}

// by-id names of the devices: target device path -> link path.
QHash<QString, QString> StableLinks(const QString& devRoot)
{
    QHash<QString, QString> links;
    const QDir byId(devRoot + QStringLiteral("/serial/by-id"));
    const QFileInfoList entries
        = byId.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& link : entries) {
        if (!link.isSymLink())
            continue;
        const QString target = link.canonicalFilePath();
        // Entries come sorted by name and only the first link per target is kept, so a device with
        // several by-id names always gets the same one.
        if (!target.isEmpty() && !links.contains(target))
            links.insert(target, link.absoluteFilePath());
    }
    return links;
}

} // namespace

QList<SerialDeviceInfo> ScanSerialDevices(const QString& sysRoot, const QString& devRoot)
{
    static const QRegularExpression serialName(QStringLiteral("^tty(USB|ACM|S)(\\d+)$"));
    QList<SerialDeviceInfo> devices;
    const QHash<QString, QString> links = StableLinks(devRoot);
    const QDir ttyClass(sysRoot + QStringLiteral("/class/tty"));
    const QStringList names
        = ttyClass.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = serialName.match(name);
        if (!match.hasMatch())
            continue;
        const QString sys = ttyClass.filePath(name);
        // Only ports with hardware behind them.
        if (!QFileInfo::exists(sys + QStringLiteral("/device")))
            continue;
        if (ReadAttribute(sys + QStringLiteral("/console")) == QLatin1String("Y"))
            continue; // the system console is never a barrier port
        const bool builtIn = match.captured(1) == QLatin1String("S");
        if (builtIn) {
            // The kernel registers placeholder ttyS ports without a UART
            // (type 0); where `type` cannot be read, the placeholders are the
            // ones hanging off the generic serial8250 platform device.
            const QString type = ReadAttribute(sys + QStringLiteral("/type"));
            if (type == QLatin1String("0"))
                continue;
            if (type.isEmpty()
                && QFileInfo(sys).symLinkTarget().contains(QLatin1String("/platform/serial8250")))
                continue;
        }
        const QString devicePath = devRoot + QLatin1Char('/') + name;
        if (!QFileInfo::exists(devicePath))
            continue;
        SerialDeviceInfo info;
        info.ttyName = name;
        // Without a by-id link, as for most built-in ports, the /dev path itself becomes the
        // stable name.
        info.stableName = links.value(QFileInfo(devicePath).canonicalFilePath(), devicePath);
        // ttyS0 prefers number 1 and ttyS3 number 4; USB and ACM adapters state no preference (0).
        info.preferredNumber = builtIn ? match.captured(2).toInt() + 1 : 0;
        devices << info;
    }
    return devices;
}

SerialPortDirectory NumberSerialDevices(const QList<SerialDeviceInfo>& devices, QSettings& store, qint64 now)
{
    QList<PortAssignment> remembered;
    // A store without the group gives size 0, so the remembered table starts empty.
    const int size = store.beginReadArray(QStringLiteral("SerialPorts"));
    for (int i = 0; i < size; ++i) {
        store.setArrayIndex(i);
        remembered << PortAssignment{store.value(QStringLiteral("number")).toInt(),
            store.value(QStringLiteral("device")).toString(),
            store.value(QStringLiteral("lastSeen")).toLongLong()};
    }
    store.endArray();

    const QList<PortAssignment> table = AssignPortNumbers(remembered, devices, now);
    // The store is rewritten only when AssignPortNumbers changed the table, and sync() flushes it
    // at once.
    if (table != remembered) {
        store.beginWriteArray(QStringLiteral("SerialPorts"), static_cast<int>(table.size()));
        for (int i = 0; i < table.size(); ++i) {
            store.setArrayIndex(i);
            store.setValue(QStringLiteral("number"), table[i].number);
            store.setValue(QStringLiteral("device"), table[i].stableName);
            store.setValue(QStringLiteral("lastSeen"), table[i].lastSeen);
        }
        store.endArray();
        store.sync();
    }

    QList<SerialPortDirectory::Entry> entries;
    for (const PortAssignment& a : table) {
        // Present means this scan found a device with the same stable name.
        const bool present = std::any_of(devices.begin(), devices.end(),
            [&](const SerialDeviceInfo& d) { return d.stableName == a.stableName; });
        entries << SerialPortDirectory::Entry{a.number, a.stableName, present};
    }
    return SerialPortDirectory(entries);
}

namespace {
std::function<SerialPortDirectory()>& ProbeReplacement()
{
    // A function-local static, built on first use and shared by the setter and the probe.
    static std::function<SerialPortDirectory()> probe;
    return probe;
}
} // namespace

void SetSerialPortProbe(std::function<SerialPortDirectory()> probe)
{
    ProbeReplacement() = std::move(probe);
}

SerialPortDirectory ProbeSerialPorts()
{
    // A set replacement always takes precedence over the system probe.
    if (ProbeReplacement())
        return ProbeReplacement()();
#ifdef Q_OS_WIN
    // The system's port list (read from the registry, no port is opened).
    static const QRegularExpression comName(QStringLiteral("^COM(\\d+)$"));
    QList<SerialPortDirectory::Entry> entries;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const QRegularExpressionMatch match = comName.match(info.portName());
        if (!match.hasMatch())
            continue;
        const int number = match.captured(1).toInt();
        // Names such as COM0, or numbers above kMaxPortNumber, are left out.
        if (number >= 1 && number <= kMaxPortNumber)
            entries << SerialPortDirectory::Entry{number, info.portName(), true};
    }
    return SerialPortDirectory(entries);
#else
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Chronalis"),
        QStringLiteral("serial-ports"));
    // The current time in seconds since the epoch is passed as the lastSeen stamp.
    return NumberSerialDevices(ScanSerialDevices(), store, QDateTime::currentSecsSinceEpoch());
#endif
}
