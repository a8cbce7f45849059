#include "platform/widgets/Label.h"

#include "platform/accessibility/Accessibility.h"
#include "platform/core/Guard.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace platform {

Label::Label(QWidget* parent) : QLabel(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setMouseTracking(true);
}

void Label::setFontPixels(int pixels, bool bold)
{
    QFont f = font();
    f.setPixelSize(pixels);
    f.setBold(bold);
    setFont(f);
}

void Label::setFontPoints(int points, bool bold)
{
    setFontPixels((points * 96 + 36) / 72, bold);
}

void Label::setFontFamily(const QString& family)
{
    QFont f = font();
    f.setFamily(family);
    setFont(f);
}

void Label::setFontStretch(int percent)
{
    QFont f = font();
    f.setStretch(percent);
    setFont(f);
}

void Label::setColor(QColor c)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, c);
    setPalette(p);
}

void Label::setText(const QString& text)
{
    if (text == this->text())
        return;
    QLabel::setText(text);
    valueShown(this);
}

void Label::setFocusableButton(bool on)
{
    setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
    update();
}

void Label::keyPressEvent(QKeyEvent* e)
{
    const bool press = (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
                       && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (focusPolicy() != Qt::NoFocus && press && onClick) {
        e->accept();
        // A held key clicks once, as a held mouse button does.
        if (!e->isAutoRepeat())
            guard(onClick);
        return;
    }
    QLabel::keyPressEvent(e);
}

void Label::paintEvent(QPaintEvent* e)
{
    QLabel::paintEvent(e);
    if (!hasFocus())
        return;
    // Inset, so that it lies on the face of a picture's rounded, outlined button.
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    p.drawRect(rect().adjusted(2, 2, -3, -3));
}

void Label::mousePressEvent(QMouseEvent* e)
{
    pressed_ = e->button() == Qt::LeftButton;
    // A label that is a button keeps the press: where it is ignored (inside
    // the scaled full-screen stage) the release would never come back here.
    if (pressed_ && onClick) {
        e->accept();
        return;
    }
    QLabel::mousePressEvent(e);
}

void Label::mouseReleaseEvent(QMouseEvent* e)
{
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && rect().contains(e->position().toPoint()) && onClick)
        guard(onClick);
    QLabel::mouseReleaseEvent(e);
}

void Label::mouseMoveEvent(QMouseEvent* e)
{
    if (onMouseMove)
        guard(onMouseMove);
    QLabel::mouseMoveEvent(e);
}

} // namespace platform
