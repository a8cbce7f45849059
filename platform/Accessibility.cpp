#include "platform/Accessibility.h"

#include "platform/AccessibleTable.h"
#include "platform/Label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QHash>
#include <QLabel>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace platform {

namespace {

enum class Kind { Button, Value, Table, Hidden };

struct Exposure {
    Kind kind;
    int rows = 0;
    int columns = 0;
    CellDescriber describe;
};

// The exposed controls; an entry leaves with its control.
QHash<const QObject*, Exposure>& exposures()
{
    static QHash<const QObject*, Exposure> all;
    return all;
}

class PictureButton : public QAccessibleWidget {
public:
    explicit PictureButton(QWidget* w) : QAccessibleWidget(w, QAccessible::Button) {}

    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

    void doAction(const QString& action) override
    {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // Queued: the click may open a question, and its event loop must not
        // run inside the reader's call, which would wait for it and then fail.
        // Like the mouse, it misses a control gone, hidden or disabled meanwhile.
        QPointer<QWidget> control = widget();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [control] {
                if (control && control->isVisible() && control->isEnabled())
                    click(control);
            },
            Qt::QueuedConnection);
    }

private:
    // A click in the middle, delivered to the control itself as the mouse would.
    static void click(QWidget* w)
    {
        // QRectF gives the true middle: a control of 80 by 25 is clicked at (40, 12.5), where
        // QRect would round to (39, 12).
        const QPointF centre = QRectF(w->rect()).center();
        const QPointF global = w->mapToGlobal(centre);
        QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &release);
    }
};

class ValueDisplay : public QAccessibleWidget {
public:
    explicit ValueDisplay(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    // The shown text answers for both value and description, because valueShown reports a change
    // as DescriptionChanged and the reader then asks for the description. The name still comes
    // from the base class.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description || t == QAccessible::Value)
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

class PassedOver : public QAccessibleWidget {
public:
    explicit PassedOver(QWidget* w) : QAccessibleWidget(w) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Reported as invisible although the widget may be on screen, which is what makes readers
        // skip it.
        s.invisible = true;
        s.focusable = false;
        return s;
    }
};

QAccessibleInterface* factory(const QString&, QObject* object)
{
    const auto found = exposures().constFind(object);
    if (found == exposures().constEnd())
        return nullptr;
    auto* w = static_cast<QWidget*>(object);
    switch (found->kind) {
    case Kind::Button:
        return new PictureButton(w);
    case Kind::Value:
        return new ValueDisplay(static_cast<QLabel*>(w));
    case Kind::Table:
        return makeAccessibleTable(w, found->rows, found->columns, found->describe);
    case Kind::Hidden:
        return new PassedOver(w);
    }
    return nullptr;
}

void expose(QWidget* w, Exposure e)
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
    // Connected only on the first exposure; exposing again just replaces the entry. Without the
    // removal, a later object at the same address would inherit this one's role.
    if (!exposures().contains(w))
        QObject::connect(w, &QObject::destroyed, [w] { exposures().remove(w); });
    exposures().insert(w, std::move(e));
    // An interface made before now (widgets announce themselves as they are
    // built) would hide the new one.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(w))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace

void exposeAsButton(QWidget* control, const QString& name, const QString& description)
{
    control->setAccessibleName(name);
    control->setAccessibleDescription(description);
    // What a reader can press, the keyboard can too.
    if (auto* label = qobject_cast<Label*>(control))
        label->setFocusableButton(true);
    expose(control, Exposure{Kind::Button, 0, 0, {}});
}

void exposeAsValue(QLabel* label, const QString& name)
{
    label->setAccessibleName(name);
    expose(label, Exposure{Kind::Value, 0, 0, {}});
}

void exposeAsTable(QWidget* picture, const QString& name, int rows, int columns, CellDescriber describe)
{
    picture->setAccessibleName(name);
    expose(picture, {Kind::Table, rows, columns, std::move(describe)});
}

void hideFromReaders(QWidget* control) { expose(control, Exposure{Kind::Hidden, 0, 0, {}}); }

} // namespace platform
