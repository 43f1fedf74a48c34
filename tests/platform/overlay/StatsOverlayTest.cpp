#include <gtest/gtest.h>

#include "platform/overlay/StatsOverlay.h"

using platform::StatsOverlay;

TEST(StatsOverlayTest, CountsFramesOfTheLastSecondAndShowsMemory) {
  StatsOverlay o;
  o.setMemorySource([] { return uint64_t{12} * 1024 * 1024 + 512 * 1024; });
  // 65 frames a second for two seconds: frame i at i * 1000 / 65 ms.
  for (int i = 0; i <= 130; ++i) o.frame(i * 1000.0 / 65.0);
  EXPECT_EQ(o.fps(), 65);
  EXPECT_EQ(o.text(), "FPS: 65\nMEM: 12.50 MB");
  // A stall: one frame after 1.5 s of nothing.
  o.frame(2000.0 + 1500.0);
  EXPECT_EQ(o.fps(), 1);
  o.setMemorySource(nullptr);
  EXPECT_GT(o.memoryBytes(), 0u);  // the real reading of this process
}

TEST(StatsOverlayTest, ShownAtTheTopRightAndHidden) {
  StatsOverlay o;
  EXPECT_FALSE(o.visible());
  o.show(1281);
  EXPECT_TRUE(o.visible());
  EXPECT_DOUBLE_EQ(o.x(), 1281 - StatsOverlay::kWidth);
  EXPECT_DOUBLE_EQ(o.y(), 0);
  o.hide();
  EXPECT_FALSE(o.visible());
}
