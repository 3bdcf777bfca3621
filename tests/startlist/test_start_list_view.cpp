/*
 * Widget tests for StartListView. A small window stands in for the starter panel, wiring the
 * view's controls and its StarterChosen and Loaded signals, and every load goes through the real,
 * non-native QFileDialog. An Operator object polls on a timer for the active modal widget and
 * answers it: it picks the file type and types a name, or cancels, and it confirms message boxes
 * while recording their texts. The tests then compare what the operator sees (the four boxes, the
 * label, the enabled step buttons and the drop-down choices) after loads, steps, choices from the
 * list and typed numbers. Files are written into a temporary folder owned by the test object and
 * shared by its tests.
 */
#include <QtTest>

#include "core/startlist/start_list.h"
#include "dbf_fixtures.h"
#include "ui/controls/glyph_button.h"
#include "ui/startlist/start_list_view.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <memory>

namespace {

// The starter panel's start-list controls and starter boxes, connected the
// way the main window connects them.
struct StarterPanel {
    // Every control is a child of window and is deleted with it.
    QWidget window;
    QPushButton* bDB = new QPushButton(&window);
    QComboBox* cbStartN = new QComboBox(&window);
    TLbSpeedButton* sb1m = new TLbSpeedButton(QIcon(), &window);
    TLbSpeedButton* sb1p = new TLbSpeedButton(QIcon(), &window);
    QLabel* LabelBase = new QLabel(QStringLiteral("0 von 0"), &window);
    QLineEdit* ePferd = new QLineEdit(&window);
    QLineEdit* Reiter = new QLineEdit(&window);
    QLineEdit* eVerein = new QLineEdit(&window);
    // view is declared after list and window, so it is destroyed before both.
    StartList list;
    std::unique_ptr<StartListView> view;
    // Counts of Loaded and StarterChosen emissions, which the tests compare after each action.
    int loaded = 0;
    int chosen = 0;

    StarterPanel()
    {
        cbStartN->setEditable(true);
        cbStartN->setGeometry(66, 6, 70, 22);
        // Both step buttons start disabled, matching the "--" expected before any load.
        sb1m->setEnabled(false);
        sb1p->setEnabled(false);
        ePferd->move(0, 40);
        Reiter->move(0, 70);
        eVerein->move(0, 100);
        window.resize(400, 200);
        // The view gets the load button, the start-number box, both step buttons and the label.
        // The three line edits are filled only through StarterChosen below.
        view = std::make_unique<StartListView>(
            StartListView::Controls{bDB, cbStartN, sb1m, sb1p, LabelBase}, list);
        // Only horse, rider and club are copied here. The start-number box is left to the view,
        // which is why Boxes reads it from cbStartN.
        QObject::connect(view.get(), &StartListView::StarterChosen, &window, [this](const StartEntry& e) {
            ++chosen;
            ePferd->setText(e.horse);
            Reiter->setText(e.rider);
            eVerein->setText(e.club);
        });
        QObject::connect(view.get(), &StartListView::Loaded, &window, [this] { ++loaded; });
        window.show();
        // Activated straight away, so the keys and focus changes in each test's first steps reach
        // this window.
        Activate();
    }

    // After a modal dialog no window is active; the operator's next keys go
    // to this one.
    void Activate()
    {
        window.activateWindow();
        // Without an active window the key clicks would go nowhere, so the run is stopped instead
        // of letting later checks fail in confusing ways.
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("the test window did not become active");
    }

    QStringList Boxes() const
    {
        // Order: the start number as edit text, then horse, rider and club.
        return {cbStartN->currentText(), ePferd->text(), Reiter->text(), eVerein->text()};
    }
    QStringList Choices() const
    {
        QStringList items;
        for (int i = 0; i < cbStartN->count(); ++i)
            items << cbStartN->itemText(i);
        return items;
    }
    // What the operator sees of the list: label, buttons, choices.
    QString State() const
    {
        // For example, the first of three entries with choices 12, 13 and 14 gives "1 von 3 | -> |
        // 12,13,14"; "-" marks a disabled button.
        return QStringLiteral("%1 | %2%3 | %4")
            .arg(LabelBase->text(), sb1m->isEnabled() ? "<" : "-", sb1p->isEnabled() ? ">" : "-",
                Choices().join(u','));
    }
    // The width the style gives the combo's arrow. Tests expect 0 while the box is not in
    // drop-down style and more than 0 once a list is loaded.
    int ArrowWidth() const
    {
        QStyleOptionComboBox option;
        option.initFrom(cbStartN);
        option.editable = true;
        option.subControls = QStyle::SC_All;
        return cbStartN->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, cbStartN)
            .width();
    }
};

