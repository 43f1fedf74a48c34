// The user's presses that a demo's scene cannot take as they come, kept through a fade
// or a scene entered again and given back in order once it takes them.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "runtime/Object.h"
#include "scripts/pack/PackToolkit.h"
#include "zorbyne/input/InputHooks.h"

namespace scripts::pack {

// A press of the user's: a key (its code, its character and shift), a character of the
// window system's text input, or a pad input (its id).
using UserPress = zorbyne::InputPress;

// The presses a driver keeps, in order, where the scene entered next finds them: the
// value of a game attribute of the driver's, which is not saved. With them, the keys the
// user holds through the scene's change, whose repeats are no presses.
class KeptPressQueue : public runtime::Object {
  SKV_CLASS(KeptPressQueue, runtime::Object, "scripts.pack.KeptPressQueue")
  std::deque<UserPress> presses;
  std::vector<std::int32_t> heldThrough;

  // The queue that game attribute holds; null while it holds none.
  static KeptPressQueue* in(const std::string& attribute);
};

// The user's presses after the hand-over that the scene cannot take as they come: as it
// fades, as its menu waits, as it is left and entered again (a driver's restart, a new
// game). A driver keeps each, in order, where the scene entered next finds them, and
// gives them back once the scene takes them, one a step, each pressed again as it was: a
// key tapped (pressed anew and left down where the user still holds it), the character
// typed, the pad input pressed and let go. The scene takes each as it would have a moment
// later. A press the scene cannot take as it comes is kept as it comes: the engine's input
// holds it back (its key or pad input down, unpressed, and no listener told), so that
// nothing of the scene acts on it before it is given back, once. While kept presses wait,
// every press of the user's is kept after them in the same way, also one the scene would
// take, so that the scene gets the presses in the order they came. A press that the scene
// takes as it comes, with none waiting, goes to it at once, and is not kept.
// The window system's repeats of a held key, its key-downs and the text they type, are
// not kept; and a key held through the change (pressed as the scene is left or entered,
// held as a scene is entered, or kept) gives no repeats until it is pressed anew, also
// once no kept press waits: a key held through a fade is given back as one press, its
// character typed once, a Backspace erasing once.
class KeptPresses {
 public:
  // Whether the scene takes that press now.
  using Takes = std::function<bool(const UserPress&)>;

  explicit KeptPresses(std::string attribute) : attribute_(std::move(attribute)) {}
  ~KeptPresses();
  KeptPresses(const KeptPresses&) = delete;
  KeptPresses& operator=(const KeptPresses&) = delete;
  // From the driver's init: listens to the user's keys, text and pad inputs, holds back
  // those that come while kept ones wait, and gives back a kept press at each step.
  void listen(SceneBase& driver, Takes takes);

 private:
  // The engine input's hold on a press (zorbyne::InputHooks::holdBack), where a listening
  // driver holds it.
  static bool holdBack(const UserPress& press);
  // Whether this driver holds that press of the user's back: a repeat of a key held
  // through the change, any press while kept ones wait, or one the scene does not take
  // now (each kept, unless a repeat).
  bool holds(const UserPress& press);
  // A press of the user's own, after the hand-over, while the driver runs.
  bool usersOwn() const;
  KeptPressQueue& queue();
  void keep(const UserPress& press);
  void holdThrough(std::int32_t key);
  void pressed(const UserPress& press);
  void giveNext();

  std::string attribute_;
  Takes takes_;
  const Script* driver_ = nullptr;
};

}  // namespace scripts::pack
