// One name for each id and each shared name of the game scripts (src/scripts):
// - an id of a kind (actor type, group, sound, channel, font: the typed ids of
//   scripts/support/Ids.h) has at most one name there, a name means one id and
//   stands in one place, and no name of a plain number repeats a typed id the
//   compiler would then not check;
// - a behaviour's name that two files write is a constant in one place, and no file
//   writes its text again;
// - an actor type that has a name (in support/Ids.h, for the levels in the level
//   toolkit too) is handed to liveActorsOfType, create, stretchAll and recycleAll by
//   that name;
// - a call leaves out an id that the function gives as its default (the trap sound
//   is said once, in the level toolkit);
// - a free helper of the level scripts (src/scripts/levels) has one meaning: no two
//   files define one of the same name (a header and its source count as one);
// - a toolkit's helper (support/, levels/kit/, a ...Toolkit or ...Kit file, the pack's
//   shared files at pack/) has one home: no other file of the scripts defines a free
//   function of its name;
// - an idiom a toolkit holds (recycling every actor of a type ..., the pack's rounding,
//   its scene units and its HUD canvas's steps) is written out nowhere but in its home
//   (the pack's nowhere else in the pack).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "MapTables.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = SKV_SOURCE_DIR;

using maps::readFile;

// A source file: its path below the folder read, and its text.
struct Source {
  std::string path;
  std::string text;
};

// A table row of the rules' own tests: the sources and how many faults they hold.
struct Case {
  std::vector<Source> sources;
  std::size_t faults;
};

std::vector<Source> sourcesBelow(const fs::path& folder) {
  std::vector<Source> sources;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    const std::string ext = e.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    sources.push_back({fs::relative(e.path(), folder).generic_string(), readFile(e.path())});
  }
  std::sort(sources.begin(), sources.end(), [](const Source& a, const Source& b) { return a.path < b.path; });
  return sources;
}

// The text with its comments and the contents of its character and raw string
// literals blanked (line breaks and quotes kept); with `strings` false, the contents
// of its string literals too.
std::string blanked(const std::string& text, bool strings) {
  std::string out = text;
  auto blank = [&out](std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to && k < out.size(); ++k)
      if (out[k] != '\n') out[k] = ' ';
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      const std::size_t end = text.find('\n', i);
      blank(i, end);
      if (end == std::string::npos) break;
      i = end;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const std::size_t end = text.find("*/", i + 2);
      blank(i, end == std::string::npos ? text.size() : end + 2);
      if (end == std::string::npos) break;
      i = end + 1;
    } else if (c == '"' && i > 0 && text[i - 1] == 'R') {
      const std::size_t open = text.find('(', i);
      const std::string close = ")" + text.substr(i + 1, open - i - 1) + "\"";
      const std::size_t end = open == std::string::npos ? std::string::npos : text.find(close, open);
      const std::size_t last = end == std::string::npos ? text.size() : end + close.size() - 1;
      blank(i + 1, last);
      i = last;
    } else if (c == '"' || c == '\'') {
      std::size_t j = i + 1;
      for (; j < text.size() && text[j] != c && text[j] != '\n'; ++j)
        if (text[j] == '\\') ++j;
      if (!strings || c == '\'') blank(i + 1, j);
      i = j;
    }
  }
  return out;
}

std::size_t lineAt(const std::string& text, std::size_t at) {
  return static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n')) + 1;
}

// A file's path without its extension: a header and its source are one file.
std::string stemOf(const std::string& path) { return path.substr(0, path.rfind('.')); }

std::string joined(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  return all;
}

std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\n");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\n") - first + 1);
}

// The parts of a list split at its top-level commas (outside (), {}, [] and <>).
std::vector<std::string> topLevelParts(const std::string& list) {
  std::vector<std::string> parts;
  int depth = 0;
  std::string part;
  for (char c : list) {
    if (c == '(' || c == '{' || c == '[' || c == '<') ++depth;
    if (c == ')' || c == '}' || c == ']' || c == '>') --depth;
    if (c == ',' && depth == 0) {
      parts.push_back(trimmed(part));
      part.clear();
    } else {
      part += c;
    }
  }
  if (!trimmed(part).empty() || !parts.empty()) parts.push_back(trimmed(part));
  return parts;
}

// A number as the code writes it ("869", "0x365"), in decimal; "" for anything else.
std::string numberOf(const std::string& text) {
  static const std::regex number(R"((0[xX][0-9A-Fa-f]+|[0-9]+))");
  if (!std::regex_match(text, number)) return "";
  return std::to_string(std::stoll(text, nullptr, 0));
}

// ---- ids ----

// The kinds of typed ids, as Ids.h declares them (`using SoundId = Id<struct SoundKind>;`).
std::set<std::string> idKinds(const std::string& idsHeader) {
  std::set<std::string> kinds;
  static const std::regex alias(R"(\busing\s+(\w+)\s*=\s*Id<\s*struct\s+\w+\s*>\s*;)");
  for (std::sregex_iterator m(idsHeader.begin(), idsHeader.end(), alias), end; m != end; ++m) kinds.insert((*m)[1]);
  return kinds;
}

// A named constant: `constexpr SoundId TRAP_SOUND = 731;` is kind "SoundId", name
// "TRAP_SOUND", value "731"; a plain number's kind is "". `value` holds the other name
// when the constant is defined by one (`= TRAP_SOUND`).
struct Named {
  std::string kind, name, value, where;
  bool byName = false;
};

