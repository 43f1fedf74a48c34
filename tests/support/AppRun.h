// What a test that starts the game the way the program does (ApplicationMain) puts
// back afterwards: the window, the engine and the statics the run filled.
#pragma once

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

inline void endApplicationRun() {
  ApplicationMain::frameObserver = nullptr;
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

}  // namespace testsupport
