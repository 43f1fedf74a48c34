#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>

#include "platform/WholeFile.h"
#include "platform/assets/AssetPath.h"
#include "platform/assets/Assets.h"
#include "platform/assets/Preloader.h"
#include "platform/assets/Report.h"
#include "platform/audio/Audio.h"
#include "platform/audio/Sound.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/PNG.h"
#include "support/media/TestMedia.h"

namespace fs = std::filesystem;
using namespace platform;
using testmedia::writeFile;

namespace {

// Collects the platform's messages for the duration of a test.
struct Messages {
  Messages() {
    setReportSink([this](ReportLevel, std::string_view t) { lines.emplace_back(t); });
  }
  ~Messages() { setReportSink(nullptr); }
  bool contains(std::string_view part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;
};

std::vector<uint8_t> pngOf(int w, int h, const std::vector<uint8_t>& rgba) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(w);
  img.height = static_cast<png_uint_32>(h);
  img.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  png_image_write_to_memory(&img, nullptr, &size, 0, rgba.data(), 0, nullptr);
  std::vector<uint8_t> out(size);
  EXPECT_TRUE(png_image_write_to_memory(&img, out.data(), &size, 0, rgba.data(), 0, nullptr));
  out.resize(size);
  return out;
}

class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Assets::resetStatics();
    // <tmp>/game/{manifest,assets}, and a secret beside the game folder.
    game = dir.path / "game";
    writeFile(game / "assets/data/notes.txt", std::string("hello assets"));
    writeFile(game / "assets/data/game.vrk", std::vector<uint8_t>{0, 1, 2, 255});
    writeFile(dir.path / "secret.txt", std::string("outside"));
    fs::create_directory_symlink(dir.path, game / "assets/data/link_out");
    fs::create_symlink(dir.path / "secret.txt", game / "assets/data/secret_link.txt");
    fs::create_symlink(game / "assets/data/notes.txt", game / "assets/data/inner_link.txt");
    writeFile(game / "manifest/default.json", std::string(R"({
      "name": "default",
      "rootPath": "..",
      "assets": [
        {"id": "assets/data/notes.txt", "type": "TEXT"},
        {"id": "assets/data/game.vrk"},
        {"id": "assets/data/alias.txt", "path": "assets/data/notes.txt"}
      ],
      "folders": ["assets/data"],
      "preload": ["assets/data/game.vrk"]
    })"));
    Assets::libraryPaths["default"] = (game / "manifest/default.json").string();
    ASSERT_NE(Assets::loadLibrary("default"), nullptr);
  }
  void TearDown() override { Assets::resetStatics(); }

  testmedia::TempDir dir;
  fs::path game;
};

TEST_F(AssetsTest, ReadsListedAndFolderAssets) {
  EXPECT_EQ(Assets::getText("assets/data/notes.txt"), "hello assets");
  EXPECT_EQ(Assets::getText("assets/data/alias.txt"), "hello assets");
  EXPECT_EQ(Assets::getBytes("assets/data/game.vrk"), (std::vector<uint8_t>{0, 1, 2, 255}));
  EXPECT_EQ(Assets::getText("default:assets/data/notes.txt"), "hello assets");
  EXPECT_TRUE(Assets::exists("assets/data/notes.txt"));
  EXPECT_TRUE(Assets::exists("assets/data/notes.txt", AssetType::Text));
  EXPECT_FALSE(Assets::exists("assets/data/notes.txt", AssetType::Image));
  EXPECT_TRUE(Assets::exists("assets/data/game.vrk", AssetType::Binary));
  EXPECT_FALSE(Assets::exists("assets/data/missing.txt"));
  EXPECT_FALSE(Assets::getText("assets/data/missing.txt").has_value());
  EXPECT_FALSE(Assets::getPath("assets/data/missing.txt").has_value());
  EXPECT_FALSE(Assets::exists("other:assets/data/notes.txt"));
  EXPECT_EQ(Assets::getPath("assets/data/notes.txt"), (game / "assets/data/notes.txt").string());
  // A link that stays inside the folder is an ordinary file.
  EXPECT_EQ(Assets::getText("assets/data/inner_link.txt"), "hello assets");
  EXPECT_TRUE(Assets::getLibrary("default")->preload.at("assets/data/game.vrk"));
}

