// The engine's input, configuration and clock statics put back to a fresh start on
// the shipped configuration, for tests that run the engine headless.
#pragma once

#include <cstdint>
#include <functional>

#include "zorbyne/Config.h"
#include "zorbyne/EngineClock.h"
#include "zorbyne/Input.h"
#include "zorbyne/JoystickButton.h"
#include "zorbyne/gestures/RoxGestureAgent.h"
#include "zorbyne/utils/motion/TweenManager.h"

namespace testsupport {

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
