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
//
// What each key types is the layout's as it was read, not what an event says: a window
// system may tell the keys of the layout it started in while the player has switched to
// another of a keyboard's layouts (an X server's groups).
#include <array>
#include <cstdint>
#include <functional>

namespace platform {

class KeyLayout {
 public:
  // The key at each place (an SDL_Keycode for an SDL_Scancode) for the layout in use, as
  // SDL_GetKeyFromScancode tells it; 0 where the layout tells none.
  using KeyAt = std::function<int32_t(int sdlScancode)>;

  // A layout of Latin letters, as SDL's own before it knows the keyboard.
  KeyLayout() = default;
  static KeyLayout read(const KeyAt& keyAt);

  // Whether the letter keys go by their places.
  bool byPlace() const { return byPlace_; }
  // What the key at `sdlScancode` types on this layout: as read, or `sdlKey` (the
  // event's) where nothing was read for the place.
  int32_t key(int32_t sdlKey, int sdlScancode) const;
  // The classic code of the key at `sdlScancode` (whose event gave `sdlKey`); the code of
  // a key without one (kUnmappedKeyBase and up) for a key of neither.
  int keyCode(int32_t sdlKey, int sdlScancode) const;

 private:
  // The places SDL knows (SDL_NUM_SCANCODES).
  static constexpr int kPlaces = 512;
  bool byPlace_ = false;
  std::array<int32_t, kPlaces> keys_{};
};

}  // namespace platform
