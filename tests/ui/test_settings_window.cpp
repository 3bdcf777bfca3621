/*
 * Tests how the main window loads and saves its settings store. Each test prepares the store
 * through a callback passed to f.Start, and reads it back through a new reader after f.Stop. The
 * cases cover: no store at all, a partial store, a store missing one key, single raw values that
 * are out of range or odd, garbage files, a reset that removes the store, and saving changes as
 * soon as they are made. A complete saved store always has the 33 keys of kAllKeys, which the size
 * checks rely on.
 */
#include "common/main_window_fixture.h"
#include "common/settings_file.h"

#include "ui/controls/glyph_button.h"
#include "platform/system_paths.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>

namespace {

using Prepare = std::function<void(QSettings&)>;
using Probe = std::function<QString(MainWindowFixture&)>;

// The 33 keys of a complete store. The checks of Stored().size() against 33 count these same keys.
const QStringList kAllKeys{"Alg1", "Alg2", "Alg3", "AutoFrei", "C0", "C1", "C2", "C3", "C4", "ELZ1", "ELZ2",
                           "Eli", "FiltInd", "Height", "Left", "LivePort", "LiveShared", "Monitor", "Phases",
                           "Port1", "Port2", "Port3",
                           "PktSek", "SekPachka", "Sound", "Sound0", "Sound1", "Sound2", "Timer", "Top", "Width",
                           "Zeile1", "Zeile2"};

// What the store holds now, as a fresh reader sees it.
QVariantMap Stored()
{
    // Opens a new store object on every call, so the result reflects what is on disk rather than
    // any instance the window holds. With no store the map is empty.
    QVariantMap values;
    const auto store = OpenSettingsStore();
    for (const QString& key : store->allKeys())
        values.insert(key, store->value(key));
    return values;
}

QString StoredText(const char* key)
{
    return Stored().value(QLatin1String(key)).toString();
}

// A complete default store with one value replaced by a raw write.
Prepare DefaultsWith(const QString& key, const QVariant& value)
{
    // StoreWith with an edit that changes nothing writes the full default record first. The raw
    // setValue then replaces one key with a value that may be out of range, such as ELZ1 = 3.
    return [key, value](QSettings& store) {
        StoreWith([](SettingsRecord&) {})(store);
        store.setValue(key, value);
    };
}

Prepare Restore(const QVariantMap& values)
{
    // Writes every key and value of a map back, so a later start sees exactly what an earlier run
    // saved.
    return [values](QSettings& store) {
        for (auto it = values.begin(); it != values.end(); ++it)
            store.setValue(it.key(), it.value());
    };
}

// One character per light indicator; "101" means the first and third are enabled.
QString Enabled(const std::array<QLabel*, 3>& indicators)
{
    QString states;
    for (const QLabel* image : indicators)
        states += image->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return states;
}

QString MediaFile(const char* name)
{
    // Uses native separators because the expected sound paths are compared as strings with what
    // the window holds and stores.
    return QDir::toNativeSeparators(QDir(SystemMediaFolder()).filePath(QLatin1String(name)));
}

} // namespace
// Registered so that a Probe can be a QTest data column.
Q_DECLARE_METATYPE(Probe)

class TestSettingsWindow : public QObject {
    Q_OBJECT
    MainWindowFixture f;

    // The program as the operator meets it at the end of a first run.
    void CheckDesignDefaults()
    {
        // The first-run values: limits of 45 s and 33 s, both title lines, the visible countdown
        // button with a 60 s countdown, an 800 × 551 window and two phases.
        QCOMPARE(f.seELZ1->value(), 45);
        QCOMPARE(f.seELZ2->value(), 33);
        QCOMPARE(f.eFText1->text(), QStringLiteral("Klassisches"));
        QCOMPARE(f.eFText2->text(), QStringLiteral("Parcoura Turnier"));
        QVERIFY(f.bTimer->isVisible());
        QVERIFY(f.mTimer->isEnabled());
        QCOMPARE(f.Digits(1), QStringLiteral("060,00"));
        QCOMPARE(f.w->size(), QSize(800, 551));
        QVERIFY(!f.cbEliminieren->isChecked());
        QCOMPARE(f.w->Round().PhaseCount, 2);
        QVERIFY(f.Row2Digits[0]->isVisible());
        QCOMPARE(f.LitColour(1, 2), 0x00FFFFu);
    }

private slots:
    // No init: each test calls f.Start itself, with its own prepared store.
    void cleanup() { f.Stop(); }

