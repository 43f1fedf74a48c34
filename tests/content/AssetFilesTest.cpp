// The image, font and sound files of the asset folder and the manifest that
// lists them, checked against the resource records that name them.
#include <png.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "ContentFiles.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Report.h"

using namespace zorbyne::io::vrk;
using contenttest::gamePath;
using contenttest::Resources;

namespace {

// The asset scales the configuration ships ("scales" of config-desktop).
const std::pair<const char*, double> kScales[] = {{"1x", 1.0}, {"1.5x", 1.5}, {"2x", 2.0}, {"4x", 4.0}};

struct Size {
  int w = -1, h = -1;
  bool operator==(const Size&) const = default;
};

Size pngSize(const std::string& id) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, gamePath(id).c_str())) {
    ADD_FAILURE() << "not a readable PNG: " << id;
    return {};
  }
  Size s{int(img.width), int(img.height)};
  png_image_free(&img);
  return s;
}

// The pixels of a PNG file, row by row, as RGBA bytes.
std::vector<std::uint8_t> pngPixels(const std::string& id, Size& size) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, gamePath(id).c_str())) return {};
  img.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, pixels.data(), 0, nullptr)) pixels.clear();
  size = {int(img.width), int(img.height)};
  return pixels;
}

std::shared_ptr<platform::AssetLibrary> manifest() {
  return platform::AssetLibrary::fromManifestFile(gamePath("manifest/default.json"));
}

}  // namespace

TEST(ContentAssets, ManifestListsEveryFileInsideTheAssetFolder) {
  auto lib = manifest();
  const auto listed = lib->list();
  EXPECT_GT(listed.size(), 100u);
  for (const auto& id : listed) {
    EXPECT_TRUE(lib->exists(id)) << id;
    EXPECT_EQ(id.rfind("assets/", 0), 0u) << id;
  }
  EXPECT_EQ(lib->typeOf("assets/data/game.vrk"), platform::AssetType::Binary);
  EXPECT_EQ(lib->typeOf("assets/music/sound-1075.ogg"), platform::AssetType::Music);
  EXPECT_EQ(lib->typeOf("assets/sfx/sound-731.ogg"), platform::AssetType::Sound);
  EXPECT_EQ(lib->typeOf("assets/graphics/default-font.png"), platform::AssetType::Image);
  for (const char* id : {"assets/data/game.vrk", "assets/data/scenes.vrk", "assets/data/resources.vrk",
                         "assets/data/behaviors.vrk", "assets/data/scene-61.vrk", "assets/data/scene-61.scn"})
    EXPECT_TRUE(lib->exists(id)) << id;
}

// The build sums every file it ships after the last one is written, so the game tells
// a damaged file: each listed file is as its sums say.
TEST(ContentAssets, EveryListedFileIsAsItsSumsSay) {
  auto lib = manifest();
  platform::setReportSink([](platform::ReportLevel, std::string_view text) { ADD_FAILURE() << text; });
  std::size_t summed = 0;
  for (const auto& id : lib->list()) {
    auto sums = lib->sumsOf(id);
    if (!sums) {
      ADD_FAILURE() << "no sums for " << id;
      continue;
    }
    auto bytes = lib->getBytes(id);
    ASSERT_TRUE(bytes) << id;
    EXPECT_EQ(sums->mismatch(*bytes), "") << id;
    ++summed;
  }
  platform::setReportSink(nullptr);
  EXPECT_GT(summed, 100u);
}

TEST(ContentAssets, SpriteSheetsAtEveryScaleMatchTheirAnimations) {
  Resources res;
  auto lib = manifest();
  int sheets = 0;
  for (int id : res.order) {
    auto* sprite = res.get<VrkSprite>(id);
    if (!sprite) continue;
    auto& anims = sprite->getAnimations();
    for (int i = 0, n = anims.length(); i < n; ++i) {
      auto* a = anims.next<VrkAnimation>();
      ASSERT_EQ(a->getDurations().length(), a->getNumFrames());
      EXPECT_EQ(a->getAcross() * a->getDown(), a->getNumFrames());
      for (auto [word, scale] : kScales) {
        std::string path = std::string("assets/graphics/") + word + "/sprite-" + std::to_string(id) + "-" +
                           std::to_string(a->getId()) + ".png";
        ASSERT_TRUE(lib->exists(path, platform::AssetType::Image)) << path;
        // Frames are cut at truncate(frame size x scale), so the sheet holds whole frames.
        int fw = int(a->getWidth() / a->getAcross() * scale), fh = int(a->getHeight() / a->getDown() * scale);
        EXPECT_EQ(pngSize(path), (Size{fw * a->getAcross(), fh * a->getDown()})) << path;
        ++sheets;
      }
    }
  }
  EXPECT_GT(sheets, 0);
}

