// Signal playback without a sound server: the order and waiting of the plays,
// which files are played at all, the wave files as read and as handed to the
// sound output, and waits that always end.
#include "platform/signal_sound.h"
#include "platform/wave_player.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Returns the two bytes of v low byte first, as the RIFF and fmt headers store them; U16(16) gives
// "\x10\x00".
QByteArray U16(quint16 v)
{
    char le[2];
    qToLittleEndian(v, le);
    return QByteArray(le, 2);
}

// Four-byte little-endian counterpart of U16, used for chunk sizes, the sample rate and the byte
// rate.
QByteArray U32(quint32 v)
{
    char le[4];
    qToLittleEndian(v, le);
    return QByteArray(le, 4);
}

// Builds the 16-byte body of a PCM fmt chunk: format tag 1, channels, rate, byte rate, frame size,
// bits. For 8000 Hz mono 16-bit the frame size is 2 and the byte rate 16000. When Wave places it
// with no chunk before it, the byte rate lands at file offset 28 and the frame size at offset 32,
// which are the offsets the tests overwrite.
QByteArray Format(int rate, int channels, int bits)
{
    // Bytes per frame; for 8-bit stereo that is 2 * 8 / 8 = 2.
    const int align = channels * bits / 8;
    return U16(1) + U16(quint16(channels)) + U32(quint32(rate)) + U32(quint32(rate * align))
        + U16(quint16(align)) + U16(quint16(bits));
}

// A wave file; `dataSize` overrides the size written in the data chunk.
QByteArray Wave(int rate, int channels, int bits, const QByteArray& samples, qint64 dataSize = -1,
    const QByteArray& before = {})
{
    const QByteArray fmt = Format(rate, channels, bits);
    // The chunk in `before` sits between "WAVE" and "fmt ", so a reader must skip chunks it does
    // not know before it finds the format. A negative dataSize writes the true sample byte count.
    const QByteArray body = "WAVE" + before + "fmt " + U32(quint32(fmt.size())) + fmt + "data"
        + U32(quint32(dataSize < 0 ? samples.size() : dataSize)) + samples;
    // The RIFF size counts everything after itself, which is the body.
    return "RIFF" + U32(quint32(body.size())) + body;
}

QString Asset(const QString& name)
{
    return QDir(qEnvironmentVariable("CHRONALIS_ASSETS")).filePath(name);
}

// Records each Play request instead of sounding it, so the tests can compare what PlaySignal hands
// on.
struct FakePlayer : SignalPlayer {
    QStringList plays; // "file xcount" per play
    void Play(const QString& file, int count) override { plays << QStringLiteral("%1 x%2").arg(file).arg(count); }
};

} // namespace

class TestWavePlayer : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // Writes bytes to a file of that name in the temporary folder, replacing any earlier one, and
    // returns its path. A failed write stops the whole run with qFatal.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(f.fileName()));
        return f.fileName();
    }

