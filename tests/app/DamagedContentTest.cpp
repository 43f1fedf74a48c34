// The program on hostile input, run as a player runs it: a screenshot's name that is
// not a regular file, and copies of the shipped game with files of the wrong kind in
// place of its own (their size and sums in the manifest matched, as a copy damaged
// alike would have them) or records too large to read. Each ends told, on standard
// error, naming the file, and nothing the player did not name is replaced.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/WholeFile.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/PNG.h"
#include "platform/store/StoreFiles.h"
#include "support/files/FileText.h"
#include "support/files/TempFolder.h"
#include "support/media/TestMedia.h"
#include "support/process/GameProcess.h"
#include "support/wait/Wait.h"

namespace fs = std::filesystem;

namespace {

using testsupport::fileText;

// The three small files of the wrong kind.
std::vector<std::uint8_t> tinyPng() { return platform::bitmap::encodePNG(platform::bitmap::BitmapData(2, 2, true, 0)); }
std::vector<std::uint8_t> tinyOgg() { return testmedia::encodeOgg(testmedia::tone(441, 1, 44100, 441, 0.5), 1, 44100); }
std::vector<std::uint8_t> someText() {
  const std::string text = "Day1=>Monday\n";
  return {text.begin(), text.end()};
}

using ProgramRun = testsupport::GameRun;

class DamagedContent : public ::testing::Test {
 protected:
  // A copy of the built game to damage, and a data folder of the runs' own.
  void SetUp() override {
    fs::create_directories(game);
    fs::copy(fs::path(SKV_GAME_DIR) / "manifest", game / "manifest", fs::copy_options::recursive);
    fs::copy(fs::path(SKV_GAME_DIR) / "assets", game / "assets", fs::copy_options::recursive);
    fs::create_directories(data);
    std::ifstream in(game / "manifest/default.json");
    manifest = nlohmann::json::parse(in);
  }

  // The file of an id in place of the game's, its size and sums given in the manifest
  // as its own; a size alone makes a file of that many zero bytes (none on the disk).
  void replace(const std::string& id, const std::vector<std::uint8_t>& bytes, std::uint64_t size = 0) {
    const fs::path file = game / id;
    ASSERT_TRUE(fs::is_regular_file(file)) << id;
    testmedia::writeFile(file, bytes);
    if (size) fs::resize_file(file, size);
    const std::optional<platform::FileDigest> digest = size ? std::nullopt : platform::digestOfFile(file);
    ASSERT_TRUE(digest || size) << id;
    bool listed = false;
    for (auto& a : manifest["assets"])
      if (a["id"] == id) {
        a["size"] = digest ? digest->size : size;
        a["crc32"] = digest ? digest->crc32 : 0;
        listed = true;
      }
    ASSERT_TRUE(listed) << id;
    std::ofstream(game / "manifest/default.json", std::ios::trunc) << manifest.dump(1);
  }
  void replaceAtEveryScale(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    for (const char* scale : {"1x", "1.5x", "2x", "4x"})
      replace(std::string("assets/graphics/") + scale + "/" + name, bytes);
  }

  // The program, started in `folder` with these arguments.
  ProgramRun run(const std::vector<std::string>& args, const fs::path& folder = {}) const {
    return testsupport::GameProcess::runToEnd(
        {.arguments = args, .data = data, .folder = folder.empty() ? game : folder, .errors = data / "said.txt"});
  }

  // The lines said that name the file, as the program names it.
  std::vector<std::string> linesAbout(const ProgramRun& r, const std::string& id) const {
    const std::string file = (fs::canonical(game) / id).string();
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < r.said.size()) {
      std::size_t end = r.said.find('\n', at);
      if (end == std::string::npos) end = r.said.size();
      const std::string line = r.said.substr(at, end - at);
      if (line.find(file) != std::string::npos)
        out.push_back(line.substr(0, line.find(file)) + id + line.substr(line.find(file) + file.size()));
      at = end + 1;
    }
    return out;
  }

