// Start values for the engine-wide statics that tests change.
#pragma once

#include <cstdint>
#include <functional>

#include "zorbyne/config/Config.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/gestures/RoxGestureAgent.h"
#include "zorbyne/input/Input.h"
#include "zorbyne/input/JoystickButton.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/statics/EngineClock.h"
#include "zorbyne/utils/motion/TweenManager.h"

namespace testsupport {

// The engine's statics, the configuration and the model's links to the engine and
// the data object, each put back by its owner's own reset.
inline void resetEngineStatics() {
  zorbyne::Engine::resetStatics();
  zorbyne::Config::clear();
  zorbyne::models::ActorEngine::resetStatics();
}

// The engine's input, configuration and clock statics put back to a fresh start on
// the shipped configuration, for tests that run the engine headless.
inline void freshInputAndConfig(std::function<std::int64_t()> clock) {
  zorbyne::EngineClock::setSource(std::move(clock));
  zorbyne::utils::motion::TweenManager::resetStatics();
  zorbyne::gestures::RoxGestureAgent::initialized = false;
  zorbyne::JoystickButton::cacheFromID.clear();
  zorbyne::Input::resetStatics();
  zorbyne::Config::clear();
  zorbyne::Config::load();
  zorbyne::Input::loadInputConfig();
}

}  // namespace testsupport