// Answers the modal windows a load opens, as the operator would: picks the
// file type and types the file name into Qt's file dialog (or cancels it),
// and confirms message boxes, noting their texts.
class Operator : public QObject {
public:
    QString fileName; // empty: cancel the dialog
    int fileType = 0; // 0 text, 1 dBase
    QStringList messages;
    // The folder the dialog showed, noted on every tick while it is open.
    QString dialogFolder;
    QString typeShown; // the file type selected when the dialog opened

    // A 5 ms timer keeps firing while a modal window runs its own event loop, so the dialog opened
    // inside a test's click gets answered before that click returns.
    Operator()
    {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] { Answer(); });
        timer_.start();
    }

private:
    void Answer()
    {
        // With no modal widget active nothing happens, so the ticks between loads are harmless.
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // QCOMPARE and QVERIFY here only return from Answer when they fail; the failure is
            // still recorded for the running test.
            QCOMPARE(dialog->objectName(), QStringLiteral("OpenDialogDatabase"));
            dialogFolder = dialog->directory().absolutePath();
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(types && name);
            typeShown = types->currentText();
            // An empty fileName means cancel: Escape closes the dialog without a file.
            if (fileName.isEmpty()) {
                QTest::keyClick(dialog, Qt::Key_Escape);
                return;
            }
            // Typed with the focus in the name box, as the dialog expects it:
            // only then does a typed name replace the file selected before.
            dialog->activateWindow();
            name->setFocus();
            // If the focus has not arrived yet, nothing is typed, and the timer tries again on the
            // next tick.
            if (QApplication::focusWidget() != name)
                return; // again at the next tick
            // There are two types: Up always selects index 0 and Down index 1, whichever was
            // selected before.
            QTest::keyClick(types, fileType == 0 ? Qt::Key_Up : Qt::Key_Down);
            name->setText(fileName);
            QTest::keyClick(name, Qt::Key_Return);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages << box->text();
            // Each message box is expected to have exactly one button, which is clicked to confirm
            // it.
            QCOMPARE(box->buttons().size(), 1);
            box->buttons().first()->click();
        }
    }
    QTimer timer_;
};

// Text-file content with CRLF endings, count lines from first on; for example, (2, 101) gives
// lines for 101 and 102.
QString Numbered(int count, int first = 1)
{
    QString text;
    for (int i = first; i < first + count; ++i)
        text += QStringLiteral("%1\tHorse %1\tRider %1\tClub %1\r\n").arg(i);
    return text;
}

// What Boxes() should return while the entry for number n from the lines above is shown.
QStringList NumberedBoxes(int n)
{
    const QString s = QString::number(n);
    return {s, "Horse " + s, "Rider " + s, "Club " + s};
}

} // namespace

// The start-list controls on a small window of their own, loaded through the
// real file dialog.
class TestStartListView : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    // Writes into the shared temporary folder, overwriting an earlier file of the same name, and
    // stops the run if the file cannot be opened or the write is short.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // A load through the dialog, answered by `op`.
    static void Load(StarterPanel& p, Operator& op, const QString& path, int type)
    {
        // The answer is set before the click, because the dialog opens during it; type 0 is text
        // and 1 is dBase.
        op.fileName = path;
        op.fileType = type;
        QTest::mouseClick(p.bDB, Qt::LeftButton);
        // Reactivates the window after the dialog and any message box have closed, so the next
        // keys reach it.
        p.Activate();
    }
    void LoadNumbered(StarterPanel& p, Operator& op, int count)
    {
        Load(p, op, Write(QStringLiteral("numbered%1.txt").arg(count), Numbered(count).toUtf8()), 0);
        // A successful load must yield exactly count entries.
        QCOMPARE(p.list.Count(), count);
    }

