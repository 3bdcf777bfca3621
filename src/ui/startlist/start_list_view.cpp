#include "ui/startlist/start_list_view.h"

#include "core/startlist/start_list.h"
#include "core/startlist/start_list_file.h"
#include "ui/controls/glyph_button.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

// An edit box without the drop-down button, as long as there is nothing to choose.
// (The padding rule makes the style sheet lay out the box itself; without it
// the drop-down rule alone is not applied.)
const QString kSimpleStyle = QStringLiteral("QComboBox { padding-right: 0px; }"
                                            "QComboBox::drop-down { width: 0px; border: none; }");

// The arrow keys and the mouse wheel would put another start number into the
// closed box, next to the horse and rider of the entry shown: a slip of the
// wheel must not do that. Alt+Down still opens the list.
bool ChangesClosedChoice(QEvent* event)
{
    if (event->type() == QEvent::Wheel)
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return !(key->modifiers() & Qt::AltModifier);
    default:
        return false;
    }
}

bool IsEnterKey(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

StartListView::StartListView(const Controls& controls, StartList& list, QObject* parent)
    : QObject(parent), c_(controls), list_(list),
      dialog_(new QFileDialog(c_.bDB->window(), QStringLiteral("Starterliste öffnen")))
{
    dialog_->setObjectName(QStringLiteral("OpenDialogDatabase"));
    dialog_->setOption(QFileDialog::DontUseNativeDialog);
    dialog_->setAcceptMode(QFileDialog::AcceptOpen);
    dialog_->setFileMode(QFileDialog::AnyFile); // a typed name need not exist
    dialog_->setNameFilters(StartListFileFilters());
    dialog_->selectNameFilter(StartListFileFilters().first());
    dialog_->setDefaultSuffix(QStringLiteral("txt"));

    // Typed text is a start number for this round only, never a new choice,
    // and no completion may turn "1" into "12" behind the operator's back.
    c_.cbStartN->setInsertPolicy(QComboBox::NoInsert);
    c_.cbStartN->setCompleter(nullptr);
    c_.cbStartN->setMaxVisibleItems(10);
    c_.cbStartN->view()->window()->installEventFilter(this);
    c_.cbStartN->installEventFilter(this);
    connect(c_.cbStartN, &QComboBox::activated, this, &StartListView::ChoiceActivated);

    connect(c_.bDB, &QPushButton::clicked, this, &StartListView::bDBClick);
    connect(c_.sb1m, &TLbSpeedButton::clicked, this, [this] { list_.StepBack(); });
    connect(c_.sb1p, &TLbSpeedButton::clicked, this, [this] { list_.StepForward(); });

    connect(&list_, &StartList::Replaced, this, [this] {
        RebuildChoices();
        Refresh();
    });
    connect(&list_, &StartList::CurrentChanged, this, [this](const StartEntry&) {
        Refresh();
        ShowStartEntry();
    });
    RebuildChoices();
    Refresh();
}

void StartListView::SetLastFolder(const QString& folder)
{
    lastFolder_ = folder;
}

void StartListView::bDBClick()
{
    if (!lastFolder_.isEmpty())
        dialog_->setDirectory(lastFolder_);
    if (dialog_->exec() != QDialog::Accepted || dialog_->selectedFiles().isEmpty())
        return;
    const QString path = dialog_->selectedFiles().first();
    lastFolder_ = QFileInfo(path).absolutePath();
    const int type = static_cast<int>(dialog_->nameFilters().indexOf(dialog_->selectedNameFilter()));
    const StartListFormat format = StartListFormatForFilter(type);
    const StartListRead read = ReadStartListFile(path, format);
    if (!read.Ok()) {
        ShowError(read.error);
        return;
    }
    Take(path, format, read.entries);
}

bool StartListView::Reopen(const QString& path, StartListFormat format, int position)
{
    if (path.isEmpty())
        return false;
    const StartListRead read = ReadStartListFile(path, format);
    if (!read.Ok())
        return false;
    lastFolder_ = QFileInfo(path).absolutePath();
    Take(path, format, read.entries);
    if (position > 0)
        list_.JumpTo(position);
    return true;
}

void StartListView::Take(const QString& path, StartListFormat format, const QStringList& entries)
{
    loadedFile_ = path;
    loadedFormat_ = format;
    list_.Replace(entries);
    emit Loaded();
}

void StartListView::StepAfterReset()
{
    list_.StepAfterReset();
}

void StartListView::ShowStartEntry()
{
    if (list_.Position() < 0)
        return;
    const StartEntry entry = list_.Current();
    c_.cbStartN->setCurrentIndex(list_.Position());
    c_.cbStartN->setEditText(entry.startNo);
    emit StarterChosen(entry);
}

bool StartListView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == c_.cbStartN->view()->window()) {
        if (event->type() == QEvent::Hide) {
            // A choice in the list arrives right after the list has closed.
            listJustClosed_ = true;
            QTimer::singleShot(0, this, [this] { listJustClosed_ = false; });
        }
    } else if (watched == c_.cbStartN && ChangesClosedChoice(event)) {
        return true;
    } else if (watched == c_.cbStartN && IsEnterKey(event)) {
        // A typed start number of the list selects its entry; any other
        // number stays as typed, next to the names as they are.
        list_.JumpToStartNumber(c_.cbStartN->currentText().trimmed());
    }
    return QObject::eventFilter(watched, event);
}

void StartListView::ChoiceActivated(int index)
{
    if (!listJustClosed_)
        return; // typed text or the arrow keys in the closed box: not a choice
    listJustClosed_ = false;
    list_.JumpTo(index);
}

void StartListView::Refresh()
{
    c_.sb1m->setEnabled(list_.CanStepBack());
    c_.sb1p->setEnabled(list_.CanStepForward());
    c_.LabelBase->setText(list_.PositionText());
}

void StartListView::RebuildChoices()
{
    // Emptying the box must not empty its text: an empty list leaves the
    // starter boxes as they are.
    const QString text = c_.cbStartN->currentText();
    c_.cbStartN->clear();
    // The style first: restyling a box full of choices measures them all.
    SetDropDownStyle(!list_.StartNumberChoices().isEmpty());
    c_.cbStartN->addItems(list_.StartNumberChoices());
    c_.cbStartN->setEditText(text);
}

void StartListView::SetDropDownStyle(bool dropDown)
{
    dropDown_ = dropDown;
    const QString sheet = dropDown ? QString() : kSimpleStyle;
    if (c_.cbStartN->styleSheet() != sheet)
        c_.cbStartN->setStyleSheet(sheet);
}

void StartListView::ShowError(const QString& text)
{
    QMessageBox::critical(c_.bDB->window(), QCoreApplication::applicationName(), text);
}
