// Reading a start list of 65 535 starters: a dBase table and a text list,
// time per thousand entries, next to python3-dbfread (or python3-dbf) reading
// the same table in a separate process. Then the cost of filling the
// start-number box with all choices on an offscreen window.
#include "bench_app.h"
#include "core/startlist/start_list.h"
#include "core/startlist/start_list_file.h"
#include "ui/controls/glyph_button.h"
#include "ui/startlist/start_list_view.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Every reader check, and the Python script's assert, compare the number of entries read with this
// count.
constexpr int kEntries = 65535;
constexpr int kRepeats = 9;

struct Field {
    const char* name;
    int length;
};
// Each record is one flag byte plus these widths: 1 + 6 + 20 + 25 + 20 = 72 bytes.
constexpr Field kFields[] = {{"KOPFNR", 6}, {"PFNAM", 20}, {"NAME", 25}, {"VNAME", 20}};

// Writes the lowest `bytes` bytes of value, low byte first. For example, 300 in 2 bytes gives 0x2C
// then 0x01; higher bytes are dropped.
void Put(QByteArray& b, qsizetype at, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b[at + i] = char((value >> (8 * i)) & 0xFF);
}

// A dBase III table (code page 850) as an export from a show office looks.
QByteArray MakeTable()
{
    const int fields = int(std::size(kFields));
    // The header is 32 bytes, then 32 bytes per field descriptor, then one terminator byte: 32 +
    // 4·32 + 1 = 161 here.
    const int headerLength = 32 + 32 * fields + 1;
    int recordLength = 1;
    for (const Field& f : kFields)
        recordLength += f.length;
    QByteArray b(headerLength, '\0');
    b[0] = 0x03;
    // The record count, header length and record length go at offsets 4, 8 and 10, in that order.
    Put(b, 4, kEntries, 4);
    Put(b, 8, quint32(headerLength), 2);
    Put(b, 10, quint32(recordLength), 2);
    b[29] = 0x02; // code page 850
    // Each descriptor has the field name at its start, the type 'C' at offset 11 and the width at
    // offset 16; the rest stays zero.
    for (int i = 0; i < fields; ++i) {
        const qsizetype d = 32 + 32 * i;
        b.replace(d, qsizetype(qstrlen(kFields[i].name)), kFields[i].name);
        b[d + 11] = 'C';
        b[d + 16] = char(kFields[i].length);
    }
    b[headerLength - 1] = 0x0D;
    for (int r = 0; r < kEntries; ++r) {
        // The numbers cycle through r % 997 and r % 31, so names repeat across the 65 535 rows
        // while the start numbers stay unique.
        const QByteArray values[]
            = {QByteArray::number(r + 1), "Gr\x94\xE1\x65nwahn " + QByteArray::number(r % 997),
                "M\x81ller, Anna", "RV S\x81\x64 " + QByteArray::number(r % 31)};
        // The leading blank is the record's flag byte. Each value is padded or cut to its field's
        // width, so every record is exactly recordLength bytes.
        QByteArray record(" ");
        for (int i = 0; i < fields; ++i)
            record += values[i].leftJustified(kFields[i].length, ' ', true);
        b += record;
    }
    b += '\x1A';
    return b;
}

