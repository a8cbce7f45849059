/*
 * Checks keys::keyAction, which maps a key code, the focus and the phase to one KeyAction. The
 * first test compares chosen combinations with a hand-written table. The second walks the full
 * product of the three arrays below and checks a single rule over it. Nothing is kept between
 * calls, so the cases may stand in any order.
 */
#include "rules/KeyTable.h"

#include <gtest/gtest.h>

namespace {

using board::Phase;
using keys::Focus;
using keys::KeyAction;

// The sweep visits just the phases listed here, so a phase added to the enum has to be added to
// this list as well.
constexpr Phase kPhases[] = {Phase::Waiting, Phase::Shuffling, Phase::Playing,
                             Phase::Paused,  Phase::Cleared,   Phase::Results};
constexpr Focus kFocuses[] = {Focus::Board, Focus::GiveUp, Focus::EditScreen};
// 'A' stands for the keys without a meaning of their own, which the table expects to be passed on.
// With 8 codes, 3 focuses and 6 phases the sweep makes 144 calls.
constexpr int kCodes[] = {keys::kEscape, keys::kSpace, keys::kReturn, keys::kLeft,
                          keys::kUp,     keys::kRight, keys::kDown,   'A'};

} // namespace

TEST(KeyTable, EachKeyByFocusAndPhase)
{
    // The fields follow the order of keyAction's arguments, with the expected answer last.
    const struct {
        int code;
        Focus focus;
        Phase phase;
        KeyAction action;
    } cases[] = {
        // Space pauses and resumes whatever holds the keyboard, ギブアップ too.
        {keys::kSpace, Focus::Board, Phase::Playing, KeyAction::PauseResume},
        {keys::kSpace, Focus::GiveUp, Phase::Playing, KeyAction::PauseResume},
        {keys::kSpace, Focus::GiveUp, Phase::Paused, KeyAction::PauseResume},
        {keys::kSpace, Focus::Board, Phase::Shuffling, KeyAction::PauseResume},
        {keys::kSpace, Focus::GiveUp, Phase::Waiting, KeyAction::Ignore},
        {keys::kSpace, Focus::Board, Phase::Results, KeyAction::Ignore},
        {keys::kSpace, Focus::EditScreen, Phase::Waiting, KeyAction::Pass},
        // Return picks on the board, and presses ギブアップ only there.
        {keys::kReturn, Focus::Board, Phase::Playing, KeyAction::Pick},
        {keys::kReturn, Focus::GiveUp, Phase::Playing, KeyAction::PressGiveUp},
        {keys::kReturn, Focus::Board, Phase::Paused, KeyAction::Ignore},
        {keys::kReturn, Focus::Board, Phase::Shuffling, KeyAction::Ignore},
        {keys::kReturn, Focus::Board, Phase::Waiting, KeyAction::ClickBoard},
        {keys::kReturn, Focus::Board, Phase::Cleared, KeyAction::ClickBoard},
        {keys::kReturn, Focus::Board, Phase::Results, KeyAction::ClickBoard},
        {keys::kReturn, Focus::EditScreen, Phase::Waiting, KeyAction::Pass},
        // The arrows move the board's cursor, from ギブアップ as well.
        {keys::kLeft, Focus::Board, Phase::Playing, KeyAction::MoveCursor},
        {keys::kDown, Focus::GiveUp, Phase::Playing, KeyAction::MoveCursor},
        {keys::kUp, Focus::Board, Phase::Paused, KeyAction::Ignore},
        {keys::kRight, Focus::GiveUp, Phase::Waiting, KeyAction::Ignore},
        {keys::kRight, Focus::EditScreen, Phase::Waiting, KeyAction::Pass},
        {keys::kEscape, Focus::Board, Phase::Playing, KeyAction::Quit},
        {keys::kEscape, Focus::GiveUp, Phase::Paused, KeyAction::Quit},
        {keys::kEscape, Focus::EditScreen, Phase::Waiting, KeyAction::Quit},
        {'A', Focus::Board, Phase::Playing, KeyAction::Pass},
        {'A', Focus::EditScreen, Phase::Waiting, KeyAction::Pass},
    };
    // EXPECT rather than ASSERT, so one wrong entry does not hide those after it.
    for (const auto& c : cases)
        EXPECT_EQ(keys::keyAction(c.code, c.focus, c.phase), c.action)
            << "key " << c.code << ", focus " << static_cast<int>(c.focus) << ", phase " << static_cast<int>(c.phase);
}

// The one way to the give-up question from the keyboard.
TEST(KeyTable, OnlyReturnOnGiveUpPressesIt)
{
    for (const int code : kCodes)
        for (const Focus focus : kFocuses)
            for (const Phase phase : kPhases) {
                const bool presses = keys::keyAction(code, focus, phase) == KeyAction::PressGiveUp;
                // The equality works both ways: Return on the button must press it in all six
                // phases, even Waiting, and the other 138 combinations must not. Whether a press
                // then opens the question is left to the round's own rules.
                EXPECT_EQ(presses, code == keys::kReturn && focus == Focus::GiveUp)
                    << "key " << code << ", focus " << static_cast<int>(focus) << ", phase " << static_cast<int>(phase);
            }
}
