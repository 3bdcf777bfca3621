/*
 * Checks which sound files the main window asks its player to play as round events happen. The
 * fixture drives the window by keys and buttons, and its recording player keeps each request as a
 * file and a repeat count, read back through plays and Files(). cleanup stops the fixture after
 * every slot, so each slot calls f.Start itself, optionally with settings changed through
 * StoreWith. The last two slots leave the window aside and check the shipped wave files' lengths
 * and how the real player handles a missing or non-wave file.
 */
#include "common/main_window_fixture.h"

#include "ui/controls/glyph_button.h"
#include "platform/system_paths.h"
#include "platform/wave_player.h"

#include <QElapsedTimer>

class TestSignalSounds : public QObject {
    Q_OBJECT
    MainWindowFixture f;

    QString Asset(const QString& name) const
    {
        return QDir(qEnvironmentVariable("CHRONALIS_ASSETS")).filePath(name);
    }

private slots:
    void cleanup() { f.Stop(); }

    void roundEventsPlayTheirSignals()
    {
        f.Start();
        f.Key(Qt::Key_F4); // countdown starts
        f.Advance(1000);
        f.Key(Qt::Key_F4); // pause: silent
        f.Advance(1000);
        f.Key(Qt::Key_F4); // resume
        f.Key(Qt::Key_F5);
        f.Key(Qt::Key_F7); // halt
        f.Key(Qt::Key_F7); // continue
        f.sbS2->click(); // silent halt
        f.sbS3->click(); // silent continue
        f.sbS1->click(); // signal only
        // Dropping the requests of all earlier steps leaves only the one that F11 causes to be
        // counted.
        f.player.plays.clear();
        f.Key(Qt::Key_F11);
        // One request for the double gong: nothing waits for its end.
        QCOMPARE(f.player.plays.size(), 1);
        QCOMPARE(f.player.plays[0].count, 2);
        QCOMPARE(f.player.Files(), (QStringList{QStringLiteral("chord.wav"), QStringLiteral("chord.wav")}));
    }

    void roundEventsOrder()
    {
        f.Start();
        f.Key(Qt::Key_F4);
        f.Key(Qt::Key_F4);
        f.Key(Qt::Key_F4);
        f.Key(Qt::Key_F5);
        f.Key(Qt::Key_F7);
        f.Key(Qt::Key_F7);
        f.sbS2->click();
        f.sbS3->click();
        f.sbS1->click();
        // The nine steps are the same as in the slot above, minus the waits, and give five
        // requests, each played once.
        const QStringList expected{QStringLiteral("chimes.wav"), QStringLiteral("chimes.wav"),
                                   QStringLiteral("ding.wav"), QStringLiteral("ding.wav"), QStringLiteral("ding.wav")};
        QCOMPARE(f.player.Files(), expected);
        for (const auto& play : f.player.plays)
            QCOMPARE(play.count, 1);
        // The defaults lie in the media folder shipped beside the program.
        QCOMPARE(QFileInfo(f.player.plays[0].file).absolutePath(), QFileInfo(SystemMediaFolder()).absoluteFilePath());
    }

    void switchAndEmptyPaths()
    {
        // With the sound switch off, no key leads to any request at all.
        f.Start(StoreWith([](SettingsRecord& r) { r.sound = false; }));
        f.Key(Qt::Key_F4);
        f.Key(Qt::Key_F5);
        f.Key(Qt::Key_F11);
        QVERIFY(f.player.plays.isEmpty());
        f.Stop();

        // Clearing only the first sound path silences only that signal: F4 requests nothing, while
        // F5 then F7 still yields a single ding.
        f.Start(StoreWith([](SettingsRecord& r) { r.soundFile[0].clear(); }));
        f.Key(Qt::Key_F4);
        QVERIFY(f.player.plays.isEmpty());
        f.Key(Qt::Key_F5);
        f.Key(Qt::Key_F7);
        QCOMPARE(f.player.Files(), QStringList{QStringLiteral("ding.wav")});
    }

    void shortCountdownWarnsAtStartAndReset()
    {
        // A countdown of 8 seconds requests the warning file as soon as the window starts, before
        // any key is pressed.
        f.Start(StoreWith([](SettingsRecord& r) { r.timer = 8; }));
        QCOMPARE(f.player.Files(), QStringList{QStringLiteral("10.wav")});
        QCOMPARE(f.Digits(1), QStringLiteral("008,00"));
        QCOMPARE(f.LitColour(1, 2), 0x0000FFu);
        f.Key(Qt::Key_F11);
        f.Key(Qt::Key_N, Qt::AltModifier);
        f.player.plays.clear();
        f.Key(Qt::Key_F5);
        f.Key(Qt::Key_F11);
        f.Key(Qt::Key_N, Qt::AltModifier);
        QCOMPARE(f.player.Files().last(), QStringLiteral("10.wav"));
        f.player.plays.clear();
        f.Key(Qt::Key_F4);
        // Running the whole 8000 ms countdown gives only the chimes, so the warning played at the
        // reset is not repeated.
        f.Run(8000);
        QCOMPARE(f.player.Files(), QStringList{QStringLiteral("chimes.wav")}); // no second warning
    }

    void shippedWavesHaveALength_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("chimes") << "media/chimes.wav";
        QTest::newRow("ding") << "media/ding.wav";
        QTest::newRow("chord") << "media/chord.wav";
        QTest::newRow("10") << "10.wav";
    }
    void shippedWavesHaveALength()
    {
        QFETCH(QString, file);
        const int ms = WaveDurationMs(Asset(file));
        // Only lengths strictly between 200 and 2000 ms pass, and a failure prints the measured
        // value.
        QVERIFY2(ms > 200 && ms < 2000, qPrintable(QString::number(ms)));
    }

    void realPlayerPassesOverMissingFiles()
    {
        auto player = CreateWavePlayer();
        QElapsedTimer t;
        t.start();
        // A missing file must return within a second, even with a count of 2.
        player->Play(QStringLiteral("/nonexistent/ding.wav"), 2);
        QVERIFY(t.elapsed() < 1000);
        // A file that is not a wave gives -1 instead of a length.
        QCOMPARE(WaveDurationMs(Asset(QStringLiteral("chronalis.html"))), -1);
    }
};

QTEST_MAIN(TestSignalSounds)
#include "test_signal_sounds.moc"
