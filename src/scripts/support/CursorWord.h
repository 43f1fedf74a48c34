// The menu cursor's word of where it is, on the log at the verbose level only (-v, on
// standard error): a line each time it comes onto an item or off it, is handed between
// the pointer and the keys, or is kept by the keys as the pointer shows elsewhere. Each
// line tells the whole state, so that a test of the real program can wait for the one it
// checks:
//
//   Menu cursor on "Full Screen Button" (actor type 957), held by the pointer: came onto it
//   Menu cursor on nothing, held by the keys: handed over
//
// The menu cursor's script tells who holds it, the items' cursor targets what it is on.
#pragma once

#include <string>

#include "scripts/support/Support.h"

namespace scripts {

class CursorWord {
 public:
  // Whether a line is said: the log is at the verbose level. Below it only where the
  // cursor is and who holds it are noted, for the lines said once it is.
  static bool heard();
  // A new cursor of a scene: on nothing, held by the keys.
  static void startAnew();
  static void cameOnto(Actor& item);
  static void cameOff(Actor& item);
  static void handedTo(bool pointer);
  // The keys keep the cursor although the pointer's place in the game changed: the
  // hand moved it along one axis only, or the window moved under a pointer at rest.
  static void keptByTheKeys(bool handMoved);

 private:
  static void say(const std::string& why);
};

}  // namespace scripts
