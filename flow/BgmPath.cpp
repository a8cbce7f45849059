#include "main/TN_FrmMain1.h"

#include "console/Door.h"

// The music box names its file relative to the data directory until the first
// round or the console makes it absolute. A path chosen with "..." is already
// absolute and stays as it is.
void TN_FrmMain1::makeBgmPathAbsolute()
{
    if (N_FlgBgmPath1 != 0)
        return;
    console::anchorMusicFile();
    N_FlgBgmPath1 = 1;
}
