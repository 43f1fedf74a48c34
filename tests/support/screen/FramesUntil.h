// The test process's own application run frame by frame until a condition holds: the
// window system's answers (a window shown, a size taken, the pointer come) arrive
// between frames.
#pragma once

#include <SDL.h>

#include <functional>

#include "platform/app/Application.h"
#include "support/wait/Patience.h"

namespace testsupport {

// False when it does not hold within the time (a few of a window manager's answers on
// a loaded machine), or, for a span watched, the span.
inline bool framesUntil(platform::app::Application& app, const std::function<bool()>& condition,
                        Uint32 ms = Patience::forPoll(Patience::windowToSettle)) {
  const Uint32 end = SDL_GetTicks() + ms;
  while (!condition()) {
    if (SDL_GetTicks() > end) return false;
    app.frame();
    SDL_Delay(5);
  }
  return true;
}

}  // namespace testsupport
