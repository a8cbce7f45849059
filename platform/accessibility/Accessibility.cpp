/*
 * Gives picture-like widgets the accessible interface a screen reader needs. The exposeAs calls
 * and hideFromReaders() set a widget's names where needed and record an Exposure in one shared
 * table; when Qt asks for a widget's interface, factory() looks the widget up there and builds the
 * matching class. The table must therefore be filled before a reader's query is answered, and
 * expose() discards any interface built earlier. valueShown() uses the same table later to find
 * the words a changed value is spoken in.
 */
#include "platform/accessibility/Accessibility.h"

#include "platform/accessibility/AccessibleTable.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QHash>
#include <QLabel>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

enum class Kind { Button, Value, Gauge, Picture, Table, Hidden };

// One widget's entry. Which fields count depends on `kind`: rows, columns and table for a Table,
// gauge for a Gauge, words for a Value. The words are not passed to the interface; valueShown()
// reads them from here.
struct Exposure {
    Kind kind;
    int rows = 0;
    int columns = 0;
    TableReading table{};
    ValueWords words{};
    GaugeReading gauge{};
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

    // Press comes first, ahead of the actions every widget has, such as taking the focus.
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
        // The call is queued on the application, not on the control, so it runs even if the
        // control has been destroyed; the QPointer is then null and the click is dropped.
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
        const QPointF centre = QRectF(w->rect()).center();
        const QPointF global = w->mapToGlobal(centre);
        QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
        // The buttons still held are none here, unlike in the press: a mouse event carries the
        // state after the change it reports.
        QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &release);
    }
};

class ValueDisplay : public QAccessibleWidget {
public:
    explicit ValueDisplay(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        // The caption answers for both texts. valueShown() announces a changed description, so a
        // reader that asks again must find the new caption there.
        if (t == QAccessible::Description || t == QAccessible::Value)
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

// A gauge drawn as a picture: a progress bar whose value is read, not set.
// It tells no change: a reader would speak each as a progress report, beside
// what the game says.
class Gauge : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    Gauge(QWidget* w, GaugeReading reading) : QAccessibleWidget(w, QAccessible::ProgressBar), reading_(std::move(reading))
    {
    }

    // Read afresh on each request and held within the range: with 0 to 300, a reading of 320 is
    // told as 300. The minimum must not exceed the maximum, which std::clamp requires.
    int current() const { return std::clamp(reading_.current(), reading_.minimum, reading_.maximum); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return QString::number(current());
        return QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The result travels as void*, so it must first be cast to the exact base: with two base
        // classes, the value interface does not start at the same address as the object.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return current(); }
    // Empty because a reader may not change what the gauge shows.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return reading_.maximum; }
    QVariant minimumValue() const override { return reading_.minimum; }
    QVariant minimumStepSize() const override { return 1; }

private:
    GaugeReading reading_;
};

class Picture : public QAccessibleWidget {
public:
    explicit Picture(QWidget* w) : QAccessibleWidget(w, QAccessible::Graphic) {}
};

// Keeps the widget in the tree but reports it as invisible and not focusable, so that a reader
// moves past it. The widget itself stays as it is on screen.
class PassedOver : public QAccessibleWidget {
public:
    explicit PassedOver(QWidget* w) : QAccessibleWidget(w) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        s.focusable = false;
        return s;
    }
};

// Qt calls this for objects of any kind. The object's address decides, not the class name; null
// for an object without an entry leaves it to Qt's other factories.
QAccessibleInterface* factory(const QString&, QObject* object)
{
    const auto found = exposures().constFind(object);
    if (found == exposures().constEnd())
        return nullptr;
    // The cast holds because expose() enters only widgets. Likewise the QLabel cast below:
    // Kind::Value comes only from exposeAsValue(), which takes a label.
    auto* w = static_cast<QWidget*>(object);
    switch (found->kind) {
    case Kind::Button:
        return new PictureButton(w);
    case Kind::Value:
        return new ValueDisplay(static_cast<QLabel*>(w));
    case Kind::Gauge:
        return new Gauge(w, found->gauge);
    case Kind::Picture:
        return new Picture(w);
    case Kind::Table:
        return makeAccessibleTable(w, found->rows, found->columns, found->table);
    case Kind::Hidden:
        return new PassedOver(w);
    }
    return nullptr;
}

void expose(QWidget* w, Exposure e)
{
    // A static's initializer runs once, so the factory is installed with the first exposed control
    // and not again.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
    // Connected only for a new entry, so exposing a control again replaces its entry without
    // adding a second connection. The control is half destroyed when the signal comes, so its
    // address serves as a key and nothing more.
    if (!exposures().contains(w))
        QObject::connect(w, &QObject::destroyed, [w] { exposures().remove(w); });
    // Entered before the query below, which builds an interface through factory() when none exists
    // yet. That one is deleted as well, and the next query makes another.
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
    expose(control, Exposure{Kind::Button});
}

void exposeAsValue(QLabel* label, const QString& name, ValueWords words)
{
    label->setAccessibleName(name);
    Exposure e{Kind::Value};
    e.words = std::move(words);
    expose(label, std::move(e));
}

void valueShown(QLabel* label)
{
    if (!readersListen())
        return;
    // Sent for any label, exposed or not; the spoken words below need an entry that has a words
    // function.
    QAccessibleEvent changed(label, QAccessible::DescriptionChanged);
    announce(&changed);
    const auto found = exposures().constFind(label);
    if (found != exposures().constEnd() && found->words)
        say(label, found->words(label->text()));
}

void exposeAsGauge(QWidget* picture, const QString& name, GaugeReading reading)
{
    picture->setAccessibleName(name);
    Exposure e{Kind::Gauge};
    e.gauge = std::move(reading);
    expose(picture, std::move(e));
}

void exposeAsPicture(QWidget* picture, const QString& name)
{
    picture->setAccessibleName(name);
    expose(picture, Exposure{Kind::Picture});
}

// The reading must be usable when this is called: expose() may build the table interface at once,
// and its constructor describes every cell.
void exposeAsTable(QWidget* picture, const QString& name, int rows, int columns, TableReading reading)
{
    picture->setAccessibleName(name);
    Exposure e{Kind::Table, rows, columns};
    e.table = std::move(reading);
    expose(picture, std::move(e));
}

// No name is set, since the entry only changes the state that readers see.
void hideFromReaders(QWidget* control) { expose(control, Exposure{Kind::Hidden}); }

} // namespace platform
