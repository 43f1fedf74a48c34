// While SDL would put the pointer back where it last saw it in the window (as the window
// shows, hides, switches its mode), the pointer is taken away from the window for SDL
// (native::PointerAway): the pointer stays where the player has it, at every moment, and a
// hand that moves meanwhile takes it where it goes. The game hears of no leave, and SDL
// has the pointer in the window again, at its place, as the guard goes.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/window/NativeWindow.h"
#include "support/screen/FramesUntil.h"
#include "support/screen/PointerWatch.h"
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
    inside = x.inside(x.windowOf(getpid()));
    rest = {inside.x + 100, inside.y + 80};
    x.movePointer(rest);
    if (!testsupport::framesUntil(*app, [&] { return SDL_GetMouseFocus() == window->sdlWindow(); }))
      return ::testing::AssertionFailure() << "the window never had the pointer";
    return ::testing::AssertionSuccess();
  }

  testsupport::ProcessScreen screen;
  std::optional<Application> app;  // made on the screen, gone before it
  Window* window = nullptr;
  testsupport::ScreenRect inside;
  ScreenPoint rest;
};

struct WhileAway {
  const char* name;
  // What happens to the window under the guard, after the player's move.
  bool hidden;
};

void PrintTo(const WhileAway& k, std::ostream* os) { *os << k.name; }

class PointerAwayWhilePlayerMoves : public ::testing::TestWithParam<WhileAway> {};

TEST_P(PointerAwayWhilePlayerMoves, StaysWhereThePlayerPutsIt) {
  PointerInAWindow in(false);
  ASSERT_TRUE(in.screen.ready()) << in.screen.error();
  if (!in.screen.screen()) GTEST_SKIP() << "the environment's video driver runs";
  ASSERT_TRUE(in.open());
  testsupport::VirtualScreen& x = *in.screen.screen();

  const ScreenPoint moved{in.rest.x + 37, in.rest.y + 23};
  {
    const platform::app::native::PointerAway away(in.window->sdlWindow());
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

INSTANTIATE_TEST_SUITE_P(Guard, PointerAwayWhilePlayerMoves,
                         ::testing::Values(WhileAway{"Shown", false}, WhileAway{"Hidden", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A switch of the window's mode moves the window under the pointer, where SDL would warp
// the pointer to its old place in the window: the pointer never leaves where the player
// has it, not even for a moment.
class PointerAwayThroughASwitch : public ::testing::TestWithParam<bool> {};

TEST_P(PointerAwayThroughASwitch, NeverLeavesWhereThePlayerHasIt) {
  PointerInAWindow in(GetParam());
  ASSERT_TRUE(in.screen.ready()) << in.screen.error();
  if (!in.screen.screen()) GTEST_SKIP() << "the environment's video driver runs";
  ASSERT_TRUE(in.open());
  testsupport::VirtualScreen& x = *in.screen.screen();
  testsupport::PointerWatch watch(x.name(), in.rest);
  ASSERT_TRUE(watch.watching());
  for (const bool on : {true, false}) {
    in.window->setFullscreen(on);
    for (int i = 0; i < 20; ++i) in.app->frame();
  }
  const std::vector<testsupport::PointerStray> strays = watch.stop();
  EXPECT_TRUE(strays.empty()) << "the switches moved the pointer to " << testsupport::text(strays);
}

INSTANTIATE_TEST_SUITE_P(Guard, PointerAwayThroughASwitch, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Openbox" : "NoManager"); });

// The guard over nothing: the game hears of no leave of the pointer, and SDL has it in
// the window at its place once the guard went.
TEST(PointerAway, LeavesTheGameAndSdlThePointerAsTheyHadIt) {
  PointerInAWindow in(false);
  ASSERT_TRUE(in.screen.ready()) << in.screen.error();
  if (!in.screen.screen()) GTEST_SKIP() << "the environment's video driver runs";
  ASSERT_TRUE(in.open());
  for (int i = 0; i < 5; ++i) in.app->frame();
  int leaves = 0;
  in.app->onEvent.add([&](const void* event) {
    const auto& e = *static_cast<const SDL_Event*>(event);
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_LEAVE) ++leaves;
  });
  { const platform::app::native::PointerAway away(in.window->sdlWindow()); }
  ASSERT_TRUE(testsupport::framesUntil(*in.app, [&] { return SDL_GetMouseFocus() == in.window->sdlWindow(); }))
      << "SDL has the pointer in no window";
  for (int i = 0; i < 5; ++i) in.app->frame();
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  EXPECT_EQ(text({x, y}), text({in.rest.x - in.inside.x, in.rest.y - in.inside.y}));
  EXPECT_EQ(leaves, 0) << "the game heard the pointer leave";
}

}  // namespace
