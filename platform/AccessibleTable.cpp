/*
 * Presents a picture of equal cells to screen readers as a table. A Grid stands for the widget and
 * hands out GridCell objects, each made when first asked for. Cells store only their position:
 * words and rectangles come from the Grid, which gets them from the describer and the widget. A
 * paint of the widget makes RedrawWatch queue one call of Grid::redrawn, which compares each
 * cell's words with the last known ones and announces the differences. Cells are numbered row *
 * columns + column throughout, so the code that joins and the code that splits an index must stay
 * in step.
 */
#include "platform/AccessibleTable.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QWidget>

#include <vector>

namespace platform {

namespace {

class Grid;

// Keeps a bare pointer to its Grid, so it must not outlive it; the Grid's destructor deletes the
// cells it registered.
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
    // The cast matters: with two base classes the table-cell part lies at another address than the
    // object's start, and a void pointer cannot be adjusted afterwards.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    const Grid* grid_;
    int row_;
    int column_;
};

// Redraws of the picture are when its cells may have changed: those whose
// words did are announced once the handler that redrew is over, since a move
// may draw the pieces before it records them.
class RedrawWatch : public QObject {
public:
    RedrawWatch(QWidget* picture, Grid* grid) : grid_(grid) { picture->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    Grid* grid_;
    // True from the first paint until the queued call runs, so a burst of paints costs one
    // comparison.
    bool pending_ = false;
};

class Grid : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    // The describer is called for each cell right here, so it must be callable and ready to answer
    // when the interface is made. These first words are the baseline and are not announced. rows *
    // columns must not be negative, since the product is cast to an unsigned size for both
    // vectors.
    Grid(QWidget* w, int rows, int columns, CellDescriber describer)
        : QAccessibleWidget(w, QAccessible::Table), rows_(rows), columns_(columns), describe_(std::move(describer)),
          cells_(static_cast<size_t>(rows_ * columns_), 0), told_(static_cast<size_t>(rows_ * columns_)),
          watch_(w, this)
    {
        for (int i = 0; i < rows_ * columns_; ++i)
            told_[static_cast<size_t>(i)] = describe(i / columns_, i % columns_);
    }

    ~Grid() override
    {
        // An id of 0 marks a cell nobody has asked for, so there is nothing to delete.
        for (QAccessible::Id id : cells_)
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
    }

    QString describe(int row, int column) const { return describe_(row, column); }

    // In screen coordinates, like rect(). Multiplying before dividing spreads the leftover pixels,
    // and each cell ends one pixel before the next begins, so there are no gaps or overlaps. A
    // width of 100 in 3 columns, starting at 0, gives 0 to 32, 33 to 65 and 66 to 99.
    QRect cellRect(int row, int column) const
    {
        const QRect whole = rect();
        const int left = whole.left() + whole.width() * column / columns_;
        const int top = whole.top() + whole.height() * row / rows_;
        return QRect(QPoint(left, top), QPoint(whole.left() + whole.width() * (column + 1) / columns_ - 1,
                                               whole.top() + whole.height() * (row + 1) / rows_ - 1));
    }

    // Cells read in rows, left to right.
    int childCount() const override { return rows_ * columns_; }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // A reference into cells_, so the id stored below is found again next time and a reader
        // keeps meeting the same object for the same cell.
        QAccessible::Id& id = cells_[static_cast<size_t>(index)];
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(new GridCell(this, index / columns_, index % columns_));
        return QAccessible::accessibleInterface(id);
    }
    // The reverse of child(): with 5 columns, row 2, column 1 gives 11, and child(11) splits it
    // into 11 / 5 = 2 and 11 % 5 = 1. Null, something that is not a table cell, or a cell of
    // another table gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* cell = child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
        return cell && cell->table() == this ? cell->rowIndex() * columns_ + cell->columnIndex() : -1;
    }
    // Takes screen coordinates, as cellRect() returns them; a point outside the picture gives
    // null.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (cellRect(i / columns_, i % columns_).contains(x, y))
                return child(i);
        return nullptr;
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
        // The column needs its own check, because child() sees only the joined index: with 5
        // columns, row 0, column 5 would become index 5, the first cell of row 1.
        if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
            return nullptr;
        return child(row * columns_ + column);
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    // Readers hear columns and rows counted from 1, while the indices stay counted from 0.
    QString columnDescription(int column) const override { return QString::number(column + 1); }
    QString rowDescription(int row) const override { return QString::number(row + 1); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return columns_; }
    int rowCount() const override { return rows_; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    void redrawn()
    {
        for (int i = 0; i < childCount(); ++i) {
            QString now = describe(i / columns_, i % columns_);
            QString& before = told_[static_cast<size_t>(i)];
            if (now == before)
                continue;
            // Stored even when no reader is active, so one that starts later is not told of
            // changes from before its time.
            before = std::move(now);
            if (!QAccessible::isActive())
                continue;
            // A cell gives the same words as its name and as its description, so a change touches
            // both.
            for (QAccessible::Event type : {QAccessible::NameChanged, QAccessible::DescriptionChanged}) {
                QAccessibleEvent changed(child(i), type);
                QAccessible::updateAccessibility(&changed);
            }
        }
    }

private:
    int rows_;
    int columns_;
    CellDescriber describe_;
    // The registered id of each cell by index, 0 until first asked for; mutable because child() is
    // const yet fills it in.
    mutable std::vector<QAccessible::Id> cells_;
    std::vector<QString> told_;
    // Declared last, so it is destroyed before the describer and the vectors that redrawn() uses.
    RedrawWatch watch_;
};

bool RedrawWatch::eventFilter(QObject*, QEvent* e)
{
    if (e->type() == QEvent::Paint && !pending_) {
        pending_ = true;
        // The watch itself is the context object, so Qt drops the queued call if the watch, and
        // with it the Grid, is destroyed first.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before the comparison, so a paint that arrives during it queues another
                // round instead of being lost.
                pending_ = false;
                grid_->redrawn();
            },
            Qt::QueuedConnection);
    }
    // The paint is only observed; returning true would keep it from the widget and leave the
    // picture undrawn.
    return false;
}

// These methods call into Grid, so they can only be defined once Grid is complete.
bool GridCell::isValid() const { return grid_->isValid(); }
QWindow* GridCell::window() const { return grid_->window(); }
QAccessibleInterface* GridCell::parent() const { return const_cast<Grid*>(grid_); }
QString GridCell::text(QAccessible::Text t) const
{
    // Asks the describer afresh rather than using the words last told, so a reader that asks gets
    // the present state even before a change is announced.
    if (t == QAccessible::Name || t == QAccessible::Description)
        return grid_->describe(row_, column_);
    return {};
}
QRect GridCell::rect() const { return grid_->cellRect(row_, column_); }
QAccessible::State GridCell::state() const
{
    QAccessible::State s;
    // Only invisibility is taken over from the picture; a cell does not claim to be focusable or
    // selectable.
    s.invisible = grid_->state().invisible;
    return s;
}

} // namespace

QAccessibleInterface* makeAccessibleTable(QWidget* picture, int rows, int columns, CellDescriber describe)
{
    return new Grid(picture, rows, columns, std::move(describe));
}

} // namespace platform
