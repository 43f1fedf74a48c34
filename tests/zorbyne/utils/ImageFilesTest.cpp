/*
 * Round-trips an image through a PNG file in a temporary folder and checks how loading and saving
 * report failure. Loading answers a missing or damaged file with null, whereas saving to an
 * impossible path throws.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/bitmap/BitmapData.h"
#include "runtime/Errors.h"
#include "support/files/TempFolder.h"
#include "zorbyne/utils/Utils.h"

namespace fs = std::filesystem;
using platform::bitmap::BitmapData;
using zorbyne::utils::Utils;

namespace {

class UtilsImages : public ::testing::Test {
 protected:
  testsupport::TempFolder folder;
  // Must stay declared after folder, because members are initialised in declaration order and this
  // one reads folder.path.
  fs::path dir = folder.path;
};

TEST_F(UtilsImages, SavedImageLoadsBackWithItsTransparency) {
  // Starts fully transparent, so the untouched pixel (1, 0) also shows that zero alpha survives
  // the file.
  BitmapData image(3, 2, true, 0x00000000);
  image.setPixel32(0, 0, 0xFF112233);
  image.setPixel32(2, 1, 0x80FFFFFF);
  std::string path = (dir / "shot.png").string();
  Utils::saveImage(image, path);

  auto back = Utils::loadBitmapData(path);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->width(), 3);
  EXPECT_EQ(back->height(), 2);
  EXPECT_EQ(back->getPixel32(0, 0), 0xFF112233u);
  EXPECT_EQ(back->getPixel32(2, 1), 0x80FFFFFFu);
  EXPECT_EQ(back->getPixel32(1, 0), 0x00000000u);
}

TEST_F(UtilsImages, FailuresAreNullOnLoadAndErrorsOnSave) {
  EXPECT_EQ(Utils::loadBitmapData((dir / "missing.png").string()), nullptr);
  std::string notImage = (dir / "text.png").string();
  Utils::saveImage(BitmapData(1, 1), notImage);
  fs::resize_file(notImage, 10);  // cut short: no longer decodable
  EXPECT_EQ(Utils::loadBitmapData(notImage), nullptr);

  // The parent folders do not exist, and saving reports an error instead of creating them.
  EXPECT_THROW(Utils::saveImage(BitmapData(1, 1), (dir / "no" / "such" / "dir.png").string()), runtime::Error);
}

TEST_F(UtilsImages, ConfigBitmapOfATextResourceIsNull) {
  // The flag proves that the callback ran before getConfigBitmap returned; without it, a callback
  // that never ran would pass unnoticed.
  bool called = false;
  Utils::getConfigBitmap("config/game-config.json", [&](std::shared_ptr<platform::display::Bitmap> b) {
    called = true;
    EXPECT_EQ(b, nullptr);
  });
  EXPECT_TRUE(called);
}

}  // namespace
