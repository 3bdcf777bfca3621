#pragma once
// A protocol session on the real main window: rounds entered by keys, the
// grid read back as lines, and a script that answers the dialogs the
// protocol commands bring up (the yes/no dialog, message boxes, Qt's own file
// and printer dialogs).
#include "common/main_window_fixture.h"

#include <QComboBox>
#include <QFileDialog>
#include <QPrintDialog>
#include <initializer_list>
#include <vector>

// One round as the operator enters it: the starter typed into the boxes,
// F5, an obstacle fault by Ctrl+digit in phase 1 if any, F9 after phase 1,
// F9 after phase 2 if the round went on, F12 to enter and Alt+N for the next.
struct EnteredRound {
    QString startNo, horse, rider, club;
    std::uint32_t phase1 = 0, phase2 = 0; // ms
    Qt::Key obstacle = Qt::Key_unknown;   // e.g. Qt::Key_4: Ctrl+4 in phase 1
};

inline void EnterRound(MainWindowFixture& f, const EnteredRound& round)
{
    f.cbStartN->setEditText(round.startNo);
    f.ePferd->setText(round.horse);
    f.Reiter->setText(round.rider);
    f.eVerein->setText(round.club);
    f.Key(Qt::Key_F5);
    if (round.obstacle != Qt::Key_unknown)
        f.Key(round.obstacle, Qt::ControlModifier);
    f.Run(round.phase1, 1000);
    f.Key(Qt::Key_F9);
    if (f.w->Machine().ClockRunning()) { // a clear phase 1 goes on into phase 2
        f.Run(round.phase2, 1000);
        f.Key(Qt::Key_F9);
    }
    f.Key(Qt::Key_F12);
    f.Key(Qt::Key_N, Qt::AltModifier);
}

// Three starters: two clear rounds over both phases and one that ends after
// a faulty phase 1; one without a club.
inline std::vector<EnteredRound> ThreeRounds()
{
    return {
        {QStringLiteral("12"), QStringLiteral("Cornet"), QStringLiteral("Anna Weber"), QStringLiteral("RV Süd"),
         40000, 30000},
        {QStringLiteral("7"), QStringLiteral("Fleur"), QStringLiteral("Jiří Skřivan"), QStringLiteral("RC Praha"),
         38420, 0, Qt::Key_4},
        {QStringLiteral("3"), QStringLiteral("Zorro"), QStringLiteral("Ben Berg"), QString(), 39000, 29500},
    };
}

// A fourth starter after those three.
inline EnteredRound FourthRound()
{
    return {QStringLiteral("44"), QStringLiteral("Quinta"), QStringLiteral("Eva Stein"), QStringLiteral("RFV"),
            41000, 31000};
}

// The commands that need results in the protocol.
inline const char* const kProtocolCommands[] = {"sbSave", "sbCLS", "sbHTML", "sbPrint", "sbWord", "sbExcel"};

inline void VerifyProtocolCommands(MainWindowFixture& f, bool enabled)
{
    for (const char* name : kProtocolCommands)
        QVERIFY2(f.Find<QWidget>(name)->isEnabled() == enabled, name);
}

// The grid those three rounds leave, ranked, as GridLines gives it.
inline QStringList ThreeRoundsRanked()
{
    return {
        QStringLiteral("3|Zorro|Ben Berg||0,00|39,00|0,00|29,50|1"),
        QStringLiteral("12|Cornet|Anna Weber|RV Süd|0,00|40,00|0,00|30,00|2"),
        QStringLiteral("7|Fleur|Jiří Skřivan|RC Praha|4,00|38,42|-|-|3"),
    };
}

inline void EnterThreeRounds(MainWindowFixture& f)
{
    for (const EnteredRound& round : ThreeRounds())
        EnterRound(f, round);
}

// The grid's result rows (row 1 on), each as "cell|cell|...".
inline QStringList GridLines(const TSortGrid* grid)
{
    QStringList lines;
    for (int row = 1; row < grid->RowCount(); ++row)
        lines << grid->RowCells(row).join(QLatin1Char('|'));
    return lines;
}

// The grid of a cleared protocol: the header row and one empty row.
inline QStringList EmptyGrid()
{
    return {QString(ResultColumnCount - 1, QLatin1Char('|'))};
}