// The text list is tab-separated with CRLF line ends and one header line, so it has kEntries + 1
// lines.
QByteArray MakeText()
{
    QByteArray text("Nr.\tPferd\tReiter\tVerein\r\n");
    for (int r = 0; r < kEntries; ++r)
        text += QByteArray::number(r + 1) + "\tGr\xF6\xDF\x65nwahn " + QByteArray::number(r % 997)
            + "\tAnna M\xFCller\tRV S\xFC\x64 " + QByteArray::number(r % 31) + "\r\n";
    return text;
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // True only if the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Median of the runs, in milliseconds.
double MedianMs(const std::function<void()>& run)
{
    std::vector<double> ms;
    for (int i = 0; i < kRepeats; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// The same table read by Python: the median of its runs inside the Python
// process (its start is not counted). Negative when Python cannot read it.
double PythonMs(const QString& table, QString* reader)
{
    const QString python = QStringLiteral("/usr/bin/python3");
    if (!QFile::exists(python)) {
        *reader = QStringLiteral("no /usr/bin/python3");
        return -1;
    }
    // The script tries dbfread first and falls back to dbf. It times only the reads inside Python,
    // asserts the row count and prints the reader's name, then its median.
    const QString script = QStringLiteral(R"(
import sys, time
path, repeats = sys.argv[1], int(sys.argv[2])
try:
    import dbfread
    name = 'dbfread ' + dbfread.__version__
    def read():
        return [(r['KOPFNR'], r['PFNAM'], r['NAME'], r['VNAME']) for r in dbfread.DBF(path, encoding='cp850')]
except ImportError:
    import dbf
    name = 'python3-dbf'
    def read():
        with dbf.Table(path) as t:
            return [(r.KOPFNR, r.PFNAM, r.NAME, r.VNAME) for r in t]
times = []
for _ in range(repeats):
    start = time.perf_counter()
    rows = read()
    times.append((time.perf_counter() - start) * 1000)
assert len(rows) == %1
times.sort()
print(name)
print(times[len(times) // 2])
)")
                               .arg(kEntries);
    QProcess p;
    // It runs three repeats, with up to 300 s to finish; a missing module or a failed assert ends
    // with a nonzero exit.
    p.start(python, {QStringLiteral("-c"), script, table, QString::number(3)});
    if (!p.waitForFinished(300'000) || p.exitCode() != 0) {
        *reader = QStringLiteral("python3 without dbfread or dbf (install python3-dbfread)");
        return -1;
    }
    const QStringList out = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    if (out.size() < 2) {
        *reader = QStringLiteral("python3 gave no result");
        return -1;
    }
    *reader = out[0];
    return out[1].toDouble();
}

void PrintRow(const char* what, double ms)
{
    // The second figure is per thousand entries: for example, 131 ms for 65 535 entries gives
    // about 2.0 ms.
    std::printf("%-44s %10.2f ms %10.3f ms\n", what, ms, ms * 1000.0 / kEntries);
}

} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir config;
    bench::PrepareOffscreen(config);
    QApplication app(argc, argv);

    // The start lists go in a folder separate from the settings folder.
    QTemporaryDir dir;
    const QString table = dir.filePath(QStringLiteral("starter.dbf"));
    const QString text = dir.filePath(QStringLiteral("starter.txt"));
    const QString utf8 = dir.filePath(QStringLiteral("starter-utf8.txt"));
    // The UTF-8 copy is made by taking the text bytes as Latin-1 and encoding them as UTF-8.
    if (!Write(table, MakeTable()) || !Write(text, MakeText())
        || !Write(utf8, QString::fromLatin1(MakeText()).toUtf8())) {
        std::fprintf(stderr, "cannot write the test files in %s\n", qPrintable(dir.path()));
        return 1;
    }

    auto readAll = [](const QString& path, StartListFormat format) {
        // qFatal stops the run on a short or failed read, so a broken reader cannot show up as a
        // fast time.
        return [path, format] {
            const StartListRead read = ReadStartListFile(path, format);
            if (read.entries.size() != kEntries)
                qFatal("read %lld entries instead of %d: %s", qlonglong(read.entries.size()), kEntries,
                    qPrintable(read.error));
        };
    };
    std::printf("%d starters, median of %d runs%44s\n", kEntries, kRepeats, "per 1000");
    // dbfMs is kept as the divisor for the Python comparison below.
    const double dbfMs = MedianMs(readAll(table, StartListFormat::Dbase));
    PrintRow("dBase table (file to entries)", dbfMs);
    PrintRow("text list, Windows-1252", MedianMs(readAll(text, StartListFormat::Text)));
    PrintRow("text list, UTF-8", MedianMs(readAll(utf8, StartListFormat::Text)));

    // The whole load as the operator sees it: entries, choices, first starter.
    QWidget window;
    auto* bDB = new QPushButton(&window);
    auto* cbStartN = new QComboBox(&window);
    cbStartN->setEditable(true);
    auto* sb1m = new TLbSpeedButton(QIcon(), &window);
    auto* sb1p = new TLbSpeedButton(QIcon(), &window);
    auto* label = new QLabel(&window);
    StartList list;
    StartListView view({bDB, cbStartN, sb1m, sb1p, label}, list);
    window.show();
    // The entries are read once, outside the timing, so this row times only filling the list and
    // its widgets.
    const QStringList entries = ReadStartListFile(table, StartListFormat::Dbase).entries;
    PrintRow("list and start-number box filled", MedianMs([&] {
        // Clearing first makes every repeat fill the list from empty.
        list.Replace({});
        list.Replace(entries);
    }));

    QString reader;
    const double pythonMs = PythonMs(table, &reader);
    // A missing or failing Python leaves out only the comparison; the run still returns 0.
    if (pythonMs < 0) {
        std::printf("Python comparison left out: %s\n", qPrintable(reader));
        return 0;
    }
    PrintRow(qPrintable(QStringLiteral("dBase table, %1").arg(reader)), pythonMs);
    // For example, Python at 400 ms against 16 ms here gives 25x, which meets the target of 20x.
    const double ratio = pythonMs / dbfMs;
    std::printf("dBase reader %.1fx faster than %s (target: at least 20x) %s\n", ratio, qPrintable(reader),
        ratio >= 20 ? "met" : "MISSED");
    return 0;
}