TEST(ContentAssets, TilesetSheetStripAndBackgroundAtEveryScale) {
  for (auto [word, scale] : kScales) {
    std::string dir = std::string("assets/graphics/") + word + "/";
    // 4 x 2 tiles of 16 pixels; the animated water tile has a strip of 2 frames.
    EXPECT_EQ(pngSize(dir + "tileset-1200.png"), (Size{int(64 * scale), int(32 * scale)})) << word;
    EXPECT_EQ(pngSize(dir + "tileset-1200-5.png"), (Size{int(32 * scale), int(16 * scale)})) << word;
    EXPECT_EQ(pngSize(dir + "background-1210-0.png"), (Size{int(432 * scale), int(240 * scale)})) << word;
  }
}

TEST(ContentAssets, BitmapFontsDescribeTheirPages) {
  // The fonts that draw the texts of every language also carry, below the ASCII
  // cells, the 8- and 16-pixel glyphs of the other characters those texts use; their
  // line is as high as those glyphs.
  auto check = [](const std::string& base, double scale, bool wide) {
    SCOPED_TRACE(base);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(gamePath(base + ".fnt").c_str()));
    pugi::xml_node font = doc.child("font");
    EXPECT_EQ(font.child("common").attribute("lineHeight").as_int(), int((wide ? 17 : 10) * scale));
    std::string spacing = font.child("info").attribute("spacing").as_string();
    EXPECT_EQ(spacing, "0,0");
    Size page = pngSize(base + ".png");
    std::set<int> codes;
    for (pugi::xml_node c : font.child("chars").children("char")) {
      int x = c.attribute("x").as_int(), y = c.attribute("y").as_int();
      int w = c.attribute("width").as_int(), h = c.attribute("height").as_int();
      EXPECT_LE(x + w, page.w);
      EXPECT_LE(y + h, page.h);
      const int id = c.attribute("id").as_int();
      const int advance = c.attribute("xadvance").as_int();
      if (id <= 126) EXPECT_EQ(advance, int(6 * scale));
      // Accented Latin letters are drawn in the pixel font's own 6-pixel cells.
      else if (!(id >= 0xC0 && id <= 0xFF && advance == int(6 * scale)))
        EXPECT_TRUE(advance == int(8 * scale) || advance == int(16 * scale)) << id;
      codes.insert(id);
    }
    // Every printable ASCII character, for the prompt and the menus.
    EXPECT_EQ(*codes.begin(), 32);
    EXPECT_EQ(std::count_if(codes.begin(), codes.end(), [](int c) { return c <= 126; }), 95);
    if (wide) {
      EXPECT_GT(codes.size(), 95u);
      EXPECT_TRUE(codes.count(0x4EFB)) << "任 of the Japanese and Chinese prompts";
      EXPECT_TRUE(codes.count(0xFC)) << "the u with diaeresis of the German prompt";
    } else {
      EXPECT_EQ(codes.size(), 95u);
    }
  };
  for (int id : {545, 543, 776})
    for (auto [word, scale] : kScales)
      check(std::string("assets/graphics/") + word + "/font-" + std::to_string(id), scale, false);
  for (int id : {1116, 1117, 1118, 932, 1113})
    for (auto [word, scale] : kScales)
      check(std::string("assets/graphics/") + word + "/font-" + std::to_string(id), scale, true);
  check("assets/graphics/default-font", 1.0, false);
}

