#include "Stages.h"
namespace gen {
QImage reefPicture(Variant v) { return harbourPicture(v); }
}
