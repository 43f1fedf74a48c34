// The repaint cache of the menus painted anew every frame: what it leaves on the
// picture, and when it paints.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/bitmap/BitmapData.h"
#include "scripts/pack/Repainting.h"
#include "scripts/support/Support.h"
#include "support/gamekit/GameKit.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/graphics/fonts/Font.h"

namespace {

using gamekit::Game;
using gamekit::SceneBuilder;
using zorbyne::behavior::ScriptImages;
namespace pack = scripts::pack;

// A painting through pack::Repainting leaves the picture as clearing it and painting
// the same steps in place gives, whatever changed since the last painting; when
// nothing did, the picture is left as it is (its version stays).
TEST(Repainting, ARepaintedPictureIsWhatPaintingItAnewGives) {
  auto game = Game::build(SceneBuilder());
  const std::shared_ptr<zorbyne::models::Font> font = scripts::Script::getFont(1116);
  ASSERT_NE(font, nullptr);
  struct Frame {
    std::string text = "Wg";
    std::int32_t x = 3;
    zorbyne::behavior::Picture source;
  };
  const auto paintInPlace = [&](const zorbyne::behavior::Picture& target, const Frame& f) {
    ScriptImages::clearImage(target);
    ScriptImages::drawImageOnImage(f.source, target, f.x, 2);
    ScriptImages::drawTextOnImage(target, f.text, 1, 4, font);
  };
  const auto paintThrough = [&](pack::Repainting& painting, const zorbyne::behavior::Picture& target, const Frame& f) {
    painting.begin(target);
    painting.drawImage(f.source, f.x, 2);
    painting.drawText(f.text, 1, 4, font);
    painting.end();
  };
  struct Case {
    const char* change;
    std::function<void(Frame&, const zorbyne::behavior::Picture& target)> apply;
    bool repainted;
  };
  const Case cases[] = {
      {"nothing", [](Frame&, const auto&) {}, false},
      {"the text", [](Frame& f, const auto&) { f.text = "Wh"; }, true},
      {"the image's place", [](Frame& f, const auto&) { f.x = 9; }, true},
      {"the image's pixels", [](Frame& f, const auto&) { ScriptImages::imageSetPixel(f.source, 0, 0, 0x00FF00); },
       true},
      {"the image", [](Frame& f, const auto&) { f.source = ScriptImages::newImage(4, 4); }, true},
      {"a drawing on the picture",
       [](Frame&, const auto& target) { ScriptImages::imageSetPixel(target, 40, 20, 0x0000FF); }, true},
  };
  for (const Case& c : cases) {
    Frame f;
    f.source = ScriptImages::newImage(6, 5);
    ScriptImages::fillImage(f.source, 0xFF8000);
    auto target = ScriptImages::newImage(64, 32), anew = ScriptImages::newImage(64, 32);
    pack::Repainting painting;
    paintThrough(painting, target, f);
    c.apply(f, target);
    const std::uint64_t before = target->version();
    paintThrough(painting, target, f);
    paintInPlace(anew, f);
    EXPECT_EQ(target->version() != before, c.repainted) << c.change;
    for (int y = 0; y < target->height(); ++y)
      for (int x = 0; x < target->width(); ++x)
        ASSERT_EQ(target->getPixel32(x, y), anew->getPixel32(x, y)) << c.change << " at " << x << "," << y;
  }
}

}  // namespace
