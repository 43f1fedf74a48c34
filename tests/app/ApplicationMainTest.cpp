// Process start: command line, window attributes, manifest paths, start-up errors
// and a whole headless run of the game on its empty first scene.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "app/ApplicationMain.h"
#include "app/CommandLine.h"
#include "app/GameFolder.h"
#include "app/ManifestResources.h"
#include "platform/app/waysout/ProgramEnd.h"
#include "platform/assets/Assets.h"
#include "platform/bitmap/PNG.h"
#include "runtime/Convert.h"
#include "runtime/Trace.h"
#include "support/files/TempFolder.h"
#include "zorbyne/config/Config.h"
#include "zorbyne/loader/Data.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/statics/EngineClock.h"
#include "zorbyne/utils/Log.h"

namespace {

using runtime::Dynamic;
using zorbyne::Config;
using zorbyne::Engine;
using zorbyne::EngineStatics;

// Runs a test against the program's statics: SetUp collects trace output and loads a fresh
// configuration, and TearDown ends the run and puts back the hooks, options and flags the tests
// change.
class StartUp : public ::testing::Test {
 protected:
  // One entry for each trace call, as "method: text", so a test can tell from the start of a line
  // which method spoke.
  std::vector<std::string> logged;
  void SetUp() override {
    runtime::setTraceOutput(
        [this](const std::string& t, const runtime::CallSite& s) { logged.push_back(s.methodName + ": " + t); });
    zorbyne::utils::Log::level = 3;
    Config::clear();
    Config::load();
  }
  void TearDown() override {
    // Comes first, so the run ends while the options and hooks it worked with are still in place.
    ApplicationMain::shutdown();
    ApplicationMain::options = RunOptions{};
    ApplicationMain::showMessageBox = platform::app::Application::showMessageBox;
    ApplicationMain::extensions.clear();
    ApplicationMain::frameObserver = nullptr;
    EngineStatics::traceSilenced = false;
    EngineStatics::am = nullptr;
    Config::clear();
    // The handler captures this fixture, so it has to be gone before the fixture is destroyed.
    runtime::setTraceOutput(nullptr);
    zorbyne::utils::Log::level = 3;
    platform::Assets::resetStatics();
  }
};

TEST(CommandLine, OptionsOfARun) {
  const char* argv[] = {"skarnveil", "-v",           "-verbose", "--headless", "--frames",
                        "12",        "--screenshot", "out.png",  "--scene",    "14"};
  CommandLine::Result r = CommandLine::parse(10, argv);
  ASSERT_FALSE(r.exitCode.has_value()) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 12);
  EXPECT_EQ(r.options.screenshot, "out.png");
  EXPECT_EQ(r.options.scene, 14);
  EXPECT_TRUE(r.options.verbose);
  const char* word[] = {"skarnveil", "-verbose"};
  EXPECT_TRUE(CommandLine::parse(2, word).options.verbose);
  const char* plain[] = {"skarnveil"};
  CommandLine::Result p = CommandLine::parse(1, plain);
  ASSERT_FALSE(p.exitCode.has_value());
  EXPECT_FALSE(p.options.headless);
  // -1 means not given, since 0 is a value the user may write for both numbers.
  EXPECT_EQ(p.options.frames, -1);
  EXPECT_EQ(p.options.scene, -1);
  EXPECT_TRUE(p.options.screenshot.empty());
  EXPECT_FALSE(p.options.verbose);
}

