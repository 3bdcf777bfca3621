/*
 * Shows a results model in a table view and relays its edits, with row 0 standing for the column
 * titles and the model's rows shifted one down. Adapter turns model calls into table rows and
 * columns. GridView sends every mouse and keyboard move of the current cell through AskSelect, so
 * the SelectCell handler can refuse it. Typed characters go through FilterTyped, either in the
 * view before an editor exists or in the delegate's filter on the open editor; keyFiltered_ keeps
 * one character from being filtered twice. Model signals reset or refresh the view, and lastRow_
 * and lastCol_ let RestoreCurrent put the current cell back after a reset or a sort.
 */
#include "ui/controls/sort_grid.h"

#include "core/scoring/results_model.h"
#include "ui/controls/design_scale.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace {

// Set on each editor so the delegate's key filter can tell which column the editor belongs to; the
// editor itself carries no index.
const char* const kColumnProperty = "sortGridColumn";
constexpr int kRowHeight = 22;
constexpr int kColWidth = 64;
// Backspace travels through the key filter as QChar 8, the value the KeyPressFilter signal
// promises.
constexpr QChar kBackspace(u'\b');

// The character a key event would put into a cell: printable text or
// backspace. Delete and other control keys edit without typing.
bool TypedChar(const QKeyEvent& event, QChar* typed)
{
    if (event.key() == Qt::Key_Backspace) {
        *typed = kBackspace;
        return true;
    }
    // Keys with no text, such as the arrows, and text longer than one character are not typed
    // characters.
    if (event.key() == Qt::Key_Delete || event.text().size() != 1)
        return false;
    const QChar c = event.text().at(0);
    // Control characters are rejected; Return, for example, arrives as carriage return 0x0d and so
    // edits without typing.
    if (c.unicode() < 0x20 || c.unicode() == 0x7f)
        return false;
    *typed = c;
    return true;
}

Qt::Key KeyCodeOf(QChar c)
{
    // Qt key codes for letters are their upper-case code points, so 'a' maps to Qt::Key_A (0x41)
    // and '5' to Qt::Key_5 (0x35).
    return c == kBackspace ? Qt::Key_Backspace : Qt::Key(c.toUpper().unicode());
}

// Marks key events already passed through the filter while they are handed
// on, so the editor does not filter them a second time.
class FilteredScope {
public:
    // The old value is kept and restored rather than cleared, so a scope opened while the flag is
    // already set leaves it set on exit.
    explicit FilteredScope(bool& flag) : flag_(flag), saved_(flag) { flag_ = true; }
    ~FilteredScope() { flag_ = saved_; }
private:
    bool& flag_;
    bool saved_;
};

} // namespace

// Presents the results model to the table view: data rows only, the titles
// as the horizontal header. Edits go to the model as corrections.
class TSortGrid::Adapter : public QAbstractTableModel {
public:
    // Holds the model by reference; the model must outlive the grid.
    explicit Adapter(ResultsModel& model, QObject* parent) : QAbstractTableModel(parent), model_(model) {}

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A flat table: no index has children.
        return parent.isValid() ? 0 : model_.RowCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : ResultColumnCount;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        // The model takes the column first and the row second, the reverse of QModelIndex order.
        return model_.Cell(index.column(), index.row());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Other orientations, roles and out-of-range sections fall back to the base class's
        // default header.
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ResultColumnCount)
            return QAbstractTableModel::headerData(section, orientation, role);
        return model_.Headers()[section];
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // Every cell claims to be editable; whether an editor actually opens is decided in
        // GridView::edit by the grid's editing mode.
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        // Returns false when the model refuses the correction, so the cell keeps showing its old
        // value.
        return role == Qt::EditRole && model_.EditCell(index.column(), index.row(), value.toString());
    }

    void Reset()
    {
        // The model has already changed when this runs; the empty begin/end pair only makes the
        // view re-read everything.
        beginResetModel();
        endResetModel();
    }
    void CellChanged(int col, int row)
    {
        const QModelIndex at = index(row, col);
        emit dataChanged(at, at);
    }
    // Titles may change in any column, so the whole horizontal range is reported.
    void HeadersChanged() { emit headerDataChanged(Qt::Horizontal, 0, ResultColumnCount - 1); }

private:
    ResultsModel& model_;
};

// The table itself; it routes mouse and keyboard moves of the current cell
// through the SelectCell hook and typed characters through the key filter.
class TSortGrid::GridView : public QTableView {
public:
    explicit GridView(TSortGrid* grid) : QTableView(grid), grid_(grid) {}
    using QTableView::edit;

