#include "scripts/pack/KeptPresses.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/display/InputEvents.h"
#include "zorbyne/input/Input.h"

namespace scripts::pack {

KeptPressQueue* KeptPressQueue::in(const std::string& attribute) {
  return runtime::castObject<KeptPressQueue>(Script::getGameAttribute(attribute));
}

namespace {

// Inside a kept press given back, which is not kept again.
int givingDepth = 0;

struct Giving {
  Giving() { ++givingDepth; }
  ~Giving() { --givingDepth; }
  Giving(const Giving&) = delete;
  Giving& operator=(const Giving&) = delete;
};

// The key the user pressed last, whose repeats the text input's repeated text is.
std::int32_t lastKeyDown = -1;

// The key a press is of: its own, or for a character the key last pressed; none for a
// pad input.
std::int32_t keyOf(const UserPress& press) {
  if (press.kind == UserPress::Kind::Key) return press.keyCode;
  return press.kind == UserPress::Kind::Text ? lastKeyDown : -1;
}

// The scene is being left or entered, or has had its last step.
bool sceneChanging() { return Script::isTransitioning() || sceneLeft(); }

// The press an any-key listener is told of; none for a repeat of a held key.
std::optional<UserPress> keyPressOf(const Dynamic& event) {
  const auto* e = runtime::castObject<zorbyne::InputKeyboardEvent>(event);
  if (!e || e->repeat) return std::nullopt;
  return e->press();
}

std::optional<UserPress> padPressOf(const Dynamic& id) {
  UserPress press;
  press.kind = UserPress::Kind::Pad;
  press.padInput = textOf(id);
  return press;
}

platform::KeyboardEvent pressEvent(const UserPress& press, bool down) {
  platform::KeyboardEvent e = keyEvent(press.keyCode, down);
  e.charCode = press.charCode;
  e.shiftKey = press.shift;
  return e;
}

// Through the engine's input, as the user's own press came: a press and its release, or,
// where the user still holds that key or pad input, a release and a fresh press that the
// user's own release ends.
void pressAgain(const UserPress& press) {
  using zorbyne::Input;
  const Giving giving;
  if (press.kind == UserPress::Kind::Text) {
    platform::TextInputEvent typed;
    typed.charCode = press.charCode;
    Input::onTextInput(typed);
  } else if (press.kind == UserPress::Kind::Key) {
    const bool held = Input::keyHeld(press.keyCode);
    if (held) Input::onKeyUp(pressEvent(press, false));
    Input::onKeyDown(pressEvent(press, true));
    if (!held) Input::onKeyUp(pressEvent(press, false));
  } else {
    const bool held = Input::padInputHeld(press.padInput);
    if (held) Input::joyRelease(press.padInput);
    Input::joyPress(press.padInput, 1);
    if (!held) Input::joyRelease(press.padInput);
  }
}

// The drivers whose kept presses hold the user's back. Never freed, so that a driver
// destroyed late in the program's end still finds it.
std::vector<KeptPresses*>& listeningDrivers() {
  static auto* drivers = new std::vector<KeptPresses*>;
  return *drivers;
}

}  // namespace

KeptPresses::~KeptPresses() { std::erase(listeningDrivers(), this); }

void KeptPresses::listen(SceneBase& driver, Takes takes) {
  driver_ = &driver;
  takes_ = std::move(takes);
  if (std::find(listeningDrivers().begin(), listeningDrivers().end(), this) == listeningDrivers().end())
    listeningDrivers().push_back(this);
  zorbyne::InputHooks::holdBack = &KeptPresses::holdBack;
  // Held as the scene comes: held through its change.
  if (demoHandedOver())
    for (const std::int32_t key : zorbyne::Input::keysHeld()) holdThrough(key);
  const auto on = [this](std::optional<UserPress> (*read)(const Dynamic&)) {
    return runtime::makeFunction([this, read](const runtime::Args& a) {
      if (const std::optional<UserPress> press = read(runtime::argAt(a, 0))) pressed(*press);
      return Dynamic();
    });
  };
  driver.addListener(engineEvents().whenAnyKeyPressed, on(keyPressOf));
  driver.addListener(engineEvents().whenAnyGamepadPressed, on(padPressOf));
  driver.addListener(engineEvents().whenUpdated, runtime::makeFunction([this](const runtime::Args&) {
                       giveNext();
                       return Dynamic();
                     }));
}

bool KeptPresses::holdBack(const UserPress& press) {
  if (givingDepth == 0 && !DriverInput::active() && press.kind == UserPress::Kind::Key && !press.repeat)
    lastKeyDown = press.keyCode;
  for (KeptPresses* driver : listeningDrivers())
    if (driver->usersOwn() && driver->holds(press)) return true;
  return false;
}

bool KeptPresses::holds(const UserPress& press) {
  KeptPressQueue* kept = KeptPressQueue::in(attribute_);
  if (kept && press.repeat &&
      std::find(kept->heldThrough.begin(), kept->heldThrough.end(), keyOf(press)) != kept->heldThrough.end())
    return true;
  const bool waiting = kept && !kept->presses.empty();
  if (press.repeat) return waiting;
  if (!waiting && takes_(press)) return false;
  keep(press);
  return true;
}

// A driver's own presses, and the ones given back, are not the user's new ones.
bool KeptPresses::usersOwn() const {
  return givingDepth == 0 && !DriverInput::active() && demoHandedOver() && driver_ && behaviorEnabled(*driver_);
}

KeptPressQueue& KeptPresses::queue() {
  if (KeptPressQueue* kept = KeptPressQueue::in(attribute_)) return *kept;
  auto made = std::make_shared<KeptPressQueue>();
  KeptPressQueue& kept = *made;
  setUnsavedAttribute(attribute_, Dynamic(std::move(made)));
  return kept;
}

void KeptPresses::keep(const UserPress& press) {
  queue().presses.push_back(press);
  holdThrough(keyOf(press));
}

void KeptPresses::holdThrough(std::int32_t key) {
  if (key < 0) return;
  std::vector<std::int32_t>& held = queue().heldThrough;
  if (std::find(held.begin(), held.end(), key) == held.end()) held.push_back(key);
}

// A press that the scene cannot take now is kept. (Once the hand-over is done the input
// has held back such a press, and every one that comes while kept ones wait, and no
// listener hears of it: this is the press that hands the demo over.) A key pressed anew
// is held through the change only if the change is under way.
void KeptPresses::pressed(const UserPress& press) {
  if (!usersOwn()) return;
  if (press.kind == UserPress::Kind::Key) {
    if (sceneChanging()) holdThrough(press.keyCode);
    else if (KeptPressQueue* kept = KeptPressQueue::in(attribute_)) std::erase(kept->heldThrough, press.keyCode);
  }
  if (!takes_(press)) keep(press);
}

// Inside the step, once its keys have been read: the scene's key listeners take the
// press at once, and a press of the user's that comes before the next step is read by
// that step on its own, never as one with the press given back.
void KeptPresses::giveNext() {
  if (!driver_ || !behaviorEnabled(*driver_)) return;
  KeptPressQueue* kept = KeptPressQueue::in(attribute_);
  if (!kept || kept->presses.empty()) return;
  const UserPress next = kept->presses.front();
  if (!takes_(next)) return;
  kept->presses.pop_front();
  pressAgain(next);
}

}  // namespace scripts::pack