private slots:
    void designState()
    {
        StarterPanel p;
        QCOMPARE(p.State(), QStringLiteral("0 von 0 | -- | "));
        QVERIFY(!p.view->IsDropDownStyle());
        QCOMPARE(p.ArrowWidth(), 0);
        QFileDialog* dialog = p.view->OpenDialogDatabase();
        QCOMPARE(dialog->objectName(), QStringLiteral("OpenDialogDatabase"));
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        QCOMPARE(dialog->nameFilters(), (QStringList{"Text file (*.txt)", "dBase file (*.dbf)"}));
        QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("Text file (*.txt)"));
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("txt"));
    }

    void textListShowsTheFirstStarter()
    {
        StarterPanel p;
        Operator op;
        // Four lines including a header, yet the label expects three entries starting with 12, so
        // the header line does not become an entry.
        const QString text = QStringLiteral("Nr.\tPferd\tReiter\tVerein\r\n"
                                            "12\tCornet\tŁukasz Wąsowski\tKJ Lublin\r\n"
                                            "13\tQuidam\tJiří Skřivan\tJK Praha\r\n"
                                            "14\tLord\tAnna Müller\tRV Süd\r\n");
        Load(p, op, Write(QStringLiteral("utf8.txt"), text.toUtf8()), 0);
        QCOMPARE(op.messages, QStringList());
        QCOMPARE(p.loaded, 1);
        QCOMPARE(p.chosen, 1);
        QCOMPARE(p.Boxes(), (QStringList{"12", "Cornet", "Łukasz Wąsowski", "KJ Lublin"}));
        // The load chooses the first entry, and only forward is enabled.
        QCOMPARE(p.State(), QStringLiteral("1 von 3 | -> | 12,13,14"));
        QVERIFY(p.view->IsDropDownStyle());
        QVERIFY(p.ArrowWidth() > 0);
        QCOMPARE(p.cbStartN->maxVisibleItems(), 10);
        QCOMPARE(p.cbStartN->currentIndex(), 0);

        QTest::mouseClick(p.sb1p, Qt::LeftButton);
        QCOMPARE(p.Boxes(), (QStringList{"13", "Quidam", "Jiří Skřivan", "JK Praha"}));
    }

    void windows1252ListShowsUmlauts()
    {
        StarterPanel p;
        Operator op;
        // The bytes are Latin-1, not UTF-8, and the boxes must still show the umlauts.
        Load(p, op,
            Write(QStringLiteral("ansi.txt"),
                QStringLiteral("7\tGrößenwahn\tJürgen Öhler\tÄrzte-RV\n").toLatin1()),
            0);
        QCOMPARE(p.Boxes(), (QStringList{"7", "Größenwahn", "Jürgen Öhler", "Ärzte-RV"}));
        QCOMPARE(p.State(), QStringLiteral("1 von 1 | -- | 7"));
    }

    void dbaseTableShowsTheFirstStarter()
    {
        StarterPanel p;
        Operator op;
        // basic.dbf holds five records in the order 12, 7, 3, 99, 5. Two steps reach the third
        // record, whose horse and club are expected to show as "?".
        Load(p, op, DbfFixturePath(QStringLiteral("basic.dbf")), 1);
        QCOMPARE(op.messages, QStringList());
        QCOMPARE(p.Boxes(), (QStringList{"12", "Cornet", "Müller  Anna", "RV Süd"}));
        QCOMPARE(p.State(), QStringLiteral("1 von 5 | -> | 12,7,3,99,5"));
        QTest::mouseClick(p.sb1p, Qt::LeftButton);
        QTest::mouseClick(p.sb1p, Qt::LeftButton);
        QCOMPARE(p.Boxes(), (QStringList{"3", "?", "Weber Paul", "?"}));
    }

    // The selected file type chooses the reader, not the file's extension.
    void fileTypeChoosesTheReader()
    {
        StarterPanel p;
        Operator op;
        // dBase bytes under a .txt name, loaded with the dBase type.
        const QString table = Write(QStringLiteral("table.txt"), DbfFixture(QStringLiteral("no_vname.dbf")));
        Load(p, op, table, 1);
        QCOMPARE(p.Boxes(), (QStringList{"1", "Pferd", "Reiter  Hans", "?"}));

        const QString text = Write(QStringLiteral("text.dbf"), "31\tLord\tBerg\tRFV\n32\tBella\tKurz\tRV\n");
        Load(p, op, text, 0);
        QCOMPARE(p.Boxes(), (QStringList{"31", "Lord", "Berg", "RFV"}));
        QCOMPARE(p.State(), QStringLiteral("1 von 2 | -> | 31,32"));

        // The refused table load leaves the list and state as they were and emits no Loaded, so
        // loaded stays at 2 after three loads.
        Load(p, op, text, 1); // a text file read as a table
        QCOMPARE(op.messages, QStringList{"This is not DBF file."});
        QCOMPARE(p.State(), QStringLiteral("1 von 2 | -> | 31,32"));
        QCOMPARE(p.loaded, 2);
    }

    // A cancelled dialog, an unreadable or damaged file: all as it was.
    void failedLoadChangesNothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("message");

        // An empty file cell makes an empty path, which the Operator answers by cancelling.
        QTest::newRow("cancelled") << QString() << 0 << QString();
        QTest::newRow("missing text file") << "fehlt.txt" << 0 << "Die Datei gibt es nicht";
        QTest::newRow("missing table") << "fehlt.dbf" << 1 << "Die Datei gibt es nicht";
        QTest::newRow("truncated table") << "truncated.dbf" << 1 << "This is not DBF file.";
        QTest::newRow("empty file as table") << "empty.txt" << 1 << "This is not DBF file.";
    }
    void failedLoadChangesNothing()
    {
        QFETCH(QString, file);
        QFETCH(int, type);
        QFETCH(QString, message);
        // Both files are written for every row; the truncated table is basic.dbf without its last
        // 20 bytes.
        Write(QStringLiteral("truncated.dbf"), DbfFixture(QStringLiteral("basic.dbf")).chopped(20));
        Write(QStringLiteral("empty.txt"), QByteArray());

        StarterPanel p;
        Operator op;
        // The state every failed load must keep: 20 entries, position 1, and a typed horse.
        LoadNumbered(p, op, 20);
        QTest::mouseClick(p.sb1p, Qt::LeftButton);
        p.ePferd->setText(QStringLiteral("typed"));
        const QStringList boxes = p.Boxes();
        const QString state = p.State();
        // Messages from the setup load are cleared, so only those of the failed load are counted.
        op.messages.clear();

        const QString path = file.isEmpty() ? QString() : dir_.filePath(file);
        Load(p, op, path, type);
        if (message.isEmpty()) {
            QCOMPARE(op.messages, QStringList());
        } else {
            QCOMPARE(op.messages.size(), 1);
            QVERIFY2(op.messages.first().contains(message), qPrintable(op.messages.first()));
        }
        // For a missing file, the message must also name the path in native separators.
        if (message.startsWith(QStringLiteral("Die Datei")))
            QVERIFY(op.messages.first().contains(QDir::toNativeSeparators(path)));
        QCOMPARE(p.Boxes(), boxes);
        QCOMPARE(p.State(), state);
        QCOMPARE(p.list.Position(), 1);
        // Still 1: a failed or cancelled load emits no Loaded.
        QCOMPARE(p.loaded, 1);
    }

    void stepsAndLabel()
    {
        StarterPanel p;
        Operator op;
        LoadNumbered(p, op, 20);
        // left(13) keeps the label and the buttons and drops the 20 choices.
        QCOMPARE(p.State().left(13), QStringLiteral("1 von 20 | ->"));
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(p.sb1p, Qt::LeftButton);
        p.Reiter->setText(QStringLiteral("overtyped"));
        p.cbStartN->setEditText(QStringLiteral("99"));
        // After three steps to entry 4, with rider and start number overtyped, stepping back and
        // forward again shows entry 4 from the list and replaces the overtyped texts.
        QTest::mouseClick(p.sb1m, Qt::LeftButton);
        QTest::mouseClick(p.sb1p, Qt::LeftButton);
        QCOMPARE(p.Boxes(), NumberedBoxes(4));
        QCOMPARE(p.State().left(13), QStringLiteral("4 von 20 | <>"));
        // From position 3, thirty clicks would pass the end. The last entry stays shown, with only
        // back enabled.
        for (int i = 0; i < 30; ++i)
            QTest::mouseClick(p.sb1p, Qt::LeftButton); // stops at the last
        QCOMPARE(p.Boxes(), NumberedBoxes(20));
        QCOMPARE(p.State().left(14), QStringLiteral("20 von 20 | <-"));
    }

    void choiceFromTheDropDownList()
    {
        StarterPanel p;
        Operator op;
        LoadNumbered(p, op, 20);
        p.ePferd->setText(QStringLiteral("typed"));
        // Opening the popup changes nothing; only the click on the seventh row chooses it,
        // replacing the typed horse.
        p.cbStartN->showPopup();
        QAbstractItemView* list = p.cbStartN->view();
        QTRY_VERIFY(list->isVisible());
        const QModelIndex seventh = list->model()->index(6, 0);
        list->scrollTo(seventh);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(seventh).center());
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(p.Boxes(), NumberedBoxes(7));
        QCOMPARE(p.State().left(13), QStringLiteral("7 von 20 | <>"));

        // By keys: open, two down, Enter.
        p.cbStartN->setFocus();
        // Alt+Down opens the list; from entry 7, two Down keys and Return choose entry 9.
        QTest::keyClick(p.cbStartN, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(list->isVisible());
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(p.Boxes(), NumberedBoxes(9));
        QCOMPARE(p.State().left(13), QStringLiteral("9 von 20 | <>"));
    }

    // Choosing the entry already shown brings its fields back.
    void choosingTheCurrentEntryAgain()
    {
        StarterPanel p;
        Operator op;
        LoadNumbered(p, op, 5);
        p.ePferd->setText(QStringLiteral("typed"));
        p.cbStartN->showPopup();
        QAbstractItemView* list = p.cbStartN->view();
        QTRY_VERIFY(list->isVisible());
        // Return on the row that is already current still counts as a choice, so entry 1's fields
        // replace the typed horse.
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(p.Boxes(), NumberedBoxes(1));
    }

    // Closing the list without a choice leaves position, boxes and typed
    // start number as they are.
    void closingTheListWithoutAChoice()
    {
        StarterPanel p;
        Operator op;
        LoadNumbered(p, op, 20);
        QTest::mouseClick(p.sb1p, Qt::LeftButton);
        p.cbStartN->setFocus();
        // Everything is selected first, so "77" replaces the shown "2" instead of being appended
        // to it.
        p.cbStartN->lineEdit()->selectAll();
        QTest::keyClicks(p.cbStartN->lineEdit(), QStringLiteral("77"));
        const int chosen = p.chosen;
        QTest::keyClick(p.cbStartN, Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView* list = p.cbStartN->view();
        QTRY_VERIFY(list->isVisible());
        // Escape closes the list without a choice, and the typed 77 stays as edit text.
        QTest::keyClick(list, Qt::Key_Escape);
        QTRY_VERIFY(!list->isVisible());
        QCoreApplication::processEvents(); // queued activations and the deferred choice run
        QCOMPARE(p.chosen, chosen);
        QCOMPARE(p.list.Position(), 1);
        QCOMPARE(p.Boxes(), (QStringList{"77", "Horse 2", "Rider 2", "Club 2"}));
        QCOMPARE(p.State().left(13), QStringLiteral("2 von 20 | <>"));
    }

    // Typed text is never added to the choices. Enter on another starter's
    // number selects that entry; any other number stays as typed beside the
    // names shown.
    void typedStartNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("position");
        // The numbers run from 101, so "107" matches entry 7, while "55" and "11" match nothing.
        // "11" begins numbers such as 110 but must not be completed to one of them.
        QTest::newRow("unknown number") << "55" << 0;
        QTest::newRow("number of entry 7") << "107" << 6;
        QTest::newRow("start of other numbers") << "11" << 0;
    }
    void typedStartNumbers()
    {
        QFETCH(QString, typed);
        StarterPanel p;
        Operator op;
        Load(p, op, Write(QStringLiteral("from101.txt"), Numbered(20, 101).toUtf8()), 0);
        const QStringList choices = p.Choices();
        QCOMPARE(choices.size(), 20);
        p.cbStartN->setFocus();
        p.cbStartN->lineEdit()->selectAll();
        QTest::keyClicks(p.cbStartN->lineEdit(), typed);
        QTest::keyClick(p.cbStartN->lineEdit(), Qt::Key_Return);
        p.ePferd->setFocus(); // the box loses the focus: editing has finished
        QCoreApplication::processEvents(); // queued activations and the deferred choice run
        QFETCH(int, position);
        QCOMPARE(p.Choices(), choices);
        // The load chose once; a matching number chooses a second time, and an unknown one does
        // not.
        QCOMPARE(p.chosen, position == 0 ? 1 : 2);
        QCOMPARE(p.list.Position(), position);
        const QString n = QString::number(101 + position);
        // The start-number box keeps exactly the typed text even when it matched, and the names
        // are those of the entry at the expected position.
        QCOMPARE(p.Boxes(), (QStringList{typed, "Horse " + n, "Rider " + n, "Club " + n}));
    }

    // Arrow keys and the wheel on the closed box change nothing; Qt's other
    // ways to activate an item (without the list) are no choice either.
    void closedBoxKeepsItsChoice()
    {
        StarterPanel p;
        Operator op;
        LoadNumbered(p, op, 20);
        QTest::mouseClick(p.sb1p, Qt::LeftButton);
        p.cbStartN->setFocus();
        // Down and PageDown on the closed box, which would move a plain combo's current item, must
        // leave it at "2".
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Down}) {
            QTest::keyClick(p.cbStartN, key);
            QCOMPARE(p.cbStartN->currentText(), QStringLiteral("2"));
        }
        // One wheel step down, sent straight to the line edit, must not change the choice either.
        QWheelEvent wheel(QPointF(10, 10), p.cbStartN->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -120),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(p.cbStartN->lineEdit(), &wheel);
        // An activated signal emitted by hand, without the list being open, must not count as a
        // choice.
        emit p.cbStartN->activated(6);
        QCoreApplication::processEvents(); // queued activations and the deferred choice run
        // Two choices: one from the load and one from the step.
        QCOMPARE(p.chosen, 2);
        QCOMPARE(p.list.Position(), 1);
        QCOMPARE(p.Boxes(), NumberedBoxes(2));
    }

    void resetStepsForward()
    {
        StarterPanel p;
        Operator op;
        LoadNumbered(p, op, 20);
        // The jump goes to the model directly, not through the view's controls.
        QVERIFY(p.list.JumpTo(4));
        for (QLineEdit* box : {p.ePferd, p.Reiter, p.eVerein}) // the reset empties the boxes
            box->clear();
        p.cbStartN->setEditText(QString());
        // With the boxes emptied as a reset empties them, the step moves from position 4 to entry
        // 6 and fills the boxes.
        p.view->StepAfterReset();
        QCOMPARE(p.Boxes(), NumberedBoxes(6));
        QCOMPARE(p.State().left(13), QStringLiteral("6 von 20 | <>"));

        QVERIFY(p.list.JumpTo(19));
        for (QLineEdit* box : {p.ePferd, p.Reiter, p.eVerein})
            box->clear();
        p.cbStartN->setEditText(QString());
        // At the last position there is no next entry: the emptied boxes stay empty, and the
        // position stays at 19.
        p.view->StepAfterReset();
        QCOMPARE(p.Boxes(), (QStringList{"", "", "", ""}));
        QCOMPARE(p.list.Position(), 19);
    }

    void secondLoadReplacesTheChoices()
    {
        StarterPanel p;
        Operator op;
        LoadNumbered(p, op, 20);
        QTest::mouseClick(p.sb1p, Qt::LeftButton);
        // The blank middle line gives no entry, so the new list is 31 and 32; lines with two
        // fields leave rider and club empty.
        Load(p, op, Write(QStringLiteral("two.txt"), "31\tLord\n\n32\tBella\n"), 0);
        QCOMPARE(p.State(), QStringLiteral("1 von 2 | -> | 31,32"));
        QCOMPARE(p.Boxes(), (QStringList{"31", "Lord", "", ""}));
        p.cbStartN->showPopup();
        // Down from the first row and Return choose 32, which shows that the popup now holds the
        // new choices.
        QTest::keyClick(p.cbStartN->view(), Qt::Key_Down);
        QTest::keyClick(p.cbStartN->view(), Qt::Key_Return);
        QCOMPARE(p.Boxes(), (QStringList{"32", "Bella", "", ""}));
    }

    // An empty list: no choices, no steps, "0 von 0"; the boxes keep their texts.
    void emptyLoad_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("type");
        QTest::newRow("empty text file") << QString() << 0;
        QTest::newRow("table without records") << "empty.dbf" << 1;
    }
    void emptyLoad()
    {
        QFETCH(QString, fixture);
        QFETCH(int, type);
        StarterPanel p;
        Operator op;
        LoadNumbered(p, op, 20);
        QTest::mouseClick(p.sb1p, Qt::LeftButton);
        // The empty text file is written into the shared folder, while the table without records
        // comes from the fixtures.
        const QString path
            = fixture.isEmpty() ? Write(QStringLiteral("empty.txt"), QByteArray()) : DbfFixturePath(fixture);
        Load(p, op, path, type);
        QCOMPARE(op.messages, QStringList());
        // An empty file is a successful load, so Loaded is emitted a second time and no message
        // appears.
        QCOMPARE(p.loaded, 2);
        QCOMPARE(p.State(), QStringLiteral("0 von 0 | -- | "));
        QCOMPARE(p.Boxes(), NumberedBoxes(2));
        QVERIFY(!p.view->IsDropDownStyle());
        QCOMPARE(p.ArrowWidth(), 0);
    }

    void leadingTabGivesAnEmptyChoice()
    {
        StarterPanel p;
        Operator op;
        // The first line's leading TAB gives an empty choice and shifts Cornet into the
        // start-number box.
        Load(p, op, Write(QStringLiteral("tab.txt"), "\tCornet\tWeber\tRV\n2\tLord\tBerg\tRFV\n"), 0);
        QCOMPARE(p.Choices(), (QStringList{"", "2"}));
        QCOMPARE(p.Boxes(), (QStringList{"Cornet", "Weber", "RV", ""}));
    }

    // The dialog opens in the folder chosen last (or set from the settings)
    // and with the file type chosen last.
    void folderAndTypeRemembered()
    {
        StarterPanel p;
        Operator op;
        QTemporaryDir other;
        // The folder is set before any load. With fileName cleared, the Operator notes the folder
        // the dialog shows and cancels.
        p.view->SetLastFolder(other.path());
        op.fileName.clear();
        QTest::mouseClick(p.bDB, Qt::LeftButton);
        QCOMPARE(op.dialogFolder, other.path());

        Load(p, op, DbfFixturePath(QStringLiteral("basic.dbf")), 1);
        // After the dBase load, the last folder is that file's folder. The next dialog opens there
        // with the dBase type selected, and cancelling it keeps the five records.
        QCOMPARE(p.view->LastFolder(), QFileInfo(DbfFixturePath(QStringLiteral("basic.dbf"))).absolutePath());
        op.fileName.clear();
        QTest::mouseClick(p.bDB, Qt::LeftButton);
        QCOMPARE(op.dialogFolder, p.view->LastFolder());
        QCOMPARE(op.typeShown, QStringLiteral("dBase file (*.dbf)"));
        QCOMPARE(p.list.Count(), 5);
    }

    // A name typed without extension gets ".txt".
    void typedNameGetsTheTextExtension()
    {
        StarterPanel p;
        Operator op;
        Write(QStringLiteral("liste.txt"), "8\tQuintus\n");
        // The name is typed without ".txt", and the dialog's default suffix completes it to the
        // file just written.
        Load(p, op, dir_.filePath(QStringLiteral("liste")), 0);
        QCOMPARE(p.Boxes(), (QStringList{"8", "Quintus", "", ""}));
    }
};

// A full QApplication, because these tests need widgets, focus and modal dialogs.
QTEST_MAIN(TestStartListView)
#include "test_start_list_view.moc"