TEST_F(AssetsTest, PathsLeavingTheFolderAreRefused) {
  const char* refused[] = {
      "assets/data/../../../secret.txt",  // climbs out
      "../secret.txt",                    // relative to the root
      "/etc/passwd",                      // absolute
      "assets/data/link_out/secret.txt",  // through a directory link
      "assets/data/secret_link.txt",      // a file link
      "",                                 // nothing
  };
  for (const char* id : refused) {
    SCOPED_TRACE(id);
    Messages log;
    EXPECT_FALSE(Assets::exists(id));
    EXPECT_FALSE(Assets::getText(id).has_value());
    EXPECT_FALSE(Assets::getPath(id).has_value());
    EXPECT_TRUE(log.contains("Asset path refused")) << (log.lines.empty() ? "" : log.lines[0]);
  }
  // ".." that stays inside is refused too: data never needs it.
  Messages log;
  EXPECT_FALSE(Assets::getText("assets/data/../data/notes.txt").has_value());
  EXPECT_TRUE(log.contains("\"..\" in path"));
}

TEST(AssetPath, ResolvesInsideAndRefusesOutside) {
  testmedia::TempDir dir;
  writeFile(dir.path / "root/a/b.txt", std::string("x"));
  fs::path root = fs::canonical(dir.path / "root");
  // A sibling whose name starts like the root is still outside, through a folder
  // link or a file link.
  writeFile(dir.path / "root2/c.txt", std::string("y"));
  fs::create_directory_symlink(dir.path / "root2", root / "sib");
  fs::create_symlink(dir.path / "root2/c.txt", root / "a/out.txt");
  fs::create_symlink(root / "a/b.txt", root / "a/in.txt");
  struct Row {
    std::string_view relative;
    std::optional<fs::path> resolved;
    const char* why;
  };
  const Row rows[] = {
      {"a/b.txt", root / "a/b.txt", ""},
      {"a/new/file.txt", root / "a/new/file.txt", ""},
      {"./a/b.txt", root / "a/b.txt", ""},
      {"a/in.txt", root / "a/b.txt", ""},
      {"a", root / "a", ""},
      {"a/../../x", std::nullopt, "\"..\" in path"},
      {"/a/b.txt", std::nullopt, "absolute path"},
      {std::string_view("a\0b", 3), std::nullopt, "NUL byte in path"},
      {"sib/c.txt", std::nullopt, "path leads out of the asset folder"},
      {"a/out.txt", std::nullopt, "path leads out of the asset folder"},
  };
  // Each path alone, then all through one folder confinement twice (its folders
  // resolved once): the same answers.
  FolderConfinement inside(root);
  for (int pass = 0; pass < 3; ++pass)
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.relative) + " pass " + std::to_string(pass));
      std::string why;
      auto got = pass == 0 ? resolveInsideFolder(root, row.relative, &why) : inside.resolve(row.relative, &why);
      EXPECT_EQ(got, row.resolved);
      if (!row.resolved) EXPECT_EQ(why, row.why);
    }
}

TEST(AssetManifest, EntriesThatLeaveTheFolderAndBadFilesAreErrors) {
  testmedia::TempDir dir;
  writeFile(dir.path / "assets/x.txt", std::string("x"));
  EXPECT_THROW(
      AssetLibrary::fromManifestText(R"({"rootPath": ".", "assets": [{"id": "a", "path": "../x.txt"}]})", dir.path),
      std::runtime_error);
  EXPECT_THROW(AssetLibrary::fromManifestText(R"({"rootPath": ".", "folders": ["/etc"]})", dir.path),
               std::runtime_error);
  EXPECT_THROW(AssetLibrary::fromManifestText(R"({"assets": [)", dir.path), std::exception);
  EXPECT_THROW(
      AssetLibrary::fromManifestText(R"({"rootPath": ".", "assets": [{"id": "a", "type": "MOVIE"}]})", dir.path),
      std::runtime_error);
  try {
    AssetLibrary::fromManifestFile((dir.path / "manifest/none.json").string());
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("manifest/none.json"), std::string::npos);
  }
  Assets::resetStatics();
  Messages log;
  EXPECT_EQ(Assets::loadLibrary("default"), nullptr);
  EXPECT_TRUE(log.contains("There is no asset library named \"default\""));
}

TEST(AssetTypes, ByExtensionAndFolder) {
  EXPECT_EQ(assetTypeOfPath("assets/graphics/x.PNG"), AssetType::Image);
  EXPECT_EQ(assetTypeOfPath("assets/sfx/sound-7.ogg"), AssetType::Sound);
  EXPECT_EQ(assetTypeOfPath("assets/music/sound-7.ogg"), AssetType::Music);
  EXPECT_EQ(assetTypeOfPath("assets/data/scene-3.vrk"), AssetType::Binary);
  EXPECT_EQ(assetTypeOfPath("assets/data/t.txt"), AssetType::Text);
  EXPECT_EQ(assetTypeOfPath("assets/fonts/f.fnt"), AssetType::Text);
  EXPECT_EQ(assetTypeOfPath("assets.d/noext"), AssetType::Binary);
}

