/*
 * Tests how a SettingsRecord is saved to and loaded from the INI store. kFields lists every loaded
 * value in the order the loader reads it, each with a getter that turns the record field into a
 * QVariant, so whole records can be compared field by field without naming each member.
 * SaveStored, SetRaw and Loaded each open their own store and drop it on return, so each later
 * call reads the file the earlier one left behind. WriteConfFile writes raw bytes straight to the
 * file. init() empties the store and deletes its file, so each test starts from nothing.
 */
#include <QtTest>

#include "common/settings_file.h"

#include <QRandomGenerator>
#include <algorithm>

#include "core/settings/settings_io.h"
#include "platform/settings_store.h"

namespace {

// The record as the store loads it, one entry per read in load order; the
// port values are read twice (port number, then line pair).
struct LoadedField {
    // Unique per entry and used in messages and by FieldIndex; the key can repeat, since each Port
    // key feeds two entries.
    const char* label;
    const char* key;
    // True for string fields: these read as an empty string when their key is missing, instead of
    // ending the load the way a missing integer does.
    bool text;
    // Captureless lambdas in the table convert to this plain function pointer.
    QVariant (*get)(const SettingsRecord&);
};

// An unset optional becomes an invalid QVariant, so an unset position never compares equal to a
// stored number, not even 0.
QVariant Optional(const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(); }

// The index is the position in the load sequence: FirstReadOf and FitsPrefix depend on this order.
// The port number of each Port key is read before its line pair.
const LoadedField kFields[] = {
    {"Port1 port", "Port1", false, [](const SettingsRecord& r) { return QVariant(r.portNumber[0]); }},
    {"Port2 port", "Port2", false, [](const SettingsRecord& r) { return QVariant(r.portNumber[1]); }},
    {"Port3 port", "Port3", false, [](const SettingsRecord& r) { return QVariant(r.portNumber[2]); }},
    {"Port1 pair", "Port1", false, [](const SettingsRecord& r) { return QVariant(r.linePair[0]); }},
    {"Port2 pair", "Port2", false, [](const SettingsRecord& r) { return QVariant(r.linePair[1]); }},
    {"Port3 pair", "Port3", false, [](const SettingsRecord& r) { return QVariant(r.linePair[2]); }},
    {"Alg1", "Alg1", false, [](const SettingsRecord& r) { return QVariant(r.alg[0]); }},
    {"Alg2", "Alg2", false, [](const SettingsRecord& r) { return QVariant(r.alg[1]); }},
    {"Alg3", "Alg3", false, [](const SettingsRecord& r) { return QVariant(r.alg[2]); }},
    {"Timer", "Timer", false, [](const SettingsRecord& r) { return QVariant(r.timer); }},
    {"PktSek", "PktSek", false, [](const SettingsRecord& r) { return QVariant(r.pktSek); }},
    {"Left", "Left", false, [](const SettingsRecord& r) { return Optional(r.left); }},
    {"Top", "Top", false, [](const SettingsRecord& r) { return Optional(r.top); }},
    {"Width", "Width", false, [](const SettingsRecord& r) { return QVariant(r.width); }},
    {"Height", "Height", false, [](const SettingsRecord& r) { return QVariant(r.height); }},
    {"Sound", "Sound", false, [](const SettingsRecord& r) { return QVariant(r.sound); }},
    {"Sound0", "Sound0", true, [](const SettingsRecord& r) { return QVariant(r.soundFile[0]); }},
    {"Sound1", "Sound1", true, [](const SettingsRecord& r) { return QVariant(r.soundFile[1]); }},
    {"Sound2", "Sound2", true, [](const SettingsRecord& r) { return QVariant(r.soundFile[2]); }},
    {"ELZ1", "ELZ1", false, [](const SettingsRecord& r) { return QVariant(r.elz1); }},
    {"ELZ2", "ELZ2", false, [](const SettingsRecord& r) { return QVariant(r.elz2); }},
    {"C0", "C0", false, [](const SettingsRecord& r) { return QVariant(uint(r.colour[0])); }},
    {"C1", "C1", false, [](const SettingsRecord& r) { return QVariant(uint(r.colour[1])); }},
    {"C2", "C2", false, [](const SettingsRecord& r) { return QVariant(uint(r.colour[2])); }},
    {"C3", "C3", false, [](const SettingsRecord& r) { return QVariant(uint(r.colour[3])); }},
    {"C4", "C4", false, [](const SettingsRecord& r) { return QVariant(uint(r.colour[4])); }},
    {"SekPachka", "SekPachka", false, [](const SettingsRecord& r) { return QVariant(r.sekPachka); }},
    {"Monitor", "Monitor", false, [](const SettingsRecord& r) { return QVariant(r.monitor); }},
    {"Eli", "Eli", false, [](const SettingsRecord& r) { return QVariant(r.eli); }},
    {"FiltInd", "FiltInd", false, [](const SettingsRecord& r) { return QVariant(r.filtInd); }},
    {"Zeile1", "Zeile1", true, [](const SettingsRecord& r) { return QVariant(r.zeile1); }},
    {"Zeile2", "Zeile2", true, [](const SettingsRecord& r) { return QVariant(r.zeile2); }},
    {"Phases", "Phases", false, [](const SettingsRecord& r) { return QVariant(r.phases); }},
    {"AutoFrei", "AutoFrei", false, [](const SettingsRecord& r) { return QVariant(r.autoFrei); }},
    {"StartList", "StartList", true, [](const SettingsRecord& r) { return QVariant(r.startList); }},
    {"StartListType", "StartListType", false, [](const SettingsRecord& r) { return QVariant(r.startListType); }},
    {"StartListEntry", "StartListEntry", false, [](const SettingsRecord& r) { return QVariant(r.startListEntry); }},
    {"Sperrzeit", "Sperrzeit", false, [](const SettingsRecord& r) { return QVariant(r.sperrzeit); }},
    {"Phase2NachFehler", "Phase2NachFehler", false,
     [](const SettingsRecord& r) { return QVariant(r.phase2NachFehler); }},
};
constexpr int kFieldCount = int(std::size(kFields));

// Every key a save writes, the two Live keys included, although kFields has no entry for either.
const QStringList kAllKeys{"Alg1", "Alg2", "Alg3", "AutoFrei", "C0", "C1", "C2", "C3",
    "C4", "ELZ1", "ELZ2", "Eli", "FiltInd", "Height", "Left", "LivePort", "LiveShared", "Monitor", "Phase2NachFehler", "Phases",
    "PktSek", "Port1", "Port2", "Port3", "SekPachka", "Sound", "Sound0", "Sound1",
    "Sound2", "StartList", "StartListEntry", "StartListType", "Timer", "Top", "Width", "Zeile1", "Zeile2", "Sperrzeit"};

// Looks an entry up by its unique label; qFatal aborts the whole run on a misspelt label in test
// data.
int FieldIndex(const QString& label)
{
    for (int i = 0; i < kFieldCount; ++i)
        if (label == QLatin1String(kFields[i].label))
            return i;
    qFatal("unknown field %s", qPrintable(label));
}

// First read of a key in load order: where a bad value stops the loading.
int FirstReadOf(const QString& key)
{
    // The first match wins, so for "Port2" this returns 1, the port-number entry, not 4, the
    // line-pair entry.
    for (int i = 0; i < kFieldCount; ++i)
        if (key == QLatin1String(kFields[i].key))
            return i;
    qFatal("unknown key %s", qPrintable(key));
}

// Every field differs from its default and lies inside the clamped ranges.
SettingsRecord Stored()
{
    // A default-constructed record is the reference for defaults throughout these tests.
    SettingsRecord r;
    // Each port and its line pair are saved packed into one key as pair*256+port, e.g. port 4 with
    // pair 1 is saved as 260.
    r.portNumber = {4, 7, 12};
    r.linePair = {1, 0, 1};
    r.alg = {1, 1, 1};
    r.timer = 90;
    r.pktSek = 250;
    r.sekPachka = 50;
    r.left = 120;
    // A negative value checks that the sign survives a save and a load.
    r.top = -30;
    r.width = 1024;
    r.height = 700;
    r.sound = false;
    // A comma, an umlaut and backslashes check that texts are quoted so they come back as one
    // unchanged string.
    r.soundFile = {QStringLiteral("/snd/gong ä.wav"), QStringLiteral("/snd/halt, kurz.wav"),
                   QStringLiteral("C:\\Media\\aus.wav")};
    r.elz1 = 70;
    r.elz2 = 50;
    r.colour = {0x112233, 0x445566, 0x778899, 0xAABBCC, 0x00FFEE};
    r.monitor = 1;
    r.eli = true;
    r.filtInd = 2;
    r.zeile1 = QStringLiteral("Großer Preis");
    r.zeile2 = QStringLiteral("Finale, 2. Runde");
    r.phases = 1;
    r.autoFrei = true;
    r.startList = QStringLiteral("/Turnier/Starter, Springen ä.dbf");
    r.startListType = 1;
    r.startListEntry = 17;
    r.sperrzeit = 1500;
    return r;
}

// Fields before `stop` as in `stored` (a text may also read as missing when
// the file may lack it), the rest as defaults.
bool FitsPrefix(const SettingsRecord& loaded, const SettingsRecord& stored, int stop,
                bool textMayBeMissing)
{
    // Fresh defaults, compared against every field at or past stop.
    const SettingsRecord defaults;
    for (int i = 0; i < kFieldCount; ++i) {
        const QVariant got = kFields[i].get(loaded);
        if (i >= stop) {
            // Past the stop point the loader must not have touched the field, so it must still
            // hold its default.
            if (got != kFields[i].get(defaults))
                return false;
        } else if (got != kFields[i].get(stored)
                   && !(textMayBeMissing && kFields[i].text && got == QVariant(QString()))) {
            return false;
        }
    }
    return true;
}

void CompareFields(const SettingsRecord& loaded, const SettingsRecord& expected)
{
    // QFAIL inside this helper only returns from the helper; the calling test is marked failed but
    // keeps running its following lines.
    for (const LoadedField& f : kFields) {
        if (f.get(loaded) != f.get(expected))
            QFAIL(qPrintable(QStringLiteral("%1: got %2, expected %3")
                                 .arg(QLatin1String(f.label), f.get(loaded).toString(),
                                      f.get(expected).toString())));
    }
}

// The default argument is evaluated on each call, so each call saves a fresh copy of Stored().
void SaveStored(const SettingsRecord& record = Stored())
{
    auto store = OpenSettingsStore();
    QVERIFY(SaveSettings(*store, record));
}

void SetRaw(const QString& key, const QVariant& value)
{
    auto store = OpenSettingsStore();
    // An invalid QVariant removes the key, so SetRaw(key, QVariant()) stands for a value missing
    // from the file.
    if (value.isValid())
        store->setValue(key, value);
    else
        store->remove(key);
    // Writes to the file now, so the next store opened reads the change.
    store->sync();
}

// The record is taken by value and loaded into, so any field the loader does not set keeps the
// value passed in (see firstRunKeepsDefaults).
SettingsRecord Loaded(SettingsRecord record = {})
{
    auto store = OpenSettingsStore();
    LoadSettings(*store, record);
    return record;
}

void WriteConfFile(const QByteArray& content)
{
    // Bypasses QSettings so the file can hold bytes that a save would never produce.
    QFile file(ConfPath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

} // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The saved texts below, such as "-30" and "50", are compared under a German default
        // locale, whose number formatting differs from the C locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Stops the run unless XDG_CONFIG_HOME is set, since init() clears the store and deletes
        // its file.
        QVERIFY(!qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"));
    }

    void init()
    {
        auto store = OpenSettingsStore();
        // Clear, sync, then delete the file, so no test sees keys or bytes left by the test before
        // it.
        store->clear();
        store->sync();
        QFile::remove(ConfPath());
    }

    void storeLocation()
    {
        QCOMPARE(SettingsTitle(), QStringLiteral("2-Phasen-Springprüfung"));
        QCOMPARE(OpenSettingsStore()->fileName(), ConfPath());
        SaveStored();
        QVERIFY(QFile::exists(ConfPath()));
    }

    void firstRunKeepsDefaults()
    {
        // The window sets its sound paths before loading; nothing may touch them.
        SettingsRecord initial;
        // These are not the defaults; with no store at all, loading must leave them exactly as
        // they are.
        initial.soundFile = {QStringLiteral("a.wav"), QStringLiteral("b.wav"), QStringLiteral("c.wav")};
        CompareFields(Loaded(initial), initial);
    }

    void firstSaveWritesEveryValueOnce()
    {
        // Even a record of pure defaults writes every key, and exactly the keys in kAllKeys;
        // sorting both lists makes the order irrelevant.
        SaveStored(SettingsRecord{});
        auto store = OpenSettingsStore();
        QStringList keys = store->allKeys();
        keys.sort();
        QStringList expected = kAllKeys;
        expected.sort();
        QCOMPARE(keys, expected);
    }

    void savedValues_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // 260 is 1*256+4 (port 4, pair 1), 7 is port 7 with pair 0, and 268 is 1*256+12.
        QTest::newRow("Port1 packed") << "Port1" << "260";
        QTest::newRow("Port2 packed") << "Port2" << "7";
        QTest::newRow("Port3 packed") << "Port3" << "268";
        QTest::newRow("Left") << "Left" << "120";
        QTest::newRow("Top negative") << "Top" << "-30";
        QTest::newRow("Sound off") << "Sound" << "0";
        QTest::newRow("Eli on") << "Eli" << "1";
        QTest::newRow("AutoFrei on") << "AutoFrei" << "1";
        QTest::newRow("C0") << "C0" << QString::number(0x112233);
        QTest::newRow("SekPachka") << "SekPachka" << "50";
        QTest::newRow("text with comma") << "Zeile2" << "Finale, 2. Runde";
        QTest::newRow("text with umlaut") << "Sound0" << "/snd/gong ä.wav";
    }
    void savedValues()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        SaveStored();
        const QVariant stored = OpenSettingsStore()->value(key);
        // A text with a comma must come back as a single string, not as the list an unquoted comma
        // would read as.
        QVERIFY(stored.metaType().id() != QMetaType::QStringList); // a text with a comma too
        QCOMPARE(stored.toString(), value);
    }

    void unsetPositionSavedAsZero()
    {
        SaveStored(SettingsRecord{});
        auto store = OpenSettingsStore();
        // An unset position reads back as 0, not as a missing key.
        QCOMPARE(store->value("Left").toInt(), 0);
        QCOMPARE(store->value("Top").toInt(), 0);
    }

    void roundTrip()
    {
        SaveStored();
        CompareFields(Loaded(), Stored());
    }

    void onlyPorts()
    {
        SetRaw("Port1", 260);
        // 259 = 1*256+3: port 3 with line pair 1. Port3 = 2 gives port 2 with pair 0.
        SetRaw("Port2", 259); // port 3, RTS/CTS
        SetRaw("Port3", 2);
        SettingsRecord expected;
        expected.portNumber = {4, 3, 2};
        expected.linePair = {1, 1, 0};
        CompareFields(Loaded(), expected);
    }

    // A missing integer ends the loading: everything read before it stays,
    // it and everything after keep their defaults.
    void stopsAtMissing_data()
    {
        QTest::addColumn<QString>("key");
        // Text fields are left out because a missing text reads as empty rather than ending the
        // load; the pair entries are left out so each Port key gets one row.
        for (const LoadedField& f : kFields) // each port key once
            if (!f.text && !QByteArray(f.label).endsWith("pair"))
                QTest::addRow("%s missing", f.key) << QString::fromLatin1(f.key);
    }
    void stopsAtMissing()
    {
        QFETCH(QString, key);
        SaveStored();
        SetRaw(key, QVariant());
        // The stop point is the first read of the removed key, so for a Port key both its port and
        // its pair must already be defaults.
        QVERIFY(FitsPrefix(Loaded(), Stored(), FirstReadOf(key), false));
    }

    // A value that cannot be read keeps its default; every other value,
    // before and after it, still comes from the store.
    void unreadableKeepsItsDefault_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("Timer text") << "Timer" << QVariant(QStringLiteral("abc"));
        QTest::newRow("Port2 text") << "Port2" << QVariant(QStringLiteral("3a"));
        QTest::newRow("C3 fraction") << "C3" << QVariant(QStringLiteral("1.5"));
        // A list value where an integer is expected; the following rows do the same for other
        // kinds of field.
        QTest::newRow("Eli list") << "Eli" << QVariant(QStringList{"1", "0"});
        QTest::newRow("Alg2 list") << "Alg2" << QVariant(QStringList{"1"});
        QTest::newRow("Sound1 list") << "Sound1" << QVariant(QStringList{"a", "b"});
        // The list two parts that a comma line written without quotes reads back as.
        QTest::newRow("Zeile1 unquoted comma") << "Zeile1" << QVariant(QStringList{"Finale", " 2. Runde"});
    }
    void unreadableKeepsItsDefault()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        SaveStored();
        SetRaw(key, value);
        const SettingsRecord loaded = Loaded();
        const SettingsRecord stored = Stored(), defaults;
        for (int i = 0; i < kFieldCount; ++i) {
            // Every entry read from the damaged key falls back, so a bad Port2 resets both its
            // port number and its line pair.
            const bool damaged = key == QLatin1String(kFields[i].key);
            QCOMPARE(kFields[i].get(loaded), kFields[i].get(damaged ? defaults : stored));
        }
    }

    void missingTextReadsEmpty_data()
    {
        QTest::addColumn<QString>("key");
        for (const LoadedField& f : kFields)
            if (f.text)
                QTest::newRow(f.key) << QString::fromLatin1(f.key);
    }
    void missingTextReadsEmpty()
    {
        QFETCH(QString, key);
        SaveStored();
        SetRaw(key, QVariant());
        SettingsRecord expected = Stored();
        SettingsRecord loaded = Loaded();
        const int i = FirstReadOf(key);
        // The missing text reads as an empty string, not as its default.
        QCOMPARE(kFields[i].get(loaded), QVariant(QString()));
        // Everything else, before and after it, still comes from the store.
        for (int j = 0; j < kFieldCount; ++j)
            if (j != i)
                QCOMPARE(kFields[j].get(loaded), kFields[j].get(expected));
    }

    // Stored values outside their sane ranges; loading goes on after them.
    void clampedOnLoad_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("raw");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("SekPachka 0") << "SekPachka" << 0 << "SekPachka" << QVariant(10);
        QTest::newRow("SekPachka negative") << "SekPachka" << -5 << "SekPachka" << QVariant(10);
        // SekPachka is kept within 10 to 99900: 0 and -5 rise to 10, and 100000 falls to 99900.
        QTest::newRow("SekPachka huge") << "SekPachka" << 100000 << "SekPachka" << QVariant(99900);
        QTest::newRow("PktSek negative") << "PktSek" << -1 << "PktSek" << QVariant(0);
        QTest::newRow("PktSek huge") << "PktSek" << 99901 << "PktSek" << QVariant(99900);
        QTest::newRow("Timer negative") << "Timer" << -1 << "Timer" << QVariant(0);
        QTest::newRow("Timer huge") << "Timer" << 10000 << "Timer" << QVariant(999);
        // Timer's upper bound is 999, so 1000 is clamped as well.
        QTest::newRow("Timer 1000") << "Timer" << 1000 << "Timer" << QVariant(999); // shown as 099,00 before
        QTest::newRow("Timer 999 kept") << "Timer" << 999 << "Timer" << QVariant(999);
        QTest::newRow("Timer 0 kept") << "Timer" << 0 << "Timer" << QVariant(0);
        QTest::newRow("Monitor negative") << "Monitor" << -2 << "Monitor" << QVariant(0);
        QTest::newRow("Monitor 5 kept") << "Monitor" << 5 << "Monitor" << QVariant(5);
        // Phases is kept within 1 to 2.
        QTest::newRow("Phases 0") << "Phases" << 0 << "Phases" << QVariant(1);
        QTest::newRow("Phases 3") << "Phases" << 3 << "Phases" << QVariant(2);
        QTest::newRow("StartListType 2") << "StartListType" << 2 << "StartListType" << QVariant(1);
        QTest::newRow("StartListEntry negative") << "StartListEntry" << -3 << "StartListEntry" << QVariant(0);
        // 2*256+4 = 516: line pair 2 is out of range and becomes 1, while port 4 is kept (next
        // row).
        QTest::newRow("line pair 2") << "Port1" << 2 * 256 + 4 << "Port1 pair" << QVariant(1);
        QTest::newRow("line pair 2, port kept") << "Port1" << 2 * 256 + 4 << "Port1 port" << QVariant(4);
        // 0xFFFF = 255*256+255: port 255 is kept and pair 255 becomes 1.
        QTest::newRow("Port2 0xFFFF port") << "Port2" << 0xFFFF << "Port2 port" << QVariant(255);
        QTest::newRow("Port2 0xFFFF pair") << "Port2" << 0xFFFF << "Port2 pair" << QVariant(1);
        // These values lie outside what the UI would offer but are not clamped.
        QTest::newRow("ELZ1 3 kept") << "ELZ1" << 3 << "ELZ1" << QVariant(3);
        QTest::newRow("ELZ2 1200 kept") << "ELZ2" << 1200 << "ELZ2" << QVariant(1200);
        QTest::newRow("Width tiny kept") << "Width" << 10 << "Width" << QVariant(10);
    }
    void clampedOnLoad()
    {
        QFETCH(QString, key);
        QFETCH(int, raw);
        QFETCH(QString, field);
        QFETCH(QVariant, expected);
        SaveStored();
        SetRaw(key, raw);
        const SettingsRecord loaded = Loaded();
        const int target = FieldIndex(field);
        QCOMPARE(kFields[target].get(loaded), expected);
        for (int j = 0; j < kFieldCount; ++j)
            if (QLatin1String(kFields[j].key) != key)
                QCOMPARE(kFields[j].get(loaded), kFields[j].get(Stored()));
    }

    void clampKeepsSaneRecord()
    {
        SettingsRecord record = Stored();
        // Clamping must change nothing in a record that is already in range, nor in the defaults.
        ClampLoadedSettings(record);
        CompareFields(record, Stored());
        SettingsRecord defaults;
        ClampLoadedSettings(defaults);
        CompareFields(defaults, SettingsRecord{});
    }

    void booleanNonZeroIsTrue_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("raw");
        QTest::newRow("Sound 5") << "Sound" << 5;
        QTest::newRow("Eli 5") << "Eli" << 5;
        QTest::newRow("Eli -1") << "Eli" << -1;
        QTest::newRow("AutoFrei 5") << "AutoFrei" << 5;
    }
    void booleanNonZeroIsTrue()
    {
        QFETCH(QString, key);
        QFETCH(int, raw);
        SettingsRecord start = Stored();
        // Sound starts off, so that the Sound row really turns the value from false to true.
        start.sound = false;
        SaveStored(start);
        SetRaw(key, raw);
        const SettingsRecord loaded = Loaded();
        // Any non-zero value, including -1, loads as true.
        QCOMPARE(kFields[FirstReadOf(key)].get(loaded), QVariant(true));
        SaveStored(loaded);
        // Saving the loaded true writes "1", whatever raw number was there before.
        QCOMPARE(OpenSettingsStore()->value(key).toString(), QStringLiteral("1"));
    }

    // Whatever lies in the file, loading ends with values in their ranges;
    // from a store that was cut short, the values it still holds arrive and
    // the rest keep their defaults.
    void garbageFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("fromStored");
        // Twelve seeded random contents, added to the hand-made broken files that follow.
        for (quint32 seed = 1; seed <= 12; ++seed)
            QTest::addRow("random %u", seed) << RandomBytes(seed, int(seed * 371)) << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("nul bytes") << QByteArray(64, '\0') << false;
        QTest::newRow("list ports") << QByteArray("[General]\nPort1=1, 2\nPort2=3\n") << false;
        QTest::newRow("broken variants")
            << QByteArray("[General]\nPort1=@Variant(\\0\\0\\0\\x7f)\nPort2=@ByteArray(\n") << false;
        QTest::newRow("only sections") << QByteArray("[General]\n[a]\n[b\n]]=\n==\n") << false;
        QTest::newRow("unterminated quote") << QByteArray("[General]\nPort1=\"4\nPort2=5\n") << false;

        // Made from a saved store: cut at line ends, or with junk appended.
        QTemporaryDir dir;
        const QString path = dir.filePath("made.conf");
        {
            // A separate file in a temporary directory provides the bytes a real save produces;
            // the scope ends so the settings are written before the file is read back.
            QSettings made(path, QSettings::IniFormat);
            SaveSettings(made, Stored());
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read back %s", qPrintable(path));
        const QByteArray saved = file.readAll();
        const QList<QByteArray> lines = saved.split('\n');
        // n = 1, 5, 9 and so on: prefixes of the saved file, each cut at a line end.
        for (int n = 1; n < lines.size(); n += 4)
            QTest::addRow("first %d lines", n) << lines.mid(0, n).join('\n') + '\n' << true;
        QTest::newRow("junk appended") << saved + RandomBytes(99, 500) << true;
        // A later Zeile1 line with an unquoted comma, plus a line with unreadable bytes, after the
        // valid content.
        QTest::newRow("junk line appended") << saved + "\nZeile1=a, b\n\x01\x02=\xff\n" << true;
        QTest::newRow("junk prepended") << RandomBytes(7, 200) + saved << true;
    }
    void garbageFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, fromStored);
        WriteConfFile(content);
        const SettingsRecord loaded = Loaded();
        // Clamping what was loaded must change nothing, so loading alone keeps every value in
        // range.
        SettingsRecord clamped = loaded;
        ClampLoadedSettings(clamped);
        CompareFields(clamped, loaded);
        // From a cut or padded real save, each field is the stored value, the default, or an empty
        // text.
        if (fromStored) {
            const SettingsRecord stored = Stored(), defaults;
            for (const LoadedField& field : kFields) {
                const QVariant got = field.get(loaded);
                QVERIFY2(got == field.get(stored) || got == field.get(defaults)
                             || (field.text && got == QVariant(QString())),
                         field.label);
            }
        }

        // The next save repairs the store.
        auto store = OpenSettingsStore();
        // A save over whatever the file held must succeed, and the load below must see every
        // stored value.
        QVERIFY(SaveSettings(*store, Stored()));
        // Releasing the store writes the file before Loaded opens a new one.
        store.reset();
        CompareFields(Loaded(), Stored());
    }

    void reset()
    {
        auto empty = OpenSettingsStore();
        // Reset reports false when nothing is stored and must not create the file.
        QVERIFY(!ResetSettings(*empty));
        QVERIFY(!QFile::exists(ConfPath()));
        empty.reset();

        SaveStored();
        auto store = OpenSettingsStore();
        QVERIFY(ResetSettings(*store));
        // Both the open store and a fresh one see no keys after a reset, and loading gives
        // defaults.
        QVERIFY(store->allKeys().isEmpty());
        store.reset();
        QVERIFY(OpenSettingsStore()->allKeys().isEmpty());
        CompareFields(Loaded(), SettingsRecord{});
        auto again = OpenSettingsStore();
        // A second reset finds nothing to remove and reports false.
        QVERIFY(!ResetSettings(*again));
    }

    void unwritableStore()
    {
        // A folder that is a plain file cannot hold the store, even for root.
        QTemporaryDir dir;
        // A plain file that stands where the store's folder should be.
        const QString blocker = dir.filePath("blocker");
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The store path runs through a file, so neither saving nor resetting can succeed.
        QSettings store(blocker + "/store.conf", QSettings::IniFormat);
        QVERIFY(!SaveSettings(store, Stored()));
        QVERIFY(!ResetSettings(store));
    }
};

QTEST_MAIN(TestSettingsStore)
#include "test_settings_store.moc"
