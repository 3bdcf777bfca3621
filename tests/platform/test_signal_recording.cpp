// The signals really sound: the test command starts a sound server with a
// null sink, the test records its monitor while signals play and finds each
// sound in the recording, complete and as often as it was played.
#include "sound_recording.h"

#include "platform/signal_sound.h"
#include "platform/wave_player.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

namespace {

// Differences a recording may show against the file itself: the output
// resamples, and the analysis works in 5 ms frames.
constexpr double kToleranceMs = 30;
constexpr float kLevelFactor = 0.5f;
// How far the recording's clock runs behind the server's.
constexpr double kRecorderLagMs = 30;

QString Asset(const QString& name)
{
    return QDir(qEnvironmentVariable("CHRONALIS_ASSETS")).filePath(name);
}

// Does the sound `own` (the bursts of a file) begin at recorded[at]?
bool SoundsAt(const QList<Burst>& recorded, qsizetype at, const QList<Burst>& own)
{
    if (at + own.size() > recorded.size())
        return false;
    for (qsizetype i = 0; i < own.size(); ++i) {
        const Burst& r = recorded[at + i];
        const double offset = r.startMs - recorded[at].startMs;
        const double ownOffset = own[i].startMs - own[0].startMs;
        if (std::abs(r.Ms() - own[i].Ms()) > kToleranceMs || std::abs(offset - ownOffset) > kToleranceMs
            || r.peak < own[i].peak * kLevelFactor)
            return false;
    }
    return true;
}

// Walks the recording and finds the complete sounds of `own` in it, in
// order. Anything else (a cut, a stutter, a stray sound) is described in
// `faults`.
QList<double> CompleteSounds(const QList<Burst>& recorded, const QList<Burst>& own, QStringList& faults)
{
    QList<double> starts;
    for (qsizetype i = 0; i < recorded.size();) {
        if (SoundsAt(recorded, i, own)) {
            starts.append(recorded[i].startMs);
            i += own.size();
        } else {
            faults << QStringLiteral("%1-%2 ms").arg(recorded[i].startMs).arg(recorded[i].endMs);
            ++i;
        }
    }
    return starts;
}

bool Pactl(const QStringList& arguments)
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), arguments);
    return pactl.waitForFinished(5000) && pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
}

