// The test process's own SDL windows on a virtual screen of a stated size, whatever
// display the user has: DISPLAY names that screen while the object lives, so that an
// Application made meanwhile opens its windows there, and is put back as it was when
// it goes. A video driver that the environment names (SDL_VIDEODRIVER=offscreen, for
// the runs on it) is left to run, and then no server starts; a test of what X itself
// does takes the screen on X whatever the environment names (onX).
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "support/screen/VirtualScreen.h"
#include "support/state/EnvironmentVariable.h"

namespace testsupport {

class ProcessScreen {
 public:
  ProcessScreen(int width, int height, bool windowManager = false) {
    if (std::getenv("SDL_VIDEODRIVER")) return;
    show(width, height, windowManager);
  }
  // On X, whatever video driver the environment names.
  static ProcessScreen onX(int width, int height, bool windowManager = false) {
    return ProcessScreen(width, height, windowManager, OnX{});
  }
  ProcessScreen(const ProcessScreen&) = delete;
  ProcessScreen& operator=(const ProcessScreen&) = delete;

  // Whether the windows have somewhere to go; error() says why not.
  bool ready() const { return !screen_ || screen_->running(); }
  std::string error() const { return screen_ ? screen_->error() : ""; }
  // The screen, to be looked at; null where the environment's driver runs.
  VirtualScreen* screen() { return screen_ ? &*screen_ : nullptr; }

 private:
  struct OnX {};
  ProcessScreen(int width, int height, bool windowManager, OnX) {
    show(width, height, windowManager);
    if (screen_->running()) driver_.emplace("SDL_VIDEODRIVER", "x11");
  }
  void show(int width, int height, bool windowManager) {
    screen_.emplace(width, height, windowManager);
    if (screen_->running()) display_.emplace("DISPLAY", screen_->name());
  }

  // Gone in the reverse order: the environment is put back before the server ends.
  std::optional<VirtualScreen> screen_;
  std::optional<EnvironmentVariable> display_, driver_;
};

}  // namespace testsupport
