/*
 * Checks PNG writing and reading by round trips and by bytes built to be refused. Pictures are
 * encoded in memory or saved to a temporary folder, then decoded and compared by pixel. For the
 * size limits, a helper rewrites the header of an encoded 1 x 1 picture, so a few bytes can
 * declare a huge one. A refusal shows as a null result, in some tests with a reason or a trace
 * line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/bitmap/PNG.h"
#include "runtime/Trace.h"
#include "support/files/TempFolder.h"
#include "support/screen/Pixels.h"

using namespace platform::bitmap;

namespace {

// Bit-by-bit CRC-32 as PNG chunks carry it: the register starts at all ones and is inverted at the
// end.
uint32_t crc32(const uint8_t* p, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    // The mask 0u - (c & 1u) is all ones for a set low bit and zero otherwise, so the polynomial
    // is mixed in only then.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// Writes v most significant byte first, as PNG stores numbers: 4096 becomes 00 00 10 00. The
// buffer must already hold at + 4 bytes.
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// A tiny file that declares a picture of w x h: a 1 x 1 PNG with its header
// sizes changed (IHDR data at byte 16, its check sum over type and data at 29).
std::vector<uint8_t> declaring(uint32_t w, uint32_t h) {
  std::vector<uint8_t> b = encodePNG(BitmapData(1, 1, true, 0xFF000000));
  put32(b, 16, w);
  put32(b, 20, h);
  // The sum covers 17 bytes, 4 of type and 13 of data, so it is taken after both sizes are
  // written.
  put32(b, 29, crc32(&b[12], 17));
  return b;
}

}  // namespace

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
  const testsupport::TempFolder dir;
  std::string path = (dir.path / "opaque.png").string();
  ASSERT_TRUE(testsupport::savePicture(bd, path));
  auto back = BitmapData::loadFromFile(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->getPixel32(0, 0), 0xFFABCDEFu);
}

TEST(PNG, BadDataGivesNull) {
  const uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_EQ(decodePNG(junk, sizeof junk), nullptr);
  BitmapData bd(8, 8, true, 0x80808080);
  auto bytes = encodePNG(bd);
  EXPECT_EQ(decodePNG(bytes.data(), bytes.size() / 2), nullptr);  // truncated
  EXPECT_EQ(loadPNG("/nonexistent/file.png"), nullptr);
}

TEST(PNG, DataTooShortForItsPictureIsRefusedBeforeThePictureIsSetAside) {
  std::string why;
  auto bytes = declaring(4096, 4096);  // 64 MB of pixels from a few bytes
  EXPECT_EQ(decodePNG(bytes.data(), bytes.size(), &why), nullptr);
  EXPECT_NE(why.find("too short for its size"), std::string::npos) << why;
  // One colour compresses about as far as deflate goes; such a file still decodes.
  for (bool transparent : {false, true}) {
    auto flat = encodePNG(BitmapData(2048, 2048, transparent, 0xFF336699));
    auto back = decodePNG(flat.data(), flat.size());
    ASSERT_NE(back, nullptr) << flat.size() << " bytes";
    EXPECT_EQ(back->getPixel32(2047, 2047), 0xFF336699u);
  }
}

TEST(PNG, PicturesLargerThanTheGameCanUseAreRefusedBeforeDecoding) {
  // 8193 x 8192 has both sides under 16384 yet is refused, so the pixel count is limited as well
  // as each side.
  struct Case {
    uint32_t w, h;
    bool refused;
  } cases[] = {{16384, 16384, true}, {8193, 8192, true}, {16385, 1, true},
               {1, 20000, true},     {16384, 1, false},  {1, 16384, false}};
  for (const auto& c : cases) {
    auto bytes = declaring(c.w, c.h);
    std::string why;
    // The accepted sizes still fail, later, on the 1 x 1 pixel data.
    EXPECT_EQ(decodePNG(bytes.data(), bytes.size(), &why), nullptr);
    EXPECT_EQ(why.find("larger than the game can use") != std::string::npos, c.refused)
        << c.w << " x " << c.h << ": " << why;
  }
  const testsupport::TempFolder dir;
  std::string path = (dir.path / "huge.png").string();
  {
    auto bytes = declaring(16384, 16384);
    // The stream is a temporary, closed as this statement ends, so the file is complete before
    // loadPNG reads it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<std::string> traced;
  // The callback refers to the local traced, so it is removed before the ASSERT below, which could
  // leave the test early.
  runtime::setTraceOutput([&](const std::string& t, const runtime::CallSite&) { traced.push_back(t); });
  EXPECT_EQ(loadPNG(path), nullptr);
  runtime::setTraceOutput(nullptr);
  ASSERT_EQ(traced.size(), 1u);
  EXPECT_NE(traced[0].find(path), std::string::npos) << traced[0];
  EXPECT_NE(traced[0].find("16384 x 16384"), std::string::npos) << traced[0];
}
