#include "platform/input/KeyLayout.h"

#include <SDL.h>

#include "platform/input/KeyCodes.h"

namespace platform {

namespace {

// A letter of no US key: what SDL gives for a key that types a character beyond ASCII.
bool typesOtherLetter(int32_t key) { return key >= 0x80 && !(key & SDLK_SCANCODE_MASK); }

}  // namespace

KeyLayout KeyLayout::read(const KeyAt& keyAt) {
  // Most of the letter keys, not all: Greek's Q types a semicolon, Hebrew's Q and W
  // a slash and an apostrophe.
  int others = 0;
  for (int place = SDL_SCANCODE_A; place <= SDL_SCANCODE_Z; ++place)
    if (typesOtherLetter(keyAt(place))) ++others;
  KeyLayout layout;
  layout.byPlace_ = 2 * others > SDL_SCANCODE_Z - SDL_SCANCODE_A + 1;
  return layout;
}

int KeyLayout::keyCode(int32_t key, int scancode) const {
  if (byPlace_)
    if (const int code = placeKeyCode(scancode)) return code;
  return classicKeyCode(key, scancode);
}

}  // namespace platform