TEST_F(AssetsTest, ImagesDecodeToBitmapsOfStraightArgb) {
  // Two pixels: opaque red, half-transparent blue (not premultiplied).
  writeFile(game / "assets/data/two.png", pngOf(2, 1, {255, 0, 0, 255, 0, 0, 255, 128}));
  writeFile(game / "assets/data/bad.png", std::string("\x89PNG\r\n\x1a\nbroken"));
  auto img = Assets::getBitmapData("assets/data/two.png");
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->width(), 2);
  EXPECT_EQ(img->height(), 1);
  EXPECT_EQ(img->getPixel32(0, 0), 0xFFFF0000u);
  EXPECT_EQ(img->getPixel32(1, 0), 0x800000FFu);
  EXPECT_EQ(Assets::getBitmapData("assets/data/two.png"), img);  // cached
  EXPECT_NE(Assets::getBitmapData("assets/data/two.png", false), img);
  Messages log;
  // A picture that does not decode is told once, naming its file, as a damaged one is.
  for (int round = 0; round < 2; ++round) EXPECT_EQ(Assets::getBitmapData("assets/data/bad.png"), nullptr);
  EXPECT_EQ(log.lines, std::vector<std::string>{"Game file " + fs::canonical(game).string() +
                                                "/assets/data/bad.png is damaged (it cannot be read as a picture: "
                                                "truncated PNG); the game may look or sound wrong"});
  EXPECT_EQ(Assets::getBitmapData("assets/data/none.png"), nullptr);
  EXPECT_TRUE(log.contains("There is no image asset with an ID of \"assets/data/none.png\""));
}

// What getBitmapData gives for an id: the image's size and pixels, or what it said.
std::string imageOutcome(std::string_view id) {
  Messages log;
  auto img = Assets::getBitmapData(id, false);
  if (!img) {
    std::string said = "null:";
    for (const auto& l : log.lines) said += " " + l;
    return said;
  }
  std::string out = std::to_string(img->width()) + "x" + std::to_string(img->height());
  for (int y = 0; y < img->height(); ++y)
    for (int x = 0; x < img->width(); ++x) out += " " + std::to_string(img->getPixel32(x, y));
  return out;
}

TEST_F(AssetsTest, ImagesDecodedAheadAreThoseOfThePlainPath) {
  std::vector<uint8_t> rgba;
  for (int i = 0; i < 37 * 5; ++i)
    rgba.insert(rgba.end(), {uint8_t(i * 7), uint8_t(255 - i), uint8_t(i * 13), uint8_t(i % 3 == 0 ? 255 : i)});
  writeFile(game / "assets/data/pattern.png", pngOf(37, 5, rgba));
  writeFile(game / "assets/data/two.png", pngOf(2, 1, {255, 0, 0, 255, 0, 0, 255, 128}));
  writeFile(game / "assets/data/bad.png", std::string("\x89PNG\r\n\x1a\nbroken"));
  // A picture outside the game folder, reached through a link inside it.
  writeFile(dir.path / "outside.png", pngOf(2, 1, {255, 0, 0, 255, 0, 0, 255, 128}));
  fs::create_symlink(dir.path / "outside.png", game / "assets/data/out.png");
  const std::vector<std::string> ids{"assets/data/pattern.png", "assets/data/two.png", "assets/data/bad.png",
                                     "assets/data/out.png", "assets/data/none.png"};
  std::vector<std::string> plain;
  for (const auto& id : ids) plain.push_back(imageOutcome(id));
  EXPECT_EQ(plain[0].substr(0, 4), "37x5");
  EXPECT_NE(plain[2].find("/bad.png is damaged (it cannot be read as a picture"), std::string::npos);
  EXPECT_NE(plain[3].find("Asset path refused"), std::string::npos);
  EXPECT_NE(plain[4].find("There is no image asset"), std::string::npos);

  Assets::decodeAhead(ids);
  // Each one decoded or failed on a worker, none taken yet.
  EXPECT_EQ(Assets::settleDecodedAhead(), ids.size());
  // A refused name and a damaged file were said the first time already.
  const std::string refusal = " Asset path refused (path leads out of the asset folder): assets/data/out.png";
  plain[3].erase(plain[3].find(refusal), refusal.size());
  plain[2] = "null:";
  for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(imageOutcome(ids[i]), plain[i]) << ids[i];
  EXPECT_EQ(Assets::settleDecodedAhead(), 0u);
  // Taken once: a second ask decodes again.
  EXPECT_EQ(imageOutcome(ids[0]), plain[0]);
  // A file added in memory after its disk file was queued is the one read.
  Assets::decodeAhead({ids[1]});
  Assets::getLibrary("default")->addFile(ids[1], pngOf(1, 1, {9, 8, 7, 255}));
  EXPECT_EQ(imageOutcome(ids[1]), "1x1 " + std::to_string(0xFF090807u));
}

