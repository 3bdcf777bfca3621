#include "platform/wave_player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QTimer>

namespace {

// The sound output is fed from this thread in small steps: a buffer this
// long carries a sound over a busy moment of the window without a gap.
constexpr int kBufferMs = 1000;
// A sound has ended once the output reports this much more than its length
// played (the report is an estimate). Stopping the stream drops what it
// still holds: the silence behind every sound is what gets lost.
constexpr int kEndSafetyMs = 100;
constexpr int kTrailingSilenceMs = 2 * kEndSafetyMs;
// Should the output never report the sound as played, it counts as ended
// this long after its last sample went into the buffer.
constexpr int kDrainLimitMs = kBufferMs + 500;
// A play that waits gives up this long after the sound should have ended,
// counted from the moment it really started; nor does a sound that never
// starts hold the caller for longer than the start limit.
constexpr int kEndMarginMs = 500;
constexpr int kStartLimitMs = 2000;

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

// One sound on its way to the output: the samples and the stream that plays them.
struct Playback : QObject {
    QByteArray samples;
    QBuffer source;
    QAudioSink sink;
    qint64 soundUs; // the sound without the silence behind it
    int durationMs; // everything handed to the output
    QElapsedTimer drain; // since the last sample went into the buffer
    QTimer watch;

    Playback(const QAudioDevice& device, const QAudioFormat& format, const WaveSound& sound, QObject* owner)
        : QObject(owner), samples(SamplesWithSilence(sound, kTrailingSilenceMs)), sink(device, format),
          soundUs(format.durationForBytes(sound.samples.size())),
          durationMs(int(format.durationForBytes(samples.size()) / 1000))
    {
        source.setBuffer(&samples);
        source.open(QIODevice::ReadOnly);
        sink.setBufferSize(format.bytesForDuration(qint64(kBufferMs) * 1000));
        // An ended sound gives its stream back at once.
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, this, [this] {
            if (Ended()) {
                watch.stop();
                sink.stop();
            }
        });
    }

    void Start()
    {
        sink.start(&source);
        watch.start();
    }

    // The output went idle in the middle of a sound when it ran dry; at the
    // end it still holds the last part of the sound when it goes idle.
    bool Ended()
    {
        if (sink.state() == QAudio::StoppedState)
            return true;
        if (sink.state() != QAudio::IdleState || !source.atEnd())
            return false;
        if (!drain.isValid())
            drain.start();
        return sink.processedUSecs() >= soundUs + kEndSafetyMs * 1000 || drain.elapsed() > kDrainLimitMs;
    }
};

class QtWavePlayer : public SignalPlayer {
public:
    void Play(const QString& file, bool wait) override
    {
        const std::optional<WaveSound> sound = ReadWaveFile(file);
        if (!sound)
            return; // not playable: stay silent
        const QAudioFormat format = FormatOf(*sound);
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (!format.isValid() || device.isNull())
            return;
        // One sound at a time: a new one silences the one still playing.
        // The old stream goes later, from the event loop: its end lets
        // pending events run, which must not happen in the middle of a play.
        if (playing_) {
            playing_->sink.stop();
            playing_.release()->deleteLater();
        }
        playing_ = std::make_unique<Playback>(device, format, *sound, &streams_);
        playing_->Start();
        if (wait)
            WaitForEnd(*playing_);
    }

private:
    // Waits until the sound has ended. The bound counts from the moment the
    // output really starts to play, not from the request, so a slow start
    // never cuts a sound short.
    // From the real start: the sound, the output's buffer ahead of it, a margin.
    static int EndLimitMs(const Playback& play) { return play.durationMs + kBufferMs + kEndMarginMs; }

    static void WaitForEnd(Playback& play)
    {
        if (play.Ended())
            return;
        QEventLoop loop;
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
        // A newer sound replaced this one.
        QObject::connect(&play.sink, &QObject::destroyed, &loop, &QEventLoop::quit);
        QObject::connect(&play.sink, &QAudioSink::stateChanged, &loop, [&](QAudio::State state) {
            if (state == QAudio::ActiveState && bound.remainingTime() > EndLimitMs(play))
                bound.start(EndLimitMs(play));
        });
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, &loop, [&] {
            if (play.Ended())
                loop.quit();
        });
        look.start(10);
        bound.start(kStartLimitMs + EndLimitMs(play));
        if (play.sink.state() == QAudio::ActiveState)
            bound.start(EndLimitMs(play));
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }

    QObject streams_; // owns the old streams until they are gone
    std::unique_ptr<Playback> playing_;
};

} // namespace

std::unique_ptr<SignalPlayer> CreateWavePlayer()
{
    return std::make_unique<QtWavePlayer>();
}
