#include "zorbyne/models/ScriptRegion.h"

namespace zorbyne::behavior {

SKV_CLASS_DEFINE(ScriptRegion)

}  // namespace zorbyne::behavior