  testsupport::TempFolder folder;
  const fs::path game = folder.path / "game";
  const fs::path data = folder.path / "data";
  nlohmann::json manifest;
};

const std::string kMayLookWrong = "; the game may look or sound wrong";

// A picture in place of a scene's tiles, a sound in place of a picture, text in place
// of music: the level plays on and each is told once, naming its file.
TEST_F(DamagedContent, FilesOfTheWrongKindInALevelAreEachToldOnce) {
  replace("assets/data/scene-14.scn", tinyPng());
  replaceAtEveryScale("background-1210-0.png", tinyOgg());
  replace("assets/music/sound-1077.ogg", someText());
  const ProgramRun r =
      run({"--headless", "--scene", "14", "--frames", "30", "--screenshot", (folder.path / "shot.png").string()});
  EXPECT_EQ(r.exitCode, 0) << r.said;
  // The PNG's first four bytes, 89 50 4E 47, read as the first layer's length.
  EXPECT_EQ(linesAbout(r, "assets/data/scene-14.scn"),
            std::vector<std::string>{"Game file assets/data/scene-14.scn is damaged (it is not the tile layers of "
                                     "scene 14: layer 1 is given -1991225785 bytes, not 8 and whole runs of 8)" +
                                     kMayLookWrong})
      << r.said;
  EXPECT_EQ(
      linesAbout(r, "assets/graphics/2x/background-1210-0.png"),
      std::vector<std::string>{"Game file assets/graphics/2x/background-1210-0.png is damaged (it cannot be read as "
                               "a picture: not a PNG image)" +
                               kMayLookWrong})
      << r.said;
  EXPECT_EQ(linesAbout(r, "assets/music/sound-1077.ogg"),
            std::vector<std::string>{"Game file assets/music/sound-1077.ogg is damaged (it cannot be read as Ogg "
                                     "Vorbis music)" +
                                     kMayLookWrong})
      << r.said;
  EXPECT_TRUE(fs::is_regular_file(folder.path / "shot.png"));
}

// A picture in place of a font's descriptor and of a text of the pack's: the demo
// plays on, its window without the font's text, and each is told once.
TEST_F(DamagedContent, APictureInPlaceOfAFontOrAPackTextIsToldOnce) {
  replaceAtEveryScale("font-1116.fnt", tinyPng());
  replace("assets/data/pack-days.txt", tinyPng());
  const ProgramRun r =
      run({"--headless", "--scene", "901", "--frames", "30", "--screenshot", (folder.path / "shot.png").string()});
  EXPECT_EQ(r.exitCode, 0) << r.said;
  const std::vector<std::string> font = linesAbout(r, "assets/graphics/2x/font-1116.fnt");
  ASSERT_EQ(font.size(), 1u) << r.said;
  EXPECT_EQ(font[0].rfind("Game file assets/graphics/2x/font-1116.fnt is damaged (it does not describe font 1116 "
                          "\"Prompt Font\": it is not well-formed XML (",
                          0),
            0u)
      << font[0];
  EXPECT_EQ(linesAbout(r, "assets/data/pack-days.txt"),
            std::vector<std::string>{"Game file assets/data/pack-days.txt is damaged (it is not text: byte 1 is not "
                                     "UTF-8)" +
                                     kMayLookWrong})
      << r.said;
}

