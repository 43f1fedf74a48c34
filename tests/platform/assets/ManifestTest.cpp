// The asset manifest read straight into the library it lists: what it keeps of each
// part, what it refuses and says, and the heap the read holds on any text (no tree of
// the whole text between), as a save's read is held.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/JsonBounds.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/AssetPath.h"
#include "support/files/TempFolder.h"
#include "support/measure/HeapCount.h"

namespace fs = std::filesystem;
using platform::AssetLibrary;
using platform::AssetType;

namespace {

// What reading the text says when it refuses it, or "" when it gives a library.
std::string refusalOf(const std::string& text, const fs::path& dir) {
  try {
    AssetLibrary::fromManifestText(text, dir);
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

std::string joined(const std::string& open, std::size_t n, const std::function<std::string(std::size_t)>& item,
                   const std::string& close) {
  std::string out = open;
  for (std::size_t i = 0; i < n; ++i) out += (i ? "," : "") + item(i);
  return out + close;
}

std::string hex(std::size_t i) {
  char buf[20];
  std::snprintf(buf, sizeof buf, "%zx", i);
  return buf;
}

// Every part is read wherever it stands in the text, a key given twice counts as its
// last, and keys the manifest does not know are skipped whatever they hold.
TEST(ManifestText, ThePartsAreReadInAnyOrderAndTheRestSkipped) {
  testsupport::TempFolder dir;
  auto lib = AssetLibrary::fromManifestText(
      R"({"assets": [{"type": "TEXT", "id": "assets/a.bin", "size": 3, "extra": {"id": "no", "deep": [[{}]]},
                      "crc32": 7},
                     {"id": "assets/b.png", "path": "assets/other.png"}],
          "preload": ["first"], "unknown": [{"assets": [{"id": "no"}]}], "name": "lib",
          "preload": ["assets/a.bin"], "folders": ["assets"], "rootPath": "."})",
      dir.path);
  EXPECT_EQ(lib->name(), "lib");
  EXPECT_EQ(lib->root(), fs::canonical(dir.path));
  EXPECT_EQ(lib->typeOf("assets/a.bin"), AssetType::Text);
  ASSERT_TRUE(lib->sumsOf("assets/a.bin"));
  EXPECT_EQ(lib->sumsOf("assets/a.bin")->size, 3u);
  EXPECT_EQ(lib->sumsOf("assets/a.bin")->crc32, 7u);
  EXPECT_EQ(lib->typeOf("assets/b.png"), AssetType::Image);
  EXPECT_EQ(lib->listedPath("assets/b.png"), "assets/other.png");
  EXPECT_EQ(lib->listedPath("no"), std::nullopt);
  EXPECT_EQ(lib->listedPath("assets/c.txt"), "assets/c.txt");  // through the folder
  EXPECT_EQ(lib->preload, (std::map<std::string, bool>{{"assets/a.bin", true}}));

  auto twice = AssetLibrary::fromManifestText(
      R"({"rootPath": ".", "assets": [{"id": "x"}], "assets": [{"id": "y"}], "name": "a", "name": "b"})", dir.path);
  EXPECT_EQ(twice->list(), std::vector<std::string>{"y"});
  EXPECT_EQ(twice->name(), "b");
  // Without the optional parts: "default", the folder above the manifest's, nothing listed.
  fs::create_directories(dir.path / "manifest");
  auto bare = AssetLibrary::fromManifestText("{}", dir.path / "manifest");
  EXPECT_EQ(bare->name(), "default");
  EXPECT_EQ(bare->root(), fs::canonical(dir.path));
  EXPECT_TRUE(bare->list().empty());
}