// The sounds the content sources declare: art.json and every art/*.json.
int declaredSounds() {
  namespace fs = std::filesystem;
  const fs::path content = fs::path(SKV_SOURCE_DIR) / "content";
  std::vector<fs::path> files{content / "art.json"};
  for (const auto& entry : fs::directory_iterator(content / "art"))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  int n = 0;
  for (const auto& file : files) {
    std::ifstream in(file);
    auto art = nlohmann::json::parse(in);
    if (art.contains("sounds")) n += static_cast<int>(art.at("sounds").size());
  }
  return n;
}

TEST(ContentAssets, SoundsDecodeAsOggVorbis) {
  Resources res;
  int sounds = 0;
  for (int id : res.order) {
    auto* s = res.get<VrkMusic>(id);
    if (!s) continue;
    std::string path =
        gamePath(std::string("assets/") + (s->getStream() ? "music" : "sfx") + "/sound-" + std::to_string(id) + ".ogg");
    OggVorbis_File vf;
    ASSERT_EQ(ov_fopen(path.c_str(), &vf), 0) << path;
    vorbis_info* vi = ov_info(&vf, -1);
    EXPECT_EQ(vi->channels, 1);
    double seconds = ov_time_total(&vf, -1);
    EXPECT_GT(seconds, 0.04) << path;
    // Effects are short; music loops run for a few seconds.
    if (s->getStream()) {
      EXPECT_GT(seconds, 3.0) << path;
    } else {
      EXPECT_LT(seconds, 1.0) << path;
    }
    ov_clear(&vf);
    ++sounds;
  }
  EXPECT_EQ(sounds, declaredSounds());
}

// The pack's window picture is cut into 3 x 3 pieces and its edges and centre are
// stretched: every column of the top and bottom edges is the same, so is every row of
// the side edges, and the centre is one colour, so no stretch shows a seam.
TEST(ContentAssets, ThePacksWindowStretchesWithoutASeam) {
  Size size;
  const std::vector<std::uint8_t> px = pngPixels("assets/data/pack-window.png", size);
  ASSERT_EQ(size, (Size{24, 24}));
  ASSERT_EQ(px.size(), 24u * 24u * 4u);
  auto at = [&](int x, int y) {
    const std::size_t i = (std::size_t(y) * 24 + std::size_t(x)) * 4;
    return std::uint32_t(px[i]) << 24 | std::uint32_t(px[i + 1]) << 16 | std::uint32_t(px[i + 2]) << 8 | px[i + 3];
  };
  for (int x = 8; x < 16; ++x)
    for (int y = 0; y < 24; ++y)
      if (y < 8 || y >= 16) EXPECT_EQ(at(x, y), at(8, y)) << x << "," << y;
  for (int y = 8; y < 16; ++y)
    for (int x = 0; x < 24; ++x) EXPECT_EQ(at(x, y), at(x, 8)) << x << "," << y;
  // The rim is drawn, the centre nearly opaque.
  EXPECT_NE(at(8, 0) & 0xFF, 0u);
  EXPECT_GE(at(12, 12) & 0xFF, 0xE0u);
}

// The text entry demo's fonts keep a column of space on each side of a full-width
// glyph, so 漢 stands off the letter before it; the game's own fonts do not.
TEST(ContentAssets, ThePacksEntryFontsSpaceTheirFullWidthGlyphs) {
  auto glyph = [](const std::string& base, int code) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(gamePath(base + ".fnt").c_str())) << base;
    for (pugi::xml_node c : doc.child("font").child("chars").children("char"))
      if (c.attribute("id").as_int() == code)
        return std::make_pair(c.attribute("xoffset").as_int(), c.attribute("xadvance").as_int());
    ADD_FAILURE() << base << " has no glyph " << code;
    return std::make_pair(-1, -1);
  };
  for (auto [word, scale] : kScales) {
    const std::string dir = std::string("assets/graphics/") + word;
    EXPECT_EQ(glyph(dir + "/font-9025", 0x6F22), std::make_pair(int(1 * scale), int(18 * scale))) << word;
    EXPECT_EQ(glyph(dir + "/font-9025", 'A'), std::make_pair(0, int(6 * scale))) << word;
    EXPECT_EQ(glyph(dir + "/font-1116", 0x4EFB), std::make_pair(0, int(16 * scale))) << word;
  }
}
