#include "core/barriers/port_numbering.h"

#include <algorithm>

namespace {

PortAssignment* ByName(QList<PortAssignment>& table, const QString& name)
{
    for (PortAssignment& entry : table)
        if (entry.stableName == name)
            return &entry;
    return nullptr;
}

bool Taken(const QList<PortAssignment>& table, int number)
{
    return std::any_of(
        table.begin(), table.end(), [number](const PortAssignment& e) { return e.number == number; });
}

} // namespace

QList<PortAssignment> AssignPortNumbers(
    QList<PortAssignment> remembered, const QList<SerialDeviceInfo>& present, qint64 now)
{
    // Entries outside the range, or a second entry for a number or a name,
    // are dropped (a damaged file).
    QList<PortAssignment> table;
    for (const PortAssignment& entry : remembered) {
        if (entry.number < 1 || entry.number > kMaxPortNumber || entry.stableName.isEmpty())
            continue;
        if (Taken(table, entry.number) || ByName(table, entry.stableName))
            continue;
        table << entry;
    }

    // Known devices first, so that a new one cannot take their number.
    QList<const SerialDeviceInfo*> fresh;
    for (const SerialDeviceInfo& device : present) {
        if (PortAssignment* known = ByName(table, device.stableName))
            known->lastSeen = now;
        else if (std::none_of(fresh.begin(), fresh.end(),
                     [&](const SerialDeviceInfo* d) { return d->stableName == device.stableName; }))
            fresh << &device;
    }
    // Built-in ports with a preferred number go before adapters.
    std::stable_sort(fresh.begin(), fresh.end(),
        [](const auto* a, const auto* b) { return (a->preferredNumber != 0) > (b->preferredNumber != 0); });

    for (const SerialDeviceInfo* device : fresh) {
        int number = 0;
        const int wanted = device->preferredNumber;
        if (wanted >= 1 && wanted <= kMaxPortNumber && !Taken(table, wanted))
            number = wanted;
        for (int n = 1; number == 0 && n <= kMaxPortNumber; ++n)
            if (!Taken(table, n))
                number = n;
        if (number == 0) {
            // Every number is held: take the one absent longest.
            auto oldest = table.end();
            for (auto it = table.begin(); it != table.end(); ++it)
                if (it->lastSeen != now && (oldest == table.end() || it->lastSeen < oldest->lastSeen))
                    oldest = it;
            if (oldest == table.end())
                continue; // sixteen devices present: no number left
            number = oldest->number;
            table.erase(oldest);
        }
        table << PortAssignment{number, device->stableName, now};
    }
    std::sort(table.begin(), table.end(),
        [](const PortAssignment& a, const PortAssignment& b) { return a.number < b.number; });
    return table;
}
