#include "platform/wave_player.h"

#include <QEventLoop>
#include <QFile>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

int WaveDurationMs(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray head = f.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return -1;
    quint32 byteRate = 0;
    while (!f.atEnd()) { // walk the chunks up to "data"
        const QByteArray chunk = f.read(8);
        if (chunk.size() < 8)
            return -1;
        const quint32 size = qFromLittleEndian<quint32>(chunk.constData() + 4);
        if (chunk.startsWith("fmt ")) {
            const QByteArray fmt = f.read(size);
            if (fmt.size() < 12)
                return -1;
            byteRate = qFromLittleEndian<quint32>(fmt.constData() + 8);
        } else if (chunk.startsWith("data")) {
            return byteRate ? int(quint64(size) * 1000 / byteRate) : -1;
        } else if (!f.seek(f.pos() + size + (size & 1))) {
            return -1;
        }
    }
    return -1;
}

namespace {

class QtWavePlayer : public SignalPlayer {
public:
    void Play(const QString& file, bool wait) override
    {
        const int duration = WaveDurationMs(file);
        if (duration < 0)
            return; // not playable: stay silent
        effect_.stop();
        effect_.setSource(QUrl::fromLocalFile(file));
        effect_.play();
        if (!wait)
            return;
        // Without an audio device the effect never reports its end, so the
        // wait is bounded by the file's own length plus a margin.
        QEventLoop loop;
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(&effect_, &QSoundEffect::playingChanged, &loop, [&] {
            if (!effect_.isPlaying() && effect_.status() != QSoundEffect::Loading)
                loop.quit();
        });
        bound.start(duration + 250);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }

private:
    QSoundEffect effect_;
};

} // namespace

std::unique_ptr<SignalPlayer> CreateWavePlayer()
{
    return std::make_unique<QtWavePlayer>();
}
