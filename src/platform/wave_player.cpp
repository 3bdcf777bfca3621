#include "platform/wave_player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>

namespace {

// The output's buffer, kept small so that a sound's end is not held back
// by it. The sound is fed from a thread of its own, so a busy window cannot
// let it run dry; below about 50 ms the PulseAudio output starved between
// two feeds and played only the first few milliseconds.
constexpr int kBufferMs = 100;
// Silence between the plays of one signal, and behind the last: the
// output may drop the last part of a stream when it is closed.
constexpr int kGapMs = 150;
constexpr int kTrailingSilenceMs = 200;
// A stream is closed this long after it began to play plus the sound's
// length: the output reports data as played once it has taken it, and a
// closed stream drops what the output still holds. An output that never
// begins (a stalled device, no sound server) frees it after the limit.
constexpr int kCloseAfterMs = 400;
constexpr int kStallLimitMs = 2000;

QAudioFormat FormatOf(const WaveSound& sound)
{
    QAudioFormat format;
    format.setSampleRate(sound.sampleRate);
    format.setChannelCount(sound.channels);
    if (sound.encoding == 1 && sound.bitsPerSample == 8)
        format.setSampleFormat(QAudioFormat::UInt8);
    else if (sound.encoding == 1 && sound.bitsPerSample == 16)
        format.setSampleFormat(QAudioFormat::Int16);
    else if (sound.encoding == 1 && sound.bitsPerSample == 32)
        format.setSampleFormat(QAudioFormat::Int32);
    else if (sound.encoding == 3 && sound.bitsPerSample == 32)
        format.setSampleFormat(QAudioFormat::Float);
    // Anything else (24-bit, compressed) stays invalid: it is not played.
    if (format.bytesPerFrame() != sound.blockAlign)
        return {};
    return format;
}

// The sound `count` times with a short silence between, and silence behind.
QByteArray Sequence(const WaveSound& sound, int count)
{
    const QByteArray once = SamplesWithSilence(sound, kGapMs);
    QByteArray all = once.repeated(count - 1);
    all += SamplesWithSilence(sound, kTrailingSilenceMs);
    return all;
}

// One signal on its own stream; it plays alongside any other and deletes
// itself once it has been heard.
class Playback : public QObject {
public:
    Playback(const QAudioDevice& device, const QAudioFormat& format, QByteArray samples, QObject* owner)
        : QObject(owner), samples_(std::move(samples)), sink_(device, format),
          totalUs_(format.durationForBytes(samples_.size()))
    {
        source_.setBuffer(&samples_);
        source_.open(QIODevice::ReadOnly);
        sink_.setBufferSize(format.bytesForDuration(qint64(kBufferMs) * 1000));
        watch_.setInterval(20);
        connect(&watch_, &QTimer::timeout, this, [this] { Look(); });
    }

    void Start()
    {
        sink_.start(&source_);
        requested_.start();
        watch_.start();
    }

private:
    void Look()
    {
        if (!playing_.isValid() && sink_.state() == QAudio::ActiveState)
            playing_.start();
        const qint64 soundMs = totalUs_ / 1000;
        const bool heard = playing_.isValid() && playing_.elapsed() >= soundMs + kCloseAfterMs;
        const bool stalled = requested_.elapsed() >= soundMs + kStallLimitMs;
        if (heard || stalled || sink_.state() == QAudio::StoppedState) {
            watch_.stop();
            sink_.stop();
            deleteLater();
        }
    }

    QByteArray samples_;
    QBuffer source_;
    QAudioSink sink_;
    qint64 totalUs_;
    QTimer watch_;
    QElapsedTimer requested_;
    QElapsedTimer playing_; // since the output began to play
};

// Reading, decoding and feeding run on the sound thread: a play command
// costs the window only the posting of a message.
class QtWavePlayer : public SignalPlayer {
public:
    QtWavePlayer()
    {
        thread_.setObjectName(QStringLiteral("Signal sound"));
        streams_.moveToThread(&thread_);
        thread_.start();
    }

    ~QtWavePlayer() override
    {
        // The streams go on the thread they live on, then the thread ends.
        QMetaObject::invokeMethod(
            &streams_, [this] { qDeleteAll(streams_.children()); }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }

    void Play(const QString& file, int count) override
    {
        if (count < 1)
            return;
        QMetaObject::invokeMethod(&streams_, [this, file, count] { StartPlay(file, count); }, Qt::QueuedConnection);
    }

private:
    void StartPlay(const QString& file, int count)
    {
        const std::optional<WaveSound> sound = ReadWaveFile(file);
        if (!sound)
            return; // not playable: stay silent
        const QAudioFormat format = FormatOf(*sound);
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (!format.isValid() || device.isNull())
            return;
        (new Playback(device, format, Sequence(*sound, count), &streams_))->Start();
    }

    QThread thread_;
    QObject streams_; // lives on the sound thread and owns the playing streams
};

} // namespace

std::unique_ptr<SignalPlayer> CreateWavePlayer()
{
    return std::make_unique<QtWavePlayer>();
}
