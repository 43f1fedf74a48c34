#pragma once
// The pictures of the behaviour pack's demo scenes, drawn by code at unscaled size.
#include <string>

#include "Image.h"

namespace gen {

// One frame of the pack look "pack:<kind>"; throws for an unknown look.
Image drawPackFrame(const std::string& kind, int frame, int width, int height);

}  // namespace gen
