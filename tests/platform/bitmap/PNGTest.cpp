#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/bitmap/PNG.h"

using namespace platform::bitmap;

TEST(PNG, RoundTripKeepsStraightPixels) {
  BitmapData bd(3, 2, true, 0);
  const uint32_t px[6] = {0xFF102030, 0x80FF0000, 0x00000000, 0x01020304, 0xFFFFFFFF, 0x7F00FF00};
  for (int i = 0; i < 6; ++i) bd.setPixel32(i % 3, i / 3, px[i]);
  auto bytes = encodePNG(bd);
  ASSERT_FALSE(bytes.empty());
  auto back = decodePNG(bytes.data(), bytes.size());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 3);
  EXPECT_EQ(back->height(), 2);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(back->getPixel32(i % 3, i / 3), px[i]) << i;
}

TEST(PNG, OpaqueBitmapsSaveAsRgbAndLoadOpaque) {
  BitmapData bd(1, 1, false, 0x00ABCDEF);
  auto dir = std::filesystem::temp_directory_path() / "skv_png_test";
  std::filesystem::create_directories(dir);
  std::string path = (dir / "opaque.png").string();
  ASSERT_TRUE(savePNG(bd, path));
  auto back = BitmapData::loadFromFile(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->getPixel32(0, 0), 0xFFABCDEFu);
  std::filesystem::remove_all(dir);
}

TEST(PNG, BadDataGivesNull) {
  const uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_EQ(decodePNG(junk, sizeof junk), nullptr);
  BitmapData bd(8, 8, true, 0x80808080);
  auto bytes = encodePNG(bd);
  EXPECT_EQ(decodePNG(bytes.data(), bytes.size() / 2), nullptr);  // truncated
  EXPECT_EQ(loadPNG("/nonexistent/file.png"), nullptr);
}
