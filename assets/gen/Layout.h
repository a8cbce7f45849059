#pragma once

#include <QRect>

// Where the game's controls lie over the pictures; the art is drawn to fit these.
namespace gen::layout {

constexpr int kBoardSize = 324;
constexpr int pieceOrigin(int index) { return 2 + 54 * index; }   // column or row 0..5

// Main window, client coordinates.
inline const QRect kBoard(158, 88, 324, 324);
inline const QRect kClock(285, 20, 72, 48);
inline const QRect kHighScore(456, 10, 177, 44);
inline const QRect kScore(456, 40, 177, 44);
inline const QRect kStage(555, 140, 80, 80);
inline const QRect kGiveUp(506, 199, 128, 38);
inline const QRect kFace(60, 130, 60, 45);
inline const QRect kPreviewMain(5, 250, 130, 130);
inline const QRect kPreviewAlt(505, 250, 130, 130);
inline const QRect kDanger(13, 410, 80, 25);
inline const QRect kGauge(20, 449, 600, 12);
constexpr int kMenuStripHeight = 20;

// Result headings over the board, in board coordinates.
inline const QRect kTimeHeading(2, 92, 101, 48);
inline const QRect kLifeHeading(2, 142, 108, 48);
inline const QPoint kTotalHeading(2, 232);
inline const QSize kStageClear(75, 249);

// Edit mode.
inline const QRect kPageSwitch(417, 86, 106, 34);
inline const QRect kWrite(417, 380, 106, 34);
inline const QRect kCancel(303, 380, 106, 34);
inline QRect browse(int row) { return QRect(467, 130 + 30 * row, 38, 20); }   // row 0..7
inline QRect editBox(int row) { return QRect(175, 130 + 30 * row, 280, 20); }
inline QRect checkBox(int stage) { return QRect(180, 163 + 60 * stage, 13, 13); }   // stage 0..3

} // namespace gen::layout
