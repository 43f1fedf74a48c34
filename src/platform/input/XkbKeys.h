#pragma once
// What an X server's keyboard types at the keys of the typing block in each of its
// groups: the layouts of a keyboard that has several (`setxkbmap -layout fr,ru`), which
// the player switches between as the game runs. SDL reads its keys once, for the group in
// use when the keymap changes, and tells of no switch; each X key event says its group.
// Xlib stays in the .cpp: its macros (None, Bool, Status) would reach what includes this.
#include <array>
#include <cstdint>

union SDL_Event;
struct _XDisplay;

namespace platform {

class XkbKeys {
 public:
  // The groups a keyboard can have.
  static constexpr int kGroups = 4;

  // The server's map, read on that connection; empty where it cannot be read.
  static XkbKeys read(_XDisplay* display);
  // What the key at the place (an SDL_Scancode) types in the group without a modifier,
  // as SDL tells a key (an SDL_Keycode): its character, or SDLK_SCANCODE_MASK where it
  // types none (a dead key); 0 where nothing was read for the place.
  int32_t keyAt(int sdlScancode, int group) const;

  // Whether the event is an X key event (press or release) that SDL hands on as the
  // window system's own, which comes before SDL's key event of it: then its group and
  // the connection it came on.
  static bool keyEventGroup(const SDL_Event& event, int& group, _XDisplay*& display);

 private:
  // The letter keys, the punctuation keys among them and those beside them that some
  // layouts have; the digit row types its digits in every group, as SDL gives them.
  static constexpr int kPlaces = 40;
  std::array<std::array<int32_t, kPlaces>, kGroups> keys_{};
};

}  // namespace platform
