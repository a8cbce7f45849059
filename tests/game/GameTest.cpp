/*
 * Drives the game through its own handlers, without waiting for real time. Timers are fired or
 * ticked by hand, so a round runs from shuffle to results inside one call. SetUp must come first.
 */
#include "tests/game/GameTest.h"

#include "console/TN_FrmSystem1.h"
#include "rules/BoardGeometry.h"

#include <QLineEdit>

using namespace board;

void Game::SetUp()
{
    GameFixture::SetUp();
    // The recorder goes in before startGame so that sounds made at start-up are caught too.
    auto s = std::make_unique<RecordedSounds>();
    sounds = s.get();
    platform::setSoundEffects(std::move(s));
    startGame();
}

void Game::TearDown()
{
    GameFixture::TearDown();
    platform::setSoundEffects(nullptr);
}

void Game::startRound()
{
    game->N_ImaMain1Click();
    while (game->N_TimEffect2->enabled())
        game->N_TimEffect2->fire();
}

void Game::tickClock(int n)
{
    for (int i = 0; i < n; ++i)
        game->N_TimTimer1Timer();
}

void Game::tickGauge(int n)
{
    for (int i = 0; i < n; ++i)
        game->N_TimTimer2Timer();
}

void Game::solveTable()
{
    for (int i = 0; i < kCells; ++i) {
        if (game->N_TblCell1[i] == i + 1)
            continue;
        // Cells before i are already home, so piece i + 1 lies further on. With 3, 1, 2 in front,
        // piece 1 is at j = 1, and presses 1 and 2 give 1, 3, 2.
        int j = i + 1;
        while (game->N_TblCell1[j] != i + 1)
            ++j;
        game->ImageMouseDown(i + 1);
        game->ImageMouseDown(j + 1);
    }
    ASSERT_TRUE(game->N_TblCell1.isSolved());
}

void Game::winRound()
{
    startRound();
    solveTable();
    tickClock(1);
    game->N_ImaMain1Click();
}

bool Game::cellShows(const QImage& board, int cell, int piece, const QImage& picture)
{
    // Cells count from 0, pieces from 1.
    const QRect at(cellX(cell), cellY(cell), kPiece, kPiece);
    const QRect from(cellX(piece - 1), cellY(piece - 1), kPiece, kPiece);
    return board.copy(at) == picture.copy(from);
}

QImage Game::shown() const { return game->N_ImaMain1->picture().image(); }

QImage Game::picture(const QString& name) const
{
    // QImage equality also compares formats.
    return QImage(dataPath(name)).convertToFormat(QImage::Format_RGB32);
}

QString Game::bgmBox() const { return N_FrmSystem1->N_EdiBgm1->text(); }
