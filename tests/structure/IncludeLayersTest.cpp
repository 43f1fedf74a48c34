// The layering of the code, checked on every include: a layer includes only from
// the layers it builds on, and only the platform layer includes the display and
// GL kits (SDL, GL, epoxy, Xlib). The tests of a layer keep to its rule of our layers; the
// tools, the program's own tests and the shared test support sit on top of
// everything. A test may reach the kits directly, to act as the window system does
// (a key pressed on the keyboard). The benchmarks are not checked: they time the
// layers directly, GL included. Inside the platform layer and the engine layer the
// folders stand on floors the same way; their tests reach across them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What each layer may include of ours, bottom to top.
const std::map<std::string, std::set<std::string>>& allowed() {
  static const std::map<std::string, std::set<std::string>> rules = [] {
    std::map<std::string, std::set<std::string>> r;
    r["runtime"] = {"runtime"};
    r["platform"] = {"runtime", "platform"};
    r["vrk"] = {"runtime", "vrk"};
    r["box2D"] = {"runtime", "box2D"};
    r["zorbyne"] = {"runtime", "platform", "vrk", "box2D", "zorbyne"};
    r["scripts"] = r["zorbyne"];
    r["scripts"].insert("scripts");
    r["app"] = r["scripts"];
    r["app"].insert("app");
    return r;
  }();
  return rules;
}

// The layer whose rule a file keeps, from its path below the repository root; ""
// for files that are not checked.
std::string layerOf(const std::string& path) {
  std::vector<std::string> parts;
  for (const auto& p : fs::path(path)) parts.push_back(p.string());
  if (parts.size() < 2) return "";
  const std::string& top = parts[0];
  const std::string& next = parts[1];
  if (top == "src") return allowed().count(next) ? next : "";
  if (top == "tools") return "app";
  if (top == "tests") {
    if (next == "fixtures") return "";
    return allowed().count(next) ? next : "app";
  }
  return "";
}

// The platform's folders, bottom to top: a folder includes only from its own floor
// and those below it, and the platform's files beside the folders (its trace, its
// signals) include none of them. Pictures blend and filter without the display tree,
// the tree knows the renderer only by name, and the renderer draws what the tree
// lists. The application and its devices share the top floor: each device keeps its
// state in the application's and reads it back from there, and the assets make
// sounds while the sound reports through the assets.
const std::vector<std::set<std::string>>& platformFloors() {
  static const std::vector<std::set<std::string>> floors = {
      {"files"},    // folders held open, the file a user names, their error and hash
      {"geom"},     // points, rectangles, matrices, colour transforms
      {"bitmap"},   // pictures and their pixels, blend modes, the filter base
      {"display"},  // the display tree, its events and its filters
      {"render"},   // the tree as quads, and the CPU compositor
      {"gl"},       // the GL renderer
      {"app", "assets", "audio", "input", "net", "overlay", "steam", "store"},  // the application, its devices
  };
  return floors;
}

// The platform folder of a file or header named from src/ ("platform/gl/Renderer.h"
// is in gl); "" for the files beside the folders.
std::string platformFolderOf(const std::string& path) {
  std::vector<std::string> parts;
  for (const auto& p : fs::path(path)) parts.push_back(p.string());
  return parts.size() > 2 ? parts[1] : "";
}

// A folder's floor: -1 for the files beside the folders, none for a folder on no floor.
std::optional<int> platformFloorOf(const std::string& folder) {
  if (folder.empty()) return -1;
  const auto& floors = platformFloors();
  for (size_t i = 0; i < floors.size(); ++i)
    if (floors[i].count(folder)) return static_cast<int>(i);
  return std::nullopt;
}

