// A store of arbitrary values (any of the record's names, any type: numbers
// of every size, texts, lists, bytes, nothing) loaded into the settings
// record: no crash, and the values that would harm other parts are mended.
#include "core/settings/settings_io.h"

#include <QVariant>

#include "fuzz_require.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

const char* const kNames[] = {"Port1", "Port2", "Port3", "Alg1", "Alg2", "Alg3", "Timer", "PktSek", "Left",
    "Top", "Width", "Height", "Sound", "Sound0", "Sound1", "Sound2", "ELZ1", "ELZ2", "C0", "C1", "C2", "C3",
    "C4", "SekPachka", "Monitor", "Eli", "FiltInd", "Zeile1", "Zeile2", "Phases", "AutoFrei", "Fremd"};

// Reads the input piece by piece; past its end every piece is zero.
struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;

    bool AtEnd() const { return at >= size; }
    std::uint8_t Byte() { return at < size ? data[at++] : 0; }
    std::int64_t Number()
    {
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i)
            value = value << 8 | Byte();
        return std::int64_t(value);
    }
    QByteArray Bytes()
    {
        const std::size_t length = std::min<std::size_t>(Byte(), size - std::min(at, size));
        const QByteArray bytes(reinterpret_cast<const char*>(data + at), qsizetype(length));
        at += length;
        return bytes;
    }
};

QVariant Value(Input& in)
{
    switch (in.Byte() % 10) {
    case 0: return QVariant(int(in.Number()));
    case 1: return QVariant(qlonglong(in.Number()));
    case 2: return QVariant(qulonglong(in.Number()));
    case 3: {
        const std::int64_t bits = in.Number();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return QVariant(d);
    }
    case 4: return QVariant(QString::fromUtf8(in.Bytes()));
    case 5: return QVariant(QStringList{QString::fromUtf8(in.Bytes()), QString::fromUtf8(in.Bytes())});
    case 6: return QVariant(in.Bytes());
    case 7: return QVariant(bool(in.Byte() & 1));
    case 8: return QVariant(QString::number(in.Number()));
    default: return QVariant();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QVariantMap store;
    Input in{data, size};
    for (int i = 0; i < 64 && !in.AtEnd(); ++i) {
        const char* name = kNames[in.Byte() % std::size(kNames)];
        store.insert(QLatin1String(name), Value(in));
    }
    SettingsRecord record;
    LoadSettings(store, record);
    Require(record.sekPachka >= 10 && record.sekPachka <= 99900);
    Require(record.pktSek >= 0 && record.pktSek <= 99900);
    Require(record.timer >= 0 && record.timer <= 9999);
    Require(record.monitor >= 0);
    Require(record.phases == 1 || record.phases == 2);
    for (int pair : record.linePair)
        Require(pair == 0 || pair == 1);
    for (int port : record.portNumber)
        Require(port >= 0 && port <= 255);
    return 0;
}
