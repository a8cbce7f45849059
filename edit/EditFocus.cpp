#include "edit/EditFocus.h"

#include <QKeyEvent>
#include <algorithm>

namespace edit {

EditFocus::EditFocus(QWidget* window) : QObject(window) {}

void EditFocus::showPage(const std::vector<QWidget*>& controls, QWidget* had)
{
    if (!open_)
        before_ = had;
    open_ = true;
    controls_ = controls;
    for (QWidget* c : controls_)
        c->installEventFilter(this);
    if (std::find(controls_.begin(), controls_.end(), had) != controls_.end())
        had->setFocus(Qt::OtherFocusReason);
    else if (!controls_.empty())
        // As a shortcut gives the keys: the box's text chosen, but its picture
        // not put over the page (and its 参照 on a small screen) until the
        // player moves to a box.
        controls_.front()->setFocus(Qt::ShortcutFocusReason);
}

void EditFocus::close()
{
    if (!open_)
        return;
    open_ = false;
    controls_.clear();
    if (before_ && before_->isVisible() && before_->isEnabled()) {
        before_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Nothing had the keyboard: the window takes the keys again.
    auto* window = static_cast<QWidget*>(parent());
    if (QWidget* focus = window->focusWidget())
        focus->clearFocus();
}

bool EditFocus::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress || !open_)
        return false;
    const auto* key = static_cast<QKeyEvent*>(e);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const bool back = key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && key->modifiers() & Qt::ShiftModifier);
    if (key->key() != Qt::Key_Tab && !back)
        return false;
    const auto from = std::find(controls_.begin(), controls_.end(), watched);
    if (from == controls_.end())
        return false;
    step(from - controls_.begin(), !back);
    return true;
}

// To the next control, round the end, passing over what is hidden or disabled.
void EditFocus::step(std::ptrdiff_t at, bool forward)
{
    const auto n = static_cast<std::ptrdiff_t>(controls_.size());
    for (std::ptrdiff_t k = 1; k <= n; ++k) {
        // Adding n keeps the index from going negative: with n = 5, back from 0 gives (-1 + 5) % 5
        // = 4. At k = n the search is back at its start.
        QWidget* c = controls_[static_cast<size_t>(((forward ? at + k : at - k) % n + n) % n)];
        if (c->isVisible() && c->isEnabled()) {
            c->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

} // namespace edit