// Why a file of src/platform may not include a header of the platform; "" when it may.
std::string platformFloorFault(const std::string& path, const std::string& header) {
  const std::string from = platformFolderOf(path.substr(std::string("src/").size()));
  const std::string to = platformFolderOf(header);
  const auto fromFloor = platformFloorOf(from);
  const auto toFloor = platformFloorOf(to);
  if (!fromFloor) return "platform/" + from + " is on no floor";
  if (!toFloor) return "platform/" + to + " is on no floor";
  if (*toFloor <= *fromFloor) return "";
  if (from.empty()) return "the platform's files beside its folders include none of them";
  return "platform/" + from + " is on a floor below platform/" + to;
}

// The application's folders stand on floors the same way: the X code at the bottom,
// which the window and the error box share; the ways out, which watch the X server; the
// window, the box and the application's own files beside the folders, which read each
// other.
const std::vector<std::set<std::string>>& appFloors() {
  static const std::vector<std::set<std::string>> floors = {{"x11"}, {"waysout"}, {"window", "box", ""}};
  return floors;
}

// The application's folder of a file or header named from src/ ("platform/app/x11/Xlib.h"
// is in x11; "" for the application's own files); none outside the application.
std::optional<std::string> appFolderOf(const std::string& path) {
  std::vector<std::string> parts;
  for (const auto& p : fs::path(path)) parts.push_back(p.string());
  if (parts.size() < 3 || parts[0] != "platform" || parts[1] != "app") return std::nullopt;
  return parts.size() > 3 ? parts[2] : "";
}

std::optional<int> appFloorOf(const std::string& folder) {
  const auto& floors = appFloors();
  for (size_t i = 0; i < floors.size(); ++i)
    if (floors[i].count(folder)) return static_cast<int>(i);
  return std::nullopt;
}

// Why a file of src/platform/app may not include a header of the application; "" when
// it may.
std::string appFloorFault(const std::string& path, const std::string& header) {
  const std::optional<std::string> from = appFolderOf(path.substr(std::string("src/").size()));
  const std::optional<std::string> to = appFolderOf(header);
  if (!from || !to) return "";
  const auto fromFloor = appFloorOf(*from);
  const auto toFloor = appFloorOf(*to);
  if (!fromFloor) return "platform/app/" + *from + " is on no floor";
  if (!toFloor) return "platform/app/" + *to + " is on no floor";
  if (*toFloor <= *fromFloor) return "";
  return "platform/app/" + *from + " is on a floor below platform/app/" + (to->empty() ? "'s own files" : *to);
}

// The engine's folders, bottom to top, the same way; no file lies loose beside them.
// The statics and the clock are read by every floor; the window and its scales, the
// game's config and the input (which read each other) stand below the resources'
// base, and that below the drawing, whose fonts are resources; the models reach up
// only through ActorEngine, which the scene content fills; the readers build models
// and behaviours; the scene content and the data object serve the engine, which
// drives them all.
const std::vector<std::set<std::string>>& engineFloors() {
  static const std::vector<std::set<std::string>> floors = {
      {"utils"},                                  // values, logs, maths, tweens
      {"event", "statics"},                       // listener lists; the engine's statics and clock
      {"gestures", "window", "config", "input"},  // gestures; the window and its scales; the config; input
      {"resources"},                              // the base of loadable resources and its hook to the model
      {"graphics"},                               // drawing: bitmaps, animations, shaders, transitions, G
      {"models"},                                 // actors, scenes, resources, sounds; ActorEngine
      {"behavior"},                               // the script framework: behaviours, scripts, attributes
      {"io"},                                     // the readers, and the builders of what they read
      {"scenecontent", "loader"},                 // the scene's content; the data object and the preloader
      {"engine"},                                 // the engine and its loop
  };
  return floors;
}

// A layer's folder of a file or header named from src/ ("zorbyne/io/Readers.h" is
// in io); "" for the files beside the folders.
std::string folderOf(const std::string& path) { return platformFolderOf(path); }

std::optional<int> engineFloorOf(const std::string& folder) {
  const auto& floors = engineFloors();
  for (size_t i = 0; i < floors.size(); ++i)
    if (floors[i].count(folder)) return static_cast<int>(i);
  return std::nullopt;
}

