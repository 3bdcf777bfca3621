/*
 * Turns the settings dialog's barrier, monitor and number choices into settings values and back.
 * It builds the port list from device names, finds a stored port and line pair in that list,
 * writes a chosen entry into the record and checks that the three barrier roles fit on two serial
 * ports.
 */
#include "core/settings/settings_choices.h"

#include "core/display/spectator_layout.h"

namespace {

const QString kSuffix[2] = {QStringLiteral(" /4,6"), QStringLiteral(" /7,8")};
const QString kRoleName[3] = {QStringLiteral("START 1. Phase"), QStringLiteral("START 2. Phase"),
                              QStringLiteral("ZIEL")};

} // namespace

std::vector<PortItem> PortItems(const std::vector<QString>& deviceNames)
{
    std::vector<PortItem> items{{QStringLiteral("Keine"), 0, 0}};
    // Ports run from 1 to 16 and never past the last name given. An empty vector gives last -1, so
    // the list holds only "Keine". Names at 1 and 3 give 1 + 2 * 2 = 5 entries.
    const int last = std::min(16, int(deviceNames.size()) - 1);
    for (int port = 1; port <= last; ++port) {
        const QString& device = deviceNames[std::size_t(port)];
        if (device.isEmpty())
            continue;
        QString name = QStringLiteral("COM%1").arg(port);
        // The comparison ignores case, so a device named "com2" still reads "COM2 /4,6" without
        // brackets.
        if (device.compare(name, Qt::CaseInsensitive) != 0)
            name += QStringLiteral(" (%1)").arg(device);
        for (int pair : {0, 1})
            items.push_back({name + kSuffix[pair], port, pair});
    }
    return items;
}

int PortItemIndex(const std::vector<PortItem>& items, int port, int linePair)
{
    if (port == 0)
        return 0;
    // The search starts at 1 to skip "Keine". Absent ports leave gaps, so the index cannot be
    // computed from the port number.
    for (std::size_t i = 1; i < items.size(); ++i) {
        if (items[i].port == port && items[i].linePair == linePair)
            return int(i);
    }
    return 0;
}

QString BarrierPortConflict(const std::array<int, 3>& ports)
{
    const int first = ports[0];
    int second = 0;
    // Role 1 never reaches the message: when its port is set and differs from START 1's, second is
    // still 0 and takes it. So only ZIEL is refused. Ports {3, 4, 5} fail, while {3, 4, 3} and {0,
    // 4, 4} pass.
    for (int role : {1, 2}) {
        const int port = ports[std::size_t(role)];
        if (port == 0 || port == first)
            continue;
        if (second == 0) {
            second = port;
            continue;
        }
        if (port == second)
            continue;
        const QString rule = QStringLiteral("„%1“ kann nicht bedient werden: Die Lichtschranken nutzen höchstens "
                                            "zwei Anschlüsse, einen für „%2“ und einen zweiten, den „%3“ und "
                                            "„%1“ teilen. ")
                                 .arg(kRoleName[role], kRoleName[0], kRoleName[1]);
        if (first == 0) {
            return rule + QStringLiteral("Bitte für „%1“ den Anschluss von „%2“ wählen oder „%3“ einen "
                                         "Anschluss geben.")
                              .arg(kRoleName[role], kRoleName[1], kRoleName[0]);
        }
        return rule + QStringLiteral("Bitte für „%1“ den Anschluss von „%2“ oder „%3“ wählen.")
                          .arg(kRoleName[role], kRoleName[0], kRoleName[1]);
    }
    return {};
}

void SetBarrierChoice(SettingsRecord& record, int role, const PortItem& item, int evaluation)
{
    const auto r = std::size_t(role);
    record.portNumber[r] = item.port;
    // "Keine" leaves linePair and alg in the record, so they are still there if a port is chosen
    // again. role must be 0..2.
    if (item.port == 0)
        return;
    record.linePair[r] = item.linePair;
    record.alg[r] = evaluation;
}

QString MonitorEntry(int index, const QRect& geometry)
{
    // The last two numbers are width and height, not the right and bottom edges.
    return QStringLiteral("%1=(%2,%3)-(%4,%5)")
        .arg(index)
        .arg(geometry.left())
        .arg(geometry.top())
        .arg(geometry.width())
        .arg(geometry.height());
}

int Hundredths(double value)
{
    return RoundHalfEven(value * 100);
}
