// The pack's text database: the file format as a table, the lookup with its two
// messages, the "Value:" file names, and names that would leave assets/data/.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/Assets.h"
#include "runtime/Convert.h"
#include "scripts/pack/PackToolkit.h"
#include "scripts/pack/TextDatabase.h"
#include "support/files/TempFolder.h"
#include "support/gamekit/GameKit.h"

namespace scripts {

// A behaviour with the five attributes of the text database, as every pack
// behaviour that reads text files declares them.
class PackTextUser : public PackSceneBehavior {
  PACK_SCENE_BEHAVIOR(PackTextUser)
  SKV_SCRIPT_ATTRIBUTE(Text, _TextDatabaseFileName, "Text Database File Name", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _UsedFileName, "Used File Name", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _TextDatabase, "Text Database", pack::newMap());
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _DummyMap, "Dummy Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _TexttoDraw, "Text to Draw", "");
  void _customEvent_TextFromFile() { pack::textFromFile(*this); }
  SKV_METHOD(_customEvent_TextFromFile);

  // The caller's side: a text that holds a reference goes through the file.
  std::string show(const std::string& text) {
    _TexttoDraw = text;
    if (pack::contains(_TexttoDraw.str(), "FromFile:")) _customEvent_TextFromFile();
    return _TexttoDraw.str();
  }
};

}  // namespace scripts