// Why a file of src/zorbyne may not include a header of the engine; "" when it may.
std::string engineFloorFault(const std::string& path, const std::string& header) {
  const std::string from = folderOf(path.substr(std::string("src/").size()));
  const std::string to = folderOf(header);
  if (from.empty()) return "no file lies loose beside the engine's folders";
  if (to.empty()) return "no header lies loose beside the engine's folders";
  const auto fromFloor = engineFloorOf(from);
  const auto toFloor = engineFloorOf(to);
  if (!fromFloor) return "zorbyne/" + from + " is on no floor";
  if (!toFloor) return "zorbyne/" + to + " is on no floor";
  if (*toFloor <= *fromFloor) return "";
  return "zorbyne/" + from + " is on a floor below zorbyne/" + to;
}

// The folders none of whose classes include each other, the one standing on the other
// and the other on it: in each, a class stands only on those it includes.
const std::vector<std::string>& oneWayFolders() {
  static const std::vector<std::string> folders = {"src/platform/files", "src/platform/store"};
  return folders;
}

// The pairs of classes (a header and its source are one, named from src/ without the
// extension) that include each other, of the files given by their paths below the
// repository root and their texts: "platform/store/A <-> platform/store/B".
std::vector<std::string> twoWayIncludes(const std::map<std::string, std::string>& files) {
  static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)\.(h|hpp)")re");
  std::map<std::string, std::set<std::string>> includes;
  for (const auto& [path, text] : files) {
    const fs::path named = fs::path(path).lexically_relative("src");
    const std::string from = (named.parent_path() / named.stem()).generic_string();
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      std::smatch m;
      if (std::regex_search(line, m, include) && m[1] != from) includes[from].insert(m[1]);
    }
  }
  std::vector<std::string> pairs;
  for (const auto& [from, to] : includes)
    for (const std::string& other : to)
      if (from < other && includes.count(other) && includes.at(other).count(from))
        pairs.push_back(from + " <-> " + other);
  return pairs;
}

bool isDisplayKit(const std::string& header) {
  static const std::regex kit(R"(^(SDL[^/]*\.h|(SDL2|GL|GLES[0-9]*|EGL|KHR|epoxy|X11)/.*)$)");
  return std::regex_match(header, kit);
}

// The includes of a file that break its layer's rule, one text each.
std::vector<std::string> faultsOf(const std::string& path, const std::string& text) {
  std::vector<std::string> faults;
  const std::string layer = layerOf(path);
  if (layer.empty()) return faults;
  const bool kitAllowed = path.rfind("src/platform/", 0) == 0 || path.rfind("tests/", 0) == 0;
  static const std::regex include(R"(^\s*#\s*include\s*[<"]([^">]+)[">])");
  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    std::smatch m;
    if (!std::regex_search(line, m, include)) continue;
    const std::string header = m[1];
    const std::string where = path + ":" + std::to_string(n) + ": " + header;
    if (isDisplayKit(header)) {
      if (!kitAllowed) faults.push_back(where + " (only the platform layer includes the display and GL kits)");
      continue;
    }
    const std::string first = header.substr(0, header.find('/'));
    if (first == header || !allowed().count(first)) continue;
    if (!allowed().at(layer).count(first)) faults.push_back(where + " (" + layer + " does not build on " + first + ")");
    if (first == "platform" && path.rfind("src/platform/", 0) == 0) {
      const std::string fault = platformFloorFault(path, header);
      if (!fault.empty()) faults.push_back(where + " (" + fault + ")");
      const std::string appFault = appFloorFault(path, header);
      if (!appFault.empty()) faults.push_back(where + " (" + appFault + ")");
    }
    if (first == "zorbyne" && path.rfind("src/zorbyne/", 0) == 0) {
      const std::string fault = engineFloorFault(path, header);
      if (!fault.empty()) faults.push_back(where + " (" + fault + ")");
    }
  }
  return faults;
}

