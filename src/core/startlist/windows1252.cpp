#include "core/startlist/windows1252.h"

#include <QByteArray>

namespace {

// 0x80 to 0x9F; every other byte is the Latin-1 character of the same number.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

void AppendWindows1252(QString& out, const char* bytes, qsizetype size)
{
    const qsizetype start = out.size();
    out.resize(start + size);
    QChar* dest = out.data() + start;
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        dest[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHighControls[b - 0x80]) : QChar(b);
    }
}

QString FromWindows1252(const QByteArray& bytes)
{
    QString out;
    AppendWindows1252(out, bytes.constData(), bytes.size());
    return out;
}
