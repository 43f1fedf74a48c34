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
  for (KeptPresses* driver : listeningDrivers()) {
    if (!driver->usersOwn() || !driver->waiting()) continue;
    if (!press.repeat) driver->keep(press);
    return true;
  }
  return false;
}

// A driver's own presses, and the ones given back, are not the user's new ones.
bool KeptPresses::usersOwn() const {
  return givingDepth == 0 && !DriverInput::active() && demoHandedOver() && driver_ && behaviorEnabled(*driver_);
}

bool KeptPresses::waiting() const {
  const KeptPressQueue* kept = KeptPressQueue::in(attribute_);
  return kept && !kept->presses.empty();
}

void KeptPresses::keep(const UserPress& press) {
  KeptPressQueue* kept = KeptPressQueue::in(attribute_);
  if (!kept) {
    auto made = std::make_shared<KeptPressQueue>();
    kept = made.get();
    setUnsavedAttribute(attribute_, Dynamic(std::move(made)));
  }
  kept->presses.push_back(press);
}

// A press that the scene cannot take now is kept. (One that comes while kept ones wait
// the input has held back, and no listener hears of it.)
void KeptPresses::pressed(const UserPress& press) {
  if (usersOwn() && !takes_(press)) keep(press);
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
