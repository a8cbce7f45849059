#include "Stages.h"
namespace gen {
QImage shrinePicture(Variant v) { return harbourPicture(v); }
}