// Usage and version end the run with 0; a wrong command line ends it with an
// error that names the option and the code docs/ways-out.md gives: 105 for a value
// refused, 109 for an argument not known, 114 for a value missing or given twice;
// never a silent 0.
TEST(CommandLine, UsageVersionAndErrors) {
  struct Case {
    std::vector<const char*> args;
    int code;
    std::string text;  // all of the output when the code is 0, else part of the error
  } cases[] = {
      {{"--help"}, 0, CommandLine::usage()},
      {{"-h"}, 0, CommandLine::usage()},
      {{"--version"}, 0, "Skarnveil 1.0.0\n"},
      {{"--frames", "-1"}, 105, "--frames"},
      {{"--frames", "many"}, 105, "--frames"},
      {{"--frames"}, 114, "--frames"},
      {{"--frames", "1", "--frames", "2"}, 114, "--frames"},
      {{"--scene", "abc"}, 105, "--scene"},
      {{"--scene", "-3"}, 105, "--scene"},
      {{"--bogus"}, 109, "--bogus"},
      {{"level14"}, 109, "level14"},
      {{"--screenshot", ""}, 105, "--screenshot: an empty name names no file"},
  };
  for (const Case& c : cases) {
    // The parser expects the program's name in front, so each case gets one before its own
    // arguments.
    std::vector<const char*> argv{"skarnveil"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    CommandLine::Result r = CommandLine::parse(static_cast<int>(argv.size()), argv.data());
    // Has to be an ASSERT: the next line dereferences the optional, which is empty when the parser
    // accepted the arguments.
    ASSERT_TRUE(r.exitCode.has_value()) << c.args[0];
    EXPECT_EQ(*r.exitCode, c.code) << c.args[0];
    if (c.code == 0) {
      EXPECT_EQ(r.output, c.text);
      EXPECT_TRUE(r.error.empty()) << r.error;
    } else {
      EXPECT_NE(r.error.find(c.text), std::string::npos) << r.error;
      // Besides naming what was wrong, the message has to point the user to --help.
      EXPECT_NE(r.error.find("--help"), std::string::npos) << r.error;
    }
  }
  EXPECT_NE(CommandLine::usage().find("Usage: skarnveil [OPTIONS]"), std::string::npos);
}

// Numbers are whole and decimal: leading zeros are only zeros, and what is not
// written in decimal digits is said to be no whole number, not out of range.
TEST(CommandLine, NumbersAreDecimalWholeNumbers) {
  // The values sit on the borders of the rule: 014 is 14 and not the octal 12, 0x0E is refused
  // although it would be 14 in hexadecimal, and 2147483648 is one past the largest 32-bit int. The
  // twenty nines do not fit 64 bits either, yet must be called out of range, not malformed.
  struct Case {
    const char* value;
    int number;         // when taken
    const char* error;  // else what is said
  } cases[] = {
      {"14", 14, nullptr},
      {"014", 14, nullptr},
      {"0000000000000000000000007", 7, nullptr},
      {"0", 0, nullptr},
      {"2147483647", 2147483647, nullptr},
      {"0x0E", 0, "0x0E is not a whole number: write one of 0 to 2147483647 in decimal digits"},
      {"abc", 0, "abc is not a whole number: write one of 0 to 2147483647 in decimal digits"},
      {"1e3", 0, "1e3 is not a whole number: write one of 0 to 2147483647 in decimal digits"},
      {"14.0", 0, "14.0 is not a whole number: write one of 0 to 2147483647 in decimal digits"},
      {"+5", 0, "+5 is not a whole number: write one of 0 to 2147483647 in decimal digits"},
      {"-1", 0, "-1 is not in the range 0 to 2147483647"},
      {"2147483648", 0, "2147483648 is not in the range 0 to 2147483647"},
      {"99999999999999999999", 0, "99999999999999999999 is not in the range 0 to 2147483647"},
  };
  // Both options promise the same number rules, so the whole table runs once for each.
  for (const char* option : {"--frames", "--scene"})
    for (const Case& c : cases) {
      // Joins option and value with "=", where the tests above pass them as two arguments. The
      // string needs a name of its own because argv keeps a pointer into it.
      const std::string given = std::string(option) + "=" + c.value;
      const char* argv[] = {"skarnveil", given.c_str()};
      CommandLine::Result r = CommandLine::parse(2, argv);
      if (!c.error) {
        ASSERT_FALSE(r.exitCode.has_value()) << given << ": " << r.error;
        EXPECT_EQ(std::string(option) == "--frames" ? r.options.frames : r.options.scene, c.number) << given;
      } else {
        ASSERT_TRUE(r.exitCode.has_value()) << given;
        EXPECT_NE(*r.exitCode, 0) << given;
        // Compares only the first line, exactly; the rest of the message is left open here.
        EXPECT_EQ(r.error.substr(0, r.error.find('\n')), std::string(option) + ": " + c.error) << given;
      }
    }
}

// The screenshot's file is checked before the run: a name that is a folder, a link,
// a pipe, a file that is not a picture or lies in no folder ends the command line with
// what is wrong with it; a new file, an empty one or an earlier picture is taken.
TEST(CommandLine, AScreenshotNameThatCannotBeWrittenIsRefusedAtOnce) {
  testsupport::TempFolder folder;
  const std::filesystem::path dir = folder.path;
  // The PNG signature followed by bytes that are no picture data. It must still be taken as an
  // earlier picture, so the check may not depend on decoding the file.
  std::ofstream(dir / "old.png") << "\x89PNG\r\n\x1a\nold";
  // Named like a picture but holding text: the file name's ending must not be enough to have it
  // replaced.
  std::ofstream(dir / "notes.png") << "the player's notes";
  // Points at a file that is accepted under its own name, so the refusal can only come from the
  // link itself.
  std::filesystem::create_symlink(dir / "old.png", dir / "link.png");
  std::filesystem::create_directory(dir / "shots");
  // Opening a pipe normally blocks until someone opens its other end, so a check that simply
  // opened the file would hang here instead of failing.
  ASSERT_EQ(::mkfifo((dir / "pipe.png").c_str(), 0644), 0);
  struct Case {
    std::filesystem::path file;
    std::string error;  // "" when taken
  } cases[] = {
      {dir / "new.png", ""},
      {dir / "old.png", ""},
      {dir / "notes.png", "it is not a PNG picture: only an empty file or an earlier PNG picture is replaced"},
      {dir / "link.png", "it is a symbolic link: name the file itself"},
      {dir / "shots", "it is a folder"},
      {dir / "pipe.png", "it is a pipe, not a regular file"},
      {dir / "none/x.png", "there is no folder " + (dir / "none").string() + " to write it in"},
  };
  for (const Case& c : cases) {
    const std::string name = c.file.string();
    const char* argv[] = {"skarnveil", "--screenshot", name.c_str()};
    CommandLine::Result r = CommandLine::parse(3, argv);
    if (c.error.empty()) {
      EXPECT_FALSE(r.exitCode.has_value()) << name << ": " << r.error;
      EXPECT_EQ(r.options.screenshot, name);
    } else {
      ASSERT_TRUE(r.exitCode.has_value()) << name;
      EXPECT_NE(*r.exitCode, 0);
      EXPECT_EQ(r.error.substr(0, r.error.find('\n')), "--screenshot: " + name + " cannot be written: " + c.error);
    }
  }
  // The five are old.png, notes.png, link.png, shots and pipe.png. A sixth entry would mean that
  // checking new.png had already created it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 5);  // nothing written or taken away
}

TEST(CommandLine, TheReadmeShowsWhatHelpPrints) {
  std::ifstream in(std::string(SKV_SOURCE_DIR) + "/README.md");
  std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string usage = CommandLine::usage();
  while (!usage.empty() && usage.back() == '\n') usage.pop_back();
  // The usage must stand in the README word for word as a text block of its own. Its trailing
  // newlines were cut because the pattern adds the one before the closing fence.
  EXPECT_NE(readme.find("```text\n" + usage + "\n```"), std::string::npos) << usage;
}

// The exit codes docs/ways-out.md gives a player are the program's: one row for each
// code, the error's -1 as the shell sees it.
TEST(CommandLine, TheWaysOutPageGivesEveryExitCode) {
  std::ifstream in(std::string(SKV_SOURCE_DIR) + "/docs/ways-out.md");
  std::set<int> listed;
  bool inTable = false;
  // Reads just the table headed "| code |": the header switches reading on, the dashed rule is
  // skipped, and the first line that is no row ends it. For a row such as "| 105 | ...", substr(1)
  // drops the leading bar and stoi passes over the space and stops after the digits, giving 105.
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("| code |", 0) == 0) inTable = true;
    else if (inTable && (line.empty() || line[0] != '|')) break;
    else if (inTable && line.rfind("|---", 0) != 0) listed.insert(std::stoi(line.substr(1)));
  }
  using platform::app::ProgramEnd;
  // Comparing whole sets fails both for a code the page lacks and for one it lists but the program
  // does not have. A shell sees only the low eight bits of an exit code, so -1 & 0xFF is looked up
  // as 255.
  EXPECT_EQ(listed, (std::set<int>{ProgramEnd::kDone, ProgramEnd::kScreenshotNotWritten, ProgramEnd::kServerRefused,
                                   ProgramEnd::kServerLost, ProgramEnd::kValueRefused, ProgramEnd::kUnknownArgument,
                                   ProgramEnd::kValueMismatch, ProgramEnd::kError & 0xFF}));
}

