#pragma once
// The classic key codes that keyboard events carry: the one table of the keys that have
// one, with their configuration and display names and the SDL keys and places that give
// them, and the code of a key that has none.
#include <cstdint>
#include <span>
#include <string>

namespace platform {

// The last classic code; keys that have none get codes above it.
inline constexpr int kMaxKeyCode = 7000;
// First code given to keys that have no classic code; such keys get this plus
// their SDL scancode, so they never collide with a classic code.
inline constexpr int kUnmappedKeyBase = kMaxKeyCode + 1;

// A key of a classic code.
struct ClassicKey {
  int code = 0;
  // Its configuration name ("PAGE_UP", "NUMBER_2").
  std::string name;
  // Its display name ("PAGE UP", "F1"); empty where that is the character of the code.
  std::string shown;
  // The SDL_Keycodes that give it (a right-hand modifier the second); 0 for none.
  int32_t sdlKeys[2] = {0, 0};
  // Its place on a US keyboard (an SDL_Scancode) where it is one of the typing block's,
  // which a layout of another script takes by place; 0 for none.
  int typingPlace = 0;
};
// Every key of a classic code, in order of code: 101 of them.
std::span<const ClassicKey> classicKeys();

// `sdlKey` is an SDL_Keycode, `sdlScancode` an SDL_Scancode.
int classicKeyCode(int32_t sdlKey, int sdlScancode);
// The code of a key that has no classic code.
int unmappedKeyCode(int sdlScancode);
// The classic code of the key at that place on a US keyboard: the letters, the digit
// row and the punctuation keys among them; 0 for any other place.
int placeKeyCode(int sdlScancode);
// 0 standard, 1 left, 2 right, 3 numeric keypad.
int keyLocation(int32_t sdlKey);
// The character the key types with these modifiers (SDL KMOD_* bits) on a US
// layout; 0 for keys that type nothing.
int charCodeFor(int32_t sdlKey, uint16_t sdlMod);

}  // namespace platform