    // Commits and closes an open in-place editor.
    void FinishEditing()
    {
        if (state() != EditingState)
            return;
        // The open editor is found through the current cell, where the view opened it.
        if (QWidget* editor = indexWidget(currentIndex())) {
            // commitData writes the text through the delegate's setModelData, which may emit
            // CellEdited; NoHint keeps the editor from moving to another cell.
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // Set before any early return, so every refused press also swallows its release; only a
        // press handed to the base class clears it.
        swallowRelease_ = true;
        const QModelIndex index = indexAt(event->position().toPoint());
        if (event->button() == Qt::RightButton) {
            if (index.isValid()) {
                // A right click selects the row without asking the SelectCell hook, then asks for
                // the popup with the one-based row.
                grid_->SelectRow(index.row() + 1);
                emit grid_->PopupRequested(index.row() + 1, event->globalPosition().toPoint());
            }
            event->accept();
            return;
        }
        // Blank space below the rows leaves the selection alone.
        if (event->button() != Qt::LeftButton || !index.isValid()
            || !grid_->AskSelect(index.column(), index.row() + 1)) {
            // Other buttons, blank space and cells the hook refused never reach the base class, so
            // the current cell stays where it was.
            event->accept();
            return;
        }
        swallowRelease_ = false;
        QTableView::mousePressEvent(event);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        // A double click goes through the same checks; if the press was refused, the base handler,
        // which could open an editor, is skipped.
        mousePressEvent(event);
        if (!swallowRelease_)
            QTableView::mouseDoubleClickEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (swallowRelease_) {
            swallowRelease_ = false;
            event->accept();
            return;
        }
        QTableView::mouseReleaseEvent(event);
    }

    // Dragging would move the current cell past the hook.
    void mouseMoveEvent(QMouseEvent* event) override
    {
        // Moves with any button held are dropped, so a drag cannot change the selection past the
        // hook.
        if (event->buttons() != Qt::NoButton) {
            event->accept();
            return;
        }
        QTableView::mouseMoveEvent(event);
    }

    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        const QModelIndex next = QTableView::moveCursor(action, modifiers);
        // An invalid target or one that does not change the cell passes through without asking the
        // hook.
        if (!next.isValid() || next == currentIndex())
            return next;
        if (grid_->AskSelect(next.column(), next.row() + 1))
            return next;
        // Returning the current index keeps the cursor in place; if the handler called SelectRow,
        // that new cell is already current.
        return currentIndex(); // the hook may have moved it itself
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // A typed character opens the editor and is handed on to it: filter
        // it here, before the editor exists.
        QChar typed;
        const QModelIndex current = currentIndex();
        // The base class handles keys when editing is off, when an editor is already open (its own
        // filter then applies), when no cell is current, when the key types nothing, and for
        // backspace.
        if (!grid_->editing_ || state() == EditingState || !current.isValid()
            || !TypedChar(*event, &typed) || typed == kBackspace) {
            QTableView::keyPressEvent(event);
            return;
        }
        QChar key;
        if (!grid_->FilterTyped(current.column(), typed, &key)) {
            // The handler cleared the character: it is accepted so it goes nowhere and no editor
            // opens.
            event->accept();
            return;
        }
        // While set, the delegate's filter on the editor that the base class opens lets the
        // forwarded character through unfiltered.
        FilteredScope scope(grid_->keyFiltered_);
        if (key == typed) {
            QTableView::keyPressEvent(event);
            return;
        }
        // A replaced character gets a matching event: a handler turning 'a' into 'A' yields
        // Qt::Key_A with text "A". Its accepted state is copied back to the original event.
        QKeyEvent replacement(QEvent::KeyPress, KeyCodeOf(key), event->modifiers(), QString(key),
                              event->isAutoRepeat());
        QTableView::keyPressEvent(&replacement);
        event->setAccepted(replacement.isAccepted());
    }

    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override
    {
        // With editing off no editor opens, whatever the trigger, including a direct call to edit.
        return grid_->editing_ && QTableView::edit(index, trigger, event);
    }

