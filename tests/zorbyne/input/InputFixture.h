// Input statics put back to their start before and after each test, with the
// shipped configuration's controls loaded.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Trace.h"
#include "zorbyne/config/Config.h"
#include "zorbyne/input/Input.h"
#include "zorbyne/input/JoystickButton.h"
#include "zorbyne/utils/Log.h"

namespace inputtest {

// Tests Input without an engine or window: the key helpers call the handlers directly, so there is
// no queue to pump and no step that polls or ends a press.
class InputTest : public ::testing::Test {
 protected:
  std::vector<std::string> logged;

  void SetUp() override {
    runtime::setTraceOutput([this](const std::string& text, const runtime::CallSite&) { logged.push_back(text); });
    zorbyne::utils::Log::level = 3;
    zorbyne::Input::resetStatics();
    zorbyne::Input::multipleGamepadsEnabled = false;
    // Parsed ids are kept whatever the gamepad flag becomes later, so the cache is emptied
    // together with the flag, before the controls are loaded.
    zorbyne::JoystickButton::cacheFromID.clear();
    zorbyne::Config::clear();
    // The configuration must be in place before loadInputConfig() builds the controls from it.
    zorbyne::Config::load();
    zorbyne::Input::loadInputConfig();
  }
  void TearDown() override {
    zorbyne::Input::resetStatics();
    zorbyne::Input::multipleGamepadsEnabled = false;
    zorbyne::JoystickButton::cacheFromID.clear();
    zorbyne::Config::clear();
    // The closure points to this fixture, so it is dropped before the fixture goes.
    runtime::setTraceOutput(nullptr);
  }

  static zorbyne::ControlRef control(const std::string& name) { return zorbyne::Input::getControl(name); }
  static void keyDown(int code) {
    platform::KeyboardEvent e(platform::KeyboardEvent::KEY_DOWN);
    e.keyCode = code;
    zorbyne::Input::onKeyDown(e);
  }
  static void keyUp(int code) {
    platform::KeyboardEvent e(platform::KeyboardEvent::KEY_UP);
    e.keyCode = code;
    zorbyne::Input::onKeyUp(e);
  }
  // Returns a copy, and an empty list where getKeys() gives null, so tests can compare without a
  // null check.
  static std::vector<std::int32_t> keysOf(const std::string& name) {
    auto k = zorbyne::Input::getKeys(name);
    return k ? *k : std::vector<std::int32_t>{};
  }
  // The names of the controls bound to a key, in binding order.
  static std::vector<std::string> controlsOfKey(std::int32_t code) {
    // Stays empty when no control is bound to the code, as controlsFor() then gives nothing to
    // walk.
    std::vector<std::string> out;
    if (auto l = zorbyne::Input::_keyInput.controlsFor(code))
      for (const auto& c : *l) out.push_back(c->name);
    return out;
  }
  static std::vector<std::string> controlsOfId(const std::string& id) {
    std::vector<std::string> out;
    if (auto l = zorbyne::Input::_joyInput.controlsFor(id))
      for (const auto& c : *l) out.push_back(c->name);
    return out;
  }
};

}  // namespace inputtest