std::vector<Named> namedConstants(const Source& source, const std::set<std::string>& kinds) {
  std::vector<Named> found;
  const std::string code = blanked(source.text, false);
  static const std::regex declaration(
      R"(\b(?:constexpr|const)\s+((?:std::)?int32_t|int|auto|[A-Z]\w*)\s+([A-Z][A-Z0-9_]*\s*(?:=|\{)[^;()]*);)");
  for (std::sregex_iterator m(code.begin(), code.end(), declaration), end; m != end; ++m) {
    const std::string type = (*m)[1];
    const bool typed = kinds.count(type) > 0;
    if (!typed && type[0] >= 'A' && type[0] <= 'Z') continue;
    for (const std::string& declarator : topLevelParts((*m)[2])) {
      static const std::regex parts(R"(([A-Z][A-Z0-9_]*)\s*(?:=\s*\{?|\{)\s*([^{}\s]+?)\s*\}?)");
      std::smatch d;
      if (!std::regex_match(declarator, d, parts)) continue;
      Named n{typed ? type : "", d[1], d[2], source.path + ":" + std::to_string(lineAt(code, m->position()))};
      const std::string number = numberOf(n.value);
      if (number.empty()) {
        n.byName = std::regex_match(n.value, std::regex(R"([A-Za-z_]\w*)"));
        if (!n.byName) continue;
      } else {
        n.value = number;
      }
      if (typed || !n.byName) found.push_back(n);
    }
  }
  return found;
}

// Why the named ids break the rule, one line a fault.
std::vector<std::string> idFaults(const std::vector<Source>& sources, const std::set<std::string>& kinds) {
  std::vector<Named> all;
  for (const Source& s : sources)
    for (Named& n : namedConstants(s, kinds)) all.push_back(n);
  std::vector<std::string> faults;
  std::map<std::string, const Named*> byName;
  std::map<std::pair<std::string, std::string>, const Named*> byId;
  for (const Named& n : all) {
    if (n.kind.empty()) continue;
    if (n.byName) {
      faults.push_back(n.where + ": " + n.name + " is another name for " + n.value);
      continue;
    }
    const auto [named, fresh] = byName.emplace(n.name, &n);
    if (!fresh) {
      const Named& first = *named->second;
      const bool same = first.kind == n.kind && first.value == n.value;
      faults.push_back(n.where + ": " + n.name + (same ? " is named again (first at " : " means another id than at ") +
                       first.where + ")");
      continue;
    }
    const auto [id, freshId] = byId.emplace(std::pair{n.kind, n.value}, &n);
    if (!freshId)
      faults.push_back(n.where + ": " + n.name + " is a second name for " + n.kind + " " + n.value + ", already " +
                       id->second->name + " (" + id->second->where + ")");
  }
  // A plain number under a name, with the value of a typed actor type, sound or font,
  // would reach the toolkits unchecked. (Groups and channels are small numbers that
  // counts and sizes share.)
  for (const Named& n : all) {
    if (!n.kind.empty()) continue;
    for (const char* kind : {"ActorTypeId", "SoundId", "FontId"}) {
      const auto id = byId.find({kind, n.value});
      if (id != byId.end())
        faults.push_back(n.where + ": " + n.name + " is " + kind + " " + n.value + " as a plain number, already " +
                         id->second->name + " (" + id->second->where + ")");
    }
  }
  return faults;
}

const std::set<std::string> kTestKinds = {"ActorTypeId", "SoundId", "ChannelId", "GroupId", "FontId"};

TEST(ScriptNames, TheKindsAreReadFromIds) {
  const std::set<std::string> kinds = idKinds(readFile(kRoot / "src/scripts/support/Ids.h"));
  for (const char* kind : {"ActorTypeId", "SoundId", "ChannelId", "GroupId"}) EXPECT_TRUE(kinds.count(kind)) << kind;
  EXPECT_FALSE(kinds.count("Id"));
}

TEST(ScriptNames, TheIdRuleItself) {
  const Case cases[] = {
      {{{"a.h", "inline constexpr ActorTypeId TURRET_BULLET = 869;\n"},
        {"b.cpp", "constexpr SoundId TURRET_SHOT = 869;\nconstexpr ChannelId TRAP_CHANNEL{7};\n"}},
       0},
      // 869 three times, under three names.
      {{{"a.h", "inline constexpr ActorTypeId BULLET = 869;\n"},
        {"b.cpp", "namespace {\nconstexpr ActorTypeId SHOT = 869;\n}\n"},
        {"c.cpp", "constexpr ActorTypeId TURRET_BULLET{869};\n"}},
       2},
      // One name in two homes, one name for two ids.
      {{{"a.h", "inline constexpr ActorTypeId TURRET = 871;\n"}, {"b.cpp", "constexpr ActorTypeId TURRET = 871;\n"}},
       1},
      {{{"a.h", "inline constexpr ActorTypeId DEBRIS = 592;\n"}, {"b.cpp", "constexpr ActorTypeId DEBRIS = 865;\n"}},
       1},
      // An alias, several declarators in one line, hexadecimal.
      {{{"a.h", "inline constexpr SoundId TRAP_SOUND = 731;\nconstexpr SoundId CUE = TRAP_SOUND;\n"}}, 1},
      {{{"a.h", "constexpr FontId A = 543, B = 0x21F;\n"}}, 1},
      // A plain number that repeats a typed id; one that only shares a group's number.
      {{{"a.h", "inline constexpr ActorTypeId TURRET_BULLET = 869;\n"},
        {"b.cpp", "constexpr std::int32_t SHOT = 869;\n"}},
       1},
      {{{"a.h", "inline constexpr GroupId ENEMIES = 8;\n"}, {"b.cpp", "constexpr int BACKSPACE = 8;\n"}}, 0},
      // Comments, arrays, functions and lower-case names are not named ids.
      {{{"a.h",
         "// constexpr ActorTypeId SHOT = 869;\nconstexpr ActorTypeId HERO = 590;\n"
         "constexpr ActorTypeId ROWS[] = {590, 600};\nconstexpr ActorTypeId first(int i) { return 590; }\n"
         "const ActorTypeId hero = 590;\n"}},
       0},
  };
  for (const Case& k : cases) {
    const auto faults = idFaults(k.sources, kTestKinds);
    EXPECT_EQ(faults.size(), k.faults) << k.sources.front().text << joined(faults);
  }
}

