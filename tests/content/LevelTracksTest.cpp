// The level tracks have no tunes of their own yet: the first part's boss track (1076)
// and the later bosses' (1079) are the title tune (1075), the later parts' levels
// (1078) the gameplay tune (1077), as the README says.
#include <gtest/gtest.h>

#include "ContentFiles.h"

namespace {

using contenttest::readBytes;

std::vector<uint8_t> track(int id) { return readBytes("assets/music/sound-" + std::to_string(id) + ".ogg"); }

TEST(LevelTracks, AreVoicedByTheTitleAndGameplayTunes) {
  const auto title = track(1075), gameplay = track(1077);
  ASSERT_FALSE(title.empty());
  ASSERT_FALSE(gameplay.empty());
  EXPECT_NE(title, gameplay);
  EXPECT_EQ(track(1076), title);
  EXPECT_EQ(track(1079), title);
  EXPECT_EQ(track(1078), gameplay);
}

}  // namespace