    void firstRunShowsDesignDefaults()
    {
        f.Start([](QSettings& store) {
            // Syncing before the remove keeps pending writes from recreating the file afterwards.
            store.sync();
            QFile::remove(store.fileName()); // no store at all, not even an empty one
        });
        QVERIFY(!QFile::exists(ConfPath()));
        CheckDesignDefaults();
        QCOMPARE(Enabled(f.ImageLS), QStringLiteral("000"));
        QCOMPARE(f.w->Settings().soundFile[1], MediaFile("ding.wav"));
        // Before Stop the store must still be absent; the full store appears only after Stop.
        QVERIFY(Stored().isEmpty()); // nothing is written while the program runs

        f.Stop();
        const QVariantMap saved = Stored();
        QStringList keys = saved.keys();
        keys.sort();
        QStringList expectedKeys = kAllKeys;
        expectedKeys.sort();
        QCOMPARE(keys, expectedKeys);
        // Left, Top, Alg2, Alg3, LivePort and LiveShared are present after Stop, but their values
        // are not checked here.
        const std::pair<const char*, QString> values[] = {
            {"Port1", "0"}, {"Port2", "0"}, {"Port3", "0"}, {"Alg1", "0"}, {"Timer", "60"}, {"PktSek", "100"},
            {"SekPachka", "100"}, {"ELZ1", "45"}, {"ELZ2", "33"}, {"Width", "800"}, {"Height", "551"},
            {"Sound", "1"}, {"C0", "0"}, {"C1", QString::number(0x404040)}, {"C2", QString::number(0x00FFFF)},
            {"C3", QString::number(0x00FF00)}, {"C4", QString::number(0x0000FF)}, {"Monitor", "0"}, {"Eli", "0"},
            {"FiltInd", "3"}, {"Zeile1", "Klassisches"}, {"Zeile2", "Parcoura Turnier"}, {"Phases", "2"},
            {"AutoFrei", "0"}, {"Sound0", MediaFile("chimes.wav")}, {"Sound1", MediaFile("ding.wav")},
            {"Sound2", MediaFile("chord.wav")}};
        for (const auto& [key, value] : values)
            QCOMPARE(saved.value(QLatin1String(key)).toString(), value);
    }

    void onlyPortsStored()
    {
        f.Start([](QSettings& store) {
            store.setValue(QStringLiteral("Port1"), 1);
            store.setValue(QStringLiteral("Port2"), 0);
            // 260 = 1·256 + 4: the window reads port number 4 and line pair 1, so portNumber and
            // linePair are taken from the parts below and above 256. Port2 = 0 leaves the middle
            // indicator off, giving "101". The raw 260 is saved back unchanged.
            store.setValue(QStringLiteral("Port3"), 256 + 4);
        });
        QCOMPARE(Enabled(f.ImageLS), QStringLiteral("101"));
        QCOMPARE(f.w->Settings().portNumber, (std::array<int, 3>{1, 0, 4}));
        QCOMPARE(f.w->Settings().linePair, (std::array<int, 3>{0, 0, 1}));
        CheckDesignDefaults();
        f.Stop();
        QCOMPARE(Stored().size(), 33);
        QCOMPARE(StoredText("Port1"), QStringLiteral("1"));
        QCOMPARE(StoredText("Port3"), QStringLiteral("260"));
        QCOMPARE(StoredText("ELZ1"), QStringLiteral("45"));
        QCOMPARE(StoredText("Timer"), QStringLiteral("60"));
    }

