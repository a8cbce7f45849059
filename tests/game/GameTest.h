#pragma once

#include "main/TN_FrmMain1.h"
#include "platform/audio/SoundEffects.h"
#include "tests/support/GameFixture.h"

#include <QImage>
#include <QStringList>

// Records the sound effects instead of playing them.
class RecordedSounds : public platform::SoundEffects {
public:
    QStringList played;
    void playAsync(const QString& path) override { played << path; }
    void playSync(const QString& path) override { played << path; }
};

// The game started as at start-up, with its sound effects recorded.
class Game : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Clicks the board and runs the whole opening shuffle.
    void startRound();
    // Runs the round clock `n` times.
    void tickClock(int n);
    void tickGauge(int n);
    // Puts every piece home with the board's press handler, two presses a
    // swap, as a player would; nothing may be picked up when it starts.
    void solveTable();
    // Starts a round, solves it, lets the clock see it and shows the results.
    void winRound();

    // The cell's piece area on `board` equals the piece's square in `picture`.
    static bool cellShows(const QImage& board, int cell, int piece, const QImage& picture);
    QImage shown() const;
    QImage picture(const QString& name) const;
    QString bgmBox() const;

    RecordedSounds* sounds = nullptr;
};
