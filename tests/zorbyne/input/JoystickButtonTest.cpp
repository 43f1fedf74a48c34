/*
 * Checks how the text ids of gamepad inputs become lists of numbers. A list starts with the
 * device, then the kind: 0 for an axis, 1 for a hat, 2 for a button. A button ends with its
 * number, an axis or hat with its axis and direction. The flag for several gamepads decides
 * whether a leading "n, " is read as the device, and each parsed id is cached, so flag and cache
 * are reset around each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "zorbyne/input/Input.h"
#include "zorbyne/input/JoystickButton.h"

using zorbyne::Input;
using zorbyne::JoystickButton;

namespace {

class JoystickIds : public ::testing::Test {
 protected:
  void SetUp() override {
    JoystickButton::cacheFromID.clear();
    Input::multipleGamepadsEnabled = false;
  }
  void TearDown() override {
    JoystickButton::cacheFromID.clear();
    Input::multipleGamepadsEnabled = false;
  }
};

TEST_F(JoystickIds, ParseWithoutDevicePrefixes) {
  // Buttons are read as a leading number: text without one gives 0, and hexadecimal, a leading
  // space and a minus sign are accepted.
  const std::pair<const char*, std::vector<std::int32_t>> cases[] = {
      {"7", {0, 2, 7}},
      {"+axis 1", {0, 0, 1, 1}},
      {"-axis 0", {0, 0, 0, -1}},
      {"left hat", {0, 1, 0, -1}},
      {"up hat", {0, 1, 1, -1}},
      {"down hat", {0, 1, 1, 1}},
      {"right hat", {0, 1, 0, 1}},
      {"diagonal hat", {0, 1, 0, 0}},
      // A prefix nobody removed: the leading number is the button.
      {"0, 3", {0, 2, 0}},
      {"banana", {0, 2, 0}},
      {"0x1F", {0, 2, 31}},
      {" -3", {0, 2, -3}},
  };
  for (const auto& [id, a] : cases) {
    auto b = JoystickButton::fromID(id);
    EXPECT_EQ(b->a, a) << id;
    EXPECT_EQ(b->id, id);
  }
}

TEST_F(JoystickIds, ParseWithDevicePrefixes) {
  Input::multipleGamepadsEnabled = true;
  EXPECT_EQ(JoystickButton::fromID("0, +axis 1")->a, (std::vector<std::int32_t>{0, 0, 1, 1}));
  EXPECT_EQ(JoystickButton::fromID("0, 13")->a, (std::vector<std::int32_t>{0, 2, 13}));
  EXPECT_EQ(JoystickButton::fromID("2, -axis 1")->a, (std::vector<std::int32_t>{2, 0, 1, -1}));
  EXPECT_EQ(JoystickButton::fromID("1, down hat")->a, (std::vector<std::int32_t>{1, 1, 1, 1}));
}

TEST_F(JoystickIds, FirstParseIsCachedWhateverTheFlagLater) {
  // With the flag off, "1, 4" is button 1 of device 0. Parsed anew with the flag on it would be
  // {1, 2, 4}, but the cached object is returned, so the cache must be cleared for a changed flag
  // to count.
  auto first = JoystickButton::fromID("1, 4");
  Input::multipleGamepadsEnabled = true;
  auto second = JoystickButton::fromID("1, 4");
  EXPECT_EQ(first, second);
  EXPECT_EQ(second->a, (std::vector<std::int32_t>{0, 2, 1}));
  EXPECT_TRUE(first->equals(second));
  EXPECT_FALSE(first->equals(JoystickButton::fromID("4")));
  EXPECT_FALSE(first->equals(nullptr));
}

TEST_F(JoystickIds, NormalizeCutsThePrefixOnlyWhileGamepadsAreNotToldApart) {
  EXPECT_EQ(JoystickButton::normalize("0, left hat"), "left hat");
  EXPECT_EQ(JoystickButton::normalize("left hat"), "left hat");
  // Only the first prefix is cut, so the rest may still look like a prefixed id.
  EXPECT_EQ(JoystickButton::normalize("1, 0, 3"), "0, 3");
  Input::multipleGamepadsEnabled = true;
  EXPECT_EQ(JoystickButton::normalize("0, left hat"), "0, left hat");
  EXPECT_EQ(JoystickButton::normalize("left hat"), "left hat");
}

}  // namespace
