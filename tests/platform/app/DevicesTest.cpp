// Devices a test makes are current until it drops them: it starts from closed
// devices, and what it leaves behind is closed with them; the devices in use before
// are untouched and current again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/Devices.h"

namespace {

using platform::Audio;
using platform::Browser;
using platform::InputDevices;
using platform::KeyboardEvent;
using platform::app::Devices;

// The codes of the key events the next pump hands out.
std::vector<int> pumpedKeys() {
  std::vector<int> codes;
  const auto id = InputDevices::onKey.add([&](const KeyboardEvent& e) { codes.push_back(e.keyCode); });
  InputDevices::pump();
  InputDevices::onKey.remove(id);
  return codes;
}

void injectKey(int code) {
  KeyboardEvent key(KeyboardEvent::KEY_DOWN);
  key.keyCode = code;
  InputDevices::inject(key);
}

TEST(Devices, MadeDevicesStartClosedAndCloseWhenDropped) {
  Audio::openNull([] { return 0.0; });
  injectKey(1);
  std::vector<std::string> launched;
  {
    Devices mine;
    EXPECT_EQ(&Devices::current(), &mine);
    EXPECT_FALSE(Audio::isOpen());
    EXPECT_TRUE(pumpedKeys().empty());
    Audio::openNull([] { return 0.0; });
    EXPECT_TRUE(Audio::isOpen());
    injectKey(2);
    Browser::setLauncher([&](const std::vector<std::string>& argv) {
      launched.push_back(argv.back());
      return true;
    });
    EXPECT_TRUE(Browser::openURL("https://example.org/"));
  }
  // The devices from before, as they were: open audio and the key still queued.
  EXPECT_TRUE(Audio::isOpen());
  EXPECT_EQ(pumpedKeys(), std::vector<int>{1});
  EXPECT_EQ(launched, std::vector<std::string>{"https://example.org/"});
  Audio::close();
}

TEST(Devices, DroppingOlderDevicesLeavesTheNewerCurrent) {
  auto older = std::make_unique<Devices>();
  Devices newer;
  Audio::openNull([] { return 0.0; });
  older.reset();
  EXPECT_EQ(&Devices::current(), &newer);
  EXPECT_TRUE(Audio::isOpen());
}

}  // namespace