    // Typing without an editor must not jump to another row.
    void keyboardSearch(const QString&) override {}

private:
    TSortGrid* grid_;
    // True while the release that ends the last press must not reach the base class.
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
        // Frameless so the editor fits inside the cell; its alignment follows the column's.
        editor->setFrame(false);
        editor->setAlignment(grid_->ColumnAlignment(index.column()));
        editor->setProperty(kColumnProperty, index.column());
        return editor;
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override
    {
        // The cell is read before and after the write: CellEdited fires only when the model took a
        // different text, never on a refusal or unchanged text.
        const QString before = index.data(Qt::EditRole).toString();
        QStyledItemDelegate::setModelData(editor, model, index);
        if (index.data(Qt::EditRole).toString() != before)
            emit grid_->CellEdited(index.column(), index.row() + 1);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Replaces the default text alignment with the one set for the column.
        option->displayAlignment = grid_->ColumnAlignment(index.column());
    }

    // Installed by the view on every editor it opens.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QChar typed;
        // Only key presses that type a character and have not already passed the filter are
        // checked here.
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
                // The replacement is sent to the editor under the scope, so this filter lets it
                // through on its second pass; the original is consumed.
                QCoreApplication::sendEvent(watched, &replacement);
                return true;
            }
        }
        // Everything else, including keys that type nothing, goes to the base filter with its
        // usual commit and close handling.
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    TSortGrid* grid_;
};

TSortGrid::TSortGrid(ResultsModel& model, QWidget* parent)
    : QWidget(parent),
      model_(model),
      adapter_(new Adapter(model, this)),
      view_(new GridView(this)),
      alignments_(ResultColumnCount, Qt::AlignRight | Qt::AlignVCenter)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    // Focus given to the grid goes to the table view.
    setFocusProxy(view_);

    // The cell font has a pixel size, which SetScale later scales from 16.
    QFont gridFont(QStringLiteral("MS Sans Serif"));
    gridFont.setPixelSize(16);
    setFont(gridFont);

    view_->setModel(adapter_);
    view_->setItemDelegate(new GridDelegate(this));
    view_->setShowGrid(true);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setWordWrap(false);

    QHeaderView* rows = view_->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // A minimum of one pixel keeps the style's minimum section size from overriding small scaled
    // row heights.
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
    // Sorting is driven only by completed title clicks, through HeaderClicked.
    connect(header, &QHeaderView::sectionClicked, this, &TSortGrid::HeaderClicked);
    // Lets this widget's eventFilter see right clicks on the titles.
    header->viewport()->installEventFilter(this);
    // One zero per column, meaning the operator never dragged it.
    operatorWidths_.assign(std::size_t(ResultColumnCount), 0);
    connect(header, &QHeaderView::sectionResized, this, [this](int col, int, int width) {
        // Widths set through SetColWidth raise settingWidth_, so only the operator's drags are
        // recorded.
        if (!settingWidth_ && col >= 0 && col < ResultColumnCount)
            operatorWidths_[std::size_t(col)] = width;
    });
    view_->setTextElideMode(Qt::ElideRight); // a long name keeps its beginning

    // A correction still open in the editor belongs to the rows before they
    // change as a whole.
    connect(&model_, &ResultsModel::AboutToReset, this, [this] { view_->FinishEditing(); });
    // The adapter is reset first, then the current cell is put back from the place recorded before
    // the reset.
    connect(&model_, &ResultsModel::RowsReset, this, [this] {
        adapter_->Reset();
        RestoreCurrent();
    });
    connect(&model_, &ResultsModel::CellChanged, adapter_, &Adapter::CellChanged);
    connect(&model_, &ResultsModel::HeadersChanged, adapter_, &Adapter::HeadersChanged);
    // The model's zero-based row becomes a grid row by adding one for the title row.
    connect(&model_, &ResultsModel::SelectRequested, this, [this](int row) { SelectRow(row + 1); });
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // An invalid current index, as during a reset, is ignored so the last place
                // survives for RestoreCurrent.
                if (current.isValid()) {
                    lastRow_ = current.row();
                    lastCol_ = current.column();
                }
            });

    // Starts in row-selection mode; SelectRow does nothing if the model has no rows yet.
    SetEditing(false);
    SelectRow(1);
}

TSortGrid::~TSortGrid() = default;

int TSortGrid::RowCount() const
{
    // One more than the model's rows for the title row, so an empty model gives 1.
    return model_.RowCount() + 1;
}

QString TSortGrid::Cell(int col, int row) const
{
    // Row 0 reads the titles; a column out of range gives an empty string.
    if (row == 0)
        return col >= 0 && col < ResultColumnCount ? model_.Headers()[col] : QString();
    return model_.Cell(col, row - 1);
}

