#pragma once
// The pictures of the level objects and the scenery, drawn by code at unscaled size.
#include <string>

#include "Image.h"

namespace gen {

// One frame of the object look "obj:<arg>"; throws for an unknown look.
Image drawObjectFrame(const std::string& arg, int frame, int width, int height);

}  // namespace gen