// Builds a small game folder that locate() accepts: a manifest, the asset folder it names and the
// records file. The rootPath ".." is taken from the manifest's own folder and so leads back to
// game. Beside it stands an empty folder that must be passed over.
class GameFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = folder.path;
    game = dir / "game";
    write(game / "manifest/default.json", R"({"rootPath": "..", "folders": ["assets"]})");
    write(game / "assets/data/game.vrk", "records");
    std::filesystem::create_directories(dir / "empty");
  }
  static void write(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  // The error locate() ends with, or "" when it finds a folder.
  static std::string errorOf(const std::vector<std::filesystem::path>& folders) {
    // Only a runtime_error becomes text; an exception of another kind leaves the helper and fails
    // the test.
    try {
      GameFolder::locate(folders);
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "";
  }
  testsupport::TempFolder folder;
  std::filesystem::path dir, game;
};

TEST_F(GameFolderTest, TheWorkingFolderFirstThenBesideTheProgram) {
  // Without a known program folder only the working folder is left to try.
  EXPECT_EQ(GameFolder::candidates(""), (std::vector<std::filesystem::path>{"."}));
  auto c = GameFolder::candidates("/opt/skarnveil/");
  // A lower bound, as further candidates may follow; only the first two places are fixed.
  ASSERT_GE(c.size(), 2u);
  EXPECT_EQ(c[0], ".");
  EXPECT_EQ(c[1], "/opt/skarnveil/");
  // The search goes on past a folder without a manifest, and the result ends in a slash, ready for
  // a relative path to be added.
  EXPECT_EQ(GameFolder::locate({dir / "empty", game}), game.string() + "/");
  EXPECT_EQ(GameFolder::locate({game, dir / "empty"}), game.string() + "/");
}

// Takes the data apart step by step, from no manifest at all to missing records, a missing asset
// folder and a broken manifest. The order matters, since each step works on what the one before
// left, and each error must name the path concerned.
TEST_F(GameFolderTest, MissingOrUnusableDataSaysWhereItLooked) {
  std::string none = errorOf({dir / "empty", dir / "nowhere"});
  EXPECT_NE(none.find("manifest/default.json"), std::string::npos) << none;
  EXPECT_NE(none.find((dir / "empty").string()), std::string::npos) << none;
  EXPECT_NE(none.find((dir / "nowhere").string()), std::string::npos) << none;

  std::filesystem::remove(game / "assets/data/game.vrk");
  std::string records = errorOf({game});
  EXPECT_NE(records.find((game / "assets/data/game.vrk").string()), std::string::npos) << records;

  std::filesystem::remove_all(game / "assets");
  std::string assets = errorOf({game});
  EXPECT_NE(assets.find("asset folder is missing"), std::string::npos) << assets;
  EXPECT_NE(assets.find((game / "assets").string()), std::string::npos) << assets;

  write(game / "manifest/default.json", "{ broken");
  // The broken manifest must be reported itself, not hidden by moving on to the empty folder after
  // it.
  std::string bad = errorOf({game, dir / "empty"});
  EXPECT_NE(bad.find((game / "manifest/default.json").string()), std::string::npos) << bad;
}

TEST_F(StartUp, WindowOfTheShippedConfiguration) {
  auto a = ApplicationMain::windowAttributes(nullptr);
  EXPECT_EQ(a.width, 1281);
  EXPECT_EQ(a.height, 720);
  EXPECT_EQ(a.frameRate, 65);
  EXPECT_TRUE(a.resizable);
  EXPECT_FALSE(a.fullscreen);  // full screen comes with the root's screen set-up
  EXPECT_EQ(a.title, "Skarnveil");
  EXPECT_FALSE(a.x.has_value());
  EXPECT_TRUE(a.context.vsync);
  EXPECT_EQ(a.context.colorDepth, 32);
  EXPECT_TRUE(a.context.depth);
  EXPECT_FALSE(a.context.stencil);  // the renderer uses none
  EXPECT_TRUE(a.context.hardware);
  EXPECT_EQ(a.context.antialiasing, 0);
  // Antialiasing follows the setting at the time of the call, so the same call now gives another
  // result without a reload.
  Config::antialias = true;
  EXPECT_EQ(ApplicationMain::windowAttributes(nullptr).context.antialiasing, 2);

  // Attributes passed in win over the configuration, those left out keep its values (the height
  // stays 720), and an unknown key such as foo does no harm.
  auto b = ApplicationMain::windowAttributes(runtime::makeMap({{"width", 800}, {"vsync", false}, {"foo", 1}}));
  EXPECT_EQ(b.width, 800);
  EXPECT_EQ(b.height, 720);
  EXPECT_FALSE(b.context.vsync);
}

TEST_F(StartUp, ManifestPaths) {
  struct Case {
    runtime::MapRef config;
    const char* root;
  };
  // A missing slash is added and an existing one is not doubled. A map without rootPath and no map
  // at all both fall back to "./".
  const Case cases[] = {{runtime::makeMap({{"rootPath", "data"}}), "data/"},
                        {runtime::makeMap({{"rootPath", "data/"}}), "data/"},
                        {runtime::makeMap({{"other", 1}}), "./"},
                        {nullptr, "./"}};
  for (const auto& c : cases) {
    ManifestResources::init(c.config);
    EXPECT_EQ(runtime::toText(ManifestResources::rootPath), c.root);
    EXPECT_EQ(platform::Assets::libraryPaths["default"], std::string(c.root) + "manifest/default.json");
    // The library is listed by name for loading later; no library object is there yet.
    EXPECT_EQ(ManifestResources::preloadLibraryNames, (std::vector<std::string>{"default"}));
    EXPECT_TRUE(ManifestResources::preloadLibraries.empty());
  }
}

TEST_F(StartUp, ErrorEscapingStartUpShowsTheErrorBoxAndGivesMinusOne) {
  std::string title, text;
  // Stands in for the real message box, which would wait for a click and stall the test.
  ApplicationMain::showMessageBox = [&](const std::string& t, const std::string& x) {
    title = t;
    text = x;
  };
  int code = ApplicationMain::runGuarded([]() -> int {
    // The broken text throws, so the 0 below is never returned and the -1 must come from the
    // guard.
    Config::loadFromString("{ not json");
    return 0;
  });
  EXPECT_EQ(code, -1);
  EXPECT_EQ(title, "Error");
  EXPECT_FALSE(text.empty());
  // Without an error the guard hands the function's own code through unchanged.
  EXPECT_EQ(ApplicationMain::runGuarded([] { return 7; }), 7);
}

// Records that are there but cannot be read (longer than shipped: never read) end the
// run with the error, not a black window that exits 0; the file was told before.
TEST_F(StartUp, AGameWhoseRecordsCannotBeReadEndsWithAnError) {
  // SDL reads these variables when it starts its video and audio: no screen and no sound device
  // are needed. They stay set for later tests in the same process.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  testsupport::TempFolder folder;
  const auto game = folder.path / "game";
  std::filesystem::create_directories(game / "manifest");
  std::filesystem::create_directories(game / "assets/data");
  std::ofstream(game / "manifest/default.json")
      << R"({"rootPath": "..", "assets": [{"id": "assets/data/game.vrk", "size": 7, "crc32": 1}]})";
  // Seven bytes, just the size the manifest gives, so the resize below is what makes the length
  // wrong.
  std::ofstream(game / "assets/data/game.vrk") << "records";
  // 2 << 30 is 2147483648 bytes, one more than a signed 32-bit size can hold, hence the 64-bit
  // operand. The file is extended rather than written, which on common file systems takes hardly
  // any disk space.
  std::filesystem::resize_file(game / "assets/data/game.vrk", std::uint64_t{2} << 30);
  // Registered before create, so that the run meets these records and not the game's own.
  platform::Assets::registerLibrary(
      "default", platform::AssetLibrary::fromManifestFile((game / "manifest/default.json").string()));
  // A limit for the failing case: a run that went on despite the bad records would stop after five
  // frames instead of hanging the test.
  ApplicationMain::options.frames = 5;
  std::string text;
  ApplicationMain::showMessageBox = [&](const std::string&, const std::string& x) { text = x; };
  Config::startInFullScreen = false;
  const int code = ApplicationMain::runGuarded([] { return ApplicationMain::create(nullptr); });
  EXPECT_EQ(code, -1);
  EXPECT_EQ(text, zorbyne::Data::MISSING_GAME);
  bool told = false;
  for (const auto& line : logged)
    told = told || line.find(
                       "/assets/data/game.vrk is damaged (it holds 2147483648 bytes, not the 7 shipped); it "
                       "is not read") != std::string::npos;
  EXPECT_TRUE(told);
}

// Throws while the engine loads its scene, which brings a known error out of the engine's
// construction.
class FailingScenes : public zorbyne::Extension {
 public:
  void loadScene(zorbyne::models::Scene*) override { throw runtime::InvalidCast(); }
};

TEST_F(StartUp, EngineConstructionErrorReachesTheHandlerOnlyOutsideReleaseMode) {
  zorbyne::HeadlessWindow window(1281, 720);
  zorbyne::Universal::initWindow(&window);
  ApplicationMain::universal = std::make_shared<zorbyne::Universal>();
  window.stage().addChild(ApplicationMain::universal);
  ApplicationMain::extensions = {std::make_shared<FailingScenes>()};

  // The exception reaches the caller in both modes; only the trace line of the handler tells them
  // apart.
  Config::releaseMode = true;
  logged.clear();
  EXPECT_THROW(ApplicationMain::preloaderComplete(), runtime::InvalidCast);
  for (const auto& l : logged) EXPECT_EQ(l.find("uncaughtErrorHandler"), std::string::npos) << l;
  // Clears the engine's statics after the failed construction, so the second try does not start
  // from the first one's state.
  Engine::resetStatics();

  Config::releaseMode = false;
  logged.clear();
  EXPECT_THROW(ApplicationMain::preloaderComplete(), runtime::InvalidCast);
  bool handled = false;
  // rfind with position 0 matches only at the start of the line, where the fixture puts the
  // method's name.
  for (const auto& l : logged) handled |= l.rfind("uncaughtErrorHandler: Invalid Cast", 0) == 0;
  EXPECT_TRUE(handled);
  Engine::resetStatics();
  ApplicationMain::universal.reset();
  // The root keeps a bare pointer to the window, which is a local of this test and is about to be
  // destroyed.
  zorbyne::Universal::initWindow(nullptr);
}

TEST_F(StartUp, ConfigureTracingSilencesEverything) {
  ApplicationMain::configureTracing();
  zorbyne::utils::Log::level = 1;
  zorbyne::utils::Log::error("hidden");
  EXPECT_TRUE(logged.empty());
  // The flag outlives the call and would silence later tests too, so TearDown clears it.
  EXPECT_TRUE(EngineStatics::traceSilenced);
}

// The whole road: window, root, preloader, engine, frames on the empty first
// scene, a screenshot of the last one and a clean exit.
TEST_F(StartUp, HeadlessRunOfSomeFramesWithAScreenshot) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const testsupport::TempFolder folder;
  const auto shot = folder.path / "shot.png";
  ApplicationMain::options.frames = 5;
  ApplicationMain::options.screenshot = shot.string();
  // An error box would otherwise only show up as exit code -1; this way the test reports its text.
  ApplicationMain::showMessageBox = [](const std::string&, const std::string& t) { FAIL() << t; };
  Config::startInFullScreen = false;
  std::vector<std::int32_t> scenes;  // the scene of every frame
  ApplicationMain::frameObserver = [&scenes] {
    // -1 marks a frame without an engine or scene, so such a frame breaks the comparison below
    // instead of crashing the observer.
    scenes.push_back(Engine::engine && Engine::engine->scene ? Engine::engine->scene->ID : -1);
  };
  int code = ApplicationMain::runGuarded([] { return ApplicationMain::create(nullptr); });
  EXPECT_EQ(code, 0);
  // Count and value in round brackets: five frames, all on scene 61. In braces it would be a list
  // of the two numbers.
  EXPECT_EQ(scenes, (std::vector<std::int32_t>(5, 61)));
  EXPECT_EQ(Engine::engine, nullptr);  // shut down cleanly
  ASSERT_TRUE(std::filesystem::exists(shot));
  auto png = platform::bitmap::loadPNG(shot.string());
  ASSERT_NE(png, nullptr);
  // The picture has the window's configured size, which is why full screen was turned off above.
  EXPECT_EQ(png->width(), 1281);
  EXPECT_EQ(png->height(), 720);
}

