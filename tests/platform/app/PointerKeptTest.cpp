// The guard that puts the pointer back after SDL's own warp leaves alone a pointer that
// the player moves meanwhile: SDL's show, hide and mode switches wait tens of
// milliseconds for the window system, and a hand on the mouse goes on moving.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/app/Application.h"
#include "platform/app/NativeWindow.h"
#include "support/ProcessScreen.h"

namespace {

using platform::app::Application;
using platform::app::Window;
using platform::app::WindowAttributes;
using testsupport::ScreenPoint;

std::string text(ScreenPoint p) { return std::to_string(p.x) + ", " + std::to_string(p.y); }

bool framesUntil(Application& app, const std::function<bool()>& condition) {
  const Uint32 end = SDL_GetTicks() + 10000;
  while (!condition()) {
    if (SDL_GetTicks() > end) return false;
    app.frame();
    SDL_Delay(5);
  }
  return true;
}

struct WhileKept {
  const char* name;
  // What happens to the window under the guard, after the player's move.
  bool hidden;
};

void PrintTo(const WhileKept& k, std::ostream* os) { *os << k.name; }

class PointerKeptWhilePlayerMoves : public ::testing::TestWithParam<WhileKept> {};

TEST_P(PointerKeptWhilePlayerMoves, StaysWhereThePlayerPutsIt) {
  testsupport::ProcessScreen screen(1024, 768);
  ASSERT_TRUE(screen.ready()) << screen.error();
  if (!screen.screen()) GTEST_SKIP() << "the environment's video driver runs";
  testsupport::VirtualScreen& x = *screen.screen();
  Application app;
  WindowAttributes a;
  a.width = 400;
  a.height = 300;
  a.context.vsync = false;
  Window* w = app.createWindow(a);
  ASSERT_TRUE(w->sdlWindow()) << w->noPicture();
  SDL_Window* sdl = w->sdlWindow();
  ASSERT_TRUE(framesUntil(app, [&] { return x.windowOf(getpid()) != 0; })) << "the window never showed";
  const testsupport::ScreenRect inside = x.inside(x.windowOf(getpid()));
  const ScreenPoint rest{inside.x + 100, inside.y + 80};
  x.movePointer(rest);
  // SDL warps only in the window that has the pointer: this one, as it is here.
  ASSERT_TRUE(framesUntil(app, [&] { return SDL_GetMouseFocus() == sdl; })) << "the window never had the pointer";

  const ScreenPoint moved{rest.x + 37, rest.y + 23};
  {
    const platform::app::native::PointerKept kept(sdl);
    x.nudgePointer(37, 23);
    ASSERT_TRUE(framesUntil(app, [&] {
      const ScreenPoint p = x.pointer();
      return p.x == moved.x && p.y == moved.y;
    })) << "the pointer is at "
        << text(x.pointer());
    // SDL may read the move meanwhile.
    for (int i = 0; i < 5; ++i) app.frame();
    if (GetParam().hidden) w->close();
  }
  const ScreenPoint after = x.pointer();
  EXPECT_TRUE(after.x == moved.x && after.y == moved.y) << "the pointer went to " << text(after);
}

INSTANTIATE_TEST_SUITE_P(Guard, PointerKeptWhilePlayerMoves,
                         ::testing::Values(WhileKept{"Shown", false}, WhileKept{"Hidden", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A switch of the window's mode moves the window under the pointer, and SDL then warps
// the pointer to its old place in the window: the pointer stays where the player has it.
class PointerKeptThroughASwitch : public ::testing::TestWithParam<bool> {};

TEST_P(PointerKeptThroughASwitch, StaysWhereThePlayerHasIt) {
  testsupport::ProcessScreen screen(1024, 768, GetParam());
  ASSERT_TRUE(screen.ready()) << screen.error();
  if (!screen.screen()) GTEST_SKIP() << "the environment's video driver runs";
  testsupport::VirtualScreen& x = *screen.screen();
  Application app;
  WindowAttributes a;
  a.width = 400;
  a.height = 300;
  a.context.vsync = false;
  Window* w = app.createWindow(a);
  ASSERT_TRUE(w->sdlWindow()) << w->noPicture();
  ASSERT_TRUE(framesUntil(app, [&] { return x.windowOf(getpid()) != 0; })) << "the window never showed";
  const testsupport::ScreenRect inside = x.inside(x.windowOf(getpid()));
  const ScreenPoint rest{inside.x + 100, inside.y + 80};
  x.movePointer(rest);
  ASSERT_TRUE(framesUntil(app, [&] { return SDL_GetMouseFocus() == w->sdlWindow(); }));
  for (const bool on : {true, false}) {
    w->setFullscreen(on);
    for (int i = 0; i < 20; ++i) app.frame();
    const ScreenPoint after = x.pointer();
    EXPECT_TRUE(after.x == rest.x && after.y == rest.y)
        << (on ? "entering" : "leaving") << " full screen left the pointer at " << text(after) << ", not at "
        << text(rest);
  }
}

INSTANTIATE_TEST_SUITE_P(Guard, PointerKeptThroughASwitch, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Openbox" : "NoManager"); });

}  // namespace
