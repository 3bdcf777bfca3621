#include "platform/wave_file.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <climits>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Little-endian numbers at `at`; the caller has checked that they lie inside.
quint32 LittleEndian(const QByteArray& b, qsizetype at, int bytes)
{
    quint32 value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | quint8(b.at(at + i));
    return value;
}
quint16 U16(const QByteArray& b, qsizetype at)
{
    return quint16(LittleEndian(b, at, 2));
}
quint32 U32(const QByteArray& b, qsizetype at)
{
    return LittleEndian(b, at, 4);
}

// Channels, rate and sample size as a sound output could play them, and a
// byte rate and frame size that follow from them.
bool ConsistentFormat(const WaveSound& sound)
{
    if (sound.channels < 1 || sound.channels > 8 || sound.sampleRate < 1000 || sound.sampleRate > 384000
        || sound.bitsPerSample < 8 || sound.bitsPerSample % 8 != 0 || sound.bitsPerSample > 32)
        return false;
    const int frame = sound.channels * sound.bitsPerSample / 8;
    return sound.blockAlign == frame && qint64(sound.byteRate) == qint64(sound.sampleRate) * frame;
}

} // namespace

std::optional<WaveSound> ParseWave(const QByteArray& bytes)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    WaveSound sound;
    bool haveFormat = false;
    qsizetype pos = 12;
    while (pos + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(pos, 4);
        const qint64 size = U32(bytes, pos + 4);
        pos += 8;
        const qsizetype available = qsizetype(std::min<qint64>(size, bytes.size() - pos));
        if (id == "fmt ") {
            if (available < 16)
                return std::nullopt;
            sound.encoding = U16(bytes, pos);
            // WAVE_FORMAT_EXTENSIBLE names the encoding in its sub-format.
            if (sound.encoding == 0xFFFE && available >= 26)
                sound.encoding = U16(bytes, pos + 24);
            sound.channels = U16(bytes, pos + 2);
            sound.sampleRate = int(std::min<quint32>(U32(bytes, pos + 4), INT_MAX));
            sound.byteRate = int(std::min<quint32>(U32(bytes, pos + 8), INT_MAX));
            sound.blockAlign = U16(bytes, pos + 12);
            sound.bitsPerSample = U16(bytes, pos + 14);
            haveFormat = ConsistentFormat(sound);
        } else if (id == "data") {
            if (!haveFormat)
                return std::nullopt;
            const qint64 cap = qint64(sound.byteRate) * kMaxSignalMs / 1000;
            const qint64 usable = std::min<qint64>(available, cap);
            sound.samples = bytes.mid(pos, qsizetype(usable - usable % sound.blockAlign));
            if (sound.samples.isEmpty())
                return std::nullopt;
            return sound;
        }
        pos += size + (size & 1);
    }
    return std::nullopt;
}

QByteArray SamplesWithSilence(const WaveSound& sound, int silenceMs)
{
    qint64 silence = qint64(sound.byteRate) * silenceMs / 1000;
    silence -= silence % sound.blockAlign;
    // 8-bit samples are unsigned: their silence lies in the middle.
    const char quiet = sound.bitsPerSample == 8 ? char(0x80) : '\0';
    return sound.samples + QByteArray(qsizetype(silence), quiet);
}

std::optional<WaveSound> ReadWaveFile(const QString& path)
{
    // Checked before any open: opening a FIFO blocks until a writer comes.
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.isReadable() || info.size() > kMaxWaveBytes)
        return std::nullopt;
    QFile file;
#ifdef Q_OS_WIN
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
#else
    // The path may have been swapped since the check: open without
    // blocking and look again at what was opened.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
#endif
    return ParseWave(file.read(std::min(file.size(), kMaxWaveBytes)));
}

int WaveDurationMs(const QString& file)
{
    const std::optional<WaveSound> sound = ReadWaveFile(file);
    return sound ? sound->DurationMs() : -1;
}
