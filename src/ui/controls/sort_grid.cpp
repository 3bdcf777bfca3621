#include "ui/controls/sort_grid.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace {

const char* const kColumnProperty = "sortGridColumn";
constexpr int kRowHeight = 22;
constexpr int kColWidth = 64;
constexpr QChar kBackspace(u'\b');

// The character a key event would put into a cell: printable text or
// backspace. Delete and other control keys edit without typing.
bool TypedChar(const QKeyEvent& event, QChar* typed)
{
    if (event.key() == Qt::Key_Backspace) {
        *typed = kBackspace;
        return true;
    }
    if (event.key() == Qt::Key_Delete || event.text().size() != 1)
        return false;
    const QChar c = event.text().at(0);
    if (c.unicode() < 0x20 || c.unicode() == 0x7f)
        return false;
    *typed = c;
    return true;
}

Qt::Key KeyCodeOf(QChar c)
{
    return c == kBackspace ? Qt::Key_Backspace : Qt::Key(c.toUpper().unicode());
}

int DefaultCompare(int, const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

// Marks key events already passed through the filter while they are handed
// on, so the editor does not filter them a second time.
class FilteredScope {
public:
    explicit FilteredScope(bool& flag) : flag_(flag), saved_(flag) { flag_ = true; }
    ~FilteredScope() { flag_ = saved_; }
private:
    bool& flag_;
    bool saved_;
};

} // namespace

// The table itself; it routes mouse and keyboard moves of the current cell
// through the SelectCell hook and typed characters through the key filter.
class TSortGrid::GridView : public QTableWidget {
public:
    explicit GridView(TSortGrid* grid) : QTableWidget(grid), grid_(grid) {}
    using QTableWidget::edit;

    // Commits and closes an open in-place editor.
    void FinishEditing()
    {
        if (state() != EditingState)
            return;
        if (QWidget* editor = indexWidget(currentIndex())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        swallowRelease_ = true;
        const QModelIndex index = indexAt(event->position().toPoint());
        if (event->button() == Qt::RightButton) {
            if (index.isValid()) {
                grid_->SelectRow(index.row() + 1);
                emit grid_->PopupRequested(index.row() + 1, event->globalPosition().toPoint());
            }
            event->accept();
            return;
        }
        // Blank space below the rows leaves the selection alone.
        if (event->button() != Qt::LeftButton || !index.isValid()
            || !grid_->AskSelect(index.column(), index.row() + 1)) {
            event->accept();
            return;
        }
        swallowRelease_ = false;
        QTableWidget::mousePressEvent(event);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        mousePressEvent(event);
        if (!swallowRelease_)
            QTableWidget::mouseDoubleClickEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (swallowRelease_) {
            swallowRelease_ = false;
            event->accept();
            return;
        }
        QTableWidget::mouseReleaseEvent(event);
    }

    // Dragging would move the current cell past the hook.
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (event->buttons() != Qt::NoButton) {
            event->accept();
            return;
        }
        QTableWidget::mouseMoveEvent(event);
    }

    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        const QModelIndex next = QTableWidget::moveCursor(action, modifiers);
        if (!next.isValid() || next == currentIndex())
            return next;
        if (grid_->AskSelect(next.column(), next.row() + 1))
            return next;
        return currentIndex(); // the hook may have moved it itself
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // A typed character opens the editor and is handed on to it: filter
        // it here, before the editor exists.
        QChar typed;
        const QModelIndex current = currentIndex();
        if (!grid_->editing_ || state() == EditingState || !current.isValid()
            || !TypedChar(*event, &typed) || typed == kBackspace) {
            QTableWidget::keyPressEvent(event);
            return;
        }
        QChar key;
        if (!grid_->FilterTyped(current.column(), typed, &key)) {
            event->accept();
            return;
        }
        FilteredScope scope(grid_->keyFiltered_);
        if (key == typed) {
            QTableWidget::keyPressEvent(event);
            return;
        }
        QKeyEvent replacement(QEvent::KeyPress, KeyCodeOf(key), event->modifiers(), QString(key),
                              event->isAutoRepeat());
        QTableWidget::keyPressEvent(&replacement);
        event->setAccepted(replacement.isAccepted());
    }

    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override
    {
        return grid_->editing_ && QTableWidget::edit(index, trigger, event);
    }

    // Typing without an editor must not jump to another row.
    void keyboardSearch(const QString&) override {}