namespace {

namespace fs = std::filesystem;
using gamekit::Game;
using gamekit::SceneBuilder;
using scripts::PackTextUser;

std::map<std::string, std::string> entriesOf(const std::string& text) {
  runtime::Map m;
  scripts::pack::readTextDatabase(text, m);
  std::map<std::string, std::string> out;
  for (const auto& [k, v] : m.entries()) out[k] = runtime::toText(v);
  return out;
}

TEST(TextDatabase, LinesGiveKeysAndTrimmedTexts) {
  using E = std::map<std::string, std::string>;
  struct Case {
    const char* what;
    std::string text;
    E entries;
  };
  const Case cases[] = {
      {"a key and its text", "greeting=> Hello <w=6,2> traveller!", E{{"greeting", "Hello <w=6,2> traveller!"}}},
      {"a blank before the arrow is part of the key", "greeting => Hi", E{{"greeting ", "Hi"}}},
      {"a second arrow ends the text", "farewell=>Bye=>rest", E{{"farewell", "Bye"}}},
      {"carriage returns are trimmed from texts; the final line feed makes an empty line",
       "Mon=>Lundi\r\nTue=>Mardi\r\n", E{{"Mon", "Lundi"}, {"Tue", "Mardi"}, {"", "null"}}},
      {"a line without an arrow keeps all of it as its key", "plain line\r", E{{"plain line\r", "null"}}},
      {"an empty file", "", E{{"", "null"}}},
      {"the last of a key wins", "a=>1\nb=>x\na=>2", E{{"a", "2"}, {"b", "x"}}},
      {"tabs, vertical tabs and form feeds are trimmed", "k=>\t value \x0b\f", E{{"k", "value"}}},
      {"an empty key", "=>x", E{{"", "x"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(entriesOf(c.text), c.entries) << c.what;
}

using FileList = std::vector<std::pair<std::string, std::string>>;

// A game whose asset folder holds the given files under assets/data/.
struct Files {
  std::unique_ptr<Game> game;
  explicit Files(FileList files, gamekit::Values attributes = {}) {
    SceneBuilder s(1000, "Texts");
    for (auto& [name, value] : attributes) s.gameAttribute(name, value);
    game.reset();
    game = Game::build(s);
    for (auto& [name, text] : files) put(name, text);
  }
  void put(const std::string& name, const std::string& text) {
    platform::Assets::getLibrary("default")->addFile("assets/data/" + name,
                                                     std::vector<std::uint8_t>(text.begin(), text.end()));
  }
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const auto& l : game->log())
      if (l.rfind("Text ", 0) == 0) out.push_back(l);
    return out;
  }
};

TEST(TextDatabase, AReferenceIsReplacedByTheFilesTextAndEachFileIsReadOncePerBehaviour) {
  Files f(FileList{{"npc.txt", "greeting=> Hello <w=6,2> traveller!\ngreeting => Hi\n"}});
  PackTextUser user(0, nullptr);
  user._TextDatabaseFileName = "npc.txt";
  EXPECT_EQ(user.show("FromFile:greeting"), "Hello <w=6,2> traveller!");
  EXPECT_EQ(user._UsedFileName, "npc.txt");
  // The key is the text without the reference mark, blanks included.
  EXPECT_EQ(user.show("FromFile:greeting "), "Hi");
  EXPECT_EQ(user.show("greet FromFile:ing "), "greet FromFile:ing ");
  f.put("npc.txt", "greeting=>Changed\n");
  EXPECT_EQ(user.show("FromFile:greeting"), "Hello <w=6,2> traveller!");
  // Another behaviour reads the file anew.
  PackTextUser other(0, nullptr);
  other._TextDatabaseFileName = "npc.txt";
  EXPECT_EQ(other.show("FromFile:greeting"), "Changed");
  // A key the file lacks: the text stays the reference.
  EXPECT_EQ(user.show("FromFile: greeting"), "FromFile: greeting");
  EXPECT_EQ(f.messages(), (std::vector<std::string>{"Text key \"greet ing \" for file \"npc.txt\" not found.",
                                                    "Text key \" greeting\" for file \"npc.txt\" not found."}));
  // A text without a reference is not looked up.
  EXPECT_EQ(user.show("Plain"), "Plain");
  gamekit::expectNoErrors(*f.game);
}

TEST(TextDatabase, AMissingFileGivesTheFileMessageThenTheKeyMessage) {
  Files f(FileList{});
  PackTextUser user(0, nullptr);
  user._TextDatabaseFileName = "Days.txt";
  EXPECT_EQ(user.show("FromFile:Mon"), "FromFile:Mon");
  EXPECT_EQ(f.messages(), (std::vector<std::string>{"Text file \"Days.txt\" doesn't exist.",
                                                    "Text key \"Mon\" for file \"Days.txt\" not found."}));
  EXPECT_TRUE(user._TextDatabase->empty());
  // Found later, it is read then.
  f.put("Days.txt", "Mon=>Lundi");
  EXPECT_EQ(user.show("FromFile:Mon"), "Lundi");
}

// A text file the game shipped that is gone is told on standard error as well, naming
// it, not only the pack's own line.
TEST(TextDatabase, AShippedFileThatIsGoneIsTold) {
  Files f(FileList{});
  testsupport::TempFolder folder;
  fs::create_directories(folder.path / "assets/data");
  platform::Assets::registerLibrary(
      "default",
      platform::AssetLibrary::fromManifestText(
          R"({"rootPath": ".", "assets": [{"id": "assets/data/pack-days.txt", "size": 9, "crc32": 1}]})", folder.path));
  PackTextUser user(0, nullptr);
  user._TextDatabaseFileName = "pack-days.txt";
  EXPECT_EQ(user.show("FromFile:Mon"), "FromFile:Mon");
  std::size_t told = 0;
  const std::string file = (fs::canonical(folder.path) / "assets/data/pack-days.txt").string();
  for (const auto& line : f.game->log()) told += line == "Game file " + file + " cannot be read: it is missing";
  EXPECT_EQ(told, 1u);
  EXPECT_EQ(f.messages().front(), "Text file \"pack-days.txt\" doesn't exist.");
}

// A file whose bytes are not text (a picture in its place), or whose text is not lines
// of "key=>text" (blank ones aside), is told once as damaged, naming it, and read all
// the same; a text with tabs and line ends, and UTF-8, is text.
TEST(TextDatabase, AFileThatIsNotATextDatabaseIsToldOnceAsDamaged) {
  const std::string notText = "it is not text: ", notLines = "it is not a text database of \"key=>text\" lines: ";
  struct Case {
    std::string bytes;
    std::string why;  // "" for a text database
  } cases[] = {
      {"Mon=>Lundi\r\n\tTue=>Mardi\x0b\f\nWed=>Mi\xC3\xA9rcoles", ""},
      {"\n\nMon=>Lundi\n \t\r\n", ""},
      {"\x89PNG\r\n\x1a\n", notText + "byte 1 is not UTF-8"},
      {std::string("Mon=>Lun\0di", 11), notText + "byte 9 is the control byte 0x00"},
      {"Mon=>\x1B[31mLundi", notText + "byte 6 is the control byte 0x1B"},
      {"Mon=>caf\xE9", notText + "byte 9 is not UTF-8"},
      {"hello", notLines + "line 1 holds no \"=>\""},
      {"Mon=>Lundi\n\n  \r\nTue: Mardi\nWed", notLines + "line 4 holds no \"=>\""},
  };
  for (const Case& c : cases) {
    Files f(FileList{{"Days.txt", c.bytes}});
    for (int round = 0; round < 2; ++round) {
      PackTextUser user(0, nullptr);
      user._TextDatabaseFileName = "Days.txt";
      user.show("FromFile:Mon");
      EXPECT_TRUE(user._TextDatabase->exists("Days.txt"));  // read all the same
    }
    std::vector<std::string> told;
    for (const auto& line : f.game->log())
      if (line.rfind("Game file ", 0) == 0) told.push_back(line);
    if (c.why.empty()) {
      EXPECT_TRUE(told.empty()) << told.front();
    } else {
      EXPECT_EQ(told, std::vector<std::string>{"Game file assets/data/Days.txt is damaged (" + c.why +
                                               "); the game may look or sound wrong"});
    }
  }
}

TEST(TextDatabase, AValueFileNameIsTheTextOfAGameAttributeAtEachCall) {
  Files f(FileList{{"de.txt", "yes=>ja"}, {"en.txt", "yes=>yes"}, {"lang/fr.txt", "yes=>oui"}}, {{"Lang", "de.txt"}});
  PackTextUser user(0, nullptr);
  user._TextDatabaseFileName = "Value:Lang";
  EXPECT_EQ(user.show("FromFile:yes"), "ja");
  scripts::Script::setGameAttribute("Lang", "en.txt");
  EXPECT_EQ(user.show("FromFile:yes"), "yes");
  EXPECT_EQ(user._UsedFileName, "en.txt");
  EXPECT_EQ(user._TextDatabase->size(), 2u);
  // A folder inside assets/data/ is fine.
  scripts::Script::setGameAttribute("Lang", "lang/fr.txt");
  EXPECT_EQ(user.show("FromFile:yes"), "oui");
  // A missing game attribute names the file "null".
  user._TextDatabaseFileName = "Value:Nothing";
  EXPECT_EQ(user.show("FromFile:yes"), "FromFile:yes");
  EXPECT_EQ(f.messages().front(), "Text file \"null\" doesn't exist.");
}

TEST(TextDatabase, AnEmptyFileNameLooksUpInTheFileLastUsed) {
  Files f(FileList{{"a.txt", "k=>A"}});
  PackTextUser user(0, nullptr);
  EXPECT_EQ(user.show("FromFile:k"), "FromFile:k");
  EXPECT_EQ(f.messages(), std::vector<std::string>{"Text key \"k\" for file \"\" not found."});
  user._TextDatabaseFileName = "a.txt";
  user.show("FromFile:k");
  user._TextDatabaseFileName = "";
  EXPECT_EQ(user.show("FromFile:k"), "A");
}

TEST(TextDatabase, FileNamesThatWouldLeaveTheDataFolderAreRefused) {
  // Saved data can hold any text: a "Value:" name is the game attribute's text.
  for (const char* name : {"../data/secret.txt", "/etc/passwd", "lang/../../manifest/default.json", "", "a/../b.txt"}) {
    Files f(FileList{{"b.txt", "k=>B"}, {"secret.txt", "k=>S"}}, {{"Lang", name}});
    PackTextUser user(0, nullptr);
    user._TextDatabaseFileName = "Value:Lang";
    EXPECT_EQ(user.show("FromFile:k"), "FromFile:k") << name;
    EXPECT_TRUE(user._TextDatabase->empty()) << name;
    EXPECT_EQ(f.game->errorsContaining("Text database file name \"" + std::string(name) + "\" refused"), 1u) << name;
  }
}

// Asked for at every draw, a refused name is logged once, and whole: a NUL in it, which
// would cut the line short, is written out.
TEST(TextDatabase, ARefusedNameIsLoggedOnceAndWhole) {
  Files f(FileList{{"b.txt", "k=>B"}});
  zorbyne::behavior::Script::setGameAttribute("Lang", runtime::Dynamic(std::string("no\0pe.txt", 9)));
  PackTextUser user(0, nullptr);
  user._TextDatabaseFileName = "Value:Lang";
  for (int i = 0; i < 5; ++i) EXPECT_EQ(user.show("FromFile:k"), "FromFile:k");
  EXPECT_EQ(f.game->errorsContaining("refused"), 1u);
  EXPECT_EQ(f.game->errorsContaining("Text database file name \"no\\x00pe.txt\" refused: NUL byte in path"), 1u);
}

TEST(TextDatabase, LinksOutOfTheDataFolderAreRefusedAndLinksInsideAreFollowed) {
  const fs::path root = fs::temp_directory_path() / ("skv-pack-texts-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "assets" / "data");
  std::ofstream(root / "outside.txt") << "k=>outside";
  std::ofstream(root / "assets" / "data" / "inside.txt") << "k=>inside";
  fs::create_symlink("../../outside.txt", root / "assets" / "data" / "link.txt");
  fs::create_symlink("inside.txt", root / "assets" / "data" / "alias.txt");
  fs::create_directory_symlink("../..", root / "assets" / "data" / "up");
  platform::Assets::registerLibrary("default", platform::AssetLibrary::fromFolder(root));
  std::string why;
  EXPECT_EQ(scripts::pack::dataFileId("inside.txt", &why), "assets/data/inside.txt");
  EXPECT_EQ(scripts::pack::dataFileId("alias.txt", &why), "assets/data/alias.txt");
  EXPECT_FALSE(scripts::pack::dataFileId("link.txt", &why));
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(scripts::pack::dataFileId("up/outside.txt", &why));
  platform::Assets::unloadLibrary("default");
  fs::remove_all(root);
}

}  // namespace
