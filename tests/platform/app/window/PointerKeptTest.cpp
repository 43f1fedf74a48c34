// The guard that puts the pointer back after SDL's own warp leaves alone a pointer that
// the player moves meanwhile: SDL's show, hide and mode switches wait tens of
// milliseconds for the window system, and a hand on the mouse goes on moving.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <ostream>
#include <string>

#include "platform/app/Application.h"
#include "platform/app/window/NativeWindow.h"
#include "support/screen/FramesUntil.h"
#include "support/screen/ProcessScreen.h"

namespace {

using platform::app::Application;
using platform::app::Window;
using platform::app::WindowAttributes;
using testsupport::ScreenPoint;

std::string text(ScreenPoint p) { return std::to_string(p.x) + ", " + std::to_string(p.y); }

// A window of 400 x 300 on a screen of its own, with the pointer at rest in it and the
// window having it (SDL warps only in the window that has the pointer).
struct PointerInAWindow {
  explicit PointerInAWindow(bool manager) : screen(1024, 768, manager) {}

  ::testing::AssertionResult open() {
    testsupport::VirtualScreen& x = *screen.screen();
    app.emplace();
    WindowAttributes a;
    a.width = 400;
    a.height = 300;
    a.context.vsync = false;
    window = app->createWindow(a);
    if (!window->sdlWindow()) return ::testing::AssertionFailure() << window->noPicture();
    if (!testsupport::framesUntil(*app, [&] { return x.windowOf(getpid()) != 0; }))
      return ::testing::AssertionFailure() << "the window never showed";
    const testsupport::ScreenRect inside = x.inside(x.windowOf(getpid()));
    rest = {inside.x + 100, inside.y + 80};
    x.movePointer(rest);
    if (!testsupport::framesUntil(*app, [&] { return SDL_GetMouseFocus() == window->sdlWindow(); }))
      return ::testing::AssertionFailure() << "the window never had the pointer";
    return ::testing::AssertionSuccess();
  }

  testsupport::ProcessScreen screen;
  std::optional<Application> app;  // made on the screen, gone before it
  Window* window = nullptr;
  ScreenPoint rest;
};

struct WhileKept {
  const char* name;
  // What happens to the window under the guard, after the player's move.
  bool hidden;
};

void PrintTo(const WhileKept& k, std::ostream* os) { *os << k.name; }

class PointerKeptWhilePlayerMoves : public ::testing::TestWithParam<WhileKept> {};

TEST_P(PointerKeptWhilePlayerMoves, StaysWhereThePlayerPutsIt) {
  PointerInAWindow in(false);
  ASSERT_TRUE(in.screen.ready()) << in.screen.error();
  if (!in.screen.screen()) GTEST_SKIP() << "the environment's video driver runs";
  ASSERT_TRUE(in.open());
  testsupport::VirtualScreen& x = *in.screen.screen();

  const ScreenPoint moved{in.rest.x + 37, in.rest.y + 23};
  {
    const platform::app::native::PointerKept kept(in.window->sdlWindow());
    x.nudgePointer(37, 23);
    ASSERT_TRUE(testsupport::framesUntil(*in.app,
                                         [&] {
                                           const ScreenPoint p = x.pointer();
                                           return p.x == moved.x && p.y == moved.y;
                                         }))
        << "the pointer is at " << text(x.pointer());
    // SDL may read the move meanwhile.
    for (int i = 0; i < 5; ++i) in.app->frame();
    if (GetParam().hidden) in.window->close();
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
  PointerInAWindow in(GetParam());
  ASSERT_TRUE(in.screen.ready()) << in.screen.error();
  if (!in.screen.screen()) GTEST_SKIP() << "the environment's video driver runs";
  ASSERT_TRUE(in.open());
  testsupport::VirtualScreen& x = *in.screen.screen();
  for (const bool on : {true, false}) {
    in.window->setFullscreen(on);
    for (int i = 0; i < 20; ++i) in.app->frame();
    const ScreenPoint after = x.pointer();
    EXPECT_TRUE(after.x == in.rest.x && after.y == in.rest.y)
        << (on ? "entering" : "leaving") << " full screen left the pointer at " << text(after) << ", not at "
        << text(in.rest);
  }
}

INSTANTIATE_TEST_SUITE_P(Guard, PointerKeptThroughASwitch, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Openbox" : "NoManager"); });

}  // namespace
