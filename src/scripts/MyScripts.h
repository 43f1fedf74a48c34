// The game-wide script class: empty, found by its name like every script class.
#pragma once

#include "runtime/Object.h"

namespace scripts {

class MyScripts : public runtime::Object {
  SKV_CLASS(MyScripts, runtime::Object, "scripts.MyScripts")

  MyScripts() = default;
};

}  // namespace scripts
