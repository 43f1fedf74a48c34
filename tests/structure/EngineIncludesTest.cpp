// Who includes the engine's whole header. The files of the engine layer and of the
// game scripts that need only the engine's static variables (the scale, the physics
// units, the camera, the screen) include zorbyne/statics/EngineStatics.h; the
// engine's header, which every change to the engine object touches, is for files
// that reach the engine object. A file of those folders that includes it and names
// nothing of it beyond those statics is refused. Every source, test and tool names
// the statics one way, `EngineStatics::SCALE`, never `Engine::SCALE`.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = SKV_SOURCE_DIR;

// The folders held to the rule, below the repository root.
const char* const kFolders[] = {"src/zorbyne", "src/scripts"};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text without comments, string literals and preprocessor lines.
std::string codeOf(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool lineStart = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (lineStart && c == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
      out += '\n';
      continue;
    }
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
      out += '\n';
      lineStart = true;
      continue;
    }
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const std::size_t end = text.find("*/", i + 2);
      i = end == std::string::npos ? text.size() : end + 1;
      out += ' ';
      continue;
    }
    if (c == '"' && i > 0 && text[i - 1] == 'R') {
      const std::size_t open = text.find('(', i);
      const std::string close = ")" + text.substr(i + 1, open - i - 1) + "\"";
      const std::size_t end = open == std::string::npos ? std::string::npos : text.find(close, open);
      i = end == std::string::npos ? text.size() : end + close.size() - 1;
      out += "\"\"";
      continue;
    }
    if (c == '"' || c == '\'') {
      for (++i; i < text.size() && text[i] != c; ++i)
        if (text[i] == '\\') ++i;
      out += "\"\"";
      continue;
    }
    out += c;
    if (c == '\n') lineStart = true;
    else if (!std::isspace(static_cast<unsigned char>(c))) lineStart = false;
  }
  return out;
}

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The names EngineStatics declares: each static variable and static function.
std::set<std::string> staticNames(const std::string& header) {
  std::set<std::string> names;
  static const std::regex identifier(R"([A-Za-z_]\w*)");
  std::istringstream lines(codeOf(header));
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t at = line.find("static ");
    if (at == std::string::npos) continue;
    std::string decl = line.substr(at);
    const std::size_t paren = decl.find('(');
    // A function: its name stands before its parameters.
    std::vector<std::string> parts;
    if (paren != std::string::npos && decl.find('=') > paren) {
      parts.push_back(decl.substr(0, paren));
    } else {
      decl = decl.substr(0, decl.find(';'));
      for (std::size_t from = 0, comma;; from = comma + 1) {
        comma = decl.find(',', from);
        std::string part = decl.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        parts.push_back(part.substr(0, part.find('=')));
        if (comma == std::string::npos) break;
      }
    }
    for (const std::string& part : parts) {
      std::string last;
      for (std::sregex_iterator m(part.begin(), part.end(), identifier), end; m != end; ++m) last = m->str();
      if (!last.empty()) names.insert(last);
    }
  }
  return names;
}

// The names the engine's header declares beside the class (its type aliases): a file
// may include the header for those.
std::set<std::string> aliasNames(const std::string& header) {
  std::set<std::string> names;
  static const std::regex alias(R"(^using (\w+) =)");
  std::istringstream lines(header);
  std::string line;
  while (std::getline(lines, line)) {
    std::smatch m;
    if (std::regex_search(line, m, alias)) names.insert(m[1]);
  }
  return names;
}

struct Names {
  std::set<std::string> statics;
  std::set<std::string> aliases;
};

