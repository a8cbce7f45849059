#pragma once

#include <QPoint>
#include <QRect>

// Where everything lies on the 640×480 game screen, in client coordinates. The
// window places its controls here and the asset generator draws the pictures
// under them here, so the two cannot drift apart.
namespace screen {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// The board: 6×6 pieces of 50×50 with 4-pixel gaps and a 2-pixel margin.
constexpr QRect kBoard(158, 88, 324, 324);
constexpr int kPiece = 50;
constexpr int kCellPitch = 54;
constexpr int kCellTarget = 60; // a click target reaches over the gap to the next piece
constexpr int pieceOrigin(int index) { return 2 + kCellPitch * index; } // column or row 0..5

constexpr QRect kClock(285, 20, 72, 48);
constexpr QRect kHighScore(456, 10, 177, 44);
constexpr QRect kScore(456, 40, 177, 44);
constexpr QRect kStage(555, 140, 80, 80);
constexpr QRect kGiveUp(506, 199, 128, 38);
constexpr QRect kFace(60, 130, 60, 45);
constexpr QRect kPreviewMain(5, 250, 130, 130);
constexpr QRect kPreviewAlt(505, 250, 130, 130);
constexpr QRect kDanger(13, 410, 80, 25);
constexpr QRect kGauge(20, 449, 600, 12);
constexpr QRect kMenuStrip(0, 0, kWidth, 20);
constexpr QPoint kGameOver(20, 200);

// The results over the board: the "STAGE CLEAR" panel, the headings drawn
// into it and the labels beside them.
constexpr QRect kStageClear(158, 88, 75, 249);
constexpr QRect kTimeHeading(160, 180, 101, 48);
constexpr QRect kLifeHeading(160, 230, 108, 48);
constexpr QPoint kTotalHeading(160, 320);
constexpr QRect kTimeBonus(320, 180, 150, 48);
constexpr QRect kLifeBonus(320, 230, 150, 52);
constexpr QRect kRoundTotal(320, 320, 150, 64);

// Edit mode.
constexpr QRect kPageSwitch(417, 86, 106, 34);
constexpr QRect kWrite(417, 380, 106, 34);
constexpr QRect kCancel(303, 380, 106, 34);
constexpr QRect browse(int row) { return QRect(467, 130 + 30 * row, 38, 20); } // row 0..7
constexpr QRect editBox(int row) { return QRect(175, 130 + 30 * row, 280, 20); }
constexpr QRect checkBox(int stage) { return QRect(180, 163 + 60 * stage, 13, 13); } // stage 0..3

} // namespace screen
