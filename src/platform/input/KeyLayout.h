#pragma once
// How the keyboard layout in use gives its keys their classic codes.
//
// A layout whose letter keys type Latin letters (QWERTY, QWERTZ, AZERTY, Dvorak, the
// Japanese one) names every key by what it types, so a letter's code is the key's where
// the layout puts that letter: AZERTY's Z is the key left of E. A layout whose letter
// keys type the letters of another script (Cyrillic, Greek, Hebrew, Arabic) would leave
// them without a code; there the letter keys, the digit row and the punctuation keys
// among them take the codes of the US keys at their places, as desktop games go by a
// key's place, and the other keys are named by what they type as on any layout.
#include <cstdint>
#include <functional>

namespace platform {

class KeyLayout {
 public:
  // The key at each place (an SDL_Keycode for an SDL_Scancode), as SDL_GetKeyFromScancode
  // tells it for the layout in use.
  using KeyAt = std::function<int32_t(int sdlScancode)>;

  // A layout of Latin letters, as SDL's own before it knows the keyboard.
  KeyLayout() = default;
  static KeyLayout read(const KeyAt& keyAt);

  // Whether the letter keys go by their places.
  bool byPlace() const { return byPlace_; }
  // The classic code of the key that gave `sdlKey` at `sdlScancode`; the code of a key
  // without one (kUnmappedKeyBase and up) for a key of neither.
  int keyCode(int32_t sdlKey, int sdlScancode) const;

 private:
  bool byPlace_ = false;
};

}  // namespace platform
