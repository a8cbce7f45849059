#pragma once

#include "rules/KeyCodes.h"
#include "rules/RoundPhase.h"

#include <array>

// What each of the game's keys does on the game screen, by what holds the
// keyboard and where the round stands. During a round the keys are the
// game's whatever holds the keyboard: Space pauses even on ギブアップ, the
// arrows move the board's cursor, and only Return on ギブアップ presses it.
namespace keys {

// What holds the keyboard on the game screen.
enum class Focus {
    Board,      // the scene: the board takes the keys
    GiveUp,     // the ギブアップ button
    EditScreen, // a control of the edit screen, or the scene under it
};

enum class KeyAction {
    Pass,        // the control with the keyboard has the key, as anywhere else
    Ignore,      // taken, and nothing happens
    Quit,        // close the window; its closing question asks
    PauseResume, // pause or resume the round; the board takes the keys
    MoveCursor,  // move the board's cursor; the board takes the keys
    Pick,        // pick, or swap with the piece picked, at the cursor
    ClickBoard,  // the board's click between rounds: start, results, next stage
    PressGiveUp, // ギブアップ pressed: the question asks, いいえ its default
};

// The keys the table knows; every other key passes.
enum class Key { Escape, Space, Return, Arrow, Other };

constexpr Key keyOf(int code)
{
    if (code == kEscape)
        return Key::Escape;
    if (code == kSpace)
        return Key::Space;
    if (code == kReturn)
        return Key::Return;
    return isArrow(code) ? Key::Arrow : Key::Other;
}

namespace table {

constexpr unsigned of(board::Phase p) { return 1u << static_cast<unsigned>(p); }
constexpr unsigned of(Focus f) { return 1u << static_cast<unsigned>(f); }

constexpr unsigned kAny = ~0u;
constexpr unsigned kInRound = of(board::Phase::Shuffling) | of(board::Phase::Playing) | of(board::Phase::Paused);
constexpr unsigned kBetweenRounds = of(board::Phase::Waiting) | of(board::Phase::Cleared) | of(board::Phase::Results);

struct Row {
    Key key;
    unsigned focuses;
    unsigned phases;
    KeyAction action;
};

// The first row that matches decides.
constexpr std::array kRows = {
    Row{Key::Escape, kAny, kAny, KeyAction::Quit},
    // The round decides what a Space does in the shuffle (nothing yet).
    Row{Key::Space, kAny, kInRound, KeyAction::PauseResume},
    Row{Key::Space, of(Focus::EditScreen), kAny, KeyAction::Pass},
    // Between rounds too: Space never presses ギブアップ.
    Row{Key::Space, kAny, kAny, KeyAction::Ignore},
    Row{Key::Return, of(Focus::Board), of(board::Phase::Playing), KeyAction::Pick},
    Row{Key::Return, of(Focus::Board), kBetweenRounds, KeyAction::ClickBoard},
    Row{Key::Return, of(Focus::Board), kAny, KeyAction::Ignore},
    // The button asks only while a round can be given up.
    Row{Key::Return, of(Focus::GiveUp), kAny, KeyAction::PressGiveUp},
    Row{Key::Arrow, of(Focus::Board) | of(Focus::GiveUp), of(board::Phase::Playing), KeyAction::MoveCursor},
    Row{Key::Arrow, of(Focus::Board) | of(Focus::GiveUp), kAny, KeyAction::Ignore},
};

} // namespace table

// What `code` (a virtual key code) does with `focus` holding the keyboard in `phase`.
constexpr KeyAction keyAction(int code, Focus focus, board::Phase phase)
{
    const Key key = keyOf(code);
    for (const table::Row& row : table::kRows)
        if (row.key == key && (row.focuses & table::of(focus)) != 0 && (row.phases & table::of(phase)) != 0)
            return row.action;
    return KeyAction::Pass;
}

} // namespace keys
