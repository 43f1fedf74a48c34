/*
 * Tests the conversion between JSON descriptions and binary record files, first by calling
 * RecordJson and then by running the two command-line tools, and also the stream of tile runs that
 * ScnWriter handles. Fixtures are compiled, dumped and compiled again, and both the JSON and the
 * bytes must come back equal. Other tests read compiled bytes through the record views, or feed in
 * bad descriptions, damaged files and a list that contains itself. Failure has one agreed form: a
 * VrkError from the library, and from the dump tool a non-zero status with the reason and the path
 * on its error output.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>

#include "../../../vrk/Bytes.h"
#include "support/files/Damage.h"
#include "support/files/TempFolder.h"
#include "vrk/io/VrkError.h"
#include "vrk/io/VrkReader.h"
#include "zorbyne/io/vrk/RecordJson.h"
#include "zorbyne/io/vrk/Records.h"
#include "zorbyne/io/vrk/ScnWriter.h"
#include "zorbyne/io/vrk/Typedefs.h"

using namespace zorbyne::io::vrk;
using ::vrk::io::VrkError;
using vrktest::Bytes;

namespace {

// Each name picks the fixture "name.json", is handed to dump as its second argument, and names the
// .vrk file in the tools test. A new entry therefore needs a fixture of the same name.
const char* const kKinds[] = {"game", "scenes", "resources", "behaviors", "scene-14"};

std::string fixture(const std::string& name) { return std::string(SKV_FIXTURES) + "/vrk/" + name; }

Json readJson(const std::string& path) {
  std::ifstream in(path);
  return Json::parse(in);
}

// A file that cannot be opened gives an empty vector and no error, so two missing files would
// compare as equal. The tools test asserts the exit status before it compares for that reason.
std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The status is what std::system returned, which is not the plain exit code on every platform, so
// the tests compare it only with 0.
struct ToolRun {
  int status;
  std::string out, err;
};

// Sends both output streams of the command to files, since std::system gives back only a status,
// and reads them once the command has ended. The string goes to the shell as it stands, so its
// paths must not hold spaces or other characters the shell treats specially.
ToolRun run(const std::string& command) {
  const std::string dir = testing::TempDir();
  static int calls = 0;
  // The process id keeps test programs running side by side apart, and the counter does the same
  // for calls within one program.
  const std::string tag = std::to_string(::getpid()) + "_" + std::to_string(calls++);
  const std::string out = dir + "vrk_tool" + tag + ".out", err = dir + "vrk_tool" + tag + ".err";
  const int status = std::system((command + " >" + out + " 2>" + err).c_str());
  auto text = [](const std::string& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  ToolRun result{status, text(out), text(err)};
  // Left behind, each run of the suite would add to the shared temp folder.
  std::remove(out.c_str());
  std::remove(err.c_str());
  return result;
}

}  // namespace

// Equal JSON shows that no field was lost or changed on the way through the binary form. Equal
// bytes from the second compile show that the layout depends on the content alone.
TEST(RecordJson, EveryFileKindRoundTrips) {
  for (const char* kind : kKinds) {
    SCOPED_TRACE(kind);
    const Json description = readJson(fixture(std::string(kind) + ".json"));
    const std::vector<uint8_t> bytes = RecordJson::compile(description);
    const Json dumped = RecordJson::dump(bytes, kind);
    EXPECT_EQ(dumped, description);
    EXPECT_EQ(RecordJson::compile(dumped), bytes);
  }
}

TEST(RecordJson, CompiledFilesReadThroughTheViews) {
  const auto bytes = RecordJson::compile(readJson(fixture("behaviors.json")));
  ::vrk::io::VrkReader r(Typedefs::get(), false, false);
  r.readData(bytes);
  auto root = r.getRoot();
  auto* defs = root.as<::vrk::io::VrkList>();
  ASSERT_NE(defs, nullptr);
  // This is the size of VrkSnippetDef in the schema table, and the 37 further down is that of
  // VrkAttributeDef.
  EXPECT_EQ(defs->elementSize, 50);
  ASSERT_EQ(defs->length(), 2);
  // Each call to next moves the list on by one element, so the attributes below must be taken in
  // file order: a number, then a list, then a map.
  auto* def = defs->next<VrkSnippetDef>();
  EXPECT_EQ(def->getClassname(), "Design_656_656_EventsManager");
  auto& attrs = def->getAttributes();
  EXPECT_EQ(attrs.elementSize, 37);
  ASSERT_EQ(attrs.length(), 3);
  EXPECT_EQ(attrs.next<VrkAttributeDef>()->getDefaultValue().asInt(), 3);
  auto list = attrs.next<VrkAttributeDef>()->getDefaultValue();
  ASSERT_NE(list.as<::vrk::io::VrkDynamicList>(), nullptr);
  EXPECT_EQ(list.as<::vrk::io::VrkDynamicList>()->readObject().asString(), "a");
  auto map = attrs.next<VrkAttributeDef>()->getDefaultValue();
  ASSERT_NE(map.as<::vrk::io::VrkList>(), nullptr);
  // A map is stored as a list of VrkMapElement records, each with a key and a dynamic value, so it
  // is read like any other record list.
  auto* entry = map.as<::vrk::io::VrkList>()->next<VrkMapElement>();
  EXPECT_EQ(entry->getKey(), "k");
  EXPECT_EQ(entry->getValue().asFloat(), 2.5);
}

// The cases in order: a root that does not fit its kind, an unknown field, an unknown type, an id
// of 2 to the power 32, text in place of a number, a bare number in a list of lists, and no root
// at all. An exception of another type, such as one from the JSON library, would fail the test
// too.
TEST(RecordJson, BadDescriptionsAreRefused) {
  const char* bad[] = {
      R"({"kind": "game", "root": {"$list": "VrkSceneHeader", "items": []}})",
      R"({"root": {"$type": "VrkGame", "nosuchfield": 1}})",
      R"({"root": {"$type": "NoSuchType"}})",
      R"({"root": {"$type": "VrkAtlas", "id": 4294967296}})",
      R"({"root": {"$type": "VrkAtlas", "id": "seven"}})",
      R"({"root": {"$list": "list", "items": [0]}})",
      R"({"nothing": 1})",
  };
  for (const char* text : bad) EXPECT_THROW(RecordJson::compile(Json::parse(text)), VrkError) << text;
}

// Three files are made for each kind: the first compile, its dump and the compile of that dump.
// The first and last must be the same byte for byte.
TEST(Tools, VrkcThenVrkdumpRoundTripsAndVrkdumpThenVrkcGivesTheSameBytes) {
  const testsupport::TempFolder folder;
  const std::string dir = folder.path.string() + "/";
  for (const char* kind : kKinds) {
    SCOPED_TRACE(kind);
    const std::string vrk = dir + kind + ".vrk", dumped = dir + kind + ".dump.json", again = dir + kind + ".2.vrk";
    ASSERT_EQ(run(std::string(VRKC_PATH) + " " + fixture(std::string(kind) + ".json") + " " + vrk).status, 0);
    ToolRun d = run(std::string(VRKDUMP_PATH) + " " + vrk);
    ASSERT_EQ(d.status, 0) << d.err;
    EXPECT_EQ(Json::parse(d.out), readJson(fixture(std::string(kind) + ".json")));
    writeFile(dumped, {d.out.begin(), d.out.end()});
    ASSERT_EQ(run(std::string(VRKC_PATH) + " " + dumped + " " + again).status, 0);
    EXPECT_EQ(readFile(again), readFile(vrk));
  }
}

TEST(Tools, VrkdumpFailsWithAMessageOnFilesItCannotRead) {
  const testsupport::TempFolder folder;
  const std::string dir = folder.path.string() + "/";
  const auto good = RecordJson::compile(readJson(fixture("game.json")));
  std::vector<uint8_t> wrongVersion = good;
  // Numbers are stored with the high byte first, so byte 3 is the low byte of the version in bytes
  // 0 to 3, which then reads as 1.
  wrongVersion[3] = 1;
  std::vector<uint8_t> wrongHash = good;
  // Byte 4 is the top byte of the type table's hash, 0xAF in the schema test, so a zero is sure to
  // change it.
  wrongHash[4] = 0;
  std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  std::vector<uint8_t> badRoot = good;
  badRoot[19] = 99;  // root typecode 99
  std::vector<uint8_t> notText = RecordJson::compile(Json::parse(R"({"root": "ok"})"));
  // The byte 0xff cannot occur anywhere in UTF-8, so the text is invalid whatever stands next to
  // it.
  notText[notText.size() - 2] = 0xff;
  const std::pair<std::string, std::vector<uint8_t>> cases[] = {
      {"Mismatched version -- 1", wrongVersion},
      {"Mismatched typetable", wrongHash},
      {"runs past the end", truncated},
      {"typecode 99", badRoot},
      {"not UTF-8", notText},
      {"Mismatched typetable", {}},  // an empty file: version and hash read as 0
  };
  int n = 0;
  for (const auto& [message, bytes] : cases) {
    const std::string path = dir + "bad" + std::to_string(::getpid()) + "_" + std::to_string(n++) + ".vrk";
    writeFile(path, bytes);
    ToolRun d = run(std::string(VRKDUMP_PATH) + " " + path);
    EXPECT_NE(d.status, 0) << message;
    // The message must give both the cause and the path, and standard output must stay empty, so
    // that a failed dump is not taken for a result.
    EXPECT_NE(d.err.find(message), std::string::npos) << d.err;
    EXPECT_NE(d.err.find(path), std::string::npos) << d.err;
    EXPECT_TRUE(d.out.empty());
    std::remove(path.c_str());
  }
  ToolRun missing = run(std::string(VRKDUMP_PATH) + " " + dir + "no-such-file.vrk");
  EXPECT_NE(missing.status, 0);
  EXPECT_NE(missing.err.find("no-such-file.vrk"), std::string::npos);
}

// Cut and flipped copies of every fixture: each one either dumps or fails with a
// VrkError, never anything worse (the sanitizer build watches the rest).
TEST(RecordJson, DamagedFilesFailCleanly) {
  // A fixed seed gives the same damage in each run, so a failure can be repeated.
  std::mt19937 rng(20261217);
  for (const char* kind : kKinds) {
    const auto good = RecordJson::compile(readJson(fixture(std::string(kind) + ".json")));
    for (std::size_t cut = 0; cut < good.size(); cut += 3) {
      std::vector<uint8_t> b(good.begin(), good.begin() + static_cast<long>(cut));
      try {
        // The result is dropped because only the way it ends matters. An exception other than
        // VrkError gets past the handler and fails the test.
        RecordJson::dump(b, kind);
      } catch (const VrkError&) {
      }
    }
    // Past the 24-byte header, which the reader checks first.
    testsupport::DamageRule rule;
    rule.cutEvery = 0;
    // Damage to the version or hash would be refused at once, and the code that follows lists and
    // offsets would hardly be reached.
    rule.keep = 24;
    rule.maxChanges = 4;
    rule.largeBytes = true;
    for (int round = 0; round < 400; ++round) {
      const std::vector<uint8_t> b = testsupport::damaged(good, rng, round, rule);
      try {
        RecordJson::dump(b, kind);
      } catch (const VrkError&) {
      }
    }
  }
}

TEST(RecordJson, SelfReferencingListsStop) {
  // A dynamic list whose one element is a list slot pointing back at the list.
  Bytes b = vrktest::header(2, vrktest::kEngineHash, 0, 0, 4, 24);
  // The record begins at offset 24, right after the header. Its last two numbers, 4 and 24, repeat
  // the header's last two, so following the element leads to the same list again.
  b.i32(1).i32(5).i32(4).i32(24);
  const int table = vrktest::stringTable(b, {});
  // The string table's position is known only once the list has been written, so it is filled into
  // the header afterwards.
  b.set32(12, table);
  EXPECT_THROW(RecordJson::dump(b.b, "loop.vrk"), VrkError);
}

TEST(ScnWriter, StreamLayout) {
  // Depth 2: the first block holds two runs (length 24), the second none (length 8).
  ScnBlock one{2, 0, {{-1, 8, 3, 5}, {0, -1, 0, 7}}};
  ScnBlock two{9, 77, {}};
  Bytes expect;
  // All block lengths come first, one for each layer, and the blocks follow in the same order. A
  // block is 8 bytes for the layer id and the reserved number plus 8 bytes for each run, so two
  // runs give 8 + 2 * 8 = 24.
  expect.i32(24).i32(8);
  expect.i32(2).i32(0).i16(-1).i16(8).i16(3).i16(5).i16(0).i16(-1).i16(0).i16(7);
  expect.i32(9).i32(77);
  const auto bytes = ScnWriter::write({one, two});
  EXPECT_EQ(bytes, expect.b);
  // With -1 in place of the depth, the reader has to work out from the bytes that there are two
  // layers.
  auto back = ScnWriter::read(bytes, -1, "s.scn");
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].runs, one.runs);
  EXPECT_EQ(back[1].layerId, 9);
  EXPECT_EQ(back[1].reserved, 77);
  EXPECT_THROW(ScnWriter::read({bytes.begin(), bytes.end() - 2}, 2, "s.scn"), VrkError);
}

TEST(ScnWriter, GridsBecomeRuns) {
  const Json description = Json::parse(R"({"kind": "scn", "layers": [{"id": 4, "grid": [
        ". . 8:1",
        "8:1 8:1@-2 8:1@-2"
    ]}]})");
  Bytes expect;
  // Three runs of 8 bytes after the 8 bytes of id and reserved number make 32. In each run the
  // value after "@" comes first, then the two numbers around the colon, then the count. An empty
  // cell is written as 0, -1, 0.
  expect.i32(8 + 8 * 3);
  expect.i32(4).i32(0);
  expect.i16(0).i16(-1).i16(0).i16(2);
  expect.i16(0).i16(8).i16(1).i16(2);  // a run carries on across the row's end
  expect.i16(-2).i16(8).i16(1).i16(2);
  EXPECT_EQ(ScnWriter::compile(description), expect.b);
  // A cell without the colon is refused and not taken as empty.
  EXPECT_THROW(ScnWriter::compile(Json::parse(R"({"layers": [{"id": 1, "grid": ["8-1"]}]})")), VrkError);
  const auto fixtureBytes = ScnWriter::compile(readJson(fixture("scene-14.scn.json")));
  const Json dumped = ScnWriter::dump(fixtureBytes, 1, "scene-14.scn");
  EXPECT_EQ(ScnWriter::compile(dumped), fixtureBytes);
}
