// Qt's own dialogs as the operator meets them: in German, the printer
// set-up storing with "OK", and no name completion left over the window.
#include "common/dialog_script.h"
#include "common/main_window_fixture.h"

#include "ui/print/results_printer.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QTemporaryDir>

namespace {

// Looks up the dialog's first QDialogButtonBox child and returns the text of the requested
// standard button, mnemonic ampersand included. It returns an empty QString when there is no box
// or the box lacks that button. A missing button then shows up as a failed comparison instead of a
// null dereference.
QString ButtonText(QWidget* dialog, QDialogButtonBox::StandardButton which)
{
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    return buttons && buttons->button(which) ? buttons->button(which)->text() : QString();
}

} // namespace

// One fixture is shared by all tests. It is started before each test and stopped after it, so
// every test gets a freshly started main window.
class TestQtDialogs : public QObject {
    Q_OBJECT
    MainWindowFixture f;

private slots:
    // Runs once before any test. The German button texts checked below depend on Qt's translations
    // being installed first.
    void initTestCase() { InstallQtTranslations(); }
    void init() { f.Start(); }
    void cleanup() { f.Stop(); }

    void dialogsSpeakGerman()
    {
        QFileDialog files(f.w);
        // Forces Qt's widget-based dialog, so its button box exists as a child widget that
        // ButtonText can find.
        files.setOption(QFileDialog::DontUseNativeDialog);
        files.setAcceptMode(QFileDialog::AcceptOpen);
        QCOMPARE(ButtonText(&files, QDialogButtonBox::Cancel), QStringLiteral("Abbrechen"));
        // The expected text keeps Qt's mnemonic ampersand, because ButtonText returns the raw
        // button text.
        QCOMPARE(ButtonText(&files, QDialogButtonBox::Open), QStringLiteral("&Öffnen"));
        QColorDialog colours(f.w);
        colours.setOption(QColorDialog::DontUseNativeDialog);
        QCOMPARE(ButtonText(&colours, QDialogButtonBox::Cancel), QStringLiteral("Abbrechen"));
    }

    void printerSetUpStoresWithOk()
    {
        ResultsPrinter printer;
        QString ok, cancel;
        // The predicate matches only a modal QPrintDialog. The action records both button labels
        // and then rejects the dialog, so the test never blocks in the modal loop.
        DialogScript script{{[](QWidget* modal) { return qobject_cast<QPrintDialog*>(modal) != nullptr; },
                             [&](QWidget* dialog) {
                                 ok = ButtonText(dialog, QDialogButtonBox::Ok);
                                 cancel = ButtonText(dialog, QDialogButtonBox::Cancel);
                                 // Rejecting closes the set-up without storing it, which is why
                                 // RunSetupDialog is expected to return false.
                                 qobject_cast<QDialog*>(dialog)->reject();
                             }}};
        QVERIFY(!printer.RunSetupDialog(f.w));
        // Confirms the scripted step actually ran, so the label comparisons below test real
        // captured values rather than the empty initial strings.
        QVERIFY(script.Done());
        // The accept button stays "OK" in German, and that is the button that stores the set-up.
        QCOMPARE(ok, QStringLiteral("OK"));
        QCOMPARE(cancel, QStringLiteral("Abbrechen"));
    }

    // A path typed into the name box and taken with Return leaves no
    // completion list behind over the window.
    void typedPathLeavesNoCompletionOpen()
    {
        // Two files share the prefix "alp", so typing it gives the completer more than one match
        // and its popup opens. The directory is removed when it goes out of scope.
        QTemporaryDir folder;
        for (const char* name : {"alpha1.txt", "alpha2.txt"}) {
            QFile file(folder.filePath(QLatin1String(name)));
            // Opening for writing creates an empty file, and the QFile destructor closes it at the
            // end of each iteration.
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QFileDialog dialog(f.w);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDirectory(folder.path());
        QAbstractItemView* completion = nullptr;
        DialogScript script{{[](QWidget* modal) { return qobject_cast<QFileDialog*>(modal) != nullptr; },
                             [&](QWidget*) {
                                 auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                                 QVERIFY(name);
                                 name->setFocus();
                                 QTest::keyClicks(name, QStringLiteral("alp"));
                                 QVERIFY(name->completer());
                                 completion = name->completer()->popup();
                                 // Waits, because the completion popup is shown through the event
                                 // loop rather than during keyClicks.
                                 QTRY_VERIFY(completion->isVisible());
                                 // Finishes the name of an existing file, so Return accepts the
                                 // dialog in ExistingFile mode.
                                 QTest::keyClicks(name, QStringLiteral("ha1.txt"));
                                 QTest::keyClick(name, Qt::Key_Return);
                             }}};
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(script.Done());
        QVERIFY(completion);
        // Delivers pending events so that any hide of the popup has been processed before its
        // visibility is checked.
        QCoreApplication::processEvents();
        QVERIFY(!completion->isVisible());
    }
};

QTEST_MAIN(TestQtDialogs)
#include "test_qt_dialogs.moc"