TEST(ScriptNames, EachIdHasOneName) {
  const std::set<std::string> kinds = idKinds(readFile(kRoot / "src/scripts/support/Ids.h"));
  const std::vector<Source> sources = sourcesBelow(kRoot / "src/scripts");
  ASSERT_GT(sources.size(), 300u);
  std::size_t named = 0;
  for (const Source& s : sources)
    for (const Named& n : namedConstants(s, kinds)) named += !n.kind.empty();
  EXPECT_GT(named, 80u);
  const auto faults = idFaults(sources, kinds);
  EXPECT_TRUE(faults.empty()) << joined(faults);
}

// ---- actor types by their names ----

// Where a script hands an actor type that has a name to liveActorsOfType, create,
// stretchAll or recycleAll as its number. The names are those of `headers` (paths
// below src/scripts); a header's names count in the files below its `within` folder.
struct TypeNames {
  std::vector<Named> names;
  std::string within;
};

std::vector<std::string> unnamedTypeFaults(const std::vector<Source>& sources, const std::vector<TypeNames>& homes) {
  static const std::regex call(
      R"(\b(liveActorsOfType|create|stretchAll|recycleAll)\(\s*(0[xX][0-9A-Fa-f]+|[0-9]+)\s*[,)])");
  std::vector<std::string> faults;
  for (const Source& s : sources) {
    std::map<std::string, std::string> nameOf;
    for (const TypeNames& home : homes)
      if (s.path.rfind(home.within, 0) == 0)
        for (const Named& n : home.names)
          if (n.kind == "ActorTypeId" && !n.byName) nameOf.emplace(n.value, n.name);
    const std::string code = blanked(s.text, false);
    for (std::sregex_iterator m(code.begin(), code.end(), call), end; m != end; ++m) {
      const std::string number = numberOf((*m)[2]);
      const auto name = nameOf.find(number);
      if (name != nameOf.end())
        faults.push_back(s.path + ":" + std::to_string(lineAt(code, m->position())) + ": " + std::string((*m)[1]) +
                         " of type " + number + ", which is " + name->second);
    }
  }
  return faults;
}

TEST(ScriptNames, TheTypeNameRuleItself) {
  const Source ids{"support/Ids.h", "inline constexpr ActorTypeId SAW = 684;\n"};
  const Source levelKit{"levels/LevelToolkit.h", "inline constexpr ActorTypeId FALLING_BLOCK = 850;\n"};
  const std::vector<TypeNames> homes = {{namedConstants(ids, kTestKinds), ""},
                                        {namedConstants(levelKit, kTestKinds), "levels/"}};
  const Case cases[] = {
      // Names, unnamed types, a level toolkit's number outside the levels, and numbers
      // that are places or times.
      {{{"levels/a.cpp",
         "for (Actor& saw : liveActorsOfType(SAW)) go();\ncreate(FALLING_BLOCK, 312, 48, BACK);\n"
         "for (Actor& a : liveActorsOfType(600)) go();\nrumble(0.005, 684);\nif (a.getX() == 850) go();\n"
         "// stretchAll(684, 2, 2);\n"},
        {"flow/b.cpp", "create(850, 0, 0, FRONT);\nafter(684, [] {});\nrecreate(684, 1);\n"}},
       0},
      {{{"levels/a.cpp",
         "for (Actor& saw : liveActorsOfType(684)) go();\nstretchAll(684, 0.5, 0.5);\n"
         "create(850, 312, 48, BACK);\nrecycleAll(0x2AC);\n"},
        {"flow/b.cpp", "for (Actor& hazard : liveActorsOfType( 684 )) go();\n"}},
       5},
  };
  for (const Case& k : cases) {
    const auto faults = unnamedTypeFaults(k.sources, homes);
    EXPECT_EQ(faults.size(), k.faults) << k.sources.front().text << joined(faults);
  }
}