private slots:
    // Runs after every test row. The installed FakePlayer is a local of the row that just ended,
    // so its address must not stay installed, and the next row starts with signals on.
    void cleanup()
    {
        SetSignalPlayer(nullptr);
        SetSignalsOn(true);
    }

    // Each row gives the plays expected to be recorded. The count goes out as one request, and
    // signals off or an empty file name give no play at all.
    void playSignalPlaysCountTimes_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("plays");
        QTest::newRow("once") << true << "a.wav" << 1 << QStringList{"a.wav x1"};
        QTest::newRow("twice: one request, no wait") << true << "a.wav" << 2 << QStringList{"a.wav x2"};
        QTest::newRow("three times") << true << "a.wav" << 3 << QStringList{"a.wav x3"};
        QTest::newRow("switch off") << false << "a.wav" << 2 << QStringList{};
        QTest::newRow("no file name") << true << "" << 2 << QStringList{};
    }
    void playSignalPlaysCountTimes()
    {
        QFETCH(bool, on);
        QFETCH(QString, file);
        QFETCH(int, count);
        QFETCH(QStringList, plays);
        FakePlayer player;
        SetSignalPlayer(&player);
        SetSignalsOn(on);
        PlaySignal(file, count);
        QCOMPARE(player.plays, plays);
    }

    void readsWaveFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("durationMs");
        QTest::addColumn<int>("sampleBytes");
        // 16000 bytes are one second at 8000 Hz, both for 16-bit mono and for 8-bit stereo, since
        // each takes 16000 bytes a second.
        const QByteArray second16(2 * 8000, '\x11');
        QTest::newRow("16-bit mono") << Wave(8000, 1, 16, second16) << 1000 << second16.size();
        QTest::newRow("8-bit stereo") << Wave(8000, 2, 8, second16) << 1000 << second16.size();
        // A LIST chunk of 3 bytes, followed by the pad byte that keeps chunks at even length.
        QTest::newRow("other chunk first")
            << Wave(8000, 1, 16, second16, -1, "LIST" + U32(3) + "abc" + '\0') << 1000 << second16.size();
        QTest::newRow("data size past the end counts to the end")
            << Wave(8000, 1, 16, second16, 0xFFFFFFFF) << 1000 << second16.size();
        // 16001 bytes leave half of a 2-byte frame at the end; only the 16000 bytes of whole
        // frames are expected.
        QTest::newRow("half a sample frame at the end is dropped")
            << Wave(8000, 1, 16, second16 + 'x') << 1000 << second16.size();
        QTest::newRow("not a wave file") << QByteArray("<html></html>") << -1 << 0;
        QTest::newRow("header only") << Wave(8000, 1, 16, {}) << -1 << 0;
        QTest::newRow("fmt chunk cut short")
            << QByteArray("RIFF" + U32(20) + "WAVEfmt " + U32(16) + "abcd") << -1 << 0;
        QTest::newRow("no byte rate") << Wave(0, 1, 16, second16) << -1 << 0;
        // Offset 28 holds the byte rate. 8000 Hz mono 16-bit needs 16000, so both 0x7FFFFFFF and
        // 8000 disagree with the format.
        QTest::newRow("byte rate far above the format")
            << Wave(8000, 1, 16, second16).replace(28, 4, U32(0x7FFFFFFF)) << -1 << 0;
        QTest::newRow("byte rate below the format")
            << Wave(8000, 1, 16, second16).replace(28, 4, U32(8000)) << -1 << 0;
        // Offset 32 holds the frame size, which is 2 for this format.
        QTest::newRow("frame size not of the format")
            << Wave(8000, 1, 16, second16).replace(32, 2, U16(4)) << -1 << 0;
        // 480000 bytes are 60 s at 8000 bytes a second. Only kMaxSignalMs are expected, and at 8
        // bytes a millisecond that is 8 * kMaxSignalMs bytes.
        const QByteArray minute8k(8000 * 60, '\x80');
        QTest::newRow("a long file plays its first seconds")
            << Wave(8000, 1, 8, minute8k) << kMaxSignalMs << 8 * kMaxSignalMs;
        // The fmt chunk claims nearly 4 GB inside a file of only 36 bytes.
        QTest::newRow("fmt claims 4 GB")
            << QByteArray("RIFF" + U32(40) + "WAVEfmt " + U32(0xFFFFFFF0) + Format(8000, 1, 16)) << -1 << 0;
    }
    // The parse in memory and the read from disk must agree; -1 and 0 are the expected results for
    // a refused file.
    void readsWaveFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, durationMs);
        QFETCH(int, sampleBytes);
        const std::optional<WaveSound> sound = ParseWave(bytes);
        QCOMPARE(sound ? sound->DurationMs() : -1, durationMs);
        QCOMPARE(sound ? int(sound->samples.size()) : 0, sampleBytes);
        QCOMPARE(WaveDurationMs(Write(QStringLiteral("read.wav"), bytes)), durationMs);
    }

    // The sound output drops the last part of what it plays: it gets the
    // samples followed by silence, in whole frames of the sound's format.
    void silenceFollowsTheSound_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("bits");
        QTest::addColumn<char>("quiet");
        QTest::newRow("16-bit mono") << 1 << 16 << '\0';
        QTest::newRow("16-bit stereo") << 2 << 16 << '\0';
        QTest::newRow("8-bit mono, unsigned") << 1 << 8 << '\x80';
    }
    // 441 frames are 10 ms at 44100 Hz. Padding by 300 ms adds 44100 * 3 / 10 = 13230 frames of
    // blockAlign bytes each, all of the silent value: zero for signed 16-bit samples, 0x80 for
    // unsigned 8-bit ones.
    void silenceFollowsTheSound()
    {
        QFETCH(int, channels);
        QFETCH(int, bits);
        QFETCH(char, quiet);
        const QByteArray samples(channels * bits / 8 * 441, '\x55');
        const std::optional<WaveSound> sound = ParseWave(Wave(44100, channels, bits, samples));
        QVERIFY(sound);
        QCOMPARE(sound->channels, channels);
        QCOMPARE(sound->bitsPerSample, bits);
        const QByteArray padded = SamplesWithSilence(*sound, 300);
        QVERIFY(padded.startsWith(samples));
        const QByteArray silence = padded.mid(samples.size());
        QCOMPARE(silence.size(), 44100 * 3 / 10 * sound->blockAlign);
        QCOMPARE(silence, QByteArray(silence.size(), quiet));
    }

    // Paths that are no playable file return at once: nothing is opened
    // that could block (a FIFO waits for a writer in open()).
    void unplayablePathsReturnAtOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("folder") << "folder";
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("device") << "device";
        QTest::newRow("not a wave") << "html";
        QTest::newRow("too large") << "large";
    }
    void unplayablePathsReturnAtOnce()
    {
        QFETCH(QString, kind);
        // The "missing" kind keeps this path, where nothing is created.
        QString path = dir.filePath(kind);
        if (kind == QLatin1String("folder"))
            path = dir.path();
        else if (kind == QLatin1String("fifo"))
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 || errno == EEXIST);
        else if (kind == QLatin1String("device"))
            path = QStringLiteral("/dev/zero");
        else if (kind == QLatin1String("html"))
            path = Asset(QStringLiteral("chronalis.html"));
        else if (kind == QLatin1String("large")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(Wave(8000, 1, 16, QByteArray(16, '\0'), 0xFFFFFF00));
            // The header claims nearly 4 GB of samples, and the file is grown past kMaxWaveBytes
            // without writing those bytes.
            QVERIFY(f.resize(kMaxWaveBytes + 1)); // sparse, written at once
        }

        // Should an open block, a writer comes after a while and frees it.
        QSemaphore returned;
        std::unique_ptr<QThread> unblock;
        if (kind == QLatin1String("fifo")) {
            // Waits 3 s first. If the calls have returned by then, the thread ends without
            // touching the FIFO. Otherwise it opens the FIFO read-write every 100 ms until the
            // test releases the semaphore.
            unblock.reset(QThread::create([path, &returned] {
                int waitMs = 3000;
                while (!returned.tryAcquire(1, waitMs)) {
                    const int fd
                        = ::open(QFile::encodeName(path).constData(), O_RDWR); // frees a blocked reader
                    if (fd >= 0)
                        ::close(fd);
                    waitMs = 100;
                }
            }));
            unblock->start();
        }
        QElapsedTimer t;
        t.start();
        // All three entry points are timed together: the duration read, Play on a fresh player
        // (destroyed at the end of its statement) and PlaySignal.
        QCOMPARE(WaveDurationMs(path), -1);
        CreateWavePlayer()->Play(path, 2);
        PlaySignal(path, 2);
        // Measured before the release, so the wait for the helper thread is not counted.
        const qint64 took = t.elapsed();
        returned.release();
        if (unblock)
            unblock->wait();
        // The 1000 ms limit lies below the helper's first 3000 ms wait. An open that blocked would
        // only be freed after the limit, so the row would fail.
        QVERIFY2(took < 1000, qPrintable(QStringLiteral("took %1 ms").arg(took)));
    }

    // A signal never holds the caller: without a sound server, with a
    // crafted header or a long file, the play returns at once.
    void playReturnsAtOnce_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // An empty byte array selects the chord asset rather than a written file.
        QTest::newRow("chord") << QByteArray();
        QTest::newRow("byte rate 0x7FFFFFFF")
            << Wave(8000, 1, 16, QByteArray(16000, '\0')).replace(28, 4, U32(0x7FFFFFFF));
        // 8 MiB of 16-bit mono at 8000 Hz is about 524 s of sound.
        QTest::newRow("long genuine file") << Wave(8000, 1, 16, QByteArray(8 * 1024 * 1024, '\0'));
    }
    void playReturnsAtOnce()
    {
        QFETCH(QByteArray, bytes);
        const QString file
            = bytes.isEmpty() ? Asset(QStringLiteral("media/chord.wav")) : Write(QStringLiteral("play.wav"), bytes);
        auto player = CreateWavePlayer();
        QElapsedTimer t;
        t.start();
        player->Play(file, 2);
        player->Play(file, 1);
        // Both plays must return within 100 ms, the second while the first may still be sounding.
        QVERIFY2(t.elapsed() < 100, qPrintable(QString::number(t.elapsed())));
        player.reset(); // ends its sound thread with the streams on it
        // Destroying the player, its streams and thread included, must end within 3 s of the
        // start.
        QVERIFY2(t.elapsed() < 3000, qPrintable(QString::number(t.elapsed())));
    }
};

QTEST_MAIN(TestWavePlayer)
#include "test_wave_player.moc"