TEST(IncludeLayers, TheRuleItself) {
  struct Case {
    const char* path;
    const char* text;
    bool fault;
  };
  const Case cases[] = {
      {"src/box2D/dynamics/B2World.cpp", "#include \"platform/display/Graphics.h\"\n", true},
      {"src/box2D/dynamics/B2World.cpp", "#include \"runtime/Trace.h\"\n", false},
      {"src/vrk/io/VrkReader.cpp", "  #  include \"box2D/common/B2Settings.h\"\n", true},
      {"src/zorbyne/engine/Engine.cpp", "#include \"scripts/support/Support.h\"\n", true},
      {"src/zorbyne/engine/Engine.cpp", "#include <epoxy/gl.h>\n", true},
      {"src/zorbyne/engine/Engine.cpp", "#include <SDL.h>\n", true},
      {"src/zorbyne/engine/Engine.cpp", "#include <SDL_events.h>\n", true},
      {"src/app/main.cpp", "#include <X11/Xlib.h>\n", true},
      {"src/platform/app/x11/Xlib.h", "#include <X11/Xlib.h>\n", false},
      {"src/zorbyne/engine/Engine.cpp", "#include \"box2D/dynamics/B2World.h\"\n#include <vector>\n", false},
      {"src/scripts/levels/Levels.cpp", "#include \"zorbyne/engine/Engine.h\"\n", false},
      {"src/scripts/levels/Levels.cpp", "#include \"app/ApplicationMain.h\"\n", true},
      {"src/app/main.cpp", "#include \"scripts/Registration.h\"\n", false},
      {"src/platform/gl/Renderer.cpp", "#include <epoxy/gl.h>\n#include <SDL2/SDL.h>\n", false},
      {"src/platform/gl/Renderer.cpp", "#include \"zorbyne/engine/Engine.h\"\n", true},
      {"tests/platform/app/window/WindowTest.cpp", "#include <SDL.h>\n", false},
      {"tests/scripts/heroes/ShippedHeroTest.cpp", "#include <SDL.h>\n", false},
      {"tests/scripts/heroes/ShippedHeroTest.cpp", "#include \"app/ApplicationMain.h\"\n", true},
      {"tests/zorbyne/engine/StartupTest.cpp", "#include \"app/ApplicationMain.h\"\n", true},
      {"tests/content/SmokeTest.cpp", "#include \"app/ApplicationMain.h\"\n", false},
      {"tools/vrkc/vrkc.cpp", "#include <GL/gl.h>\n", true},
      // The platform's floors.
      {"src/platform/bitmap/BitmapData.cpp", "#include \"platform/display/Filters.h\"\n", true},
      {"src/platform/bitmap/BitmapData.cpp", "#include \"platform/render/DrawList.h\"\n", true},
      {"src/platform/bitmap/BitmapData.cpp", "#include \"platform/geom/Matrix.h\"\n", false},
      {"src/platform/bitmap/PNG.cpp", "#include \"platform/Trace.h\"\n", false},
      {"src/platform/display/DisplayObject.cpp", "#include \"platform/gl/Renderer.h\"\n", true},
      {"src/platform/display/Stage.cpp", "#include \"platform/input/Mouse.h\"\n", true},
      {"src/platform/display/Stage.cpp", "#include \"platform/bitmap/BitmapData.h\"\n", false},
      {"src/platform/render/DrawList.cpp", "#include \"platform/display/Sprite.h\"\n", false},
      {"src/platform/gl/Renderer.h", "#include \"platform/render/DrawList.h\"\n", false},
      {"src/platform/gl/Renderer.cpp", "#include \"platform/app/window/Window.h\"\n", true},
      {"src/platform/audio/Audio.cpp", "#include \"platform/app/Devices.h\"\n", false},
      {"src/platform/app/window/Window.cpp", "#include \"platform/gl/Renderer.h\"\n", false},
      {"src/platform/Trace.cpp", "#include \"platform/Trace.h\"\n", false},
      {"src/platform/Trace.cpp", "#include \"platform/geom/Point.h\"\n", true},
      {"src/platform/shapes/Circle.cpp", "#include \"platform/geom/Point.h\"\n", true},
      {"src/platform/geom/Point.cpp", "#include \"platform/shapes/Circle.h\"\n", true},
      {"src/zorbyne/engine/Engine.cpp", "#include \"platform/gl/Renderer.h\"\n", false},
      {"tests/platform/bitmap/DrawTest.cpp", "#include \"platform/gl/Renderer.h\"\n", false},
      // The application's floors.
      {"src/platform/app/x11/WindowManager.h", "#include \"platform/app/window/WindowPlacement.h\"\n", true},
      {"src/platform/app/x11/WindowManager.h", "#include \"platform/geom/ScreenRect.h\"\n", false},
      {"src/platform/app/x11/Xlib.cpp", "#include \"platform/app/Application.h\"\n", true},
      {"src/platform/app/waysout/XErrors.cpp", "#include \"platform/app/x11/Xlib.h\"\n", false},
      {"src/platform/app/waysout/XErrors.cpp", "#include \"platform/app/window/Window.h\"\n", true},
      {"src/platform/app/box/ErrorBox.h", "#include \"platform/app/window/WindowPlacement.h\"\n", false},
      {"src/platform/app/window/Window.cpp", "#include \"platform/app/Application.h\"\n", false},
      {"src/platform/app/Application.cpp", "#include \"platform/app/box/ErrorBox.h\"\n", false},
      {"src/platform/app/shelf/Shelf.cpp", "#include \"platform/app/x11/Xlib.h\"\n", true},
      // The engine's floors.
      {"src/zorbyne/models/Region.cpp", "#include \"zorbyne/input/Input.h\"\n", false},
      {"src/zorbyne/models/Region.cpp", "#include \"zorbyne/engine/Engine.h\"\n", true},
      {"src/zorbyne/models/Region.cpp", "#include \"zorbyne/behavior/Behavior.h\"\n", true},
      {"src/zorbyne/models/Region.cpp", "#include \"zorbyne/io/Readers.h\"\n", true},
      {"src/zorbyne/models/Region.cpp", "#include \"zorbyne/statics/EngineStatics.h\"\n", false},
      {"src/zorbyne/io/Readers.cpp", "#include \"zorbyne/behavior/Behavior.h\"\n", false},
      {"src/zorbyne/graphics/G.cpp", "#include \"zorbyne/window/Universal.h\"\n", false},
      {"src/zorbyne/window/Universal.cpp", "#include \"zorbyne/graphics/G.h\"\n", true},
      {"src/zorbyne/statics/EngineClock.cpp", "#include \"zorbyne/utils/Log.h\"\n", false},
      {"src/zorbyne/utils/Log.cpp", "#include \"zorbyne/statics/EngineStatics.h\"\n", true},
      {"src/zorbyne/engine/Engine.cpp", "#include \"zorbyne/scenecontent/SceneContent.h\"\n", false},
      {"src/zorbyne/scenecontent/SceneContent.cpp", "#include \"zorbyne/loader/Data.h\"\n", false},
      {"src/zorbyne/Loose.cpp", "#include \"zorbyne/utils/Log.h\"\n", true},
      {"src/zorbyne/utils/Log.cpp", "#include \"zorbyne/Loose.h\"\n", true},
      {"src/zorbyne/sound/Mixer.cpp", "#include \"zorbyne/utils/Log.h\"\n", true},
      {"src/scripts/levels/Levels.cpp", "#include \"zorbyne/engine/Engine.h\"\n", false},
      {"tests/zorbyne/models/ActorTest.cpp", "#include \"zorbyne/engine/Engine.h\"\n", false},
  };
  for (const Case& k : cases) EXPECT_EQ(!faultsOf(k.path, k.text).empty(), k.fault) << k.path << ": " << k.text;
}