void TSortGrid::SetCell(int col, int row, const QString& text)
{
    if (col < 0 || col >= ResultColumnCount)
        return;
    if (row == 0) {
        // Titles are replaced as a whole: copied, one changed, then set back.
        ResultRow headers = model_.Headers();
        headers[col] = text;
        model_.SetHeaders(headers);
    } else {
        // The model's answer is ignored; a refused correction leaves the old text.
        model_.EditCell(col, row - 1, text);
    }
}

QStringList TSortGrid::RowCells(int row) const
{
    QStringList cells;
    // Rows out of range give an empty list.
    if (row < 0 || row >= RowCount())
        return cells;
    for (int col = 0; col < ResultColumnCount; ++col)
        cells << Cell(col, row);
    return cells;
}

std::vector<QStringList> TSortGrid::DataRows() const
{
    std::vector<QStringList> rows;
    rows.reserve(std::size_t(model_.RowCount()));
    // Starts at 1 to leave out the title row.
    for (int row = 1; row < RowCount(); ++row)
        rows.push_back(RowCells(row));
    return rows;
}

namespace {

ResultRow ToResultRow(const QStringList& cells)
{
    ResultRow row;
    // A short list leaves the remaining columns at their default; cells beyond the column count
    // are dropped.
    for (int col = 0; col < ResultColumnCount && col < cells.size(); ++col)
        row[col] = cells[col];
    return row;
}

} // namespace

void TSortGrid::SetDataRows(const std::vector<QStringList>& rows)
{
    std::vector<ResultRow> results;
    results.reserve(rows.size());
    for (const QStringList& cells : rows)
        results.push_back(ToResultRow(cells));
    model_.SetRows(std::move(results));
}

void TSortGrid::AddRow(const QStringList& cells)
{
    model_.Add(ToResultRow(cells));
}

int TSortGrid::FindRow(int col, const QString& text) const
{
    const int row = model_.Find(col, text);
    // Not found gives -1; otherwise the model's row is shifted to a grid row.
    return row < 0 ? -1 : row + 1;
}

void TSortGrid::DeleteRow(int row)
{
    // The title row and rows out of range are ignored.
    if (row < 1 || row >= RowCount())
        return;
    model_.Delete(row - 1);
}

void TSortGrid::RestoreCurrent()
{
    // A reset of the rows loses the current cell: keep its place, so a
    // deletion leaves the next row selected.
    const int row = std::min(lastRow_, model_.RowCount() - 1);
    const QModelIndex target = adapter_->index(std::max(row, 0), lastCol_);
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    // In row mode the whole row is highlighted, not just the cell.
    if (!editing_)
        flags |= QItemSelectionModel::Rows;
    view_->selectionModel()->setCurrentIndex(target, flags);
}

