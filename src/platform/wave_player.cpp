#include "platform/wave_player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QTimer>

namespace {

// The sound output is fed from this thread in small steps: a buffer this
// long carries a sound over a busy moment of the window without a gap.
constexpr int kBufferMs = 400;
// When the last sample has gone into that buffer the output stops and drops
// what the buffer still holds: every sound is followed by more silence than
// the buffer holds, so only silence is lost.
constexpr int kTrailingSilenceMs = kBufferMs + 100;
// A play that waits gives up this long after the sound should have ended,
// counted from the moment it really started.
constexpr int kEndMarginMs = 500;
// Nor does a sound that never starts hold the caller for longer than this.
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
    int durationMs;

    Playback(const QAudioDevice& device, const QAudioFormat& format, QByteArray data, QObject* owner)
        : QObject(owner), samples(std::move(data)), sink(device, format),
          durationMs(int(format.durationForBytes(samples.size()) / 1000))
    {
        source.setBuffer(&samples);
        source.open(QIODevice::ReadOnly);
        sink.setBufferSize(format.bytesForDuration(qint64(kBufferMs) * 1000));
    }
    // Ended: every sample went out or the output stopped. (The output also
    // turns idle for a moment when it ran dry in the middle of a sound.)
    bool Ended() const
    {
        return sink.state() == QAudio::StoppedState || (sink.state() == QAudio::IdleState && source.atEnd());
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
        playing_ = std::make_unique<Playback>(
            device, format, SamplesWithSilence(*sound, kTrailingSilenceMs), &streams_);
        Playback& play = *playing_;
        // A sound that has ended gives its stream back at once.
        QObject::connect(&play.sink, &QAudioSink::stateChanged, &play.sink, [&play] {
            if (play.Ended())
                play.sink.stop();
        });
        play.sink.start(&play.source);
        if (wait)
            WaitForEnd(play);
    }

private:
    // Waits until the sound has ended. The bound counts from the moment the
    // output really starts to play, not from the request, so a slow start
    // never cuts a sound short.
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
            if (state == QAudio::ActiveState && bound.remainingTime() > play.durationMs + kEndMarginMs)
                bound.start(play.durationMs + kEndMarginMs);
            else if (play.Ended())
                loop.quit();
        });
        bound.start(kStartLimitMs + play.durationMs + kEndMarginMs);
        if (play.sink.state() == QAudio::ActiveState)
            bound.start(play.durationMs + kEndMarginMs);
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