// A picture that may never show is decoded ahead all the same (so that it is known to
// decode), handed over holding only its file's bytes, and read as the plain path reads it.
TEST_F(AssetsTest, ImagesThatMayNeverShowAreHandedOverAsTheirFileBytes) {
  std::vector<uint8_t> rgba;
  for (int i = 0; i < 9 * 4; ++i)
    rgba.insert(rgba.end(), {uint8_t(i * 7), uint8_t(255 - i), uint8_t(i), uint8_t(i * 5)});
  writeFile(game / "assets/data/look.png", pngOf(9, 4, rgba));
  writeFile(game / "assets/data/bad.png", std::string("\x89PNG\r\n\x1a\nbroken"));
  const std::string plain = imageOutcome("assets/data/look.png"), bad = imageOutcome("assets/data/bad.png");
  Assets::decodeAhead({}, {"assets/data/look.png", "assets/data/bad.png"});
  EXPECT_EQ(Assets::settleDecodedAhead(), 2u);
  auto look = Assets::getBitmapData("assets/data/look.png", false);
  ASSERT_NE(look, nullptr);
  EXPECT_TRUE(look->pixelsReleased());
  EXPECT_EQ(look->width(), 9);
  EXPECT_NE(bad.find("/bad.png is damaged"), std::string::npos) << bad;
  EXPECT_EQ(imageOutcome("assets/data/bad.png"), "null:");  // told the first time
  Assets::decodeAhead({}, {"assets/data/look.png"});
  EXPECT_EQ(imageOutcome("assets/data/look.png"), plain);
}

// While pictures wait to show, every picture, decoded here or ahead, holds only its
// file's bytes and reads as the plain path reads it; a reset lets pictures keep their
// pixels again.
TEST_F(AssetsTest, PicturesWaitingToShowHoldOnlyTheirFileBytes) {
  std::vector<uint8_t> rgba;
  for (int i = 0; i < 6 * 5; ++i) rgba.insert(rgba.end(), {uint8_t(i * 9), uint8_t(200 - i), uint8_t(i * 3), 255});
  writeFile(game / "assets/data/plain.png", pngOf(6, 5, rgba));
  writeFile(game / "assets/data/ahead.png", pngOf(6, 5, rgba));
  const std::string plain = imageOutcome("assets/data/plain.png");
  Assets::setPicturesWaitToShow(true);
  Assets::decodeAhead({"assets/data/ahead.png"});
  EXPECT_EQ(Assets::settleDecodedAhead(), 1u);
  for (const char* id : {"assets/data/plain.png", "assets/data/ahead.png"}) {
    auto picture = Assets::getBitmapData(id);
    ASSERT_NE(picture, nullptr) << id;
    EXPECT_TRUE(picture->pixelsReleased()) << id;
    EXPECT_EQ(picture->width(), 6) << id;
    EXPECT_EQ(imageOutcome(id), plain) << id;
  }
  Assets::resetStatics();
  Assets::libraryPaths["default"] = (game / "manifest/default.json").string();
  ASSERT_NE(Assets::loadLibrary("default"), nullptr);
  EXPECT_FALSE(Assets::getBitmapData("assets/data/plain.png")->pixelsReleased());
}

TEST_F(AssetsTest, ImagesDecodedAheadAndNotTakenAreDropped) {
  writeFile(game / "assets/data/two.png", pngOf(2, 1, {255, 0, 0, 255, 0, 0, 255, 128}));
  auto cached = Assets::getBitmapData("assets/data/two.png");
  std::vector<std::string> ids(50, "assets/data/two.png");
  for (int i = 0; i < 50; ++i) ids.push_back("assets/data/copy-" + std::to_string(i) + ".png");
  Assets::decodeAhead(ids);  // a cached image is not decoded again
  Assets::dropDecodedAhead();
  EXPECT_EQ(Assets::settleDecodedAhead(), 0u);
  EXPECT_EQ(Assets::getBitmapData("assets/data/two.png"), cached);
  Assets::decodeAhead(ids);
  Assets::resetStatics();  // joins the workers with files still queued
  EXPECT_EQ(Assets::settleDecodedAhead(), 0u);
}

