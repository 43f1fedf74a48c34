// An animation's sheet as loaded: a single-frame look other than its sprite's first
// holds only its PNG bytes until drawn or read; the first look, a look of several
// frames and the looks of a sprite whose images scripts read keep their pixels.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/PNG.h"
#include "support/files/TempFolder.h"
#include "support/state/EngineStatics.h"
#include "zorbyne/models/actor/Animation.h"
#include "zorbyne/models/actor/Sprite.h"

namespace {

using platform::bitmap::BitmapData;
using zorbyne::models::actor::Animation;
using zorbyne::models::actor::Sprite;

std::vector<uint8_t> sheetPNG(int w, int h, uint32_t seed) {
  BitmapData b(w, h, true, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.setPixel32(x, y, (uint32_t(x * 40 + 15) << 24) | (seed * 0x010203u + x * 7 + y));
  return platform::bitmap::encodePNG(b);
}

class AnimationSheets : public ::testing::Test {
 protected:
  testsupport::TempFolder dir;
  void SetUp() override {
    testsupport::resetEngineStatics();
    platform::Assets::resetStatics();
    platform::Assets::registerLibrary("default", platform::AssetLibrary::fromFolder(dir.path));
  }
  void TearDown() override { platform::Assets::resetStatics(); }

  // A sprite of three looks: 0 and 1 of one frame, 2 of two frames side by side.
  std::shared_ptr<Sprite> sprite(std::int32_t id, std::int32_t first, bool readable) {
    auto s = std::make_shared<Sprite>(id, -1, "s", first, readable);
    for (std::int32_t anim = 0; anim < 3; ++anim) {
      const int frames = anim == 2 ? 2 : 1;
      platform::Assets::getLibrary("default")->addFile(Animation::sheetPath(id, anim), sheetPNG(6 * frames, 4, anim));
      s->animations[anim] =
          std::make_shared<Animation>(anim, "a" + std::to_string(anim), s.get(), nullptr, nullptr, true, false,
                                      6 * frames, 4, 0, 0, std::vector<std::int32_t>(frames, 100), frames, frames, 1);
      s->animations[anim]->loadGraphics();
    }
    return s;
  }
};

TEST_F(AnimationSheets, OnlyASingleFrameLookOtherThanTheFirstWaitsAsItsFile) {
  struct Case {
    std::int32_t first;
    bool readable;
    bool waits[2];  // looks 0 and 1; look 2 has two frames and never waits
  };
  for (const Case& c : {Case{0, false, {false, true}}, Case{1, false, {true, false}}, Case{0, true, {false, false}}}) {
    auto s = sprite(70 + c.first + (c.readable ? 10 : 0), c.first, c.readable);
    for (std::int32_t anim = 0; anim < 2; ++anim) {
      const auto& sheet = s->animations[anim]->frames[0];
      ASSERT_NE(sheet, nullptr);
      EXPECT_EQ(sheet->pixelsReleased(), c.waits[anim]) << "first " << c.first << " look " << anim;
      // Read, a waiting look gives the pixels of its file.
      auto bytes = sheetPNG(6, 4, static_cast<uint32_t>(anim));
      auto file = platform::bitmap::decodePNG(bytes.data(), bytes.size());
      EXPECT_TRUE(sheet->data() == file->data()) << anim;
    }
    for (const auto& frame : s->animations[2]->frames) EXPECT_FALSE(frame->pixelsReleased());
  }
}

}  // namespace