// Headless: each frame stands for 1000 / 65 ms on a clock that starts at 0 and
// does not wait for the real one; without a picture to take there is no GL at
// all; pictures wait to show, as no frame is drawn; the random sources start from
// one seed. Two runs see the same.
TEST_F(StartUp, HeadlessRunsOnAFrameClockWithoutGLTheSameEachTime) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ApplicationMain::options.headless = true;
  // Two seconds' worth at 65 frames a second, enough to see whether the clock drifts.
  ApplicationMain::options.frames = 130;
  ApplicationMain::showMessageBox = [](const std::string&, const std::string& t) { FAIL() << t; };
  Config::startInFullScreen = false;
  // What one run showed. gl turns true if a renderer exists in a single frame, and picturesWait
  // turns false if pictures are ready in a single one, so one bad frame is enough to fail.
  struct Seen {
    std::vector<std::int64_t> times;
    std::vector<double> draws;
    bool gl = false;
    bool picturesWait = true;
  };
  auto run = [] {
    Seen seen;
    ApplicationMain::frameObserver = [&seen] {
      seen.times.push_back(zorbyne::EngineClock::now());
      seen.gl = seen.gl || ApplicationMain::app->window()->renderer() != nullptr;
      seen.picturesWait = seen.picturesWait && platform::Assets::picturesWaitToShow();
      // Draws only in the first frame. The two draws move the random source on, but in the same
      // way in both runs.
      if (seen.draws.empty()) seen.draws = {Engine::random(), Engine::random()};
    };
    EXPECT_EQ(ApplicationMain::runGuarded([] { return ApplicationMain::create(nullptr); }), 0);
    // The observer refers to the local seen, so it must be dropped before the function returns.
    ApplicationMain::frameObserver = nullptr;
    return seen;
  };
  Seen first = run();
  ASSERT_EQ(first.times.size(), 130u);
  // Times are cut to whole milliseconds from the exact sum, not added up from cut steps: frame 2
  // is at 30.77 and reads 30, and frame 65 reads 1000, where 65 steps of 15 would give only 975.
  EXPECT_EQ(first.times[0], 15);     // 1000 / 65 = 15.38
  EXPECT_EQ(first.times[1], 30);     // 30.77
  EXPECT_EQ(first.times[64], 1000);  // 65 frames: one second
  EXPECT_EQ(first.times[129], 2000);
  EXPECT_FALSE(first.gl);
  EXPECT_TRUE(first.picturesWait);
  Seen second = run();
  // Equal times also show that the second run's clock started from 0 again and did not carry on
  // from 2000.
  EXPECT_EQ(second.times, first.times);
  EXPECT_EQ(second.draws, first.draws);
}

}  // namespace