void TSortGrid::SelectRow(int row)
{
    if (row < 1 || row >= RowCount())
        return;
    const QModelIndex current = view_->currentIndex();
    // Keeps the column of the current cell, or column 0 when there is none.
    const QModelIndex target = adapter_->index(row - 1, current.isValid() ? current.column() : 0);
    view_->selectionModel()->setCurrentIndex(
        target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view_->scrollTo(target);
}

int TSortGrid::CurrentRow() const
{
    const QModelIndex current = view_->currentIndex();
    // -1 when no cell is current; otherwise one-based.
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
    // In row mode each selected cell appears once, so the topmost row is found by the smallest row
    // number.
    const auto top = std::min_element(selected.begin(), selected.end(),
        [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    return top->row() + 1;
}

void TSortGrid::SetColWidth(int col, int width)
{
    if (col < 0 || col >= ColCount())
        return;
    // A negative width hides the column; any other width shows it again.
    if (width < 0) {
        view_->setColumnHidden(col, true);
        return;
    }
    view_->setColumnHidden(col, false);
    // Brackets the call so the sectionResized handler does not record it as an operator's width.
    settingWidth_ = true;
    view_->setColumnWidth(col, width);
    settingWidth_ = false;
}

int TSortGrid::OperatorWidth(int col) const
{
    return col >= 0 && col < ResultColumnCount ? operatorWidths_[std::size_t(col)] : 0;
}

int TSortGrid::ContentWidth(int col) const
{
    if (col < 0 || col >= ResultColumnCount)
        return 0;
    // Measuring every cell of a large class would cost more than the entry
    // itself: a few of the longest texts by characters are measured, with
    // room for one character more, as digits are alike in width and names
    // nearly so.
    std::size_t longest = 0;
    // First pass finds the longest text by characters; the second measures at most 16 texts of
    // that length. For "12", "345" and "678" only the last two are measured.
    for (const ResultRow& row : model_.Rows())
        longest = std::max(longest, std::size_t(row[std::size_t(col)].size()));
    const QFontMetrics cells(view_->font());
    int width = 0;
    int measured = 0;
    for (const ResultRow& row : model_.Rows()) {
        const QString& text = row[std::size_t(col)];
        if (std::size_t(text.size()) == longest && measured++ < 16)
            width = std::max(width, cells.horizontalAdvance(text));
    }
    // The extra character applies only when some text was measured; an empty column falls back to
    // its title's width.
    if (width > 0)
        width += cells.averageCharWidth();
    const QFontMetrics titles(view_->horizontalHeader()->font());
    width = std::max(width, titles.horizontalAdvance(model_.Headers()[std::size_t(col)]));
    // The cell's margins and grid line, as the style draws them.
    return width + Scaled(10, scale_);
}

void TSortGrid::SetScale(double scale)
{
    scale_ = scale;
    // The grid font is rescaled first because the header font is built from it in
    // SetHeaderPointSize.
    QFont gridFont = font();
    gridFont.setPixelSize(Scaled(16, scale));
    setFont(gridFont);
    view_->verticalHeader()->setDefaultSectionSize(Scaled(kRowHeight, scale));
    // A header size set earlier is reapplied so it follows the new scale.
    if (headerPointSize_ > 0)
        SetHeaderPointSize(headerPointSize_);
}

int TSortGrid::ColWidth(int col) const
{
    // Hidden or out-of-range columns report -1, matching the width that hides a column in
    // SetColWidth.
    if (col < 0 || col >= ColCount() || view_->isColumnHidden(col))
        return -1;
    return view_->columnWidth(col);
}

int TSortGrid::ClientWidth() const
{
    // The viewport's width, which leaves out the frame and the vertical scroll bar.
    return view_->viewport()->width();
}

void TSortGrid::SortByColumn(int col, bool ascending)
{
    if (col < 0 || col >= ResultColumnCount)
        return;
    // An open correction is written before the rows move, so it lands in the row it was typed
    // into.
    view_->FinishEditing();
    sortCol_ = col;
    sortAscending_ = ascending;
    const int currentRow = lastRow_;
    // from lists, for each new position, the old row placed there; with from = {2, 0, 1} old row 0
    // now sits at position 1.
    const std::vector<int> from = model_.SortByColumn(col, ascending);

    // The current row's data stays current.
    const auto it = std::find(from.begin(), from.end(), currentRow);
    // When the old current row is not listed, the current cell is left as it is.
    if (it == from.end())
        return;
    lastRow_ = int(it - from.begin());
    RestoreCurrent();
}

void TSortGrid::SetEditing(bool on)
{
    // Leaving edit mode commits an open editor first.
    if (!on)
        view_->FinishEditing();
    editing_ = on;
    view_->setSelectionBehavior(on ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    view_->setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                    | QAbstractItemView::AnyKeyPressed
                              : QAbstractItemView::NoEditTriggers);
    const QModelIndex current = view_->currentIndex();
    // The current cell is reselected with the new behaviour so the highlight matches the mode at
    // once.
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
    headerPointSize_ = pointSize;
    QFont headerFont = font();
    headerFont.setPointSizeF(pointSize * scale_);
    view_->horizontalHeader()->setFont(headerFont);
}

QTableView* TSortGrid::TableView() const
{
    return view_;
}

bool TSortGrid::AskSelect(int col, int row)
{
    // Allowed unless a handler clears it, so a grid with no SelectCell handler selects freely; the
    // pointer only works with a direct connection.
    bool canSelect = true;
    emit SelectCell(col, row, &canSelect);
    return canSelect;
}

bool TSortGrid::FilterTyped(int col, QChar typed, QChar* result)
{
    QChar key = typed;
    // With no handler the character stays as typed; a null result means drop it.
    emit KeyPressFilter(col, &key);
    *result = key;
    return !key.isNull();
}

void TSortGrid::HeaderClicked(int col)
{
    // The sorted column again reverses its direction; any other column starts ascending.
    SortByColumn(col, col == sortCol_ ? !sortAscending_ : true);
}

// A right click on a title sorts that column in descending order.
bool TSortGrid::eventFilter(QObject* watched, QEvent* event)
{
    // Right presses and double clicks on the titles are consumed even off any section, so the
    // header never acts on them; other events go on.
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
