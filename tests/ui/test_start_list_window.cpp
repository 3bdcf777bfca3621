// The start list on the main window: a load shows the first starter, the
// steps and the reset move through the list, and every starter arrives in
// the result rows exactly.
#include "common/main_window_fixture.h"
#include "ui/display/form_monitor2.h"

#include <QFileDialog>
#include <QTemporaryDir>

namespace {

// Types the file name into Qt's own file dialog once it is shown.
void OpenWithDialog(const QString& path)
{
    QTimer::singleShot(0, [path] {
        QFileDialog* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) != nullptr, 5000);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        dialog->activateWindow();
        name->setFocus();
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
}

QStringList Boxes(const MainWindowFixture& f)
{
    return {f.cbStartN->currentText(), f.ePferd->text(), f.Reiter->text(), f.eVerein->text()};
}

// The starter as the spectator window shows it.
QStringList Spectator(const MainWindowFixture& f)
{
    const TFormMonitor2& s = *f.windows.spectator;
    return {s.PanelPferd->text(), s.PanelName->text(), s.PanelVerein->text()};
}

const QByteArray kThreeStarters("12\tCornet\tAnna Weber\tRV Ost\r\n"
                                "7\tFleur\tJan Novak\tRC Praha\r\n"
                                "3\tZorro\tLuk Was\tKJ Poznan\r\n");

} // namespace

class TestStartListWindow : public QObject {
    Q_OBJECT
    MainWindowFixture f;
    QTemporaryDir dir;

    void Load(const QByteArray& content)
    {
        const QString path = dir.filePath(QStringLiteral("starter.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        OpenWithDialog(path);
        f.bDB->click();
        f.w->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), f.w);
    }

    void EnterAndReset()
    {
        f.EnterTwoPhases(1000, 1000);
        f.Key(Qt::Key_N, Qt::AltModifier);
    }

private slots:
    void cleanup() { f.Stop(); }

    void loadStepAndReset()
    {
        f.Start();
        Load(QByteArray("K.Nr.\tPferd\tReiter\tVerein\r\n"
                        "12\tCornet\tAnna Weber\tRV S\xc3\xbc" "d\r\n"
                        "7\tFleur\tJi\xc5\x99\xc3\xad Sk\xc5\x99ivan\tRC Praha\r\n"
                        "3\tZorro\t\xc5\x81ukasz W\xc4\x85sowski\tKJ Pozna\xc5\x84\r\n"));
        QCOMPARE(Boxes(f), (QStringList{"12", "Cornet", "Anna Weber", QStringLiteral("RV Süd")}));
        QCOMPARE(f.Find<QLabel>("LabelBase")->text(), QStringLiteral("1 von 3"));
        QVERIFY(!f.Find<QWidget>("sb1m")->isEnabled());

        f.Find<TLbSpeedButton>("sb1p")->click();
        QCOMPARE(Boxes(f), (QStringList{"7", "Fleur", QStringLiteral("Jiří Skřivan"), "RC Praha"}));
        f.Find<TLbSpeedButton>("sb1m")->click();
        QCOMPARE(Boxes(f)[0], QStringLiteral("12"));

        // Each entry goes in under its starter, the reset steps on, and after
        // the last starter the boxes stay empty.
        EnterAndReset();
        QCOMPARE(Boxes(f)[0], QStringLiteral("7"));
        EnterAndReset();
        QCOMPARE(Boxes(f), (QStringList{"3", "Zorro", QStringLiteral("Łukasz Wąsowski"), QStringLiteral("KJ Poznań")}));
        EnterAndReset();
        QCOMPARE(Boxes(f), (QStringList{"", "", "", ""}));
        QCOMPARE(f.Find<QLabel>("LabelBase")->text(), QStringLiteral("3 von 3"));
        QStringList riders;
        for (const ResultRow& row : f.w->Results().Rows())
            riders << row[ColRider];
        QVERIFY(riders.contains(QStringLiteral("Łukasz Wąsowski")));
        QVERIFY(riders.contains(QStringLiteral("Jiří Skřivan")));
        QCOMPARE(riders.size(), 3);
    }

