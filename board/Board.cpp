/*
 * Composes the board in N_ImaWork1 and copies it to N_ImaMain1, so piece changes made here stay
 * unseen until that copy. N_TblCell1 records which piece lies in which cell, and the pixels must
 * stay in step with it.
 */
#include "main/TN_FrmMain1.h"

#include "rules/BoardGeometry.h"

using namespace board;

void TN_FrmMain1::ShowBoard()
{
    N_ImaMain1->picture().copyFrom(0, 0, N_ImaWork1, 0, 0, kSize, kSize);
    N_ImaMain1->repaintNow();
}

void TN_FrmMain1::DrawSolvedBoard()
{
    for (int i = 0; i < kCells; ++i)
        N_ImaWork1.copyFrom(cellX(i), cellY(i), N_ImaWork3, cellX(i), cellY(i), kPiece, kPiece);
    ShowBoard();
}

// Swaps pixels only: ImageMouseDown sets both positions beforehand and swaps the table entries
// afterwards.
void TN_FrmMain1::SwapCellPictures()
{
    // The destination piece is parked in N_ImaWork4 because the next copy overwrites it.
    N_ImaWork4.copyFrom(0, 0, N_ImaWork1, N_PosDstX1, N_PosDstY1, kPiece, kPiece);
    N_ImaWork1.copyFrom(N_PosDstX1, N_PosDstY1, N_ImaWork1, N_PosSelX1, N_PosSelY1, kPiece, kPiece);
    N_ImaWork1.copyFrom(N_PosSelX1, N_PosSelY1, N_ImaWork4, 0, 0, kPiece, kPiece);
    ShowBoard();
}

// Draws one cell and moves the counter on, so SwitchPicture zeroes it and calls this kCells times.
void TN_FrmMain1::RedrawCell()
{
    const int i = N_IntDrawCell1;
    N_PosDrawX1 = cellX(i);
    N_PosDrawY1 = cellY(i);
    // Entries count from 1: a 9 means home cell 8, cut from x = 56, y = 110.
    const int home = N_TblCell1[i] - 1;
    // Called while switching pictures, before the flag turns: it draws the other one.
    const platform::Surface& source = N_FlgAltPicture1 == 0 ? N_ImaWork7 : N_ImaWork3;
    N_ImaWork1.copyFrom(N_PosDrawX1, N_PosDrawY1, source, cellX(home), cellY(home), kPiece, kPiece);
    ++N_IntDrawCell1;
}

void TN_FrmMain1::EnableTiles()
{
    for (auto* target : Image)
        target->setEnabled(true);
}

void TN_FrmMain1::DisableTiles()
{
    for (auto* target : Image)
        target->setEnabled(false);
}

void TN_FrmMain1::copyEmptyFrame(platform::Surface& to) { to.copyFrom(0, 0, N_ImaWork2, 0, 0, kSize, kSize); }

void TN_FrmMain1::BuildBoard()
{
    copyEmptyFrame(N_ImaWork1);
    for (int i = 0; i < kCells; ++i)
        N_ImaWork1.copyFrom(cellX(i), cellY(i), N_ImaWork3, cellX(i), cellY(i), kPiece, kPiece);
    N_ImaMain1->picture().copyFrom(N_ImaWork1);
    N_TblCell1.resetToSolved();
    N_ImaMain1->repaintNow();
    DisableTiles();
}
