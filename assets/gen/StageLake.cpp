#include "Stages.h"
namespace gen {
QImage lakePicture(Variant v) { return harbourPicture(v); }
}
