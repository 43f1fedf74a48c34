/*
 * Remembers whether the pointer should show, and passes that to SDL only if its video part is
 * running.
 */
#include "platform/input/Mouse.h"

#include <SDL.h>

namespace platform {
namespace {
bool shown = true;

void apply() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}
}  // namespace

void Mouse::show() {
  shown = true;
  apply();
}

void Mouse::hide() {
  shown = false;
  apply();
}

bool Mouse::visible() { return shown; }

}  // namespace platform