namespace {

TEST_F(StartUp, GameReloadBuildsANewRootAndEngine) {
  zorbyne::HeadlessWindow window(1281, 720);
  zorbyne::Universal::initWindow(&window);
  // The parent that stays through the reload; the old root must leave it and the new one take its
  // place.
  ApplicationMain::current = std::make_shared<platform::display::Sprite>();
  window.stage().addChild(ApplicationMain::current);
  ApplicationMain::universal = std::make_shared<zorbyne::Universal>();
  ApplicationMain::current->addChild(ApplicationMain::universal);
  EngineStatics::am = &ApplicationMain::staticClass();
  // The list is static, so listeners left from earlier would be called by this reload too.
  ApplicationMain::reloadListeners->clear();

  ApplicationMain::preloaderComplete();
  Engine* first = Engine::engine;
  ASSERT_NE(first, nullptr);
  // Holding the old root keeps its memory in use, so the new root cannot get the same address and
  // the comparison after the reload means something.
  auto firstRoot = ApplicationMain::universal;
  int heard = 0;
  Engine::addReloadListener(runtime::makeFunction([&](const runtime::Args&) {
    ++heard;
    EXPECT_EQ(Engine::engine, first);  // before any static is reset
    return Dynamic();
  }));
  // A value that only the first engine has; reading null after the reload shows that game
  // attributes do not carry over.
  first->setGameAttribute("X", 1);

  Engine::reloadGame();
  // The listener is called once for the reload, not again as the new engine is built.
  EXPECT_EQ(heard, 1);
  ASSERT_NE(Engine::engine, nullptr);
  EXPECT_NE(Engine::engine, first);
  EXPECT_NE(ApplicationMain::universal, firstRoot);
  // Exactly one child: the old root was taken out, not just covered by the new one.
  ASSERT_EQ(ApplicationMain::current->numChildren(), 1);
  EXPECT_EQ(ApplicationMain::current->getChildAt(0), ApplicationMain::universal);
  EXPECT_TRUE(Engine::engine->getGameAttribute("X").isNull());
  EXPECT_EQ(ApplicationMain::universal->numChildren(), 7);
  // The listener refers to locals of this test, so it must not stay in the static list once they
  // are gone.
  ApplicationMain::reloadListeners->clear();
  ApplicationMain::shutdown();  // while the window still exists
}

}  // namespace