// Texts of the pack that are text but not of their file's format, a word in place of
// the events demo's cutscene and lines without "=>" in place of the items demo's names:
// each demo plays on and each file is told once, naming it.
TEST_F(DamagedContent, APackTextNotOfItsFormatIsToldOnce) {
  const auto text = [](const std::string& t) { return std::vector<std::uint8_t>(t.begin(), t.end()); };
  replace("assets/data/pack-events.txt", text("hello\n"));
  replace("assets/data/pack-items.txt", text("\ngem: Shiny Gem\nmoney: gold\n"));
  ProgramRun r = run({"--headless", "--scene", "909", "--frames", "60"});
  EXPECT_EQ(r.exitCode, 0) << r.said;
  EXPECT_EQ(linesAbout(r, "assets/data/pack-events.txt"),
            std::vector<std::string>{"Game file assets/data/pack-events.txt is damaged (it is not a cutscene of "
                                     "event lines: line 1 has no \"|\" after its conditions)" +
                                     kMayLookWrong})
      << r.said;
  r = run({"--headless", "--scene", "907", "--frames", "60"});
  EXPECT_EQ(r.exitCode, 0) << r.said;
  EXPECT_EQ(linesAbout(r, "assets/data/pack-items.txt"),
            std::vector<std::string>{"Game file assets/data/pack-items.txt is damaged (it is not a text database of "
                                     "\"key=>text\" lines: line 2 holds no \"=>\")" +
                                     kMayLookWrong})
      << r.said;
}

// A text of the pack with no line of its format, empty or of blank lines only, is not
// of its format either: the events demo's cutscene, which would never play, and the
// town's day names are each told once, naming the file.
TEST_F(DamagedContent, APackTextWithoutALineIsToldOnce) {
  const struct {
    const char* id;
    std::string text, scene, why;
  } cases[] = {
      {"assets/data/pack-events.txt", "", "909", "it is not a cutscene of event lines: it is empty"},
      {"assets/data/pack-days.txt", "", "901", "it is not a text database of \"key=>text\" lines: it is empty"},
      {"assets/data/pack-days.txt", "\n \t\n\n", "901",
       "it is not a text database of \"key=>text\" lines: it holds blank lines only"},
  };
  for (const auto& c : cases) {
    replace(c.id, std::vector<std::uint8_t>(c.text.begin(), c.text.end()));
    const ProgramRun r = run({"--headless", "--scene", c.scene, "--frames", "60"});
    EXPECT_EQ(r.exitCode, 0) << r.said;
    EXPECT_EQ(linesAbout(r, c.id), std::vector<std::string>{"Game file " + std::string(c.id) + " is damaged (" + c.why +
                                                            ")" + kMayLookWrong})
        << r.said;
  }
}

// Bytes of no meaning in place of a scene's tiles end the run as the tiles' reader
// does, when the stream ends before the layers its header gives: with one error that
// names the file and why, and no word of a game that plays on.
TEST_F(DamagedContent, TilesThatEndBeforeTheirLayersEndTheRunSayingWhy) {
  std::vector<std::uint8_t> bytes = {0x5A, 0x17, 0xC3, 0x09};  // scene 14's one layer given 1511506697 bytes
  for (int i = 0; i < 60; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 37 + 11));
  replace("assets/data/scene-14.scn", bytes);
  const ProgramRun r = run({"--headless", "--scene", "14", "--frames", "30"});
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_EQ(r.said,
            "Error: End of stream (assets/data/scene-14.scn: it is not the tile layers of scene 14: layer 1 "
            "is given 1511506697 bytes, not 8 and whole runs of 8)\n");
}

// Records too large to read end the run with what keeps them from being read: the
// game's own as the file that is not read (there is no log to check without -v, so
// none is named), the scenes' as too large, not as missing.
TEST_F(DamagedContent, RecordsTooLargeToReadEndTheRunSayingWhy) {
  const std::uint64_t size = std::uint64_t{2} << 30;
  const std::string tooLarge =
      " is not read: it holds 2147483648 bytes, more than the 512 MiB a file of the game may hold";
  replace("assets/data/scenes.vrk", {}, size);
  ProgramRun r = run({"--headless", "--frames", "3"});
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_NE(r.said.find("Error: Record file assets/data/scenes.vrk" + tooLarge + "\n"), std::string::npos) << r.said;
  EXPECT_EQ(r.said.find("Missing record file"), std::string::npos) << r.said;

  replace("assets/data/game.vrk", {}, size);
  r = run({"--headless", "--frames", "3"});
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_EQ(linesAbout(r, "assets/data/game.vrk"),
            std::vector<std::string>{"Game file assets/data/game.vrk" + tooLarge})
      << r.said;
  EXPECT_NE(r.said.find("Error: Data - Could not load game: assets/data/game.vrk" + tooLarge + "\n"), std::string::npos)
      << r.said;
  EXPECT_EQ(r.said.find("Check your logs"), std::string::npos) << r.said;
  // With the log on, the log holds why: the fixed text sends the player there.
  r = run({"--headless", "-v", "--frames", "3"});
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_NE(r.said.find("Error: Data - Could not load game. Check your logs for a possible cause."), std::string::npos)
      << r.said;
}

