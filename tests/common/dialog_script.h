#pragma once
// A script that answers the modal dialogs a test brings up, one after the
// other: the yes/no dialog, message boxes, Qt's own file and printer dialogs.
#include "ui/dialogs/dlg_yes_no.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <initializer_list>
#include <vector>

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

// The name box of the print dialog's PDF printer.
inline QLineEdit* PrintDialogFileName(QPrintDialog* dialog)
{
    for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
        if (edit->objectName() == QLatin1String("filename"))
            return edit;
    return nullptr;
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
                QLineEdit* fileName = PrintDialogFileName(dialog);
                QVERIFY(fileName);
                fileName->setText(pdf);
                dialog->accept();
            }};
}
