// The base of scene scripts; it adds nothing to Script. A plain one stands in for a
// behaviour whose script could not be made.
#pragma once

#include "zorbyne/behavior/Script.h"

namespace zorbyne::behavior {

class SceneScript : public Script {
  SKV_CLASS_EXTERN(SceneScript, Script, "com.zorbyne.behavior.SceneScript")
  SceneScript() = default;
};

}  // namespace zorbyne::behavior