// A screenshot's name that is not a regular file ends the run before it starts, and
// stays as it was; a link planted at the name older builds wrote through is left be.
TEST_F(DamagedContent, AScreenshotIsWrittenOnlyWhereThePlayerNamedAFile) {
  const fs::path dir = folder.path / "shots";
  fs::create_directories(dir / "folder.png");
  ASSERT_EQ(::mkfifo((dir / "pipe.png").c_str(), 0644), 0);
  std::ofstream(dir / "victim") << "precious";
  fs::create_symlink(dir / "victim", dir / "link.png");
  fs::create_symlink(dir / "victim", dir / "shot.png.tmp");
  struct Case {
    std::string name, error;
  } cases[] = {
      {"", "--screenshot: an empty name names no file"},
      {(dir / "pipe.png").string(), "it is a pipe, not a regular file"},
      {(dir / "folder.png").string(), "it is a folder"},
      {(dir / "link.png").string(), "it is a symbolic link: name the file itself"},
      {(dir / "none/shot.png").string(), "there is no folder " + (dir / "none").string() + " to write it in"},
  };
  for (const Case& c : cases) {
    const ProgramRun r = run({"--headless", "--frames", "1", "--screenshot", c.name});
    EXPECT_NE(r.exitCode, 0) << c.name;
    EXPECT_NE(r.said.find(c.error), std::string::npos) << r.said;
  }
  EXPECT_TRUE(fs::is_fifo(dir / "pipe.png"));
  EXPECT_TRUE(fs::is_empty(dir / "folder.png"));
  EXPECT_TRUE(fs::is_symlink(dir / "link.png"));

  const ProgramRun r = run({"--headless", "--frames", "1", "--screenshot", (dir / "shot.png").string()});
  EXPECT_EQ(r.exitCode, 0) << r.said;
  EXPECT_EQ(fileText(dir / "victim"), "precious");
  EXPECT_TRUE(fs::is_symlink(dir / "shot.png.tmp"));
  const std::string png = fileText(dir / "shot.png");
  auto picture = platform::bitmap::decodePNG(reinterpret_cast<const std::uint8_t*>(png.data()), png.size());
  ASSERT_TRUE(picture);
  EXPECT_GT(picture->width(), 0);
}