// A part of the wrong kind, an asset without an id, a number that cannot be a size or
// a sum, or lists and maps nested past kMaxJsonDepth are refused, saying which.
TEST(ManifestText, WhatCannotBeAManifestIsRefusedSayingWhy) {
  testsupport::TempFolder dir;
  const int most = platform::kMaxJsonDepth;
  auto nested = [](int lists) { return R"({"x": )" + std::string(lists, '[') + std::string(lists, ']') + "}"; };
  struct Case {
    std::string text;
    std::string refusal;  // "" when read
  } cases[] = {
      {"[1]", "the manifest is not a JSON object"},
      {R"("assets")", "the manifest is not a JSON object"},
      {R"({"name": 5})", R"("name" holds a number, not a text)"},
      {R"({"rootPath": ["."]})", R"("rootPath" holds a list, not a text)"},
      {R"({"assets": {"id": "a"}})", R"("assets" holds a map, not a list)"},
      {R"({"preload": "a"})", R"("preload" holds a text, not a list)"},
      {R"({"assets": [1]})", R"("assets" holds a number in place of an asset)"},
      {R"({"assets": [{"path": "a"}]})", R"(an asset of "assets" has no "id")"},
      {R"({"assets": [{"id": 7}]})", R"(the "id" of an asset is a number, not a text)"},
      {R"({"assets": [{"id": "a", "size": -1, "crc32": 1}]})",
       R"(the "size" of an asset is a negative number, not a whole number from 0)"},
      {R"({"assets": [{"id": "a", "size": 1.5, "crc32": 1}]})",
       R"(the "size" of an asset is a number with a fraction, not a whole number from 0)"},
      {R"({"assets": [{"id": "a", "size": 1, "crc32": 4294967296}]})", R"(the "crc32" of an asset is past 32 bits)"},
      {R"({"assets": [{"id": "a", "type": "MOVIE"}]})", R"(asset "a" has an unknown type)"},
      {R"({"folders": [["a"]]})", R"("folders" holds a list in place of a folder)"},
      {R"({"preload": [null]})", R"("preload" holds null in place of an asset id)"},
      {nested(most - 1), ""},
      {nested(most), "the manifest nests deeper than 256 levels"},
  };
  for (const Case& c : cases) EXPECT_EQ(refusalOf(c.text, dir.path), c.refusal) << c.text.substr(0, 80);
  EXPECT_NE(refusalOf(R"({"assets": [)", dir.path).find("parse error"), std::string::npos);
  EXPECT_NE(refusalOf(R"({} {})", dir.path).find("parse error"), std::string::npos);
}

// More folders than a confinement keeps resolved: each is still resolved right.
TEST(ManifestText, AConfinementPastTheFoldersItKeepsResolvesAlike) {
  testsupport::TempFolder dir;
  const fs::path root = fs::canonical(dir.path);
  fs::create_directory(root / "out");
  fs::create_directory_symlink("/", root / "out/up");
  platform::FolderConfinement inside(root);
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < platform::FolderConfinement::kMaxFolders + 10; ++i)
      EXPECT_EQ(inside.resolve(hex(i) + "/f"), root / hex(i) / "f");
    std::string why;
    EXPECT_FALSE(inside.resolve("out/up/etc/passwd", &why));
    EXPECT_EQ(why, "path leads out of the asset folder");
  }
}

struct Shape {
  const char* name;
  std::string text;
  bool read;  // or refused
  friend void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }
};

class ManifestMemory : public ::testing::TestWithParam<Shape> {};

// On any text, a refused one or one read, the read holds at most kJsonHeapPerByte
// bytes of the heap per byte of it, the library it gives among them.
TEST_P(ManifestMemory, HoldsAtMostTheBoundPerByte) {
  testsupport::TempFolder dir;
  const std::string& text = GetParam().text;
  ASSERT_GT(text.size(), std::size_t{1} << 20);
  const std::size_t before = heapcount::held;
  heapcount::mark();
  std::string refusal = refusalOf(text, dir.path);
  const std::size_t peak = heapcount::peak - before;
  EXPECT_EQ(refusal.empty(), GetParam().read) << refusal;
  EXPECT_LE(peak, platform::kJsonHeapPerByte * text.size()) << "peak " << peak << ", text " << text.size();
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ManifestMemory,
    ::testing::Values(
        Shape{"NestedLists", R"({"x": )" + std::string(std::size_t{3} << 19, '['), false},
        Shape{"AssetsWithoutIds", joined(R"({"assets": [)", 600000, [](std::size_t) { return "{}"; }, "]}"), false},
        Shape{"Assets",
              joined(R"({"rootPath": ".", "assets": [)", 100000,
                     [](std::size_t i) { return R"({"id":")" + hex(i) + R"("})"; }, "]}"),
              true},
        Shape{"AssetsEachInAFolder",
              joined(R"({"rootPath": ".", "assets": [)", 80000,
                     [](std::size_t i) { return R"({"id":")" + hex(i) + R"(/a"})"; }, "]}"),
              true},
        Shape{"AssetsWithAllTheirParts",
              joined(R"({"rootPath": ".", "assets": [)", 30000,
                     [](std::size_t i) {
                       return R"({"id":"assets/graphics/1x/sprite-)" + hex(i) + R"(.png","path":"p)" + hex(i) +
                              R"(","type":"IMAGE","size":1,"crc32":2})";
                     },
                     "]}"),
              true},
        Shape{"Preload", joined(R"({"preload": [)", 250000, [](std::size_t i) { return "\"" + hex(i) + "\""; }, "]}"),
              true},
        Shape{"Folders",
              joined(R"({"rootPath": ".", "folders": [)", 160000, [](std::size_t i) { return "\"" + hex(i) + "\""; },
                     "]}"),
              true},
        Shape{"UnknownKeys", joined(R"({"x": [)", 400000, [](std::size_t) { return "{}"; }, "]}"), true}));

}  // namespace
