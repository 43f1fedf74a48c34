/*
 * Exercises the state that Utils keeps in static members: volume and pan, the time flag, the
 * camera and the scratch points. Since that state outlives a single test, the fixture resets it
 * before and after each one. It also replaces the millisecond clock with a field, so a test moves
 * time by assigning to it.
 */
#include <gtest/gtest.h>

#include "runtime/Clock.h"
#include "zorbyne/utils/Utils.h"

using zorbyne::utils::Utils;

namespace {

class UtilsStatics : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock callback captures the fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    runtime::setMillisSource([this] { return now; });
    Utils::resetStatics();
  }
  void TearDown() override {
    runtime::setMillisSource(nullptr);
    Utils::resetStatics();
  }
  int32_t now = 0;
};

TEST_F(UtilsStatics, VolumeAndPanAreBoundedAndOnlyChangesReachTheTransform) {
  EXPECT_EQ(Utils::set_volume(-0.5), 0);
  EXPECT_EQ(Utils::get_volume(), 0);
  EXPECT_EQ(Utils::_soundTransform->volume, 0);
  EXPECT_EQ(Utils::set_volume(3), 3);
  EXPECT_EQ(Utils::_soundTransform->volume, 3);

  EXPECT_EQ(Utils::set_pan(2), 1);
  EXPECT_EQ(Utils::set_pan(-7), -1);
  EXPECT_EQ(Utils::get_pan(), -1);
  EXPECT_EQ(Utils::_soundTransform->pan, -1);

  Utils::_soundTransform->volume = 42;  // marks whether the next set touches it
  Utils::set_volume(3);
  EXPECT_EQ(Utils::_soundTransform->volume, 42);
}

TEST_F(UtilsStatics, TimeFlagMeasuresFromTheLastFlag) {
  now = 1500;
  EXPECT_EQ(Utils::timeFlag(), 1.5);  // first call: since start
  now = 1750;
  EXPECT_EQ(Utils::timeFlag(), 0.25);
  EXPECT_EQ(Utils::set_time(10), 10);
  // set_time moved the flag to 10 s, so a clock of 12 s measures 2. That call leaves the flag at
  // 12 for the next one.
  now = 12000;
  EXPECT_EQ(Utils::timeFlag(), 2);
  now = 0;
  EXPECT_EQ(Utils::timeFlag(), -12);  // a zero timer reads as 0 s
}

TEST_F(UtilsStatics, CameraAndHints) {
  Utils::setCamera(5);
  EXPECT_EQ(Utils::camera->x, 5);
  EXPECT_EQ(Utils::camera->y, 0);
  Utils::setCamera(3, 4);
  Utils::setCamera();
  EXPECT_EQ(Utils::camera->x, 0);
  Utils::setCamera(3, 4);
  Utils::resetCamera();
  EXPECT_EQ(Utils::camera->y, 0);
  EXPECT_EQ(Utils::printCallstackIfAvailable(), " (Run in Debug mode to see the call stack.)");
  EXPECT_EQ(Utils::printExceptionstackIfAvailable(), " (Run in Debug mode to see the exception stack.)");
}

TEST_F(UtilsStatics, ResetMakesNewScratchObjectsAndLeavesOldOnesAlone) {
  // Holding the pointer keeps the old point alive, so the test can see that a reset creates new
  // objects instead of zeroing the shared ones.
  auto old = Utils::point;
  old->x = 7;
  old->y = 8;
  Utils::set_volume(0.5);
  Utils::resetStatics();
  EXPECT_NE(Utils::point.get(), old.get());
  EXPECT_EQ(Utils::point->x, 0);
  EXPECT_EQ(old->x, 7);
  EXPECT_EQ(old->y, 8);
  EXPECT_EQ(Utils::get_volume(), 1.0);
  EXPECT_EQ(Utils::_soundTransform->volume, 1.0);
  EXPECT_EQ(Utils::zero->x, 0);
}

TEST_F(UtilsStatics, MoversBorrowTheScratchPoint) {
  struct P {
    double x, y;
  } o{0, 0};
  Utils::stepTowards(o, 6, 8, 5);
  // The step is worked out in the shared point: (6, 8) has length 10 and is shortened to 5, giving
  // (3, 4). A value kept there by a caller is lost with the next mover.
  EXPECT_DOUBLE_EQ(Utils::point->x, 3);
  EXPECT_DOUBLE_EQ(Utils::point->y, 4);
}

}  // namespace
