#pragma once
// Starts the real main window for a test: the tick count, the signal player
// and the shell are replaced so the test moves time and sees sounds and
// opened documents; the settings store lives in the test's own folder.
#include "common/digits_text.h"
#include "core/protocol/protocol_paths.h"
#include "core/settings/settings_io.h"
#include "platform/serial/port_discovery.h"
#include "platform/settings_store.h"
#include "platform/shell_open.h"
#include "platform/signal_sound.h"
#include "platform/system_paths.h"
#include "platform/tick_count.h"
#include "ui/application.h"
#include "ui/controls/colour_button.h"
#include "ui/controls/colours.h"
#include "ui/controls/glyph_button.h"
#include "ui/controls/oval_button.h"
#include "ui/controls/sort_grid.h"
#include "ui/controls/spin_edit.h"
#include "ui/controls/tdigit.h"
#include "ui/dialogs/dlg_yes_no.h"
#include "ui/main_window/form_main.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QLocale>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <QtTest>
#include <functional>

struct RecordingPlayer : SignalPlayer {
    struct Entry {
        QString file;
        int count;
    };
    QList<Entry> plays;
    void Play(const QString& file, int count) override { plays.append({file, count}); }
    // The file names in the order they sound, each as often as it is played.
    QStringList Files() const
    {
        QStringList files;
        for (const Entry& e : plays)
            for (int i = 0; i < e.count; ++i)
                files << QFileInfo(e.file).fileName();
        return files;
    }
};

class MainWindowFixture {
public:
    std::uint32_t now = 5'000'000;
    RecordingPlayer player;
    QList<QUrl> opened;
    MainWindows windows;
    TFormMain* w = nullptr;
    std::function<SerialPortDirectory()> portProbe; // the serial ports the program finds
    bool keepJournal = false; // true: Start leaves the journal of an earlier run for its recovery

    // The window's controls, found by their names.
    TBitBtnWithColor *bTimer{}, *bSTART{}, *bSTOP{}, *bAbbruch{}, *bEINTRAGEN{}, *bRESET{};
    TOvalButton* bHF{};
    TLbSpeedButton *sbS1{}, *sbS2{}, *sbS3{};
    QPushButton *bAbsage{}, *bDB{}, *bMon2{};
    QLineEdit *eStrafPkt1{}, *eStrafPkt2{}, *eHindPkt1{}, *eHindPkt2{}, *ePktSek1{}, *ePktSek2{};
    QComboBox *eStrafPkt1a{}, *eStrafPkt2a{}, *eHindPkt1a{}, *eHindPkt2a{}, *cbStartN{};
    QLineEdit *ePferd{}, *Reiter{}, *eVerein{}, *eFText1{}, *eFText2{};
    TSpinEdit *seELZ1{}, *seELZ2{};
    QCheckBox* cbEliminieren{};
    QLabel *Lab_sek{}, *Label5{}, *LabelELZ2{};
    QWidget *Panel5{}, *PanelTimer{};
    TSortGrid* SortGrid1{};
    QActionGroup* StrafSek1{};
    QAction *mAbbruch{}, *mEintragen{}, *mReset{}, *mStraf6{}, *mStraf8{}, *mStraf10{}, *mTimer{};
    std::array<TDigit*, 5> Row1Digits{}, Row2Digits{};
    std::array<QLabel*, 3> ImageLS{};

    QLineEdit* HindField(int phase) const { return phase == 1 ? eHindPkt1 : eHindPkt2; }
    QLineEdit* StrafField(int phase) const { return phase == 1 ? eStrafPkt1 : eStrafPkt2; }

    ~MainWindowFixture() { Stop(); }