// The screenshot goes into the folder named at the start, whatever its name names by
// the end: a link to another folder put in its place during the run is not written
// through.
TEST_F(DamagedContent, AScreenshotGoesIntoTheFolderNamedAtTheStart) {
  const fs::path w = folder.path / "w";
  fs::create_directories(w / "dir");
  fs::create_directories(folder.path / "other");
  std::ofstream(folder.path / "other/s.png") << "theirs";
  testsupport::GameProcess program;
  ASSERT_TRUE(
      program.start({.arguments = {"--headless", "--frames", "100000000", "--screenshot", (w / "dir/s.png").string()},
                     .data = data,
                     .folder = game,
                     .errors = data.parent_path() / "said.txt"}));
  // Under way once its start is over: a stop during the start ends the run at once,
  // with no screenshot. A first start's end is the save it writes as it leaves for the
  // first level, well after it read its command line (and after it took its data
  // folder, which comes before it read the save).
  const fs::path save = data / (platform::store::StoreFiles::safeFileName("mySave") + ".json");
  const testsupport::Awaited started = testsupport::awaitThat(
      "the save of a first start", [&] { return fs::exists(save); }, testsupport::Patience::gameToStart,
      [&] { return program.ended(); });
  ASSERT_TRUE(started) << started.story << ": " << program.how() << ", " << program.errors();
  fs::rename(w / "dir", w / "named");
  fs::create_directory_symlink(folder.path / "other", w / "dir");
  ASSERT_TRUE(program.signal(SIGTERM));
  ASSERT_TRUE(program.waitForEnd());
  EXPECT_EQ(program.exitCode(), 0) << program.errors();
  EXPECT_EQ(program.errors(), "");
  EXPECT_EQ(fileText(folder.path / "other/s.png"), "theirs");
  const std::string png = fileText(w / "named/s.png");
  EXPECT_TRUE(platform::bitmap::decodePNG(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
  EXPECT_EQ(std::distance(fs::directory_iterator(w / "named"), fs::directory_iterator()), 1);
}

// A run killed (kill -9) while it writes its screenshot leaves the temporary file of
// the picture beside it, as made, empty or not: the next run's screenshot of that name
// removes every one whose process is gone.
TEST_F(DamagedContent, WhatAScreenshotKilledMidwayLeavesGoesWithTheNext) {
  const fs::path shots = folder.path / "shots", shot = shots / "shot.png";
  fs::create_directories(shots);
  const int watch = ::inotify_init1(IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, shots.c_str(), IN_CREATE), 0);
  for (int kill = 0; kill < 3; ++kill) {
    testsupport::GameProcess program;
    ASSERT_TRUE(program.start({.arguments = {"--headless", "--frames", "3", "--screenshot", shot.string()},
                               .data = data,
                               .folder = game,
                               .errors = folder.path / "said.txt"}));
    // Killed as soon as the folder tells of the picture's file.
    alignas(inotify_event) char events[4096];
    pollfd made{watch, POLLIN, 0};
    ASSERT_GT(::poll(&made, 1, testsupport::Patience::forPoll(testsupport::Patience::fileToBeWritten)), 0)
        << program.how() << ": " << program.errors();
    ASSERT_GT(::read(watch, events, sizeof events), 0);
    ASSERT_TRUE(program.signal(SIGKILL));
    ASSERT_TRUE(program.waitForEnd());
  }
  ::close(watch);
  ASSERT_FALSE(fs::is_empty(shots));
  const ProgramRun r = run({"--headless", "--frames", "3", "--screenshot", shot.string()});
  EXPECT_EQ(r.exitCode, 0) << r.said;
  EXPECT_EQ(std::distance(fs::directory_iterator(shots), fs::directory_iterator()), 1);
  const std::string png = fileText(shot);
  EXPECT_TRUE(platform::bitmap::decodePNG(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
}

// A legal name as long as a folder takes is written, and nothing is left beside it; a
// name's control bytes are written out in the refusal, as a save's keys are.
TEST_F(DamagedContent, AScreenshotsNameIsTakenAsGivenAndShownAsPrintable) {
  const fs::path dir = folder.path / "shots";
  fs::create_directories(dir);
  const std::string name = std::string(246, 'n') + ".png";
  ProgramRun r = run({"--headless", "--frames", "1", "--screenshot", (dir / name).string()});
  EXPECT_EQ(r.exitCode, 0) << r.said;
  EXPECT_EQ(r.said, "");
  EXPECT_TRUE(fs::is_regular_file(dir / name));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

  r = run({"--headless", "--frames", "1", "--screenshot", (dir / "a\nb\x1B" / "s.png").string()});
  EXPECT_NE(r.exitCode, 0);
  const std::string shown = (dir / "a\\x0Ab\\x1B").string();
  EXPECT_EQ(r.said, "--screenshot: " + shown + "/s.png cannot be written: there is no folder " + shown +
                        " to write it in\nRun with --help for more information.\n");
}

}  // namespace