private:
    TSortGrid* grid_;
    bool swallowRelease_ = false;
};

// Draws cells with their column's alignment and provides the in-place
// editor, whose typed characters pass the key filter.
class TSortGrid::GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(TSortGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        editor->setAlignment(grid_->ColumnAlignment(index.column()));
        editor->setProperty(kColumnProperty, index.column());
        return editor;
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override
    {
        const QString before = index.data(Qt::EditRole).toString();
        QStyledItemDelegate::setModelData(editor, model, index);
        if (index.data(Qt::EditRole).toString() != before)
            emit grid_->CellEdited(index.column(), index.row() + 1);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = grid_->ColumnAlignment(index.column());
    }

    // Installed by the view on every editor it opens.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QChar typed;
        if (event->type() == QEvent::KeyPress && !grid_->keyFiltered_
            && TypedChar(*static_cast<QKeyEvent*>(event), &typed)) {
            QChar key;
            if (!grid_->FilterTyped(watched->property(kColumnProperty).toInt(), typed, &key))
                return true;
            if (key != typed) {
                const auto* original = static_cast<QKeyEvent*>(event);
                QKeyEvent replacement(QEvent::KeyPress, KeyCodeOf(key), original->modifiers(),
                                      QString(key), original->isAutoRepeat());
                FilteredScope scope(grid_->keyFiltered_);
                QCoreApplication::sendEvent(watched, &replacement);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    TSortGrid* grid_;
};

TSortGrid::TSortGrid(int colCount, QWidget* parent)
    : QWidget(parent),
      view_(new GridView(this)),
      compare_(DefaultCompare),
      alignments_(std::max(colCount, 0), Qt::AlignRight | Qt::AlignVCenter)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    setFocusProxy(view_);

    QFont gridFont(QStringLiteral("MS Sans Serif"));
    gridFont.setPixelSize(16);
    setFont(gridFont);

    view_->setColumnCount(colCount);
    view_->setRowCount(1);
    view_->setHorizontalHeaderLabels(QStringList(colCount, QString()));
    view_->setItemDelegate(new GridDelegate(this));
    view_->setShowGrid(true);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setWordWrap(false);

    QHeaderView* rows = view_->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(kRowHeight);

    QHeaderView* header = view_->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setDefaultSectionSize(kColWidth);
    header->setHighlightSections(false);
    header->setSectionsClickable(true);
    // A title click sorts; it must not select the column.
    disconnect(header, &QHeaderView::sectionPressed, view_, nullptr);
    disconnect(header, &QHeaderView::sectionEntered, view_, nullptr);
    connect(header, &QHeaderView::sectionClicked, this, &TSortGrid::HeaderClicked);
    header->viewport()->installEventFilter(this);

    SetEditing(false);
    SelectRow(1);
}

TSortGrid::~TSortGrid() = default;

int TSortGrid::RowCount() const
{
    return view_->rowCount() + 1;
}

int TSortGrid::ColCount() const
{
    return view_->columnCount();
}

QString TSortGrid::Cell(int col, int row) const
{
    if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount())
        return {};
    const QTableWidgetItem* item =
        row == 0 ? view_->horizontalHeaderItem(col) : view_->item(row - 1, col);
    return item ? item->text() : QString();
}

