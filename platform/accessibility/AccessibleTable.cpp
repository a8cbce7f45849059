/*
 * Presents one widget that draws a grid as a table of cells, described by the functions in a
 * TableReading. Grid is the table and makes a GridCell when a cell is first asked for; the cells
 * store just their position and put their questions to the grid, so answers follow the current
 * state. Grid also remembers what was last told, and when its RedrawWatch calls announceChanges(),
 * it compares that with the present and reports the differences. Cells are numbered row by row
 * from 0, and -1 stands for no cell.
 */
#include "platform/accessibility/AccessibleTable.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QWidget>

#include <utility>
#include <vector>

namespace platform {

namespace {

class Grid;

// A cell has no widget or QObject of its own; window, validity and place come from the grid. It
// holds a plain pointer to the grid, which is why the grid's destructor deletes its cells.
class GridCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    GridCell(const Grid* grid, int row, int column) : grid_(grid), row_(row), column_(column) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    int index() const;
    const Grid* grid_;
    int row_;
    int column_;
};

class Grid : public QAccessibleWidget, public QAccessibleTableInterface, public Announcing {
public:
    Grid(QWidget* w, int rows, int columns, TableReading reading)
        : QAccessibleWidget(w, QAccessible::Table), rows_(rows), columns_(columns), reading_(std::move(reading)),
          cells_(static_cast<size_t>(rows_ * columns_), 0), told_(static_cast<size_t>(rows_ * columns_)),
          watch_(w, [this] { announceChanges(); })
    {
        // The starting state is recorded as already told, so the first report contains only what
        // changed after this point. The index splits by division: with 7 columns, cell 16 is row
        // 2, column 2.
        for (int i = 0; i < rows_ * columns_; ++i)
            told_[static_cast<size_t>(i)] = describe(i / columns_, i % columns_);
        toldStatus_ = status();
        toldFocus_ = focused();
        toldSelected_ = selected();
    }

    ~Grid() override
    {
        // An id of 0 marks a cell nobody asked for, so there is nothing to delete.
        for (QAccessible::Id id : cells_)
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
    }

    // Called without a check, so a reading must have `describe`; `focused`, `selected` and
    // `status` may be left empty.
    QString describe(int row, int column) const { return reading_.describe(row, column); }
    int focused() const { return cellOrNone(reading_.focused); }
    int selected() const { return cellOrNone(reading_.selected); }
    QString status() const { return reading_.status ? reading_.status() : QString(); }

    QRect cellRect(int row, int column) const
    {
        // Edges are computed from the whole width, not from a rounded cell width, so neighbours
        // meet without gaps and the last cell ends at the border. With 100 pixels and 3 columns
        // the cells start at 0, 33 and 66 and are 33, 33 and 34 wide.
        const QRect whole = rect();
        const int left = whole.left() + whole.width() * column / columns_;
        const int top = whole.top() + whole.height() * row / rows_;
        return QRect(QPoint(left, top), QPoint(whole.left() + whole.width() * (column + 1) / columns_ - 1,
                                               whole.top() + whole.height() * (row + 1) / rows_ - 1));
    }