    // A store as an older run left it, with the halt gong's path missing.
    void missingSound1StillLoadsTheRest()
    {
        // Every key but Sound1 is written, with non-default limits, titles and a countdown of 20.
        f.Start([](QSettings& store) {
            const std::pair<const char*, QVariant> values[] = {
                {"Port1", 0}, {"Port2", 0}, {"Port3", 0}, {"Alg1", 0}, {"Alg2", 0}, {"Alg3", 0},
                {"Timer", 20}, {"PktSek", 100}, {"Left", 10}, {"Top", 10}, {"Width", 800}, {"Height", 551},
                {"Sound", 1}, {"Sound0", QStringLiteral("/snd/gong.wav")}, {"Sound2", QStringLiteral("/snd/chord.wav")},
                {"ELZ1", 50}, {"ELZ2", 40}, {"C0", 0}, {"C1", 0x404040}, {"C2", 0x00FFFF}, {"C3", 0x00FF00},
                {"C4", 0x0000FF}, {"SekPachka", 100}, {"Monitor", 0}, {"Eli", 0}, {"FiltInd", 3},
                {"Zeile1", QStringLiteral("Springen")}, {"Zeile2", QStringLiteral("Halle 2")}, {"Phases", 2},
                {"AutoFrei", 0}};
            for (const auto& [key, value] : values)
                store.setValue(QLatin1String(key), value);
        });
        QCOMPARE(f.seELZ1->value(), 50);
        QCOMPARE(f.seELZ2->value(), 40);
        QCOMPARE(f.eFText1->text(), QStringLiteral("Springen"));
        QCOMPARE(f.eFText2->text(), QStringLiteral("Halle 2"));
        QCOMPARE(f.Digits(1), QStringLiteral("020,00"));

        f.Key(Qt::Key_F5);
        f.Advance(5000);
        f.Key(Qt::Key_F7);
        QVERIFY(!f.w->Machine().ClockRunning());
        f.Key(Qt::Key_F7);
        f.sbS1->click();
        // The halt and the sbS1 click play nothing because Sound1 is missing. F11 still plays the
        // stored Sound2 twice, compared by file name only.
        QVERIFY(f.player.plays.isEmpty());
        f.Key(Qt::Key_F11);
        QCOMPARE(f.player.Files(), (QStringList{"chord.wav", "chord.wav"}));

        f.Stop();
        QCOMPARE(Stored().size(), 33);
        // After Stop, Sound1 is stored empty rather than filled with the default path.
        QCOMPARE(StoredText("Sound1"), QString());
        QCOMPARE(StoredText("Sound0"), QStringLiteral("/snd/gong.wav"));
    }