void TSortGrid::SetCell(int col, int row, const QString& text)
{
    if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount())
        return;
    QTableWidgetItem* item =
        row == 0 ? view_->horizontalHeaderItem(col) : view_->item(row - 1, col);
    if (item) {
        item->setText(text);
    } else if (row == 0) {
        view_->setHorizontalHeaderItem(col, new QTableWidgetItem(text));
    } else if (!text.isEmpty()) {
        view_->setItem(row - 1, col, new QTableWidgetItem(text));
    }
}

QStringList TSortGrid::RowCells(int row) const
{
    QStringList cells;
    if (row < 0 || row >= RowCount())
        return cells;
    for (int col = 0; col < ColCount(); ++col)
        cells << Cell(col, row);
    return cells;
}

void TSortGrid::SetRowCount(int rowCount)
{
    view_->FinishEditing();
    view_->setRowCount(std::max(rowCount, 2) - 1);
    if (!view_->currentIndex().isValid())
        SelectRow(1);
}

std::vector<QStringList> TSortGrid::DataRows() const
{
    std::vector<QStringList> rows;
    rows.reserve(RowCount() - 1);
    for (int row = 1; row < RowCount(); ++row)
        rows.push_back(RowCells(row));
    return rows;
}

void TSortGrid::SetDataRows(const std::vector<QStringList>& rows)
{
    view_->FinishEditing();
    view_->setRowCount(std::max<int>(rows.size(), 1));
    for (int row = 1; row < RowCount(); ++row) {
        const QStringList* cells = row <= int(rows.size()) ? &rows[row - 1] : nullptr;
        for (int col = 0; col < ColCount(); ++col)
            SetCell(col, row, cells ? cells->value(col) : QString());
    }
    if (!view_->currentIndex().isValid())
        SelectRow(1);
}

void TSortGrid::AddRow(const QStringList& cells)
{
    const int last = RowCount() - 1;
    const QStringList lastCells = RowCells(last);
    const bool lastEmpty =
        std::all_of(lastCells.begin(), lastCells.end(), [](const QString& c) { return c.isEmpty(); });
    int row = last;
    if (!lastEmpty) {
        view_->insertRow(view_->rowCount());
        row = RowCount() - 1;
    }
    for (int col = 0; col < ColCount(); ++col)
        SetCell(col, row, cells.value(col));
}

int TSortGrid::FindRow(int col, const QString& text) const
{
    for (int row = 1; row < RowCount(); ++row) {
        if (Cell(col, row) == text)
            return row;
    }
    return -1;
}

void TSortGrid::DeleteRow(int row)
{
    if (row < 1 || row >= RowCount())
        return;
    view_->FinishEditing();
    if (RowCount() == 2) {
        for (int col = 0; col < ColCount(); ++col)
            SetCell(col, row, QString());
        return;
    }
    view_->removeRow(row - 1); // the view selects the next row itself
}