QString Describe(const QList<Burst>& bursts)
{
    QStringList parts;
    for (const Burst& b : bursts)
        parts << QStringLiteral("[%1..%2 ms, peak %3]")
                     .arg(b.startMs)
                     .arg(b.endMs)
                     .arg(double(b.peak), 0, 'f', 2);
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestSignalRecording : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    MonitorRecorder rec;

    // The sound of one file as the analysis sees it.
    static QList<Burst> Own(const QString& file)
    {
        const QList<Burst> own = FindBursts(ReadWave(file));
        if (own.isEmpty())
            qFatal("no sound in %s", qPrintable(file));
        return own;
    }

    // After a play that began at `playedAtMs`: lets the recording run on
    // until the sound must be over.
    bool RecordPast(double playedAtMs, const QString& file)
    {
        return rec.WaitFor(playedAtMs + WaveDurationMs(file) + 300);
    }

private slots:
    void initTestCase()
    {
        if (!SoundServerRuns())
            QSKIP("No sound server with a null sink answers (packages pulseaudio and pulseaudio-utils, "
                  "started by the sound_server fixture): the recording tests are skipped.");
        QVERIFY(dir.isValid());
        QVERIFY(rec.Start(dir.filePath(QStringLiteral("monitor.wav"))));
        SetSignalsOn(true);
    }

    void cleanup()
    {
        if (QTest::currentTestFailed() && dir.autoRemove()) {
            dir.setAutoRemove(false);
            qInfo("The recording is kept in %s", qPrintable(dir.filePath(QStringLiteral("monitor.wav"))));
        }
    }

    void cleanupTestCase() { rec.Stop(); }

    void eachSignalSoundsInFull_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("beeps");
        QTest::newRow("countdown chimes") << "media/chimes.wav" << 1;
        QTest::newRow("halt ding") << "media/ding.wav" << 1;
        QTest::newRow("elimination chord") << "media/chord.wav" << 1;
        QTest::newRow("ten-second warning") << "10.wav" << 3;
        QTest::newRow("halt ding after the others") << "media/ding.wav" << 1;
    }
    void eachSignalSoundsInFull()
    {
        QFETCH(QString, file);
        QFETCH(int, beeps);
        file = Asset(file);
        const QList<Burst> own = Own(file);
        QCOMPARE(own.size(), beeps);

        const double from = rec.RecordedMs();
        PlaySignal(file);
        QVERIFY(RecordPast(from, file));
        const QList<Burst> recorded = FindBursts(rec.Since(from));

        QStringList faults;
        const QList<double> sounds = CompleteSounds(recorded, own, faults);
        QVERIFY2(sounds.size() == 1 && faults.isEmpty(),
            qPrintable(QStringLiteral("heard %1 of 1; own %2; recorded %3")
                           .arg(sounds.size())
                           .arg(Describe(own), Describe(recorded))));
    }

    // An elimination: two whole gongs back to back, and the call returns at
    // once (the window takes keys while they sound).
    void countTwoPlaysTwoFullSoundsBackToBack()
    {
        const QString file = Asset(QStringLiteral("media/chord.wav"));
        const QList<Burst> own = Own(file);
        const double from = rec.RecordedMs();
        QElapsedTimer blocked;
        blocked.start();
        PlaySignal(file, 2);
        const qint64 blockedMs = blocked.elapsed();
        QVERIFY(rec.WaitFor(from + 2 * WaveDurationMs(file) + 600));
        const QList<Burst> recorded = FindBursts(rec.Since(from));

        QStringList faults;
        const QList<double> sounds = CompleteSounds(recorded, own, faults);
        const QString what = QStringLiteral("heard %1 of 2, blocked %2 ms; own %3; recorded %4")
                                 .arg(sounds.size())
                                 .arg(blockedMs)
                                 .arg(Describe(own), Describe(recorded));
        QVERIFY2(sounds.size() == 2 && faults.isEmpty(), qPrintable(what));
        QVERIFY2(blockedMs < 100, qPrintable(what));
        // Back to back: the second follows the first's end after a short pause.
        const double pause = sounds[1] - (sounds[0] + own.last().endMs - own.first().startMs);
        QVERIFY2(pause >= 0 && pause < 700, qPrintable(what));
    }

    // The halt gong pressed again and again, 1.3 s apart: every press is
    // heard whole, and starts promptly after its command.
    void samePlayedEightTimesSoundsEachTime()
    {
        const QString file = Asset(QStringLiteral("media/ding.wav"));
        const QList<Burst> own = Own(file);
        const double from = rec.RecordedMs();
        QList<double> commands;
        for (int i = 0; i < 8; ++i) {
            const double at = rec.RecordedMs();
            commands << at - from;
            PlaySignal(file);
            QVERIFY(rec.WaitFor(at + 1300));
        }
        QVERIFY(RecordPast(rec.RecordedMs(), file));
        const QList<Burst> recorded = FindBursts(rec.Since(from));

        QStringList faults;
        const QList<double> sounds = CompleteSounds(recorded, own, faults);
        QStringList delays;
        double latest = 0;
        for (qsizetype i = 0; i < std::min(sounds.size(), commands.size()); ++i) {
            delays << QString::number(sounds[i] - commands[i], 'f', 0);
            latest = std::max(latest, sounds[i] - commands[i]);
        }
        const QString what = QStringLiteral("heard %1 of 8; delays %2 ms; faults %3; recorded %4")
                                 .arg(sounds.size())
                                 .arg(delays.join(QLatin1Char(' ')), faults.join(QLatin1Char(' ')), Describe(recorded));
        QVERIFY2(sounds.size() == 8 && faults.isEmpty(), qPrintable(what));
        // The recording's own clock runs behind the server by its 20 ms
        // latency and a 5 ms frame: 50 ms from the command, plus those.
        QVERIFY2(latest <= 50 + kRecorderLagMs, qPrintable(what));
    }

    // The window is busy for a moment (ranking, saving) while a signal runs
    // on: the sound goes on without a gap.
    void aBusyWindowLeavesNoGap()
    {
        const QString file = Asset(QStringLiteral("media/chord.wav"));
        const QList<Burst> own = Own(file);
        const double from = rec.RecordedMs();
        PlaySignal(file);
        QVERIFY(rec.WaitFor(from + 150));
        QThread::msleep(250); // the window's thread does other work
        QVERIFY(RecordPast(from, file));
        const QList<Burst> recorded = FindBursts(rec.Since(from));
        QStringList faults;
        const QList<double> sounds = CompleteSounds(recorded, own, faults);
        QVERIFY2(sounds.size() == 1 && faults.isEmpty(),
                 qPrintable(QStringLiteral("own %1; recorded %2").arg(Describe(own), Describe(recorded))));
    }

    // A new signal does not silence one still ringing: the gong sounds to
    // its end while the warning plays alongside, also during the double
    // gong of an elimination.
    void aNewSignalPlaysAlongsideTheOneStillRinging_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("one gong") << 1;
        QTest::newRow("the elimination's two") << 2;
    }
    void aNewSignalPlaysAlongsideTheOneStillRinging()
    {
        QFETCH(int, count);
        const QString chord = Asset(QStringLiteral("media/chord.wav"));
        const QString warning = Asset(QStringLiteral("10.wav"));
        const QList<Burst> own = Own(chord);
        const double from = rec.RecordedMs();
        PlaySignal(chord, count);
        QVERIFY(rec.WaitFor(from + 200));
        PlaySignal(warning);
        QVERIFY(rec.WaitFor(from + count * WaveDurationMs(chord) + 800));
        const QList<Burst> recorded = FindBursts(rec.Since(from));
        QStringList faults;
        const QList<double> sounds = CompleteSounds(recorded, own, faults);
        const QString what = QStringLiteral("own %1; recorded %2").arg(Describe(own), Describe(recorded));
        QVERIFY2(!recorded.isEmpty(), qPrintable(what));
        // The gongs ring on past the warning to their own end.
        const double sounding = recorded.last().endMs - recorded.first().startMs;
        QVERIFY2(sounding >= count * own.last().Ms() - kToleranceMs, qPrintable(what));
        if (count == 2) // the second gong stands apart, whole
            QVERIFY2(!sounds.isEmpty(), qPrintable(what));
    }

    // An output that takes the sound but does not play it (a suspended
    // device) never holds the caller.
    void aStalledOutputNeverHoldsTheCaller()
    {
        const QString warning = Asset(QStringLiteral("10.wav"));
        QVERIFY(Pactl({QStringLiteral("suspend-sink"), QStringLiteral("nullsink"), QStringLiteral("1")}));
        QElapsedTimer blocked;
        blocked.start();
        PlaySignal(warning, 2);
        const qint64 blockedMs = blocked.elapsed();
        QVERIFY(Pactl({QStringLiteral("suspend-sink"), QStringLiteral("nullsink"), QStringLiteral("0")}));
        QVERIFY2(blockedMs < 100, qPrintable(QString::number(blockedMs)));
        QVERIFY(rec.WaitFor(rec.RecordedMs() + 2 * WaveDurationMs(warning) + 500)); // let it play out
    }
};

QTEST_MAIN(TestSignalRecording)
#include "test_signal_recording.moc"