    // Between rounds the spectator follows the starter at once: steps,
    // typed names, a start number without a number.
    void spectatorFollowsTheStarterBetweenRounds()
    {
        f.Start();
        Load(kThreeStarters);
        QCOMPARE(Spectator(f), (QStringList{"12. Cornet", "Anna Weber", "RV Ost"}));
        f.Find<TLbSpeedButton>("sb1p")->click();
        QCOMPARE(Spectator(f), (QStringList{"7. Fleur", "Jan Novak", "RC Praha"}));
        f.ePferd->setText(QStringLiteral("Fleur II"));
        QCOMPARE(Spectator(f)[0], QStringLiteral("7. Fleur II"));
        f.cbStartN->setEditText(QString());
        QCOMPARE(Spectator(f)[0], QStringLiteral("Fleur II"));

        // During the round the spectator keeps its rider.
        f.Key(Qt::Key_F5);
        f.Find<TLbSpeedButton>("sb1p")->click();
        QCOMPARE(Spectator(f)[1], QStringLiteral("Jan Novak"));
    }

    // Enter on a typed start number of the list selects its entry; an
    // unknown number stays as typed and clears nothing.
    void typedStartNumberSelectsItsEntry()
    {
        f.Start();
        Load(kThreeStarters);
        auto type = [this](const QString& number) {
            f.cbStartN->setFocus();
            f.cbStartN->lineEdit()->selectAll();
            QTest::keyClicks(f.cbStartN, number);
            QTest::keyClick(f.cbStartN, Qt::Key_Return);
        };
        type(QStringLiteral("3"));
        QCOMPARE(Boxes(f), (QStringList{"3", "Zorro", "Luk Was", "KJ Poznan"}));
        QCOMPARE(f.Find<QLabel>("LabelBase")->text(), QStringLiteral("3 von 3"));
        type(QStringLiteral("99"));
        QCOMPARE(Boxes(f), (QStringList{"99", "Zorro", "Luk Was", "KJ Poznan"}));
        QCOMPARE(f.Find<QLabel>("LabelBase")->text(), QStringLiteral("3 von 3"));
        type(QStringLiteral("12"));
        QCOMPARE(Boxes(f), (QStringList{"12", "Cornet", "Anna Weber", "RV Ost"}));
    }

    // The list and its entry come back at the next start, the entry stored
    // as soon as it is shown (a crash loses nothing).
    void listAndEntryComeBackAfterARestart()
    {
        f.Start();
        Load(kThreeStarters);
        f.Find<TLbSpeedButton>("sb1p")->click();
        const QString path = dir.filePath(QStringLiteral("starter.txt"));
        QTRY_COMPARE(OpenSettingsStore()->value(QStringLiteral("StartListEntry")).toInt(), 2);
        QCOMPARE(OpenSettingsStore()->value(QStringLiteral("StartList")).toString(), path);

        f.Stop();
        f.Start(StoreWith([path](SettingsRecord& r) {
            r.startList = path;
            r.startListEntry = 2;
        }));
        QCOMPARE(Boxes(f), (QStringList{"7", "Fleur", "Jan Novak", "RC Praha"}));
        QCOMPARE(f.Find<QLabel>("LabelBase")->text(), QStringLiteral("2 von 3"));
        QCOMPARE(Spectator(f)[0], QStringLiteral("7. Fleur"));
    }

    // A stored list that is gone changes nothing and asks nothing.
    void missingListIsPassedOver()
    {
        f.Start(StoreWith([this](SettingsRecord& r) {
            r.startList = dir.filePath(QStringLiteral("gone.txt"));
            r.startListEntry = 2;
        }));
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(Boxes(f), (QStringList{"", "", "", ""}));
        QCOMPARE(f.Find<QLabel>("LabelBase")->text(), QStringLiteral("0 von 0"));
    }

    // Without a countdown the loaded list puts the focus on START (the start
    // barrier's release is the barriers' own test).
    void loadWithoutCountdownGoesToStart()
    {
        f.Start(StoreWith([](SettingsRecord& r) { r.timer = 0; }));
        Load("5\tCasall\tMia Roth\tRV Nord\r\n");
        QVERIFY(f.bSTART->hasFocus());
    }
};

QTEST_MAIN(TestStartListWindow)
#include "test_start_list_window.moc"