// A file of the game that is not as it was shipped is said once, naming the file: a
// cut one, one with a byte changed, one that is gone. It is still read as it is.
TEST(AssetSums, ADamagedOrMissingGameFileIsToldOnceNamingIt) {
  testmedia::TempDir dir;
  const fs::path game = dir.path / "game";
  const std::string text = "0123456789";
  for (const char* name : {"whole.txt", "cut.txt", "flipped.txt", "gone.txt"})
    writeFile(game / "assets/data" / name, text);
  // The length and CRC-32 of "0123456789".
  std::string assets;
  for (const char* name : {"whole.txt", "cut.txt", "flipped.txt", "gone.txt"})
    assets += std::string(assets.empty() ? "" : ",") + R"({"id": "assets/data/)" + name +
              R"(", "size": 10, "crc32": 2793719750})";
  writeFile(game / "manifest/default.json", R"({"rootPath": "..", "assets": [)" + assets + "]}");
  writeFile(game / "assets/data/cut.txt", std::string("012345"));
  writeFile(game / "assets/data/flipped.txt", std::string("0123456788"));
  fs::remove(game / "assets/data/gone.txt");
  auto lib = AssetLibrary::fromManifestFile((game / "manifest/default.json").string());
  Messages log;
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(lib->getText("assets/data/whole.txt"), text);
    EXPECT_EQ(lib->getText("assets/data/cut.txt"), "012345");
    EXPECT_EQ(lib->getText("assets/data/flipped.txt"), "0123456788");
    EXPECT_FALSE(lib->getText("assets/data/gone.txt"));
  }
  const std::string data = fs::canonical(game / "assets/data").string();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Game file " + data +
                                                     "/cut.txt is damaged (it holds 6 bytes, not the 10 shipped); "
                                                     "the game may look or sound wrong",
                                                 "Game file " + data +
                                                     "/flipped.txt is damaged (its bytes are not those shipped); "
                                                     "the game may look or sound wrong",
                                                 "Game file " + data + "/gone.txt cannot be read: it is missing"}));
}

// The length comes first, from the file's size: a listed file longer than shipped, and
// any file past the bound of one read whole, is told once and never read (the sparse
// files here would take gigabytes read); the manifest too has its bound.
TEST(AssetSums, AnOverSizeFileIsToldOnceAndNotRead) {
  testmedia::TempDir dir;
  const fs::path game = dir.path / "game";
  writeFile(game / "assets/data/listed.txt", std::string("0123456789"));
  writeFile(game / "assets/data/folder.bin", std::string("x"));
  writeFile(game / "manifest/default.json", std::string(R"({"rootPath": "..", "folders": ["assets"], "assets": [
      {"id": "assets/data/listed.txt", "size": 10, "crc32": 2793719750}]})"));
  fs::resize_file(game / "assets/data/listed.txt", std::uint64_t{2} << 30);
  fs::resize_file(game / "assets/data/folder.bin", AssetLibrary::kMaxFileBytes + 1);
  auto lib = AssetLibrary::fromManifestFile((game / "manifest/default.json").string());
  Messages log;
  for (int round = 0; round < 3; ++round) {
    EXPECT_FALSE(lib->getBytes("assets/data/listed.txt"));
    EXPECT_FALSE(lib->getBytes("assets/data/folder.bin"));
  }
  const std::string data = fs::canonical(game / "assets/data").string();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Game file " + data +
                                                     "/listed.txt is damaged (it holds 2147483648 bytes, not the 10 "
                                                     "shipped); it is not read",
                                                 "Game file " + data +
                                                     "/folder.bin is not read: it holds 536870913 bytes, more than the "
                                                     "512 MiB a file of the game may hold"}));
  fs::resize_file(game / "manifest/default.json", std::uint64_t{2} << 30);
  try {
    AssetLibrary::fromManifestFile((game / "manifest/default.json").string());
    ADD_FAILURE() << "an over-size manifest was read";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Bad asset manifest " + (game / "manifest/default.json").string() +
                                         ": it holds 2147483648 bytes, more than the 16 MiB a manifest may hold");
  }
}