TEST(ScriptNames, NamedTypesAreWrittenByName) {
  const std::set<std::string> kinds = idKinds(readFile(kRoot / "src/scripts/support/Ids.h"));
  const auto namesIn = [&kinds](const char* header) {
    return namedConstants({header, readFile(kRoot / "src/scripts" / header)}, kinds);
  };
  const std::vector<TypeNames> homes = {{namesIn("support/Ids.h"), ""}, {namesIn("levels/LevelToolkit.h"), "levels/"}};
  for (const TypeNames& home : homes) EXPECT_GT(home.names.size(), 3u) << home.within;
  const auto faults = unnamedTypeFaults(sourcesBelow(kRoot / "src/scripts"), homes);
  EXPECT_TRUE(faults.empty()) << joined(faults);
}

// ---- behaviour names ----

// The behaviours' names as the game's data gives them (content/behaviors*.json), and
// the actor scripts' own ("ActorEvents_850").
bool isBehaviourName(const std::string& text, const std::set<std::string>& names) {
  static const std::regex actorScript(R"(ActorEvents_[0-9]+)");
  return names.count(text) > 0 || std::regex_match(text, actorScript);
}

std::set<std::string> behaviourNames() {
  std::set<std::string> names;
  std::vector<fs::path> files = {kRoot / "content/behaviors.json"};
  for (const auto& e : fs::directory_iterator(kRoot / "content/behaviors"))
    if (e.path().extension() == ".json") files.push_back(e.path());
  static const std::regex entry(R"re("name"\s*:\s*"([^"]+)")re");
  for (const fs::path& file : files) {
    const std::string text = readFile(file);
    for (std::sregex_iterator m(text.begin(), text.end(), entry), end; m != end; ++m) names.insert((*m)[1]);
  }
  return names;
}

// Why the behaviour names the sources write break the rule. A name that only the
// pack's files write is left to the pack's own home.
std::vector<std::string> nameFaults(const std::vector<Source>& sources, const std::set<std::string>& names) {
  struct Place {
    std::string file, where;
    bool constant;
  };
  std::map<std::string, std::vector<Place>> places;
  static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
  static const std::regex constant(
      R"(\bconst(?:expr)?\s+(?:const\s+)?char\s*\*\s*(?:const\s+)?[A-Z][A-Z0-9_]*\s*=\s*$)");
  for (const Source& s : sources) {
    const std::string code = blanked(s.text, true);
    for (std::sregex_iterator m(code.begin(), code.end(), literal), end; m != end; ++m) {
      const std::string text = (*m)[1];
      if (!isBehaviourName(text, names)) continue;
      const std::size_t lineStart = code.rfind('\n', m->position()) + 1;
      const std::string before = code.substr(lineStart, m->position() - lineStart);
      places[text].push_back(
          {s.path, s.path + ":" + std::to_string(lineAt(code, m->position())), std::regex_search(before, constant)});
    }
  }
  std::vector<std::string> faults;
  for (const auto& [name, at] : places) {
    std::set<std::string> files;
    std::vector<const Place*> constants;
    bool outsidePack = false;
    for (const Place& p : at) {
      files.insert(p.file);
      if (p.constant) constants.push_back(&p);
      outsidePack = outsidePack || p.file.rfind("pack/", 0) != 0;
    }
    if (!outsidePack) continue;
    std::string list;
    for (const Place& p : at) list += " " + p.where;
    if (constants.size() > 1) faults.push_back("\"" + name + "\" is a constant in several places:" + list);
    else if (constants.size() == 1 && at.size() > 1)
      faults.push_back("\"" + name + "\" has its constant at " + constants.front()->where +
                       " and is written again:" + list);
    else if (constants.empty() && files.size() > 1)
      faults.push_back("\"" + name + "\" is written in several files with no constant:" + list);
  }
  return faults;
}

TEST(ScriptNames, TheBehaviourNameRuleItself) {
  const std::set<std::string> names = {"Scene_Manager", "Dialog Interface"};
  const Case cases[] = {
      {{{"support/Ids.h", "inline constexpr const char* SCENE_MANAGER = \"Scene_Manager\";\n"},
        {"objects/ObjectKit.cpp", "sceneBehaviorScript(SCENE_MANAGER);\n// reads \"Scene_Manager\"\n"},
        {"levels/kit/JetpackSwap.cpp", "Log::warn(\"no _Jetpacking of behavior Scene_Manager\");\n"}},
       0},
      // A constant beside literals; two constants; literals in two files.
      {{{"support/Ids.h", "inline constexpr const char* SCENE_MANAGER = \"Scene_Manager\";\n"},
        {"menus/PauseMenu.cpp", "for (const char* m : {\"Scene_Manager\", \"2P Scene_Manager\"}) {}\n"}},
       1},
      {{{"a.h", "inline constexpr const char* SCENE_MANAGER = \"Scene_Manager\";\n"},
        {"b.cpp", "constexpr const char* MANAGER = \"Scene_Manager\";\n"}},
       1},
      {{{"a.cpp", "f(\"ActorEvents_850\");\n"}, {"b.cpp", "g(\"ActorEvents_850\");\n"}}, 1},
      // One file may write its own name as often as it likes; the pack's own names.
      {{{"a.cpp", "f(\"ActorEvents_850\");\ng(\"ActorEvents_850\");\n"}}, 0},
      {{{"pack/a.cpp", "constexpr const char* DIALOG = \"Dialog Interface\";\n"},
        {"pack/b.cpp", "say(\"Dialog Interface\");\n"}},
       0},
  };
  for (const Case& k : cases) {
    const auto faults = nameFaults(k.sources, names);
    EXPECT_EQ(faults.size(), k.faults) << k.sources.back().text << joined(faults);
  }
}

TEST(ScriptNames, SharedBehaviourNamesHaveOneHome) {
  const std::set<std::string> names = behaviourNames();
  for (const char* name : {"Scene_Manager", "Jump and Run Movement modified", "Hero_Jetpack_Manager"})
    EXPECT_TRUE(names.count(name)) << name;
  const auto faults = nameFaults(sourcesBelow(kRoot / "src/scripts"), names);
  EXPECT_TRUE(faults.empty()) << joined(faults);
}

// ---- defaults ----

// A function that gives an id parameter a default: its name, the parameter's place
// and the default as written.
struct Default {
  std::string function;
  std::size_t index;
  std::string value;
};

std::vector<Default> idDefaults(const std::vector<Source>& sources, const std::set<std::string>& kinds) {
  std::vector<Default> defaults;
  static const std::regex declaration(R"(\b(\w+)\s*\(((?:[^;{}()]|\([^;{}()]*\))*)\)\s*;)");
  for (const Source& s : sources) {
    if (s.path.size() < 2 || s.path.compare(s.path.size() - 2, 2, ".h") != 0) continue;
    const std::string code = blanked(s.text, false);
    for (std::sregex_iterator m(code.begin(), code.end(), declaration), end; m != end; ++m) {
      const auto params = topLevelParts((*m)[2]);
      for (std::size_t i = 0; i < params.size(); ++i) {
        static const std::regex param(R"((\w+)\s+\w+\s*=\s*(\w+))");
        std::smatch p;
        if (std::regex_match(params[i], p, param) && kinds.count(p[1])) defaults.push_back({(*m)[1], i, p[2]});
      }
    }
  }
  return defaults;
}

// Why calls pass a default they could leave out (as the last argument they give).
std::vector<std::string> defaultFaults(const std::vector<Source>& sources, const std::set<std::string>& kinds) {
  const auto defaults = idDefaults(sources, kinds);
  std::map<std::string, std::string> values;
  for (const Source& s : sources)
    for (const Named& n : namedConstants(s, kinds))
      if (!n.kind.empty() && !n.byName) values[n.name] = n.value;
  std::vector<std::string> faults;
  for (const Source& s : sources) {
    const std::string code = blanked(s.text, false);
    for (const Default& d : defaults) {
      for (std::size_t found = code.find(d.function); found != std::string::npos;
           found = code.find(d.function, found + 1)) {
        std::size_t at = found + d.function.size();
        if ((found > 0 && (std::isalnum(static_cast<unsigned char>(code[found - 1])) || code[found - 1] == '_')) ||
            at >= code.size() || code[at] != '(')
          continue;
        ++at;
        int depth = 1;
        std::string args;
        for (; at < code.size() && depth > 0; ++at) {
          if (code[at] == '(') ++depth;
          if (code[at] == ')') --depth;
          if (depth > 0) args += code[at];
        }
        const auto given = topLevelParts(args);
        if (given.size() != d.index + 1) continue;
        const std::string& arg = given.back();
        const auto named = values.find(d.value);
        const std::string value = named != values.end() ? named->second : numberOf(d.value);
        const auto argNamed = values.find(arg);
        const std::string argValue = argNamed != values.end() ? argNamed->second : numberOf(arg);
        if (arg == d.value || (!value.empty() && argValue == value))
          faults.push_back(s.path + ":" + std::to_string(lineAt(code, found)) + ": " + d.function + "(" + args +
                           ") passes its default " + d.value);
      }
    }
  }
  return faults;
}

TEST(ScriptNames, TheDefaultRuleItself) {
  const Source toolkit{"levels/LevelToolkit.h",
                       "inline constexpr SoundId TRAP_SOUND = 731;\ninline constexpr ChannelId TRAP_CHANNEL = 7;\n"
                       "void playTrapSound(SoundId soundId = TRAP_SOUND, ChannelId channel = TRAP_CHANNEL);\n"
                       "void playSawSound(SoundId soundId = 741);\n"};
  struct Call {
    const char* text;
    std::size_t faults;
  };
  const Call calls[] = {
      {"void f() { playTrapSound(); playTrapSound(732); playTrapSound(TRAP_SOUND, 8); playSawSound(732); }\n", 0},
      {"void f() { playTrapSound(731); }\n", 1},
      {"void f() { playTrapSound(TRAP_SOUND); }\n", 1},
      {"void f() { playTrapSound(732, TRAP_CHANNEL); playTrapSound(732, 7); }\n", 2},
      {"void f() { playSawSound(741); }\n", 1},
      {"void f() { later(5, [] { playTrapSound(mySound(731)); }); }\n", 0},
  };
  for (const Call& k : calls) {
    const auto faults = defaultFaults({toolkit, {"levels/a.cpp", k.text}}, kTestKinds);
    EXPECT_EQ(faults.size(), k.faults) << k.text << joined(faults);
  }
}

TEST(ScriptNames, CallsLeaveOutTheirDefaultIds) {
  const std::set<std::string> kinds = idKinds(readFile(kRoot / "src/scripts/support/Ids.h"));
  const std::vector<Source> sources = sourcesBelow(kRoot / "src/scripts");
  bool trapSound = false;
  for (const Default& d : idDefaults(sources, kinds))
    trapSound = trapSound || (d.function == "playTrapSound" && d.index == 0 && d.value == "TRAP_SOUND");
  EXPECT_TRUE(trapSound);
  const auto faults = defaultFaults(sources, kinds);
  EXPECT_TRUE(faults.empty()) << joined(faults);
}

// ---- the level scripts' free helpers ----

// The free functions a source defines at namespace scope (not members, not merely
// declared).
std::set<std::string> freeFunctions(const std::string& text) {
  std::set<std::string> names;
  const std::string code = blanked(text, false);
  static const std::regex head(R"((?:^|\n)(?:template\s*<[^>]*>\s*)?[A-Za-z_][\w:<>,*& ]*?[\s*&]([a-z_]\w*)\s*\()");
  for (std::sregex_iterator m(code.begin(), code.end(), head), end; m != end; ++m) {
    std::size_t at = m->position() + m->length();
    for (int depth = 1; at < code.size() && depth > 0; ++at) {
      if (code[at] == '(') ++depth;
      if (code[at] == ')') --depth;
    }
    const std::size_t next = code.find_first_of(";{", at);
    if (next != std::string::npos && code[next] == '{') names.insert((*m)[1]);
  }
  return names;
}

// A toolkit, by its path below src/scripts without the extension.
bool isToolkit(const std::string& stem) {
  const std::string name = stem.substr(stem.rfind('/') + 1);
  auto endsWith = [&name](const std::string& tail) {
    return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
  };
  const bool packShared = stem.rfind("pack/", 0) == 0 && stem.find('/', 5) == std::string::npos;
  return stem.rfind("support/", 0) == 0 || stem.rfind("levels/kit/", 0) == 0 || endsWith("Toolkit") ||
         endsWith("Kit") || packShared;
}

// Why helpers of the same name stand in several files (a file being a header and
// its source, by their path without the extension); with `toolkitsOnly`, only the
// names that a toolkit defines.
std::vector<std::string> helperFaults(const std::vector<Source>& sources, bool toolkitsOnly = false) {
  std::map<std::string, std::set<std::string>> homes;
  for (const Source& s : sources)
    for (const std::string& name : freeFunctions(s.text)) homes[name].insert(stemOf(s.path));
  std::vector<std::string> faults;
  for (const auto& [name, stems] : homes) {
    if (stems.size() < 2 || (toolkitsOnly && std::none_of(stems.begin(), stems.end(), isToolkit))) continue;
    std::string list;
    for (const auto& stem : stems) list += " " + stem;
    faults.push_back(name + " is defined in several files:" + list);
  }
  return faults;
}

TEST(ScriptNames, TheHelperRuleItself) {
  EXPECT_EQ(freeFunctions("namespace {\nvoid jab(Actor& piece) {\n  glide(piece, LEFT, 16, 200);\n}\n}\n"),
            std::set<std::string>{"jab"});
  EXPECT_EQ(freeFunctions("std::int32_t tiles(double count) { return 1; }\n"
                          "void SceneEvents_106::vanishColumn(std::int32_t first) {\n  vanish(block);\n}\n"
                          "void recycleAll(ActorTypeId type);\n"
                          "template <class F>\nvoid dropBlocks(double first, F f) {\n}\n"
                          "  auto local = [](int i) { return i; };\n"),
            (std::set<std::string>{"dropBlocks", "tiles"}));
  const Case cases[] = {
      {{{"kit/FallingBlocks.h", "template <class F>\nvoid dropBlocks(double first, F f) {\n}\n"},
        {"kit/FallingBlocks.cpp", "void dropBlocks(double first) {\n}\n"}},
       0},
      {{{"SceneEvents_99_to_124.cpp", "namespace {\nvoid vanish(Actor& block) {\n}\n}\n"},
        {"SceneEvents_154_to_167.cpp", "namespace {\nvoid vanish(Actor& platform) {\n}\n}\n"}},
       1},
      {{{"LevelToolkit.h", "void recycleAll(ActorTypeId type);\n"},
        {"LevelToolkit.cpp", "void recycleAll(ActorTypeId type) {\n}\n"},
        {"SceneEvents_142_to_153.cpp", "void recycle(ActorTypeId type) {\n}\n"}},
       0},
  };
  for (const Case& k : cases) EXPECT_EQ(helperFaults(k.sources).size(), k.faults) << k.sources.front().text;
}

TEST(ScriptNames, LevelHelpersHaveOneMeaning) {
  const std::vector<Source> sources = sourcesBelow(kRoot / "src/scripts/levels");
  std::size_t helpers = 0;
  for (const Source& s : sources) helpers += freeFunctions(s.text).size();
  EXPECT_GT(helpers, 100u);
  const auto faults = helperFaults(sources);
  EXPECT_TRUE(faults.empty()) << joined(faults);
}

// ---- the toolkits' helpers ----

TEST(ScriptNames, TheToolkitHelperRuleItself) {
  for (const char* stem : {"support/Texts", "levels/kit/Bullets", "levels/LevelToolkit", "flow/FlowToolkit",
                           "heroes/HeroKit", "pack/PackToolkit", "pack/HudCanvas"})
    EXPECT_TRUE(isToolkit(stem)) << stem;
  for (const char* stem : {"objects/Shooters", "pack/items/Money", "levels/SceneEvents_99_to_124", "flow/SceneManager"})
    EXPECT_FALSE(isToolkit(stem)) << stem;
  const Case cases[] = {
      {{{"support/Texts.h", "bool startsWith(const std::string& text, const std::string& prefix);\n"},
        {"support/Texts.cpp", "bool startsWith(const std::string& text, const std::string& prefix) {\n}\n"},
        {"heroes/ActorEvents_590.cpp", "void f() {\n  if (startsWith(sceneName, \"Gravity\")) go();\n}\n"},
        {"pack/a/A.cpp", "namespace {\nstd::string argumentOf(const std::string& word) {\n}\n}\n"},
        {"pack/b/B.cpp", "namespace {\nstd::string argumentOf(const std::string& word) {\n}\n}\n"}},
       0},
      {{{"support/Texts.cpp", "bool startsWith(const std::string& text, const std::string& prefix) {\n}\n"},
        {"heroes/HeroKit.cpp", "bool startsWith(const std::string& name, const char* prefix) {\n}\n"}},
       1},
      {{{"flow/FlowToolkit.cpp", "void tapControl(const std::string& control) {\n}\n"},
        {"levels/SceneEvents_99_to_124.cpp", "namespace {\nvoid tapControl(const char* control) {\n}\n}\n"},
        {"pack/PackToolkit.cpp", "std::int32_t whole(double v) {\n}\n"},
        {"objects/Shooters.cpp", "namespace {\nstd::int32_t whole(double v) {\n}\n}\n"}},
       2},
  };
  for (const Case& k : cases) EXPECT_EQ(helperFaults(k.sources, true).size(), k.faults) << k.sources.front().text;
}

TEST(ScriptNames, ToolkitHelpersHaveOneHome) {
  const std::vector<Source> sources = sourcesBelow(kRoot / "src/scripts");
  std::size_t helpers = 0;
  for (const Source& s : sources)
    if (isToolkit(stemOf(s.path))) helpers += freeFunctions(s.text).size();
  EXPECT_GT(helpers, 250u);
  const auto faults = helperFaults(sources, true);
  EXPECT_TRUE(faults.empty()) << joined(faults);
}

// ---- idioms the toolkits hold ----

// An idiom written out: the pattern matches its code (comments and strings blanked),
// and only the file `home` (below src/scripts, without its extension) may hold it.
// `within` (a folder below src/scripts, with its slash) limits the rule to the files
// there: the ones that reach the home.
struct Idiom {
  const char* what;
  std::regex pattern;
  std::string home;
  std::string within = "";
};

const std::vector<Idiom>& toolkitIdioms() {
  static const std::vector<Idiom> idioms = {
      {"every live actor of a type recycled (recycleAll)",
       std::regex(R"(for\s*\(\s*Actor\s*&\s*(\w+)\s*:\s*liveActorsOfType\((?:[^()]|\([^()]*\))*\)\s*\)\s*)"
                  R"((?:Script::)?recycleActor\(\s*&\s*\1\s*\)\s*;)"),
       "support/Support"},
      {"a simulated press and at once its release (tapControl)",
       std::regex(R"(simulateKeyPress\(\s*([^()]+?)\s*\)\s*;\s*(?:Script::)?simulateKeyRelease\(\s*\1\s*\)\s*;)"),
       "support/Support"},
      {"a number rounded with its halves up (roundedNumber)",
       std::regex(R"(floor\((?:\s*0\.5\s*\+|(?:[^()]|\((?:[^()]|\((?:[^()]|\([^()]*\))*\))*\))*\+\s*0\.5\s*\)))"),
       "pack/PackToolkit", "pack/"},
      {"screen pixels in scene units (sceneUnits)", std::regex(R"(/\s*(?:\w+::)*(?:Engine|EngineStatics)::SCALE\b)"),
       "pack/PackToolkit", "pack/"},
      {"a HUD canvas measured or made step by step (HudCanvas)",
       std::regex(
           R"(\b_?[uU]sedX\s*=\s*pieceText\(|newImage\(\s*whole\(\s*_?[uU]sedX\s*\)\s*,\s*whole\(\s*_?[uU]sedY\s*\)\s*\))"),
       "pack/HudCanvas", "pack/"},
  };
  return idioms;
}

// Why the sources write out an idiom outside its home.
std::vector<std::string> idiomFaults(const std::vector<Source>& sources, const std::vector<Idiom>& idioms) {
  std::vector<std::string> faults;
  for (const Source& s : sources) {
    const std::string stem = stemOf(s.path);
    const std::string code = blanked(s.text, false);
    for (const Idiom& idiom : idioms) {
      if (stem == idiom.home || s.path.rfind(idiom.within, 0) != 0) continue;
      for (std::sregex_iterator m(code.begin(), code.end(), idiom.pattern), end; m != end; ++m)
        faults.push_back(s.path + ":" + std::to_string(lineAt(code, m->position())) + ": " + idiom.what +
                         " written out; its home is " + idiom.home);
    }
  }
  return faults;
}

TEST(ScriptNames, TheIdiomRuleItself) {
  const Case cases[] = {
      {{{"support/Support.cpp",
         "void recycleAll(ActorTypeId type) {\n  for (Actor& a : liveActorsOfType(type)) "
         "Script::recycleActor(&a);\n}\n"},
        {"levels/a.cpp",
         "recycleAll(602);\n// for (Actor& a : liveActorsOfType(602)) recycleActor(&a);\n"
         "for (Actor& a : liveActorsOfType(661))\n  if (a.getX() == 352) recycleActor(&a);\n"}},
       0},
      {{{"levels/a.cpp", "for (Actor& t : liveActorsOfType(602)) recycleActor(&t);\n"},
        {"menus/b.cpp",
         "for (ActorTypeId type : types)\n  for (Actor& a : liveActorsOfType(type))\n"
         "    Script::recycleActor(&a);\n"},
        {"flow/c.cpp", "for (Actor& key : liveActorsOfType(row.keyType)) Script::recycleActor(&key);\n"}},
       3},
      {{{"support/Support.cpp",
         "void tapControl(const std::string& control) {\n  Script::simulateKeyPress(control);\n"
         "  Script::simulateKeyRelease(control);\n}\n"},
        {"heroes/Jetpack.cpp",
         "tapControl(P1_LEFT);\nif (isKeyDown(P0_LEFT)) simulateKeyPress(P1_LEFT);\n"
         "if (isKeyReleased(P0_LEFT)) simulateKeyRelease(P1_LEFT);\n"
         "simulateKeyPress(P1_LEFT);\nsimulateKeyRelease(P1_RIGHT);\n"}},
       0},
      {{{"levels/kit/AutoJump.cpp",
         "for (const char* c : {P1_JUMP, P0_JUMP}) {\n  Script::simulateKeyPress(c);\n"
         "  Script::simulateKeyRelease(c);\n}\n"},
        {"heroes/Jetpack.cpp", "simulateKeyPress(P1_LEFT);\nsimulateKeyRelease(P1_LEFT);\n"}},
       2},
      {{{"pack/PackToolkit.cpp",
         "double roundedNumber(double v) { return std::floor(v + 0.5); }\n"
         "double sceneUnits(double screenPixels) { return screenPixels / zorbyne::Engine::SCALE; }\n"},
        {"pack/a/A.cpp",
         "x = roundedNumber(v * 100) / 100;\ny = std::floor(a / w) + 0.5;\nz = std::floor(v * (k + 0.5));\n"
         "w = sceneUnits(image->width());\nr = (x - EngineStatics::screenOffsetX) / (EngineStatics::screenScaleX "
         "* EngineStatics::SCALE);\ns = SCALE_SPEED / 2;\n"},
        {"support/Texts.cpp", "return width ? *width / zorbyne::EngineStatics::SCALE : 0;\n"},
        {"levels/b.cpp", "x = std::floor(v + 0.5);\n"}},
       0},
      {{{"pack/a/A.cpp",
         "v = std::floor(asNumber(entryOf(values, s)) * 100 + 0.5) / 100;\nn = std::floor(0.5 + n);\n"
         "w = std::floor(source->width() / zorbyne::EngineStatics::SCALE / 3 + 0.5);\n"},
        {"pack/b/B.cpp",
         "sx = asNumber(m->get(\"Width\")) / (source->width() / zorbyne::EngineStatics::SCALE);\n"
         "iw = image->getWidth() / Engine::SCALE;\n"}},
       6},
      {{{"pack/HudCanvas.cpp",
         "void HudCanvas::measure() const {\n  usedX = pieceText(size, 0) == \"Screen\" ? w : pieceNumber(size, "
         "0);\n}\n"
         "void HudCanvas::makeImage() const {\n  image = ScriptImages::newImage(whole(usedX), whole(usedY));\n}\n"},
        {"pack/progression/UseSkillHud.cpp",
         "canvas().measure();\n_BehaviorSplitValues->set(k + \"TextX\", pieceNumber(t, 0) * _UsedX + pieceNumber(t, "
         "1));\n"
         "_ScrollbarImage = ScriptImages::newImage(whole(pieceNumber(d, 0)), whole(_ScrollbarCurrentHeight));\n"}},
       0},
      {{{"pack/progression/UseSkillHud.cpp",
         "_UsedX = pieceText(size, 0) == \"Screen\" ? screenW : pieceNumber(size, 0);\n"
         "_DisplayImage = ScriptImages::newImage(whole(_UsedX), whole(_UsedY));\n"},
        {"pack/progression/ExperienceDisplay.cpp",
         "_CanvasImage = ScriptImages::newImage(whole( _UsedX ), whole(_UsedY));\n"}},
       3},
  };
  for (const Case& k : cases) {
    const auto faults = idiomFaults(k.sources, toolkitIdioms());
    EXPECT_EQ(faults.size(), k.faults) << k.sources.front().text << joined(faults);
  }
}

TEST(ScriptNames, IdiomsAreWrittenOnlyInTheirHomes) {
  const std::vector<Source> sources = sourcesBelow(kRoot / "src/scripts");
  // Each idiom stands in its home, so that the pattern is known to find it.
  for (const Idiom& idiom : toolkitIdioms()) {
    bool found = false;
    for (const Source& s : sources)
      found = found || (stemOf(s.path) == idiom.home && std::regex_search(blanked(s.text, false), idiom.pattern));
    EXPECT_TRUE(found) << idiom.what << " in " << idiom.home;
  }
  const auto faults = idiomFaults(sources, toolkitIdioms());
  EXPECT_TRUE(faults.empty()) << joined(faults);
}

}  // namespace
