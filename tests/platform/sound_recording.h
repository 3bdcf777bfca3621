#pragma once
// Records what the sound server plays (the monitor of its null sink) and
// finds the sounds in a recording: stretches of signal above a level,
// separated by silence.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cmath>

// Mono samples in the range -1..1.
struct Pcm {
    int rate = 0;
    QList<float> samples;
    double Ms() const { return rate ? samples.size() * 1000.0 / rate : 0; }
};

// Reads a 8- or 16-bit PCM wave file, mixing its channels. The data size in
// the header may be unset (a recording still running): then the data runs
// to the end of the file.
inline Pcm ReadWave(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = f.readAll();
    const auto number = [&all](qsizetype at, int bytes) { // little-endian, unsigned
        quint32 value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = value << 8 | quint8(all.at(at + i));
        return value;
    };
    if (all.size() < 12 || !all.startsWith("RIFF") || all.mid(8, 4) != "WAVE")
        return {};
    int channels = 0, bits = 0, rate = 0;
    qsizetype pos = 12;
    while (pos + 8 <= all.size()) {
        const QByteArray id = all.mid(pos, 4);
        const quint32 size = number(pos + 4, 4);
        pos += 8;
        if (id == "fmt " && pos + 16 <= all.size()) {
            channels = int(number(pos + 2, 2));
            rate = int(number(pos + 4, 4));
            bits = int(number(pos + 14, 2));
        } else if (id == "data") {
            if (channels < 1 || (bits != 8 && bits != 16))
                return {};
            const qsizetype end
                = size == 0 ? all.size() : std::min<qsizetype>(all.size(), pos + qsizetype(size));
            const int frameBytes = channels * bits / 8;
            Pcm pcm;
            pcm.rate = rate;
            for (qsizetype p = pos; p + frameBytes <= end; p += frameBytes) {
                float sum = 0;
                for (int c = 0; c < channels; ++c) {
                    if (bits == 16)
                        sum += qint16(number(p + 2 * c, 2)) / 32768.0f;
                    else
                        sum += (quint8(all[p + c]) - 128) / 128.0f;
                }
                pcm.samples.append(sum / channels);
            }
            return pcm;
        }
        pos += size + (size & 1);
    }
    return {};
}

// One sound in a recording, in milliseconds from its beginning.
struct Burst {
    double startMs = 0;
    double endMs = 0;
    float peak = 0;
    double Ms() const { return endMs - startMs; }
};

// Cuts the recording into 5 ms frames; a frame sounds when its peak reaches
// `level`. Sounding frames closer than `joinMs` form one burst.
inline QList<Burst> FindBursts(const Pcm& pcm, float level = 0.003f, double joinMs = 40)
{
    QList<Burst> bursts;
    if (pcm.rate <= 0)
        return bursts;
    const int frame = std::max(1, pcm.rate / 200);
    const double frameMs = frame * 1000.0 / pcm.rate;
    for (qsizetype i = 0; i < pcm.samples.size(); i += frame) {
        float peak = 0;
        for (qsizetype j = i; j < std::min(pcm.samples.size(), i + frame); ++j)
            peak = std::max(peak, std::abs(pcm.samples[j]));
        if (peak < level)
            continue;
        const double at = i * 1000.0 / pcm.rate;
        if (!bursts.isEmpty() && at - bursts.last().endMs < joinMs) {
            bursts.last().endMs = at + frameMs;
            bursts.last().peak = std::max(bursts.last().peak, peak);
        } else {
            bursts.append({at, at + frameMs, peak});
        }
    }
    return bursts;
}

// Records the monitor of the sound server's null sink into a wave file
// (mono, 16 bit, 44.1 kHz) while the tests play. The recording runs through
// all tests: the server delivers the first data late (up to 2 s) and then
// in step with the sound.
class MonitorRecorder {
public:
    static constexpr int kRate = 44100;
    static constexpr int kHeaderBytes = 44;

    ~MonitorRecorder() { Stop(); }

    // Starts recording into `path` and returns once sound data arrives.
    bool Start(const QString& path)
    {
        path_ = path;
        QFile::remove(path_);
        parec_.start(QStringLiteral("parec"),
            {QStringLiteral("-d"), QStringLiteral("nullsink.monitor"), QStringLiteral("--file-format=wav"),
                QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(kRate),
                QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20"), path_});
        return parec_.waitForStarted(5000) && WaitFor(100, 10000);
    }

    // Milliseconds recorded so far: the sound server's own clock.
    double RecordedMs() const
    {
        const qint64 bytes = QFileInfo(path_).size() - kHeaderBytes;
        return bytes > 0 ? bytes * 1000.0 / (2 * kRate) : 0;
    }

    // Lets the event loop run until `ms` have been recorded; false when the
    // recording stalls past `timeoutMs`.
    bool WaitFor(double ms, int timeoutMs = 10000)
    {
        QEventLoop loop;
        QTimer look;
        const QDeadlineTimer deadline(timeoutMs);
        bool reached = false;
        QObject::connect(&look, &QTimer::timeout, &loop, [&] {
            reached = RecordedMs() >= ms;
            if (reached || deadline.hasExpired() || parec_.state() != QProcess::Running)
                loop.quit();
        });
        look.start(10);
        loop.exec();
        return reached;
    }

    // What was recorded from `fromMs` on.
    Pcm Since(double fromMs) const
    {
        Pcm pcm = ReadWave(path_);
        const qsizetype first = std::min(pcm.samples.size(), qsizetype(fromMs * pcm.rate / 1000));
        pcm.samples.remove(0, first);
        return pcm;
    }

    void Stop()
    {
        if (parec_.state() == QProcess::NotRunning)
            return;
        parec_.terminate();
        if (!parec_.waitForFinished(5000)) {
            parec_.kill();
            parec_.waitForFinished(5000);
        }
    }

private:
    QString path_;
    QProcess parec_;
};

// True when a sound server answers (the test command starts one).
inline bool SoundServerRuns()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty())
        return false;
    QProcess pactl;
    pactl.start(
        QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")});
    if (!pactl.waitForFinished(5000) || pactl.exitCode() != 0)
        return false;
    return pactl.readAllStandardOutput().contains("nullsink");
}