TEST(IncludeLayers, EveryFileKeepsItsLayersRule) {
  const fs::path root = SKV_SOURCE_DIR;
  std::vector<std::string> faults;
  std::size_t files = 0;
  for (const char* top : {"src", "tests", "tools"}) {
    for (const auto& e : fs::recursive_directory_iterator(root / top)) {
      if (!e.is_regular_file()) continue;
      const std::string ext = e.path().extension().string();
      if (ext != ".h" && ext != ".cpp" && ext != ".hpp") continue;
      const std::string rel = fs::relative(e.path(), root).generic_string();
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      for (auto& f : faultsOf(rel, text.str())) faults.push_back(std::move(f));
      ++files;
    }
  }
  EXPECT_GT(files, 500u);
  std::sort(faults.begin(), faults.end());
  std::string all;
  for (const auto& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << all;
}

// A class of the store or of the files floor never includes one that includes it: the
// copies kept of a save stand below the store's files, which keep them.
TEST(IncludeLayers, NoTwoClassesOfTheStoreOrTheFilesIncludeEachOther) {
  EXPECT_EQ(twoWayIncludes({{"src/platform/store/A.h", "#include \"platform/store/B.h\"\n"},
                            {"src/platform/store/A.cpp", "#include \"platform/store/A.h\"\n"},
                            {"src/platform/store/B.cpp", "#include <vector>\n#include \"platform/store/A.h\"\n"},
                            {"src/platform/store/C.cpp", "#include \"platform/store/A.h\"\n"}}),
            std::vector<std::string>{"platform/store/A <-> platform/store/B"});
  const fs::path root = SKV_SOURCE_DIR;
  for (const std::string& folder : oneWayFolders()) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(root / folder)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      files[fs::relative(e.path(), root).generic_string()] = text.str();
    }
    EXPECT_GT(files.size(), 4u) << folder;
    EXPECT_EQ(twoWayIncludes(files), std::vector<std::string>{}) << folder;
  }
}