    // One stored value: what the window makes of it, and what it saves.
    void storedValue_data()
    {
        // Each row gives a raw value for one key, a probe that reads the window, the text it must
        // show, and the text the store must hold after Stop.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<Probe>("probe");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("saved");
        const Probe elz1 = [](MainWindowFixture& f) { return QString::number(f.seELZ1->value()); };
        const Probe elz2 = [](MainWindowFixture& f) { return QString::number(f.seELZ2->value()); };
        const Probe port2 = [](MainWindowFixture& f) {
            return QStringLiteral("COM%1 pair %2 LS %3")
                .arg(f.w->Settings().portNumber[1])
                .arg(f.w->Settings().linePair[1])
                .arg(Enabled(f.ImageLS));
        };
        // Times phase 1 for `ms` and reads its time points and digits.
        const auto pointsAfter = [](int ms) {
            return Probe([ms](MainWindowFixture& f) {
                f.Key(Qt::Key_F5);
                f.Run(ms, 1000);
                return f.ePktSek1->text() + QLatin1Char(' ') + f.Digits(1);
            });
        };
        const Probe countdown = [](MainWindowFixture& f) {
            return f.Digits(1) + (f.bTimer->isVisible() ? QStringLiteral(" TIMER") : QString());
        };
        const Probe size = [](MainWindowFixture& f) {
            return QStringLiteral("%1x%2").arg(f.w->width()).arg(f.w->height());
        };

        // ELZ1 and ELZ2 are clamped to 5..999 both on screen and when saved back: 3 and 0 become
        // 5, and 1000 and 1200 become 999.
        QTest::newRow("ELZ1 3") << "ELZ1" << QVariant(3) << elz1 << "5" << "5";
        QTest::newRow("ELZ1 1000") << "ELZ1" << QVariant(1000) << elz1 << "999" << "999";
        QTest::newRow("ELZ1 60") << "ELZ1" << QVariant(60) << elz1 << "60" << "60";
        QTest::newRow("ELZ2 1200") << "ELZ2" << QVariant(1200) << elz2 << "999" << "999";
        QTest::newRow("ELZ2 0") << "ELZ2" << QVariant(0) << elz2 << "5" << "5";
        // 5010 ms already earn time points, so the clamped 5 s is the limit in force, not the
        // stored 3.
        QTest::newRow("ELZ1 3 is the rule") << "ELZ1" << QVariant(3) << pointsAfter(5010) << "1,00 005,01" << "5";
        // As in onlyPortsStored, 259 = 256 + 3 gives COM3 on pair 1, while plain 3 gives pair 0.
        QTest::newRow("Port2 259") << "Port2" << QVariant(259) << port2 << "COM3 pair 1 LS 010" << "259";
        QTest::newRow("Port2 3") << "Port2" << QVariant(3) << port2 << "COM3 pair 0 LS 010" << "3";
        // A stored 0 is saved back as 10.
        QTest::newRow("SekPachka 0") << "SekPachka" << QVariant(0) << pointsAfter(45010) << "1,00 045,01" << "10";
        QTest::newRow("SekPachka 0, later") << "SekPachka" << QVariant(0) << pointsAfter(47000) << "20,00 047,00"
                                            << "10";
        QTest::newRow("PktSek 25") << "PktSek" << QVariant(25) << pointsAfter(46010) << "0,50 046,01" << "25";
        QTest::newRow("Timer 30") << "Timer" << QVariant(30) << countdown << "030,00 TIMER" << "30";
        // A countdown of 0 shows "000,00" and hides the countdown button.
        QTest::newRow("Timer 0") << "Timer" << QVariant(0) << countdown << "000,00" << "0";
        QTest::newRow("Width 900") << "Width" << QVariant(900) << size << "900x551" << "900";
        // A width of 300 is raised to 800 on screen and in the store, while a larger width of 900
        // is kept.
        QTest::newRow("Width below minimum") << "Width" << QVariant(300) << size << "800x551" << "800";
        QTest::newRow("Height 700") << "Height" << QVariant(700) << size << "800x700" << "700";
        QTest::newRow("Zeile1") << "Zeile1" << QVariant(QStringLiteral("Großer Preis, 1. Runde"))
                                << Probe([](MainWindowFixture& f) { return f.eFText1->text(); })
                                << "Großer Preis, 1. Runde" << "Großer Preis, 1. Runde";
        QTest::newRow("Zeile2 empty") << "Zeile2" << QVariant(QString())
                                      << Probe([](MainWindowFixture& f) { return f.eFText2->text(); }) << ""
                                      << "";
        QTest::newRow("Eli") << "Eli" << QVariant(1)
                             << Probe([](MainWindowFixture& f) {
                                    return QString::number(f.cbEliminieren->isChecked());
                                })
                             << "1" << "1";
        QTest::newRow("Phases 1") << "Phases" << QVariant(1)
                                  << Probe([](MainWindowFixture& f) {
                                         return f.LabelELZ2->text() + QLatin1Char(' ') + f.bSTOP->text()
                                              + (f.Row2Digits[0]->isVisible() ? " row 2" : "");
                                     })
                                  << "EZ: STOPP" << "1";
        QTest::newRow("C2") << "C2" << QVariant(0x123456)
                            << Probe([](MainWindowFixture& f) { return QString::number(f.LitColour(1, 2), 16); })
                            << "123456" << QString::number(0x123456);
        // Monitor 2 falls back to 0 and bMon2 is disabled; the row assumes a machine with a single
        // screen.
        QTest::newRow("Monitor 2 of 1")
            << "Monitor" << QVariant(2)
            << Probe([](MainWindowFixture& f) {
                   return QStringLiteral("%1 %2").arg(f.w->Settings().monitor).arg(f.bMon2->isEnabled());
               })
            << "0 0" << "0";
        // Countdown, start and halt with sound switched off must play no file at all.
        QTest::newRow("Sound off") << "Sound" << QVariant(0)
                                   << Probe([](MainWindowFixture& f) {
                                          f.Key(Qt::Key_F4);
                                          f.Key(Qt::Key_F5);
                                          f.Key(Qt::Key_F7);
                                          return QString::number(f.player.plays.size());
                                      })
                                   << "0" << "0";
    }
    void storedValue()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(Probe, probe);
        QFETCH(QString, shown);
        QFETCH(QString, saved);
        // After Stop the store must still hold all 33 keys, with the key showing the corrected
        // value listed as "saved".
        f.Start(DefaultsWith(key, value));
        QCOMPARE(probe(f), shown);
        f.Stop();
        QCOMPARE(Stored().size(), 33);
        QCOMPARE(StoredText(key.toLatin1()), saved);
    }

    void noCountdown()
    {
        // Countdown 0: the countdown button is hidden, its menu action is disabled, and F4 does
        // not start the clock.
        f.Start(DefaultsWith(QStringLiteral("Timer"), 0));
        QVERIFY(f.bTimer->isHidden());
        QVERIFY(!f.mTimer->isEnabled());
        f.Key(Qt::Key_F4);
        QVERIFY(!f.w->Machine().ClockRunning());
        // Return in the rider field moves focus to the start button, as does keypad Enter in the
        // horse field further down.
        f.Reiter->setFocus();
        QTest::keyClick(f.Reiter, Qt::Key_Return);
        QVERIFY(f.bSTART->hasFocus());

        for (Qt::Key key : {Qt::Key_F5, Qt::Key_F9, Qt::Key_F9, Qt::Key_F12}) {
            f.Advance(1000);
            f.Key(key);
        }
        // After a full round and Alt+N, the countdown button stays hidden but its menu action is
        // enabled again.
        f.Key(Qt::Key_N, Qt::AltModifier);
        QVERIFY(f.bTimer->isHidden());
        QVERIFY(f.mTimer->isEnabled());
        QVERIFY(f.bSTART->hasFocus());
        f.ePferd->setFocus();
        QTest::keyClick(f.ePferd, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(f.bSTART->hasFocus());
        // With no countdown to run, F4 starts counting up from zero: 2500 ms show "002,50".
        f.Key(Qt::Key_F4); // counts up from the key, as phase 1 would
        QVERIFY(f.w->Machine().ClockRunning());
        QVERIFY(!f.w->Round().CountdownMode);
        f.Advance(2500);
        f.Tick();
        QCOMPARE(f.Digits(1), QStringLiteral("002,50"));
    }

    void garbageStoreNeverStopsTheStart_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Fixed seeds make the random contents the same on every run.
        for (quint32 seed : {1u, 2u, 3u, 42u})
            QTest::addRow("random bytes %u", seed) << RandomBytes(seed, 4096);
        QTest::newRow("zero bytes") << QByteArray(2048, '\0');
        QTest::newRow("broken variant") << QByteArray("Port1=@Variant(\\0\\0\\0\\x7f\\xff\\xff\\xff\\xff\nELZ1=7\n");
        QTest::newRow("broken byte array") << QByteArray("[General]\nPort1=@ByteArray(\nZeile1=@Rect(1 2\n");
        QTest::newRow("list for a number") << QByteArray("Port1=1, 2, 3\nPort2=0\nPort3=0\n");
        QTest::newRow("number too large") << QByteArray("Port1=99999999999999999999\n");
        QTest::newRow("values in a section") << QByteArray("[Chronalis]\nPort1=1\nPort2=2\nPort3=3\n");
        QTest::newRow("unclosed section") << QByteArray("[General\nPort2=1\n");
        QTest::newRow("very long line") << QByteArray(1 << 20, 'a');
        QTest::newRow("UTF-16") << QByteArray("\xff\xfeP\0o\0r\0t\0" "1\0=\0" "1\0", 16);
    }
    void garbageStoreNeverStopsTheStart()
    {
        QFETCH(QByteArray, content);
        // The sync flushes the store's own pending writes before the file is overwritten, so the
        // raw bytes are what the window reads at start.
        f.Start([content](QSettings& store) {
            store.sync();
            QFile file(store.fileName());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(content);
        });
        // Whatever the file held, the window opens with first-run values, all indicators off and a
        // working clock.
        QVERIFY(f.w->isVisible());
        QCOMPARE(f.seELZ1->value(), 45);
        QCOMPARE(f.eFText1->text(), QStringLiteral("Klassisches"));
        QCOMPARE(Enabled(f.ImageLS), QStringLiteral("000"));
        f.Key(Qt::Key_F5);
        f.Run(3000, 1000);
        QCOMPARE(f.Digits(1), QStringLiteral("003,00"));
        f.Stop();
        // The end of the run leaves a store the next start reads back.
        QCOMPARE(StoredText("ELZ1"), QStringLiteral("45"));
        QCOMPARE(StoredText("Zeile1"), QStringLiteral("Klassisches"));
    }

    void resetLeavesNothingBehind()
    {
        f.Start(StoreWith([](SettingsRecord& r) {
            r.elz1 = 50;
            r.zeile1 = QStringLiteral("Springen");
        }));
        QCOMPARE(f.seELZ1->value(), 50);
        QVERIFY(!f.w->SettingsSaveSuppressed());
        // The reset empties the store at once and suppresses saving, so even Stop writes nothing
        // and the next start sees a first run.
        f.w->ResetSettings();
        QVERIFY(f.w->SettingsSaveSuppressed());
        QVERIFY(Stored().isEmpty());
        f.Stop();
        QVERIFY(Stored().isEmpty());

        // The next start is a first run.
        f.Start([](QSettings&) {});
        CheckDesignDefaults();
        QCOMPARE(f.w->Settings().soundFile[0], MediaFile("chimes.wav"));
    }

    void resetWithoutStoreDoesNothing()
    {
        // With f.Start()'s default store, ResetSettings leaves saving on, and Stop still writes
        // all 33 keys.
        f.Start();
        f.w->ResetSettings();
        QVERIFY(!f.w->SettingsSaveSuppressed());
        f.Stop();
        QCOMPARE(Stored().size(), 33);
    }

    // A change made on the window is in the store at once, not only when
    // the program ends: a crash loses none of it.
    void changesAreStoredAtOnce()
    {
        f.Start(StoreWith([](SettingsRecord&) {}));
        f.seELZ1->setValue(61);
        f.eFText2->setText(QStringLiteral("Finale"));
        // Processing events lets the queued change handlers run. The values must then be in the
        // store while the window is still open.
        QCoreApplication::processEvents();
        QCOMPARE(StoredText("ELZ1"), QStringLiteral("61"));
        QCOMPARE(StoredText("Zeile2"), QStringLiteral("Finale"));
    }

    void valuesTypedOnTheWindowAreSaved()
    {
        f.Start(StoreWith([](SettingsRecord&) {}));
        // Ctrl+A selects the current text, so the typed keys replace it rather than add to it.
        auto typeInto = [](QWidget* edit, const QString& text) {
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, text);
        };
        typeInto(f.seELZ1, QStringLiteral("52"));
        typeInto(f.seELZ2, QStringLiteral("7"));
        typeInto(f.eFText1, QStringLiteral("Stilspringen"));
        typeInto(f.eFText2, QStringLiteral("Reitverein"));
        f.eFText2->insert(QStringLiteral(" Süd"));
        f.w->resize(1000, 600);
        f.w->move(40, 30);
        // The position is read back after move, because the saved Left and Top are compared with
        // where the window actually is.
        const QPoint position = f.w->pos();
        f.Stop();

        const QVariantMap saved = Stored();
        QCOMPARE(saved.value("ELZ1").toString(), QStringLiteral("52"));
        QCOMPARE(saved.value("ELZ2").toString(), QStringLiteral("7"));
        QCOMPARE(saved.value("Zeile1").toString(), QStringLiteral("Stilspringen"));
        QCOMPARE(saved.value("Zeile2").toString(), QStringLiteral("Reitverein Süd"));
        QCOMPARE(saved.value("Width").toString(), QStringLiteral("1000"));
        QCOMPARE(saved.value("Height").toString(), QStringLiteral("600"));
        QCOMPARE(saved.value("Left").toInt(), position.x());
        QCOMPARE(saved.value("Top").toInt(), position.y());

        // Replaying the saved map must show every value again, including the size and position.
        f.Start(Restore(saved)); // the next run shows them again
        QCOMPARE(f.seELZ1->value(), 52);
        QCOMPARE(f.seELZ2->value(), 7);
        QCOMPARE(f.eFText1->text(), QStringLiteral("Stilspringen"));
        QCOMPARE(f.eFText2->text(), QStringLiteral("Reitverein Süd"));
        QCOMPARE(f.w->size(), QSize(1000, 600));
        QCOMPARE(f.w->pos(), position);
    }
};

QTEST_MAIN(TestSettingsWindow)
#include "test_settings_window.moc"
