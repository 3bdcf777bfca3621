/*
 * Moves the settings record to and from a QSettings store by value name, through two tables of
 * accessors: a load table, whose order decides where a partial store stops, and a save table.
 * Loading copies the store into a map, walks the load table with lenient readers, then clamps the
 * few values that would break the program. Saving refuses an unwritable store, writes every value,
 * syncs and checks the store's status. Each port packs its line pair into the high byte and its
 * number into the low byte of one integer.
 */
#include "core/settings/settings_io.h"

#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <optional>

namespace {

// One value read at start-up. Exactly one of the two setters is set: integers
// and booleans go through setInteger, strings through setText.
struct LoadStep {
    const char* name;
    // This pointer alone tells LoadSettings whether a step is an integer step, which can end the
    // loading, or a text step.
    void (*setInteger)(SettingsRecord&, int) = nullptr;
    void (*setText)(SettingsRecord&, const QString&) = nullptr;
};

// The order matters: loading stops at the first missing integer, so a
// value's place decides which of the others are read from an older store.
// A value that is there but cannot be read keeps its default.
const LoadStep kLoadOrder[] = {
    {"Port1", [](SettingsRecord& r, int v) { r.portNumber[0] = v & 0xFF; }},
    {"Port2", [](SettingsRecord& r, int v) { r.portNumber[1] = v & 0xFF; }},
    {"Port3", [](SettingsRecord& r, int v) { r.portNumber[2] = v & 0xFF; }},
    {"Port1", [](SettingsRecord& r, int v) { r.linePair[0] = (v >> 8) & 0xFF; }},
    {"Port2", [](SettingsRecord& r, int v) { r.linePair[1] = (v >> 8) & 0xFF; }},
    {"Port3", [](SettingsRecord& r, int v) { r.linePair[2] = (v >> 8) & 0xFF; }},
    {"Alg1", [](SettingsRecord& r, int v) { r.alg[0] = v; }},
    {"Alg2", [](SettingsRecord& r, int v) { r.alg[1] = v; }},
    {"Alg3", [](SettingsRecord& r, int v) { r.alg[2] = v; }},
    {"Timer", [](SettingsRecord& r, int v) { r.timer = v; }},
    {"PktSek", [](SettingsRecord& r, int v) { r.pktSek = v; }},
    {"Left", [](SettingsRecord& r, int v) { r.left = v; }},
    {"Top", [](SettingsRecord& r, int v) { r.top = v; }},
    {"Width", [](SettingsRecord& r, int v) { r.width = v; }},
    {"Height", [](SettingsRecord& r, int v) { r.height = v; }},
    {"Sound", [](SettingsRecord& r, int v) { r.sound = v != 0; }},
    {"Sound0", nullptr, [](SettingsRecord& r, const QString& s) { r.soundFile[0] = s; }},
    {"Sound1", nullptr, [](SettingsRecord& r, const QString& s) { r.soundFile[1] = s; }},
    {"Sound2", nullptr, [](SettingsRecord& r, const QString& s) { r.soundFile[2] = s; }},
    {"ELZ1", [](SettingsRecord& r, int v) { r.elz1 = v; }},
    {"ELZ2", [](SettingsRecord& r, int v) { r.elz2 = v; }},
    {"C0", [](SettingsRecord& r, int v) { r.colour[0] = static_cast<std::uint32_t>(v); }},
    {"C1", [](SettingsRecord& r, int v) { r.colour[1] = static_cast<std::uint32_t>(v); }},
    {"C2", [](SettingsRecord& r, int v) { r.colour[2] = static_cast<std::uint32_t>(v); }},
    {"C3", [](SettingsRecord& r, int v) { r.colour[3] = static_cast<std::uint32_t>(v); }},
    {"C4", [](SettingsRecord& r, int v) { r.colour[4] = static_cast<std::uint32_t>(v); }},
    {"SekPachka", [](SettingsRecord& r, int v) { r.sekPachka = v; }},
    {"Monitor", [](SettingsRecord& r, int v) { r.monitor = v; }},
    {"Eli", [](SettingsRecord& r, int v) { r.eli = v != 0; }},
    {"FiltInd", [](SettingsRecord& r, int v) { r.filtInd = v; }},
    {"Zeile1", nullptr, [](SettingsRecord& r, const QString& s) { r.zeile1 = s; }},
    {"Zeile2", nullptr, [](SettingsRecord& r, const QString& s) { r.zeile2 = s; }},
    {"Phases", [](SettingsRecord& r, int v) { r.phases = v; }},
    {"AutoFrei", [](SettingsRecord& r, int v) { r.autoFrei = v != 0; }},
    {"StartList", nullptr, [](SettingsRecord& r, const QString& s) { r.startList = s; }},
    {"StartListType", [](SettingsRecord& r, int v) { r.startListType = v; }},
    {"StartListEntry", [](SettingsRecord& r, int v) { r.startListEntry = v; }},
    {"Sperrzeit", [](SettingsRecord& r, int v) { r.sperrzeit = v; }},
    {"Phase2NachFehler", [](SettingsRecord& r, int v) { r.phase2NachFehler = v != 0; }},
    {"LivePort", [](SettingsRecord& r, int v) { r.livePort = v; }},
    {"LiveShared", [](SettingsRecord& r, int v) { r.liveShared = v != 0; }},
};

// One value written at the end of the run: integers as int, booleans as 0/1,
// strings as QString.
struct SaveStep {
    const char* name;
    // Booleans are returned as int 0 or 1 so that ReadInteger reads them on the next load.
    QVariant (*get)(const SettingsRecord&);
};

// This is the inverse of the load table's two steps per port. Pair 1 and port 3 give 1 * 256 + 3 =
// 259, which loads back as 259 & 0xFF = 3 and (259 >> 8) & 0xFF = 1.
int PortValue(const SettingsRecord& r, int i) { return r.linePair[i] * 256 + r.portNumber[i]; }

// The order differs from the load table. Only the names tie the two tables together, so a new
// value needs an entry of the same name in each.
const SaveStep kSaveOrder[] = {
    {"Left", [](const SettingsRecord& r) { return QVariant(r.left.value_or(0)); }},
    {"Top", [](const SettingsRecord& r) { return QVariant(r.top.value_or(0)); }},
    {"Width", [](const SettingsRecord& r) { return QVariant(r.width); }},
    {"Height", [](const SettingsRecord& r) { return QVariant(r.height); }},
    {"Sound", [](const SettingsRecord& r) { return QVariant(int(r.sound)); }},
    {"Port1", [](const SettingsRecord& r) { return QVariant(PortValue(r, 0)); }},
    {"Port2", [](const SettingsRecord& r) { return QVariant(PortValue(r, 1)); }},
    {"Port3", [](const SettingsRecord& r) { return QVariant(PortValue(r, 2)); }},
    {"Alg1", [](const SettingsRecord& r) { return QVariant(r.alg[0]); }},
    {"Alg2", [](const SettingsRecord& r) { return QVariant(r.alg[1]); }},
    {"Alg3", [](const SettingsRecord& r) { return QVariant(r.alg[2]); }},
    {"Timer", [](const SettingsRecord& r) { return QVariant(r.timer); }},
    {"ELZ1", [](const SettingsRecord& r) { return QVariant(r.elz1); }},
    {"ELZ2", [](const SettingsRecord& r) { return QVariant(r.elz2); }},
    {"PktSek", [](const SettingsRecord& r) { return QVariant(r.pktSek); }},
    {"Sound0", [](const SettingsRecord& r) { return QVariant(r.soundFile[0]); }},
    {"Sound1", [](const SettingsRecord& r) { return QVariant(r.soundFile[1]); }},
    {"Sound2", [](const SettingsRecord& r) { return QVariant(r.soundFile[2]); }},
    {"C0", [](const SettingsRecord& r) { return QVariant(int(r.colour[0])); }},
    {"C1", [](const SettingsRecord& r) { return QVariant(int(r.colour[1])); }},
    {"C2", [](const SettingsRecord& r) { return QVariant(int(r.colour[2])); }},
    {"C3", [](const SettingsRecord& r) { return QVariant(int(r.colour[3])); }},
    {"C4", [](const SettingsRecord& r) { return QVariant(int(r.colour[4])); }},
    {"SekPachka", [](const SettingsRecord& r) { return QVariant(r.sekPachka); }},
    {"Monitor", [](const SettingsRecord& r) { return QVariant(r.monitor); }},
    {"Eli", [](const SettingsRecord& r) { return QVariant(int(r.eli)); }},
    {"FiltInd", [](const SettingsRecord& r) { return QVariant(r.filtInd); }},
    {"Zeile1", [](const SettingsRecord& r) { return QVariant(r.zeile1); }},
    {"Zeile2", [](const SettingsRecord& r) { return QVariant(r.zeile2); }},
    {"Phases", [](const SettingsRecord& r) { return QVariant(r.phases); }},
    {"AutoFrei", [](const SettingsRecord& r) { return QVariant(int(r.autoFrei)); }},
    {"StartList", [](const SettingsRecord& r) { return QVariant(r.startList); }},
    {"StartListType", [](const SettingsRecord& r) { return QVariant(r.startListType); }},
    {"StartListEntry", [](const SettingsRecord& r) { return QVariant(r.startListEntry); }},
    {"Sperrzeit", [](const SettingsRecord& r) { return QVariant(r.sperrzeit); }},
    {"Phase2NachFehler", [](const SettingsRecord& r) { return QVariant(int(r.phase2NachFehler)); }},
    {"LivePort", [](const SettingsRecord& r) { return QVariant(r.livePort); }},
    {"LiveShared", [](const SettingsRecord& r) { return QVariant(int(r.liveShared)); }},
};

// Missing, a list, or text that is no number: unreadable.
std::optional<int> ReadInteger(const QVariantMap& store, const char* name)
{
    const QVariant value = store.value(QLatin1String(name));
    // A list is refused outright rather than handed to toInt.
    if (!value.isValid() || value.metaType().id() == QMetaType::QStringList)
        return std::nullopt;
    bool ok = false;
    // The ok flag rejects text such as "abc"; the caller then keeps the record's value.
    const int number = value.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

// A missing text reads as empty; a value of another type is unreadable.
std::optional<QString> ReadText(const QVariantMap& store, const char* name)
{
    const QVariant value = store.value(QLatin1String(name));
    // A missing text is no error. It gives "", which the caller writes over the default, so a
    // missing Zeile1 empties "Klassisches" once the loading gets that far.
    if (!value.isValid())
        return QString();
    // Only a real QString counts; a number stored under a text name keeps the record's value.
    if (value.metaType().id() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

// QSettings keeps the first error it met, so a FormatError from reading a
// damaged file would hide a later write error; ask the store itself too.
bool WasWritten(const QSettings& store)
{
    // A FormatError left from reading does not count against the write, so a damaged file that was
    // written over still reports success.
    return store.status() != QSettings::AccessError && store.isWritable();
}

} // namespace

QString SettingsTitle()
{
    return QStringLiteral("2-Phasen-Springprüfung");
}

void LoadSettings(QSettings& store, SettingsRecord& record)
{
    // All the reading happens in the map overload; copying every key here gives both overloads the
    // same rules.
    QVariantMap values;
    for (const QString& key : store.allKeys())
        values.insert(key, store.value(key));
    LoadSettings(values, record);
}

void LoadSettings(const QVariantMap& store, SettingsRecord& record)
{
    // An empty store returns before ClampLoadedSettings, so the record stays exactly as the caller
    // passed it.
    if (store.isEmpty())
        return;
    for (const LoadStep& step : kLoadOrder) {
        // Only integer steps can end the loading. Text steps never do, because ReadText turns a
        // missing text into "".
        if (step.setInteger) {
            // A missing value ends the loading; one that cannot be read keeps
            // its default, and the loading goes on, so one damaged value
            // never costs the settings after it.
            if (!store.contains(QLatin1String(step.name)))
                break;
            // Port1..Port3 each appear twice. A missing Port1 therefore stops before anything is
            // read, while a Port1 holding text leaves both its port number and its line pair at
            // their defaults.
            if (const std::optional<int> value = ReadInteger(store, step.name))
                step.setInteger(record, *value);
        } else {
            if (const std::optional<QString> text = ReadText(store, step.name))
                step.setText(record, *text);
        }
    }
    // This also runs after a stopped load, so the values read before the stop are clamped too.
    ClampLoadedSettings(record);
}

void ClampLoadedSettings(SettingsRecord& record)
{
    // The lower bound 10 matches the shortest block ComputeTimePoints uses; a stored 0 becomes 10.
    record.sekPachka = std::clamp(record.sekPachka, 10, 99900);
    record.pktSek = std::clamp(record.pktSek, 0, 99900);
    // This keeps the countdown within the clock's three digits; a negative value becomes 0.
    record.timer = std::clamp(record.timer, 0, kMaxCountdownSeconds);
    record.monitor = std::max(record.monitor, 0);
    record.phases = std::clamp(record.phases, 1, 2);
    record.startListType = std::clamp(record.startListType, 0, 1);
    record.startListEntry = std::max(record.startListEntry, 0);
    // A port outside the range is reset to the record's default rather than moved to the nearest
    // bound, so 80 gives 8765.
    if (record.livePort < kMinLivePort || record.livePort > kMaxLivePort)
        record.livePort = SettingsRecord{}.livePort;
    // The high byte of a stored port can hold up to 255; any value above 1 becomes 1 (RTS/CTS).
    for (int& pair : record.linePair)
        pair = std::clamp(pair, 0, 1);
}

bool SaveSettings(QSettings& store, const SettingsRecord& record)
{
    if (!store.isWritable())
        return false;
    for (const SaveStep& step : kSaveOrder)
        store.setValue(QLatin1String(step.name), step.get(record));
    // sync writes the values out and refreshes status(), which WasWritten reads.
    store.sync();
    return WasWritten(store);
}

bool ResetSettings(QSettings& store)
{
    // Both an empty store and an unwritable one give false without touching the store.
    if (store.allKeys().isEmpty() || !store.isWritable())
        return false;
    // clear removes every key, and sync then writes the removal out.
    store.clear();
    store.sync();
    return WasWritten(store);
}