TEST(IncludeLayers, EveryPlatformFolderIsOnAFloor) {
  const fs::path root = fs::path(SKV_SOURCE_DIR) / "src" / "platform";
  std::set<std::string> folders;
  for (const auto& e : fs::directory_iterator(root))
    if (e.is_directory()) folders.insert(e.path().filename().string());
  std::set<std::string> onFloors;
  for (const auto& floor : platformFloors()) onFloors.insert(floor.begin(), floor.end());
  EXPECT_EQ(folders, onFloors);
}

TEST(IncludeLayers, EveryApplicationFolderIsOnAFloor) {
  const fs::path root = fs::path(SKV_SOURCE_DIR) / "src" / "platform" / "app";
  std::set<std::string> folders{""};
  for (const auto& e : fs::directory_iterator(root))
    if (e.is_directory()) folders.insert(e.path().filename().string());
  std::set<std::string> onFloors;
  for (const auto& floor : appFloors()) onFloors.insert(floor.begin(), floor.end());
  EXPECT_EQ(folders, onFloors);
}

TEST(IncludeLayers, EveryEngineFolderIsOnAFloor) {
  const fs::path root = fs::path(SKV_SOURCE_DIR) / "src" / "zorbyne";
  std::set<std::string> folders;
  std::vector<std::string> loose;
  for (const auto& e : fs::directory_iterator(root)) {
    if (e.is_directory()) folders.insert(e.path().filename().string());
    const std::string ext = e.path().extension().string();
    if (e.is_regular_file() && (ext == ".h" || ext == ".cpp")) loose.push_back(e.path().filename().string());
  }
  std::set<std::string> onFloors;
  for (const auto& floor : engineFloors()) onFloors.insert(floor.begin(), floor.end());
  EXPECT_EQ(folders, onFloors);
  std::string all;
  for (const auto& f : loose) all += f + " ";
  EXPECT_TRUE(loose.empty()) << all;
}

}  // namespace
