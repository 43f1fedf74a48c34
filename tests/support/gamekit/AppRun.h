// For tests that start the game the way the program does (ApplicationMain): the
// headless set-up in the game folder before, and afterwards what puts back the window,
// the engine and the statics the run filled.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ApplicationMain.h"
#include "app/CommandLine.h"
#include "platform/assets/Assets.h"
#include "platform/files/FileError.h"
#include "platform/store/StoreFiles.h"
#include "runtime/Trace.h"
#include "support/files/StoreFolder.h"
#include "zorbyne/config/Config.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/input/Input.h"
#include "zorbyne/loader/Data.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/GameModel.h"
#include "zorbyne/scenecontent/SceneContent.h"
#include "zorbyne/statics/EngineClock.h"
#include "zorbyne/window/UniversalWindow.h"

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

// The pointer at a point of the game's screen (the pixels getMouseX reads), as the window
// system reports a move there, or a press or a release of the left button there.
inline void pushPointer(double screenX, double screenY, Uint32 type = SDL_MOUSEMOTION) {
  using zorbyne::EngineStatics;
  SDL_Event e{};
  e.type = type;
  const auto x =
      static_cast<Sint32>(screenX * EngineStatics::SCALE * EngineStatics::screenScaleX + EngineStatics::screenOffsetX);
  const auto y =
      static_cast<Sint32>(screenY * EngineStatics::SCALE * EngineStatics::screenScaleY + EngineStatics::screenOffsetY);
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
  }
  SDL_PushEvent(&e);
}

// The live actors (neither dead nor recycled) of the running program's scene: of one
// type, or of every type when `type` is negative.
inline std::vector<zorbyne::models::Actor*> liveActors(std::int32_t type = -1) {
  std::vector<zorbyne::models::Actor*> out;
  auto* engine = zorbyne::Engine::engine;
  if (!engine || !engine->content) return out;
  for (const auto& [id, actors] : engine->content->actorsOfType)
    if (type < 0 || id == type)
      for (zorbyne::models::Actor* a : actors)
        if (a && !a->dead && !a->recycled) out.push_back(a);
  return out;
}

// A data folder of the test's own for the program's saves, empty, by the name and the
// process; the player's saves are not touched.
inline std::filesystem::path useOwnDataFolder(const std::string& name) {
  const auto folder = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  platform::store::StoreFiles::setDataFolder(folder);
  return folder;
}
inline void dropDataFolder(const std::filesystem::path& folder) {
  platform::store::StoreFiles::setDataFolder({});
  std::filesystem::remove_all(folder);
}

// The picture of the frame the running program draws now (a headless run draws only
// when it was given a screenshot to write).
inline bool saveScreen(const std::filesystem::path& shot) {
  if (!ApplicationMain::app || !ApplicationMain::app->window()) return false;
  try {
    return ApplicationMain::app->window()->saveScreenshot(*CommandLine::screenshotFile(shot.string()));
  } catch (const platform::files::FileError&) {
    return false;
  }
}

inline void endApplicationRun() {
  ApplicationMain::frameObserver = nullptr;
  ApplicationMain::logObserver = nullptr;
  ApplicationMain::shutdown();
  ApplicationMain::options = RunOptions{};
  ApplicationMain::showMessageBox = platform::app::Application::showMessageBox;
  if (zorbyne::Engine::engine) zorbyne::Engine::resetStatics();
  // The next run hooks its own stage's keys and pointer.
  zorbyne::Input::resetStatics();
  zorbyne::EngineStatics::am = nullptr;
  zorbyne::Universal::initWindow(nullptr);
  zorbyne::EngineClock::setSource(nullptr);
  zorbyne::Data::resetStatics();
  zorbyne::models::GameModel::resetStatics();
  zorbyne::models::ActorEngine::resetStatics();
  zorbyne::Config::clear();
  runtime::setTraceOutput(nullptr);
  platform::Assets::resetStatics();
}

#ifdef SKV_GAME_DIR
// A test that runs the program in the game folder the build fills: every class known
// by name once, and each test between the set-up and the clean-up above, with a store
// folder of its own (no saved progress: a scene started by itself begins on the data's
// starting values). `Base` is ::testing::Test or a ::testing::TestWithParam.
template <class Base = ::testing::Test>
class ApplicationRunTest : public Base {
 protected:
  std::filesystem::path oldDir;
  StoreFolder store;
  static void SetUpTestSuite() { ApplicationMain::registerClasses(); }
  void SetUp() override { oldDir = beginApplicationRun(SKV_GAME_DIR); }
  void TearDown() override {
    endApplicationRun();
    std::filesystem::current_path(oldDir);
  }
};
#endif

}  // namespace testsupport
