#pragma once
// From SDL key codes to the classic key codes and characters of keyboard events.
#include <cstdint>

namespace platform {

// First code given to keys that have no classic code; such keys get this plus
// their SDL scancode, so they never collide with a classic code.
inline constexpr int kUnmappedKeyBase = 7001;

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