// A listed file looked for and not there is told, whoever looks: an existence check,
// a streamed piece of music, a read; a streamed file is held to its sums in pieces.
TEST(AssetSums, AListedFileMissingBehindAnExistenceCheckOrStreamedIsTold) {
  testmedia::TempDir dir;
  const fs::path game = dir.path / "game";
  Audio::openNull();
  auto pcm = testmedia::tone(4410, 1, 44100, 441, 0.5);
  const std::vector<uint8_t> ogg = testmedia::encodeOgg(pcm, 1, 44100);
  writeFile(game / "assets/music/sound-9.ogg", ogg);
  writeFile(game / "assets/music/sound-8.ogg", ogg);
  writeFile(game / "manifest/default.json",
            R"({"rootPath": "..", "assets": [{"id": "assets/data/pack-events.txt", "size": 3, "crc32": 1},
                {"id": "assets/music/sound-7.ogg", "size": 3, "crc32": 1},
                {"id": "assets/music/sound-8.ogg", "size": )" +
                std::to_string(ogg.size()) + R"(, "crc32": 1},
                {"id": "assets/music/sound-9.ogg", "size": )" +
                std::to_string(ogg.size() + 1) + R"(, "crc32": 1}]})");
  Assets::resetStatics();
  Assets::libraryPaths["default"] = (game / "manifest/default.json").string();
  ASSERT_NE(Assets::loadLibrary("default"), nullptr);
  Messages log;
  for (int round = 0; round < 2; ++round) {
    EXPECT_FALSE(Assets::exists("assets/data/pack-events.txt"));
    EXPECT_EQ(Assets::getMusic("assets/music/sound-7.ogg"), nullptr);
    EXPECT_NE(Assets::getMusic("assets/music/sound-8.ogg"), nullptr);
    EXPECT_NE(Assets::getMusic("assets/music/sound-9.ogg"), nullptr);
  }
  const std::string root = fs::canonical(game).string();
  std::vector<std::string> told;
  for (const auto& l : log.lines)
    if (l.rfind("Game file ", 0) == 0) told.push_back(l);
  EXPECT_EQ(told, (std::vector<std::string>{
                      "Game file " + root + "/assets/data/pack-events.txt cannot be read: it is missing",
                      "Game file " + root + "/assets/music/sound-7.ogg cannot be read: it is missing",
                      "Game file " + root +
                          "/assets/music/sound-8.ogg is damaged (its bytes are not those "
                          "shipped); the game may look or sound wrong",
                      "Game file " + root + "/assets/music/sound-9.ogg is damaged (it holds " +
                          std::to_string(ogg.size()) + " bytes, not the " + std::to_string(ogg.size() + 1) +
                          " shipped); the game may look or sound wrong"}));
  Assets::resetStatics();
  Audio::close();
}

// A file of the wrong kind with the sums of its own (a sound as a picture, a text as a
// sound or as music) is told once as damaged, naming its file, however often it is
// asked for; one whose bytes are not those shipped as well is told once of that.
TEST(AssetSums, AFileOfTheWrongKindIsToldOnceAsDamaged) {
  testmedia::TempDir dir;
  const fs::path game = dir.path / "game";
  Audio::openNull();
  const std::vector<uint8_t> ogg = testmedia::encodeOgg(testmedia::tone(441, 1, 44100, 441, 0.5), 1, 44100);
  const std::string text = "Day1=>Monday\n";
  writeFile(game / "assets/graphics/picture.png", ogg);
  writeFile(game / "assets/sfx/sound.ogg", text);
  writeFile(game / "assets/music/tune.ogg", text);
  writeFile(game / "assets/graphics/changed.png", ogg);
  std::string assets;
  for (const char* id : {"assets/graphics/picture.png", "assets/sfx/sound.ogg", "assets/music/tune.ogg"}) {
    const auto sums = digestOfFile(game / id);
    ASSERT_TRUE(sums);
    assets += std::string(R"({"id": ")") + id + R"(", "size": )" + std::to_string(sums->size) + R"(, "crc32": )" +
              std::to_string(sums->crc32) + "},";
  }
  assets += R"({"id": "assets/graphics/changed.png", "size": )" + std::to_string(ogg.size()) + R"(, "crc32": 1})";
  writeFile(game / "manifest/default.json", R"({"rootPath": "..", "assets": [)" + assets + "]}");
  Assets::resetStatics();
  Assets::libraryPaths["default"] = (game / "manifest/default.json").string();
  ASSERT_NE(Assets::loadLibrary("default"), nullptr);
  Messages log;
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(Assets::getBitmapData("assets/graphics/picture.png", false), nullptr);
    EXPECT_EQ(Assets::getSound("assets/sfx/sound.ogg", false), nullptr);
    EXPECT_EQ(Assets::getMusic("assets/music/tune.ogg"), nullptr);
    EXPECT_EQ(Assets::getBitmapData("assets/graphics/changed.png", false), nullptr);
  }
  const std::string root = fs::canonical(game).string(), wrong = "; the game may look or sound wrong";
  EXPECT_EQ(
      log.lines,
      (std::vector<std::string>{
          "Game file " + root +
              "/assets/graphics/picture.png is damaged (it cannot be read as a picture: not a "
              "PNG image)" +
              wrong,
          "Game file " + root +
              "/assets/sfx/sound.ogg is damaged (it cannot be read as a sound: neither Ogg "
              "Vorbis nor WAV data)" +
              wrong,
          "Game file " + root + "/assets/music/tune.ogg is damaged (it cannot be read as Ogg Vorbis music)" + wrong,
          "Game file " + root + "/assets/graphics/changed.png is damaged (its bytes are not those shipped)" + wrong}));
  Assets::resetStatics();
  Audio::close();
}

