// For tests that start the game the way the program does (ApplicationMain): the
// headless set-up in the game folder before, and afterwards what puts back the window,
// the engine and the statics the run filled.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/ApplicationMain.h"
#include "platform/assets/Assets.h"
#include "runtime/Trace.h"
#include "zorbyne/Config.h"
#include "zorbyne/Data.h"
#include "zorbyne/EngineClock.h"
#include "zorbyne/UniversalWindow.h"
#include "zorbyne/models/EngineLink.h"
#include "zorbyne/models/GameModel.h"

namespace testsupport {

// Without a display or a sound device, in the game folder (the game reads
// ./manifest/default.json); gives the folder to go back to.
inline std::filesystem::path beginApplicationRun(const std::filesystem::path& gameFolder) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto old = std::filesystem::current_path();
  std::filesystem::current_path(gameFolder);
  return old;
}

// A key event from the window system, as the running program receives it.
inline void pushKey(SDL_Keycode code, SDL_Scancode scan, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = code;
  e.key.keysym.scancode = scan;
  SDL_PushEvent(&e);
}

inline void endApplicationRun() {
  ApplicationMain::frameObserver = nullptr;
  ApplicationMain::logObserver = nullptr;
  ApplicationMain::shutdown();
  ApplicationMain::options = RunOptions{};
  ApplicationMain::showMessageBox = platform::app::Application::showMessageBox;
  if (zorbyne::Engine::engine) zorbyne::Engine::resetStatics();
  zorbyne::Engine::am = nullptr;
  zorbyne::Universal::initWindow(nullptr);
  zorbyne::EngineClock::setSource(nullptr);
  zorbyne::Data::resetStatics();
  zorbyne::models::GameModel::resetStatics();
  zorbyne::models::EngineLink::resetStatics();
  zorbyne::Config::clear();
  runtime::setTraceOutput(nullptr);
  platform::Assets::resetStatics();
}

#ifdef SKV_GAME_DIR
// A test that runs the program in the game folder the build fills: every class known
// by name once, and each test between the set-up and the clean-up above. `Base` is
// ::testing::Test or a ::testing::TestWithParam.
template <class Base = ::testing::Test>
class ApplicationRunTest : public Base {
 protected:
  std::filesystem::path oldDir;
  static void SetUpTestSuite() { ApplicationMain::registerClasses(); }
  void SetUp() override { oldDir = beginApplicationRun(SKV_GAME_DIR); }
  void TearDown() override {
    endApplicationRun();
    std::filesystem::current_path(oldDir);
  }
};
#endif

}  // namespace testsupport
