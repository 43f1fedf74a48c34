// The test process's own SDL windows on a virtual screen of a stated size, whatever
// display the user has: DISPLAY names that screen while the object lives, so that an
// Application made meanwhile opens its windows there. A video driver that the
// environment names (SDL_VIDEODRIVER=offscreen, for the runs on it) is left to run,
// and then no server starts.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "support/EnvironmentVariable.h"
#include "support/VirtualScreen.h"

namespace testsupport {

class ProcessScreen {
 public:
  ProcessScreen(int width, int height, bool windowManager = false) {
    if (std::getenv("SDL_VIDEODRIVER")) return;
    screen_.emplace(width, height, windowManager);
    if (screen_->running()) display_.emplace("DISPLAY", screen_->name());
  }

  // Whether the windows have somewhere to go; error() says why not.
  bool ready() const { return !screen_ || screen_->running(); }
  std::string error() const { return screen_ ? screen_->error() : ""; }
  // The screen, to be looked at; null where the environment's driver runs.
  VirtualScreen* screen() { return screen_ ? &*screen_ : nullptr; }

 private:
  std::optional<VirtualScreen> screen_;
  std::optional<EnvironmentVariable> display_;
};

}  // namespace testsupport