void TSortGrid::SelectRow(int row)
{
    if (row < 1 || row >= RowCount() || ColCount() == 0)
        return;
    const QModelIndex current = view_->currentIndex();
    const QModelIndex target = view_->model()->index(row - 1, current.isValid() ? current.column() : 0);
    view_->selectionModel()->setCurrentIndex(
        target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view_->scrollTo(target);
}

int TSortGrid::CurrentRow() const
{
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? current.row() + 1 : -1;
}

int TSortGrid::CurrentCol() const
{
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? current.column() : -1;
}

int TSortGrid::SelectionTop() const
{
    const QModelIndexList selected = view_->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return -1;
    const auto top = std::min_element(selected.begin(), selected.end(),
        [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    return top->row() + 1;
}

void TSortGrid::SetColWidth(int col, int width)
{
    if (col < 0 || col >= ColCount())
        return;
    if (width < 0) {
        view_->setColumnHidden(col, true);
        return;
    }
    view_->setColumnHidden(col, false);
    view_->setColumnWidth(col, width);
}

int TSortGrid::ColWidth(int col) const
{
    if (col < 0 || col >= ColCount() || view_->isColumnHidden(col))
        return -1;
    return view_->columnWidth(col);
}

int TSortGrid::ClientWidth() const
{
    return view_->viewport()->width();
}

void TSortGrid::SetComparator(Comparator compare)
{
    compare_ = compare ? std::move(compare) : Comparator(DefaultCompare);
}

void TSortGrid::SetSecondarySortColumn(int col)
{
    secondaryCol_ = col;
}

void TSortGrid::SortByColumn(int col, bool ascending)
{
    if (col < 0 || col >= ColCount())
        return;
    view_->FinishEditing();
    sortCol_ = col;
    sortAscending_ = ascending;

    const std::vector<QStringList> rows = DataRows();
    const int second = secondaryCol_ >= 0 && secondaryCol_ < ColCount() && secondaryCol_ != col
                           ? secondaryCol_ : -1;
    // Sorting is not case-sensitive: compare lower-cased copies.
    std::vector<QString> keys, secondKeys;
    for (const QStringList& cells : rows) {
        keys.push_back(cells.value(col).toLower());
        if (second >= 0)
            secondKeys.push_back(cells.value(second).toLower());
    }
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        int c = compare_(col, keys[a], keys[b]);
        if (c == 0 && second >= 0)
            c = compare_(second, secondKeys[a], secondKeys[b]);
        return ascending ? c < 0 : c > 0;
    });

    std::vector<QStringList> sorted;
    sorted.reserve(rows.size());
    for (int index : order)
        sorted.push_back(rows[index]);
    SetDataRows(sorted);

    // The current row's data stays current.
    const QModelIndex current = view_->currentIndex();
    if (!current.isValid())
        return;
    const int newRow = int(std::find(order.begin(), order.end(), current.row()) - order.begin());
    const QModelIndex target = view_->model()->index(newRow, current.column());
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (!editing_)
        flags |= QItemSelectionModel::Rows;
    view_->selectionModel()->setCurrentIndex(target, flags);
}

void TSortGrid::SetEditing(bool on)
{
    if (!on)
        view_->FinishEditing();
    editing_ = on;
    view_->setSelectionBehavior(on ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    view_->setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                    | QAbstractItemView::AnyKeyPressed
                              : QAbstractItemView::NoEditTriggers);
    const QModelIndex current = view_->currentIndex();
    if (current.isValid()) {
        view_->selectionModel()->select(
            current, on ? QItemSelectionModel::ClearAndSelect
                        : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

void TSortGrid::CommitEditor()
{
    view_->FinishEditing();
}

void TSortGrid::SetColumnAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= int(alignments_.size()))
        return;
    alignments_[col] = alignment;
    view_->viewport()->update();
}

Qt::Alignment TSortGrid::ColumnAlignment(int col) const
{
    if (col < 0 || col >= int(alignments_.size()))
        return Qt::AlignRight | Qt::AlignVCenter;
    return alignments_[col];
}

void TSortGrid::SetHeaderPointSize(int pointSize)
{
    QFont headerFont = font();
    headerFont.setPointSize(pointSize);
    view_->horizontalHeader()->setFont(headerFont);
}

QTableView* TSortGrid::TableView() const
{
    return view_;
}

bool TSortGrid::AskSelect(int col, int row)
{
    bool canSelect = true;
    emit SelectCell(col, row, &canSelect);
    return canSelect;
}

bool TSortGrid::FilterTyped(int col, QChar typed, QChar* result)
{
    QChar key = typed;
    emit KeyPressFilter(col, &key);
    *result = key;
    return !key.isNull();
}

void TSortGrid::HeaderClicked(int col)
{
    SortByColumn(col, col == sortCol_ ? !sortAscending_ : true);
}

// A right click on a title sorts that column in descending order.
bool TSortGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_->horizontalHeader()->viewport()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            const int col = view_->horizontalHeader()->logicalIndexAt(mouse->position().toPoint());
            if (col >= 0)
                SortByColumn(col, false);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Meta-object code in this unit, so that linking the grid needs no other
// moc output of the library.
#include "moc_sort_grid.cpp"