// Why a file that includes the engine's header should not, or "" when it uses the
// engine object (or a name only that header gives).
std::string faultOf(const std::string& text, const Names& names) {
  static const std::regex include(R"(^\s*#\s*include\s*"zorbyne/engine/Engine\.h")");
  std::istringstream lines(text);
  std::string line;
  bool includes = false;
  while (!includes && std::getline(lines, line)) includes = std::regex_search(line, include);
  if (!includes) return "";
  const std::string code = codeOf(text);
  // The scripts reach the engine object through the pack toolkit's accessor too.
  if (code.find("gameEngine(") != std::string::npos) return "";
  // An alias of the engine's header, unqualified or as zorbyne's (another
  // namespace's alias of the same name is not the engine's).
  for (const std::string& alias : names.aliases) {
    const std::regex word("(^|[^:\\w]|zorbyne::)" + alias + "\\b");
    if (std::regex_search(code, word)) return "";
  }
  bool named = false;
  for (std::size_t at = code.find("Engine"); at != std::string::npos; at = code.find("Engine", at + 1)) {
    const std::size_t end = at + 6;
    if ((at > 0 && isWordChar(code[at - 1])) || (end < code.size() && isWordChar(code[end]))) continue;
    // A using-declaration only brings the name in.
    const std::size_t lineStart = code.rfind('\n', at) + 1;
    static const std::regex usingDecl(R"(\busing\s+(::)?(zorbyne::)?$)");
    if (std::regex_search(code.substr(lineStart, at - lineStart), usingDecl)) continue;
    named = true;
    if (code.compare(end, 2, "::") != 0) return "";
    std::size_t nameEnd = end + 2;
    while (nameEnd < code.size() && isWordChar(code[nameEnd])) ++nameEnd;
    const std::string member = code.substr(end + 2, nameEnd - end - 2);
    // The engine pointer is named to reach the engine object.
    if (member == "engine" || !names.statics.count(member)) return "";
  }
  if (!named) return "includes zorbyne/engine/Engine.h and uses nothing of it";
  return "uses only the engine's statics: include zorbyne/statics/EngineStatics.h and name them EngineStatics::";
}

Names engineNames() {
  return {staticNames(readFile(kRoot / "src/zorbyne/statics/EngineStatics.h")),
          aliasNames(readFile(kRoot / "src/zorbyne/engine/Engine.h"))};
}

TEST(EngineIncludes, TheStaticsAreReadFromTheirHeader) {
  const Names names = engineNames();
  for (const char* name : {"SCALE", "physicsScale", "cameraX", "cameraY", "screenWidth", "screenHeightHalf",
                           "paddingBottom", "NO_PHYSICS", "IMG_BASE", "engine", "toPhysicalUnits", "toPixelUnits"})
    EXPECT_TRUE(names.statics.count(name)) << name;
  for (const char* type : {"double", "bool", "int32_t", "string", "std", "inline", "static", "nullptr", "value"})
    EXPECT_FALSE(names.statics.count(type)) << type;
  EXPECT_TRUE(names.aliases.count("SceneRef"));
}

TEST(EngineIncludes, TheRuleItself) {
  const Names names = engineNames();
  struct Case {
    const char* text;
    bool fault;
  };
  const std::string inc = "#include \"zorbyne/engine/Engine.h\"\n";
  const Case cases[] = {
      {"double w() { return 3 / zorbyne::Engine::SCALE; }\n", false},
      {"#include \"zorbyne/engine/Engine.h\"\ndouble w() { return 3 / zorbyne::Engine::SCALE; }\n", true},
      {"#include \"zorbyne/engine/Engine.h\"\nint f() { return Engine::cameraX + Engine::toPixelUnits(2); }\n", true},
      {"#include \"zorbyne/engine/Engine.h\"\n#include \"zorbyne/models/Actor.h\"\nvoid f(Actor& a) { a.x = 1; }\n",
       true},
      {"#include \"zorbyne/engine/Engine.h\"\n// Engine::engine->draw() is not called\nint f() { return Engine::SCALE; "
       "}\n",
       true},
      {"#include \"zorbyne/engine/Engine.h\"\nconst char* s = \"Engine::engine\";\nint f() { return Engine::SCALE; }\n",
       true},
      {"#include \"zorbyne/engine/Engine.h\"\nconst char* s = R\"x(\"Engine::engine)x\";\nint f() { return "
       "Engine::SCALE; }\n",
       true},
      {"#include \"zorbyne/engine/Engine.h\"\nvoid f() { runtime::notNull(Engine::engine).moveCamera(0, 0); }\n",
       false},
      {"#include \"zorbyne/engine/Engine.h\"\nvoid f() { Engine* e = Engine::engine; e->draw(); }\n", false},
      {"#include \"zorbyne/engine/Engine.h\"\nvoid f(zorbyne::Engine& e) { e.pause(); }\n", false},
      {"#include \"zorbyne/engine/Engine.h\"\nvoid f() { Engine::invokeListeners(nullptr, {}, \"f\"); }\n", false},
      {"#include \"zorbyne/engine/Engine.h\"\nvoid f() { gameEngine().moveCamera(0, Engine::SCALE); }\n", false},
      {"#include \"zorbyne/engine/Engine.h\"\nSceneRef current;\n", false},
      {"#include \"zorbyne/engine/Engine.h\"\nstd::vector<zorbyne::TaskRef> tasks;\n", false},
      {"#include \"zorbyne/engine/Engine.h\"\nevent::EventRef list;\n", true},
      {"#include \"zorbyne/engine/Engine.h\"\nusing zorbyne::Engine;\nint f() { return Engine::SCALE; }\n", true},
      {"#include \"zorbyne/engine/Engine.h\"\nusing zorbyne::Engine;\nvoid f() { Engine::engine->draw(); }\n", false},
      {"#include \"zorbyne/engine/Engine.h\"\nvoid f(ActorEngine& e) { e.cleanup(); }\n", true},
  };
  for (const Case& k : cases) EXPECT_EQ(!faultOf(k.text, names).empty(), k.fault) << k.text;
  EXPECT_TRUE(faultOf(inc, names).find("nothing") != std::string::npos);
}

