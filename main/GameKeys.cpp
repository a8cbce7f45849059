#include "main/TN_FrmMain1.h"

#include "platform/core/Guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include <functional>
#include <map>

// The game's keys are the game's first: they reach FormKeyDown before the
// control that holds the keyboard, so that ギブアップ with the focus cannot
// turn the player's Space into a give-up. Keys the table passes go on to the
// control as usual.

namespace {

class KeyPresses : public QObject {
public:
    // `take` says whether it took the key on its way to the widget.
    using Take = std::function<bool(QWidget* receiver, QKeyEvent* e)>;
    KeyPresses(QObject* parent, Take take) : QObject(parent), take_(std::move(take)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        return take_(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(e));
    }

private:
    Take take_;
};

// The game knows keys by their virtual key codes; 0 for the keys it does not know.
int keyCode(const QKeyEvent* e)
{
    static const std::map<int, int> codes = {
        {Qt::Key_Escape, keys::kEscape}, {Qt::Key_Space, keys::kSpace}, {Qt::Key_Return, keys::kReturn},
        {Qt::Key_Enter, keys::kReturn},  {Qt::Key_Left, keys::kLeft},   {Qt::Key_Up, keys::kUp},
        {Qt::Key_Right, keys::kRight},   {Qt::Key_Down, keys::kDown},
    };
    // With Ctrl, Alt or Meta a key is a shortcut's or a menu's, not the game's.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    const auto code = codes.find(e->key());
    return code == codes.end() ? 0 : code->second;
}

} // namespace

void TN_FrmMain1::takeGameKeys()
{
    qApp->installEventFilter(
        new KeyPresses(this, [this](QWidget* receiver, QKeyEvent* e) { return gameKeyPressedFor(receiver, e); }));
}

bool TN_FrmMain1::gameKeyPressedFor(QWidget* receiver, QKeyEvent* e)
{
    // Only keys on their way to the game screen: not to another window, an
    // open menu, the menu bar or a question the game is asking.
    const bool ours = receiver == this || isAncestorOf(receiver) || receiver == client || client->isAncestorOf(receiver);
    if (!ours || qobject_cast<QMenuBar*>(receiver) || qobject_cast<QMenu*>(receiver)
        || QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return false;
    const int code = keyCode(e);
    if (code == 0)
        return false;
    const keys::KeyAction action = keyAction(code);
    if (action == keys::KeyAction::Pass)
        return false;
    e->accept();
    // A held Return presses ギブアップ once, as a held mouse button does.
    if (action == keys::KeyAction::PressGiveUp && e->isAutoRepeat())
        return true;
    platform::guard([&] { FormKeyDown(code); });
    return true;
}

keys::Focus TN_FrmMain1::keyFocus() const
{
    if (!N_ImaMain3->isHidden())
        return keys::Focus::EditScreen;
    return keysHolder() == N_LabReset1 ? keys::Focus::GiveUp : keys::Focus::Board;
}

keys::KeyAction TN_FrmMain1::keyAction(int key) const { return keys::keyAction(key, keyFocus(), phase()); }