// A picture decoded ahead that is not as shipped is left to the plain path, which says so.
TEST_F(AssetsTest, APictureNotAsShippedIsToldWhenDecodedAhead) {
  const std::vector<uint8_t> png = pngOf(2, 1, {255, 0, 0, 255, 0, 0, 255, 128});
  writeFile(game / "assets/data/two.png", png);
  writeFile(game / "manifest/default.json", std::string(R"({"rootPath": "..", "assets": [
      {"id": "assets/data/two.png", "size": )") +
                                                std::to_string(png.size() + 1) + R"(, "crc32": 1}]})");
  Assets::resetStatics();
  Assets::libraryPaths["default"] = (game / "manifest/default.json").string();
  ASSERT_NE(Assets::loadLibrary("default"), nullptr);
  Assets::decodeAhead({"assets/data/two.png"});
  Assets::settleDecodedAhead();
  Messages log;
  ASSERT_NE(Assets::getBitmapData("assets/data/two.png"), nullptr);
  EXPECT_TRUE(log.contains("/two.png is damaged (it holds")) << (log.lines.empty() ? "" : log.lines[0]);
}

// The pictures of one scene hold at most kMaxScenePixels together: the one that would
// pass it is refused from its header, undecoded, and said once however often it is asked
// for; the next scene counts afresh. A picture counted once counts once.
TEST_F(AssetsTest, AScenesPicturesAreCappedTogether) {
  ASSERT_EQ(bitmap::kMaxScenePixels, 32u << 20);
  const auto solid = [](int w, int h) { return pngOf(w, h, std::vector<uint8_t>(std::size_t(w) * h * 4, 200)); };
  writeFile(game / "assets/data/half.png", solid(4096, 4096));  // 16 M pixels
  writeFile(game / "assets/data/small.png", solid(4, 4));
  // Only a header, of 16 M pixels and a row: never read further.
  std::vector<uint8_t> header{0x89, 'P',  'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0,
                              0,    0x10, 0,   0,   0,    0x10, 0x01, 8,    6, 0, 0, 0,  0,   0,   0,   0};
  writeFile(game / "assets/data/more.png", header);
  Assets::beginScenePictures();
  ASSERT_NE(Assets::getBitmapData("assets/data/half.png", false), nullptr);
  ASSERT_NE(Assets::getBitmapData("assets/data/half.png", false), nullptr);  // the same picture again
  Messages log;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Assets::getBitmapData("assets/data/more.png"), nullptr);
  EXPECT_EQ(log.lines, std::vector<std::string>{"Picture \"assets/data/more.png\" of 4096 x 4097 pixels is not shown: "
                                                "the pictures of a scene may hold 33554432 pixels together"});
  EXPECT_NE(Assets::getBitmapData("assets/data/small.png"), nullptr);
  // The next scene: the picture counts again from nothing.
  Assets::beginScenePictures();
  EXPECT_NE(Assets::getBitmapData("assets/data/half.png", false), nullptr);
  EXPECT_EQ(log.lines.size(), 1u);
}

// A refused name is logged once however often it is asked for, with the bytes that would
// cut the line short written out.
TEST_F(AssetsTest, ARefusedNameIsLoggedOnceAndWhole) {
  Messages log;
  const std::string id("assets/data/no\0te.txt\x1b", 22);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Assets::getText(id).has_value());
  EXPECT_EQ(log.lines,
            std::vector<std::string>{"Asset path refused (NUL byte in path): assets/data/no\\x00te.txt\\x1B"});
  EXPECT_EQ(printableName(std::string("a\0b\x7f\x01\xC3\xA9", 7)), "a\\x00b\\x7F\\x01\xC3\xA9");
}

