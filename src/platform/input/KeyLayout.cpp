#include "platform/input/KeyLayout.h"

#include <SDL.h>

#include "platform/input/KeyCodes.h"

namespace platform {

namespace {

static_assert(SDL_NUM_SCANCODES == 512);

// A letter of no US key: what SDL gives for a key that types a character beyond ASCII.
bool typesOtherLetter(int32_t key) { return key >= 0x80 && !(key & SDLK_SCANCODE_MASK); }

// More than half of the letter keys, not all: Greek's Q types a semicolon, Hebrew's Q
// and W a slash and an apostrophe.
bool mostOfTheLetterKeys(int others) { return 2 * others > SDL_SCANCODE_Z - SDL_SCANCODE_A + 1; }

}  // namespace

KeyLayout KeyLayout::read(const KeyAt& keyAt) {
  KeyLayout layout;
  for (int place = 0; place < kPlaces; ++place) layout.keys_[static_cast<std::size_t>(place)] = keyAt(place);
  int others = 0;
  for (int place = SDL_SCANCODE_A; place <= SDL_SCANCODE_Z; ++place)
    if (typesOtherLetter(layout.keys_[static_cast<std::size_t>(place)])) ++others;
  layout.byPlace_ = mostOfTheLetterKeys(others);
  return layout;
}

int32_t KeyLayout::key(int32_t sdlKey, int scancode) const {
  if (scancode <= 0 || scancode >= kPlaces) return sdlKey;
  const int32_t read = keys_[static_cast<std::size_t>(scancode)];
  return read != 0 ? read : sdlKey;
}

int KeyLayout::keyCode(int32_t sdlKey, int scancode) const {
  if (byPlace_)
    if (const int code = placeKeyCode(scancode)) return code;
  return classicKeyCode(key(sdlKey, scancode), scancode);
}

}  // namespace platform