TEST(EngineIncludes, FilesThatNeedOnlyTheStaticsDoNotIncludeTheEngine) {
  const Names names = engineNames();
  std::vector<std::string> faults;
  std::size_t files = 0;
  for (const char* folder : kFolders) {
    for (const auto& e : fs::recursive_directory_iterator(kRoot / folder)) {
      if (!e.is_regular_file()) continue;
      const std::string ext = e.path().extension().string();
      if (ext != ".h" && ext != ".cpp") continue;
      ++files;
      const std::string fault = faultOf(readFile(e.path()), names);
      if (!fault.empty()) faults.push_back(fs::relative(e.path(), kRoot).generic_string() + ": " + fault);
    }
  }
  EXPECT_GT(files, 300u);
  std::sort(faults.begin(), faults.end());
  std::string all;
  for (const auto& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << all;
}

// The statics the text names through the engine's class (`Engine::SCALE`), one
// text each; the engine pointer (`Engine::engine`) names the engine object.
std::vector<std::string> staticsNamedThroughTheEngine(const std::string& text, const Names& names) {
  std::vector<std::string> found;
  static const std::regex qualified(R"((^|[^\w:]|zorbyne::)Engine::(\w+))");
  const std::string code = codeOf(text);
  for (std::sregex_iterator m(code.begin(), code.end(), qualified), end; m != end; ++m) {
    const std::string member = (*m)[2];
    if (member != "engine" && names.statics.count(member)) found.push_back("Engine::" + member);
  }
  return found;
}

TEST(EngineIncludes, TheStaticsNamedOneWayTheRule) {
  const Names names = engineNames();
  EXPECT_EQ(staticsNamedThroughTheEngine("double w() { return Engine::SCALE; }\n", names).size(), 1u);
  EXPECT_EQ(staticsNamedThroughTheEngine("double w() { return zorbyne::Engine::cameraX; }\n", names).size(), 1u);
  EXPECT_TRUE(staticsNamedThroughTheEngine("double w() { return EngineStatics::SCALE; }\n", names).empty());
  EXPECT_TRUE(staticsNamedThroughTheEngine("void f() { Engine::engine->draw(); }\n", names).empty());
  EXPECT_TRUE(staticsNamedThroughTheEngine("void Engine::pause() {}\n", names).empty());
  EXPECT_TRUE(staticsNamedThroughTheEngine("// Engine::SCALE\nconst char* s = \"Engine::SCALE\";\n", names).empty());
}

TEST(EngineIncludes, EveryFileNamesTheStaticsOneWay) {
  const Names names = engineNames();
  std::vector<std::string> faults;
  for (const char* folder : {"src", "tests", "bench", "tools"}) {
    for (const auto& e : fs::recursive_directory_iterator(kRoot / folder)) {
      if (!e.is_regular_file()) continue;
      const std::string ext = e.path().extension().string();
      if (ext != ".h" && ext != ".cpp") continue;
      for (const std::string& name : staticsNamedThroughTheEngine(readFile(e.path()), names))
        faults.push_back(fs::relative(e.path(), kRoot).generic_string() + ": " + name + " (name it EngineStatics::)");
    }
  }
  std::sort(faults.begin(), faults.end());
  std::string all;
  for (const auto& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << all;
}

}  // namespace
