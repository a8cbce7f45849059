#include "presentation/TN_FrmDebug1.h"

TN_FrmDebug1* N_FrmDebug1 = nullptr;
