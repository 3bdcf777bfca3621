#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

// The parts of a PCM wave file that playback needs.
struct WaveSound {
    QByteArray samples; // body of the "data" chunk, whole sample frames only
    int encoding = 0; // 1 integer PCM, 3 floating point
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int blockAlign = 0; // bytes of one sample frame, all channels
    int byteRate = 0;
    int DurationMs() const { return int(qint64(samples.size()) * 1000 / byteRate); }
};

// Signal files larger than this are not read at all.
constexpr qint64 kMaxWaveBytes = 16 * 1024 * 1024;
// A signal is a short sound: a longer file plays its first seconds only.
constexpr int kMaxSignalMs = 5000;

// Parses the bytes of a RIFF wave file; nullopt when they hold no playable
// sound. The header's byte rate and frame size must agree with its channels,
// sample rate and sample size (a crafted header could otherwise make a tiny
// file last for hours). A data size past the end (a file cut off or written
// as a stream) counts up to the end; samples beyond kMaxSignalMs are dropped.
std::optional<WaveSound> ParseWave(const QByteArray& bytes);

// The samples of `sound` followed by `silenceMs` of silence.
QByteArray SamplesWithSilence(const WaveSound& sound, int silenceMs);

// Reads a wave file. Only a regular, readable file is opened: a FIFO or a
// device would block the caller in open() or never end.
std::optional<WaveSound> ReadWaveFile(const QString& path);

// Playing length of a wave file in milliseconds, or -1 when it cannot be played.
int WaveDurationMs(const QString& file);