    int columnCount() const override { return columns_; }
    int rowCount() const override { return rows_; }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description && reading_.status)
            return status();
        return QAccessibleWidget::text(t);
    }

    // Cells read in rows, left to right.
    int childCount() const override { return rows_ * columns_; }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Made once and then found by its id, so a reader asking twice gets the same object.
        // Registering hands the cell to QAccessible, which is why it is deleted through its id.
        QAccessible::Id& id = cells_[static_cast<size_t>(index)];
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(new GridCell(this, index / columns_, index % columns_));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* cell = child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
        // A cell of another table, an interface that is no cell, and null all give -1.
        return cell && cell->table() == this ? cell->rowIndex() * columns_ + cell->columnIndex() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // A point outside every cell, and so outside the widget, finds none.
        for (int i = 0; i < childCount(); ++i)
            if (cellRect(i / columns_, i % columns_).contains(x, y))
                return child(i);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        const int cell = focused();
        // Without a cursor cell, the widget's own answer applies.
        return cell >= 0 ? child(cell) : QAccessibleWidget::focusChild();
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        // The column needs its own check: with 7 columns, (0, 7) would otherwise become index 7,
        // the first cell of the next row.
        if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
            return nullptr;
        return child(row * columns_ + column);
    }
    // At most one cell is selected. Whole rows and columns cannot be, so the members for them
    // below answer with nothing or refuse.
    int selectedCellCount() const override { return selected() >= 0 ? 1 : 0; }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        if (const int cell = selected(); cell >= 0)
            return {child(cell)};
        return {};
    }
    // Counted from 1 for the listener, while the interface's indexes count from 0.
    QString columnDescription(int column) const override { return QString::number(column + 1); }
    QString rowDescription(int row) const override { return QString::number(row + 1); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    // A changed cell gets its new name; the selection and the cursor follow;
    // then the change is spoken once, a run of steps only when it ends.
    void announceChanges() override
    {
        if (reading_.settling && reading_.settling()) {
            // Leaves before anything is compared, so the remembered state stays that of the time
            // before the run. The first call after it then finds all the steps together as one
            // change.
            settled_ = false;
            return;
        }
        TableChange change;
        change.afterRun = !settled_;
        settled_ = true;
        for (int i = 0; i < childCount(); ++i) {
            QString now = describe(i / columns_, i % columns_);
            QString& before = told_[static_cast<size_t>(i)];
            if (now == before)
                continue;
            // The remembered state is brought up to date even when no reader listens; one started
            // later does not hear old changes.
            before = std::move(now);
            change.cells.push_back(i);
        }
        const QString nowStatus = status();
        // std::exchange stores the new value and returns the old one, so this compares and
        // remembers in one step.
        change.statusChanged = std::exchange(toldStatus_, nowStatus) != nowStatus;
        change.nowSelected = selected();
        change.wasSelected = std::exchange(toldSelected_, change.nowSelected);
        const int nowFocus = focused();
        const bool focusMoved = std::exchange(toldFocus_, nowFocus) != nowFocus;
        if (!readersListen())
            return;

        // The events go out after all the remembered values are updated.
        for (int i : change.cells)
            tell(child(i), QAccessible::NameChanged);
        if (change.statusChanged)
            tell(this, QAccessible::DescriptionChanged);
        if (change.nowSelected != change.wasSelected) {
            // In this event the state marks which flags changed, not their new values. So the same
            // mark serves for the cell that lost the selection and the one that gained it, and the
            // reader asks each for its state.
            QAccessible::State selection;
            selection.selected = true;
            for (int cell : {change.wasSelected, change.nowSelected})
                if (cell >= 0) {
                    QAccessibleStateChangeEvent event(child(cell), selection);
                    announce(&event);
                }
        }
        // When the cursor leaves the grid there is no cell to name, so no focus event is sent.
        if (focusMoved && nowFocus >= 0)
            tell(child(nowFocus), QAccessible::Focus);
        // A move of the cursor alone is not spoken here, as its focus event already tells it. The
        // end of a run counts even if every cell reads as before, so `tell` can still speak about
        // it.
        const bool changed = !change.cells.empty() || change.statusChanged || change.afterRun ||
                             change.nowSelected != change.wasSelected;
        if (changed && reading_.tell)
            say(widget(), reading_.tell(change));
    }

private:
    int cellOrNone(const std::function<int()>& find) const
    {
        const int cell = find ? find() : -1;
        // Out-of-range answers become -1, so callers may pass any result that is not negative to
        // child(): in a grid of 42 cells, 42 means none.
        return cell >= 0 && cell < childCount() ? cell : -1;
    }
    static void tell(QAccessibleInterface* about, QAccessible::Event type)
    {
        QAccessibleEvent event(about, type);
        announce(&event);
    }

    int rows_;
    int columns_;
    TableReading reading_;
    // Mutable because child() is const but fills in ids as cells are asked for.
    mutable std::vector<QAccessible::Id> cells_;
    std::vector<QString> told_;
    QString toldStatus_;
    int toldFocus_ = -1;
    int toldSelected_ = -1;
    bool settled_ = true; // false once a run of steps was passed over
    // Declared last so that it is built after the members its callback uses and destroyed before
    // them.
    RedrawWatch watch_;
};

// These bodies stand after Grid because they call its members, which needs the complete class.
int GridCell::index() const { return row_ * grid_->columnCount() + column_; }
bool GridCell::isValid() const { return grid_->isValid(); }
QWindow* GridCell::window() const { return grid_->window(); }
QAccessibleInterface* GridCell::parent() const { return const_cast<Grid*>(grid_); }
QString GridCell::text(QAccessible::Text t) const
{
    // The name carries the whole description; other texts are empty, so nothing is read twice.
    if (t == QAccessible::Name)
        return grid_->describe(row_, column_);
    return {};
}
QRect GridCell::rect() const { return grid_->cellRect(row_, column_); }
bool GridCell::isSelected() const { return grid_->selected() == index(); }
QAccessible::State GridCell::state() const
{
    QAccessible::State s;
    // Visibility follows the whole grid, since a cell cannot be hidden by itself.
    s.invisible = grid_->state().invisible;
    s.focusable = true;
    s.focused = grid_->focused() == index();
    s.selectable = true;
    s.selected = isSelected();
    return s;
}

} // namespace

QAccessibleInterface* makeAccessibleTable(QWidget* picture, int rows, int columns, TableReading reading)
{
    // Returned as a bare pointer: the accessibility system that asked for the interface keeps and
    // deletes it.
    return new Grid(picture, rows, columns, std::move(reading));
}

} // namespace platform