    // Clears the store, lets `prepare` write values into it, and starts the program.
    void Start(const std::function<void(QSettings&)>& prepare = {})
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Each test starts without a journal of the one before, unless it
        // is about bringing that journal back.
        QCoreApplication::setApplicationName(SettingsTitle());
        if (!keepJournal)
            QFile::remove(JournalPath());
        player.plays.clear();
        opened.clear();
        {
            auto store = OpenSettingsStore();
            store->clear();
            if (prepare)
                prepare(*store);
            store->sync();
        }
        // The help page lies beside the program under the program's name.
        const QFileInfo program(QCoreApplication::applicationFilePath());
        const QString help = program.dir().filePath(program.completeBaseName() + QStringLiteral(".html"));
        QFile::remove(help);
        QVERIFY(QFile::copy(qEnvironmentVariable("CHRONALIS_ASSETS") + QStringLiteral("/chronalis.html"), help));
        SetTickSource([this] { return now; });
        // Never the machine's own devices: no ports, or the ones a test gives.
        SetSerialPortProbe(portProbe ? portProbe : [] { return SerialPortDirectory(); });
        SetSignalPlayer(&player);
        SetShellOpener([this](const QUrl& url) {
            opened << url;
            return true;
        });
        windows = CreateMainWindows();
        w = windows.formMain.get();
        FindControls();
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }

    // Ends the program as the operator would (the store is written then).
    void Stop()
    {
        windows = MainWindows();
        w = nullptr;
        SetTickSource({});
        SetSerialPortProbe({});
        SetSignalPlayer(nullptr);
        SetShellOpener({});
    }

    void FindControls()
    {
#define CHRONALIS_FIND(name) name = Find<std::remove_pointer_t<decltype(name)>>(#name)
        CHRONALIS_FIND(bTimer); CHRONALIS_FIND(bSTART); CHRONALIS_FIND(bSTOP); CHRONALIS_FIND(bAbbruch);
        CHRONALIS_FIND(bEINTRAGEN); CHRONALIS_FIND(bRESET); CHRONALIS_FIND(bHF); CHRONALIS_FIND(sbS1);
        CHRONALIS_FIND(sbS2); CHRONALIS_FIND(sbS3); CHRONALIS_FIND(bAbsage); CHRONALIS_FIND(bDB);
        CHRONALIS_FIND(bMon2); CHRONALIS_FIND(eStrafPkt1); CHRONALIS_FIND(eStrafPkt2); CHRONALIS_FIND(eHindPkt1);
        CHRONALIS_FIND(eHindPkt2); CHRONALIS_FIND(ePktSek1); CHRONALIS_FIND(ePktSek2); CHRONALIS_FIND(eStrafPkt1a);
        CHRONALIS_FIND(eStrafPkt2a); CHRONALIS_FIND(eHindPkt1a); CHRONALIS_FIND(eHindPkt2a);
        CHRONALIS_FIND(cbStartN); CHRONALIS_FIND(ePferd); CHRONALIS_FIND(Reiter); CHRONALIS_FIND(eVerein);
        CHRONALIS_FIND(eFText1); CHRONALIS_FIND(eFText2); CHRONALIS_FIND(seELZ1); CHRONALIS_FIND(seELZ2);
        CHRONALIS_FIND(cbEliminieren); CHRONALIS_FIND(Lab_sek); CHRONALIS_FIND(Label5); CHRONALIS_FIND(LabelELZ2);
        CHRONALIS_FIND(Panel5); CHRONALIS_FIND(PanelTimer); CHRONALIS_FIND(SortGrid1);
        CHRONALIS_FIND(StrafSek1); CHRONALIS_FIND(mAbbruch); CHRONALIS_FIND(mEintragen); CHRONALIS_FIND(mReset);
        CHRONALIS_FIND(mStraf6); CHRONALIS_FIND(mStraf8); CHRONALIS_FIND(mStraf10); CHRONALIS_FIND(mTimer);
#undef CHRONALIS_FIND
        for (int i = 0; i < 5; ++i) {
            Row1Digits[i] = Find<TDigit>(qPrintable(QStringLiteral("Digit%1").arg(4 + i)));
            Row2Digits[i] = Find<TDigit>(qPrintable(QStringLiteral("Digit%1").arg(14 + i)));
        }
        for (int i = 0; i < 3; ++i)
            ImageLS[i] = Find<QLabel>(qPrintable(QStringLiteral("ImageLS%1").arg(i + 1)));
    }

    void Advance(std::uint32_t ms) { now += ms; }

    // One refresh of the clock at the current tick, as the 10 ms timer gives it.
    void Tick()
    {
        if (w->Machine().ClockRunning())
            w->ClockTimer();
    }

    // Moves time in steps of `step` ms, refreshing the clock after each.
    void Run(std::uint32_t ms, std::uint32_t step = 10)
    {
        for (std::uint32_t done = 0; done < ms; done += step) {
            Advance(std::min(step, ms - done));
            Tick();
        }
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(w, key, modifiers);
    }

    // A clear two-phase round by keys, entered with F12.
    void EnterTwoPhases(std::uint32_t phase1, std::uint32_t phase2)
    {
        Key(Qt::Key_F5);
        Run(phase1);
        Key(Qt::Key_F9);
        Run(phase2);
        Key(Qt::Key_F9);
        Key(Qt::Key_F12);
    }

    template <typename T = QWidget>
    T* Find(const char* name) const
    {
        T* found = w->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control named %s", name);
        return found;
    }

    // The row's digits as the operator reads them, e.g. "045,12".
    QString Digits(int row) const
    {
        return DigitsText(row == 1 ? Row1Digits : Row2Digits);
    }

    std::uint32_t LitColour(int row, int digit) const
    {
        const auto& d = row == 1 ? Row1Digits : Row2Digits;
        return ColorBgr(d[digit]->ColorOn());
    }

    // Answers the next modal dialog (the yes/no dialog or a message box).
    static void AnswerNextDialog(bool yes, QString* seenText = nullptr)
    {
        QTimer::singleShot(0, [yes, seenText] {
            QWidget* modal = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((modal = QApplication::activeModalWidget()) != nullptr, 5000);
            if (auto* dlg = qobject_cast<TFDlgYesNo*>(modal)) {
                if (seenText)
                    *seenText = dlg->Label1->text();
                (yes ? dlg->OKBtn : dlg->CancelBtn)->click();
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                if (seenText)
                    *seenText = box->text();
                box->accept();
            }
        });
    }
};

// A complete store as a previous run would have left it, with `change`
// applied to the defaults first.
inline std::function<void(QSettings&)> StoreWith(const std::function<void(SettingsRecord&)>& change)
{
    return [change](QSettings& store) {
        SettingsRecord record;
        record.left = 10;
        record.top = 10;
        const QDir media(SystemMediaFolder());
        record.soundFile = {media.filePath(QStringLiteral("chimes.wav")), media.filePath(QStringLiteral("ding.wav")),
                            media.filePath(QStringLiteral("chord.wav"))};
        change(record);
        SaveSettings(store, record);
    };
}