TEST_F(AssetsTest, SoundsPreloadedAndStreamed) {
  Audio::openNull();
  auto pcm = testmedia::tone(4410, 1, 44100, 441, 0.5);
  writeFile(game / "assets/sfx/sound-7.ogg", testmedia::encodeOgg(pcm, 1, 44100));
  writeFile(game / "assets/sfx/sound-8.wav", testmedia::encodeWav16(pcm, 1, 44100));
  writeFile(game / "assets/music/sound-9.ogg", testmedia::encodeOgg(pcm, 1, 44100));
  Assets::registerLibrary("default", AssetLibrary::fromFolder(game));
  auto ogg = Assets::getSound("assets/sfx/sound-7.ogg", false);
  ASSERT_NE(ogg, nullptr);
  EXPECT_FALSE(ogg->buffer()->streaming());
  EXPECT_DOUBLE_EQ(ogg->length(), 100.0);
  auto wav = Assets::getSound("assets/sfx/sound-8.wav");
  ASSERT_NE(wav, nullptr);
  EXPECT_DOUBLE_EQ(wav->length(), 100.0);
  auto music = Assets::getMusic("assets/music/sound-9.ogg");
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->buffer()->streaming());
  EXPECT_DOUBLE_EQ(music->length(), 100.0);
  Messages log;
  EXPECT_EQ(Assets::getSound("assets/sfx/sound-1.ogg"), nullptr);
  EXPECT_TRUE(log.contains("There is no sound asset with an ID of \"assets/sfx/sound-1.ogg\""));
  EXPECT_EQ(Assets::getMusic("assets/sfx/../../../secret.txt"), nullptr);
  Audio::close();
}

TEST(BuiltinTexts, ComeFromTheProgramsSource) {
  Assets::resetStatics();
  EXPECT_FALSE(Assets::getBuiltinText("config/game-config.json").has_value());
  Assets::setBuiltinTextSource([](std::string_view name) -> std::optional<std::string> {
    if (name == "config/game-config.json") return std::string("{}");
    return std::nullopt;
  });
  EXPECT_EQ(Assets::getBuiltinText("config/game-config.json"), "{}");
  EXPECT_FALSE(Assets::getBuiltinText("config/preloadPaths.txt").has_value());
  Assets::resetStatics();
}

}  // namespace

namespace {

TEST(PreloaderTest, LoadsNamedLibrariesAndTheirPreloadedAssets) {
  Assets::resetStatics();
  testmedia::TempDir dir;
  fs::path game = dir.path / "game";
  writeFile(game / "assets/data/a.txt", std::string("12345"));
  writeFile(game / "assets/graphics/p.png", pngOf(1, 1, {1, 2, 3, 4}));
  writeFile(game / "manifest/default.json", std::string(R"({
    "rootPath": "..", "folders": ["assets"],
    "preload": ["assets/data/a.txt", "assets/graphics/p.png", "assets/data/gone.txt"]})"));
  Assets::libraryPaths["default"] = (game / "manifest/default.json").string();
  uint64_t pngBytes = fs::file_size(game / "assets/graphics/p.png");
  Preloader pre;
  pre.addLibraryName("default");
  pre.addLibraryName("missing");
  std::vector<std::pair<uint64_t, uint64_t>> progress;
  int completed = 0;
  pre.onProgress.add([&](uint64_t l, uint64_t t) { progress.emplace_back(l, t); });
  pre.onComplete.add([&] { ++completed; });
  Messages log;
  pre.load();
  EXPECT_TRUE(pre.complete());
  EXPECT_EQ(completed, 1);
  // In the order of the preload map (sorted ids); the missing file counts 0 bytes.
  std::vector<std::pair<uint64_t, uint64_t>> want = {
      {5, 5 + pngBytes}, {5, 5 + pngBytes}, {5 + pngBytes, 5 + pngBytes}};
  EXPECT_EQ(progress, want);
  EXPECT_TRUE(log.contains("There is no asset library named \"missing\""));
  EXPECT_TRUE(log.contains("Could not preload asset \"default:assets/data/gone.txt\""));
  // The image is in the cache now.
  EXPECT_EQ(Assets::getBitmapData("assets/graphics/p.png"), Assets::getBitmapData("assets/graphics/p.png"));
  Assets::resetStatics();
}

}  // namespace
