#include "console/TN_FrmSystem1.h"

// Placeholders until the music player lands.
void TN_FrmSystem1::PlayBgmFile(const QString&) {}
void TN_FrmSystem1::N_SpeBgm3Click() {}
