#pragma once
// Plain pictograms for the buttons, so that a button says what it does in every
// language: 11 x 11 pixels in one colour on a clear ground.
#include <cstdint>
#include <string>

#include "Image.h"

namespace gen {

constexpr int kIconSize = 11;

// The named icon in the colour; throws for a name it does not know.
Image drawIcon(const std::string& name, uint32_t colour);

}  // namespace gen