// Answers the coming modal dialogs one after the other. It polls instead of
// waiting inside a dialog's answer, so it also serves a dialog that comes up
// while the window is still being shown; destroyed, it stops answering.
class DialogScript {
public:
    struct Step {
        std::function<bool(QWidget*)> matches; // is the active modal widget this step's dialog?
        std::function<void(QWidget*)> answer;
    };

    DialogScript(std::initializer_list<Step> steps) : steps_(steps)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(10);
    }

    bool Done() const { return next_ == steps_.size(); }
    std::size_t Answered() const { return next_; }

private:
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (Done() || !modal || !modal->isVisible() || !steps_[next_].matches(modal))
            return;
        // Counted first: an answer may bring up the next dialog at once.
        const Step& step = steps_[next_++];
        step.answer(modal);
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    QTimer timer_;
};

inline DialogScript::Step YesNo(bool yes, QString* question = nullptr)
{
    return {[](QWidget* modal) { return qobject_cast<TFDlgYesNo*>(modal) != nullptr; },
            [yes, question](QWidget* modal) {
                auto* dialog = qobject_cast<TFDlgYesNo*>(modal);
                if (question)
                    *question = dialog->Label1->text();
                (yes ? dialog->OKBtn : dialog->CancelBtn)->click();
            }};
}

inline DialogScript::Step Message(QString* text)
{
    return {[](QWidget* modal) { return qobject_cast<QMessageBox*>(modal) != nullptr; },
            [text](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                if (text)
                    *text = box->text();
                box->accept();
            }};
}

// What a file dialog showed when it came up.
struct FileDialogSeen {
    QString fileName; // the preset name in the name box
    QString filter;   // the preselected file type
};

// Answers the file dialog of that object name: picks the file type (if one
// is given) from the type box by keys, as the operator would, types
// folder/name into the name box (the preset name when `name` is empty) and
// presses Return. `afterAccept` runs once the dialog has accepted, before the
// window reads the chosen file.
inline DialogScript::Step FileDialog(const char* dialogName, const QString& filter, const QString& folder,
                                     const QString& name, FileDialogSeen* seen = nullptr,
                                     std::function<void()> afterAccept = {})
{
    const QString objectName = QString::fromLatin1(dialogName);
    return {[objectName](QWidget* modal) {
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                return dialog && dialog->objectName() == objectName;
            },
            [=](QWidget* modal) {
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QVERIFY(nameEdit);
                if (seen)
                    *seen = {nameEdit->text(), dialog->selectedNameFilter()};
                if (!filter.isEmpty()) {
                    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                    QVERIFY(types);
                    const int index = types->findText(filter);
                    QVERIFY2(index >= 0, qPrintable(filter));
                    QTest::keyClick(types, Qt::Key_Home);
                    for (int i = 0; i < index; ++i)
                        QTest::keyClick(types, Qt::Key_Down);
                    QCOMPARE(dialog->selectedNameFilter(), filter);
                }
                const QString fileName = name.isEmpty() ? nameEdit->text() : name;
                dialog->activateWindow();
                nameEdit->setFocus();
                nameEdit->setText(QDir(folder).filePath(fileName));
                QTest::keyClick(nameEdit, Qt::Key_Return);
                QVERIFY(!dialog->isVisible());
                if (afterAccept)
                    afterAccept();
            }};
}

// Answers the printer set-up: the printer "Print to File (PDF)" writing `pdf`.
inline DialogScript::Step PrintToPdf(const QString& pdf)
{
    return {[](QWidget* modal) { return qobject_cast<QPrintDialog*>(modal) != nullptr; },
            [pdf](QWidget* modal) {
                auto* dialog = qobject_cast<QPrintDialog*>(modal);
                auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
                QVERIFY(printers);
                printers->setCurrentIndex(printers->count() - 1); // "Print to File (PDF)"
                QLineEdit* fileName = nullptr;
                for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
                    if (edit->objectName() == QLatin1String("filename"))
                        fileName = edit;
                QVERIFY(fileName);
                fileName->setText(pdf);
                dialog->accept();
            }};
}

// Back to the main window after a dialog, so its keys reach it again.
inline void ActivateMainWindow(MainWindowFixture& f)
{
    f.w->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), f.w);
}
