#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/store/SharedObject.h"
#include "platform/store/StoreCodec.h"
#include "platform/store/StoreFiles.h"
#include "runtime/Convert.h"
#include "runtime/Trace.h"
#include "support/files/BeforeRename.h"
#include "support/files/FileText.h"
#include "support/files/StoreFolder.h"
#include "support/files/TempFolder.h"
#include "support/process/OtherGame.h"

namespace fs = std::filesystem;
using platform::store::SharedObject;
using platform::store::StoreCodec;
using platform::store::StoreError;
using platform::store::StoreFiles;
using runtime::Dynamic;
using runtime::makeArray;
using runtime::makeMap;
using testsupport::fileText;

namespace {

class SharedObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime::setTraceOutput([this](const std::string& text, const runtime::CallSite&) { logged.push_back(text); });
  }
  void TearDown() override { runtime::setTraceOutput(nullptr); }
  // Reads the store again from its file, as the next run would.
  std::shared_ptr<SharedObject> reopen(const std::string& name) {
    SharedObject::purge();
    return SharedObject::getLocal(name);
  }
  std::vector<fs::path> filesIn() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path());
    return out;
  }
  testsupport::StoreFolder store;
  const fs::path& dir = store.path();
  std::vector<std::string> logged;
};

TEST_F(SharedObjectTest, NestedMapsAndListsRoundTripThroughTheFile) {
  auto so = SharedObject::getLocal("mySave");
  EXPECT_EQ(so->data->size(), 0u);
  auto inner = makeMap({{"hp", 3}, {"speed", 2.0}, {"name", "Hero"}});
  auto list = makeArray({1, 2.5, "x", true, Dynamic(), makeArray({makeMap({{"deep", -7}})})});
  so->data->set("player", inner);
  so->data->set("levels", list);
  so->data->set("best", 12.125);
  so->data->set("$odd", "dollar key");
  so->data->set("big", 2147483647);
  so->data->set("nan", std::numeric_limits<double>::quiet_NaN());
  so->data->set("inf", -std::numeric_limits<double>::infinity());
  so->data->set("unicode", "Skärnveil ✓");
  EXPECT_EQ(so->flush(), 0);

  auto back = reopen("mySave");
  ASSERT_NE(back.get(), so.get());
  const runtime::Map& d = *back->data;
  EXPECT_EQ(d.keys(), (std::vector<std::string>{"player", "levels", "best", "$odd", "big", "nan", "inf", "unicode"}));
  auto p = d.get("player").getMap();
  EXPECT_EQ(p->get("hp").kind(), runtime::Kind::Int);
  EXPECT_EQ(p->get("hp").getInt(), 3);
  EXPECT_EQ(p->get("speed").kind(), runtime::Kind::Float);  // 2.0 stays a Float
  EXPECT_EQ(p->get("speed").getFloat(), 2.0);
  EXPECT_EQ(p->get("name").getString(), "Hero");
  auto l = d.get("levels").getArray();
  ASSERT_EQ(l->size(), 6u);
  EXPECT_EQ((*l)[1].getFloat(), 2.5);
  EXPECT_EQ((*l)[2].getString(), "x");
  EXPECT_TRUE((*l)[3].getBool());
  EXPECT_TRUE((*l)[4].isNull());
  EXPECT_EQ((*(*l)[5].getArray())[0].getMap()->get("deep").getInt(), -7);
  EXPECT_EQ(d.get("best").getFloat(), 12.125);
  EXPECT_EQ(d.get("$odd").getString(), "dollar key");
  EXPECT_EQ(d.get("big").getInt(), 2147483647);
  EXPECT_TRUE(std::isnan(d.get("nan").getFloat()));
  EXPECT_EQ(d.get("inf").getFloat(), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(d.get("unicode").getString(), "Skärnveil ✓");
}

TEST_F(SharedObjectTest, OneObjectPerNameUntilPurged) {
  auto a = SharedObject::getLocal("s");
  a->data->set("k", 1);
  EXPECT_EQ(SharedObject::getLocal("s").get(), a.get());
  EXPECT_TRUE(SharedObject::getLocal("s")->data->exists("k"));
  EXPECT_FALSE(reopen("s")->data->exists("k"));  // never flushed
}

TEST_F(SharedObjectTest, ObjectsAreNotSavedAndNothingIsCreatedByName) {
  auto so = SharedObject::getLocal("s");
  so->data->set("fn", runtime::makeFunction([](const runtime::Args&) { return Dynamic(); }));
  so->data->set("n", 1);
  EXPECT_EQ(so->flush(), 0);
  auto back = reopen("s");
  EXPECT_TRUE(back->data->get("fn").isNull());
  EXPECT_EQ(back->data->get("n").getInt(), 1);
  ASSERT_FALSE(logged.empty());
  EXPECT_NE(logged.back().find("saved as null"), std::string::npos);

  // A text that names a class is only text when read back.
  std::ofstream(StoreFiles::pathFor("t"))
      << R"({"format":"skarnveil-store","version":1,"data":{"a":{"__class":"scripts.Evil","x":1}}})";
  auto t = reopen("t");
  EXPECT_TRUE(t->data->get("a").isMap());
  EXPECT_EQ(t->data->get("a").getMap()->get("__class").getString(), "scripts.Evil");
}

TEST_F(SharedObjectTest, ASelfReferenceFailsTheFlushAndKeepsTheFile) {
  auto so = SharedObject::getLocal("s");
  so->data->set("ok", 1);
  so->flush();
  auto loop = makeArray({1});
  loop->push_back(Dynamic(loop));
  so->data->set("loop", loop);
  EXPECT_THROW(so->flush(), StoreError);
  loop->clear();  // break the cycle so the test frees it
  EXPECT_EQ(reopen("s")->data->keys(), std::vector<std::string>{"ok"});

  // Shared (not cyclic) values are fine: written twice.
  auto shared = makeArray({5});
  auto s2 = SharedObject::getLocal("s");
  s2->data->set("a", shared);
  s2->data->set("b", shared);
  EXPECT_EQ(s2->flush(), 0);
}

TEST_F(SharedObjectTest, SaveInterruptedBeforeRenameLeavesTheOldSaveReadable) {
  auto so = SharedObject::getLocal("mySave");
  so->data->set("level", 5);
  so->flush();
  so->data->set("level", 6);
  {
    const testsupport::BeforeRename powerCut([](const fs::path&) { throw std::runtime_error("power cut"); });
    EXPECT_THROW(so->flush(), std::runtime_error);
  }
  EXPECT_EQ(reopen("mySave")->data->get("level").getInt(), 5);

  // A crash leaves the temporary behind: it is ignored and replaced next time.
  fs::path file = StoreFiles::pathFor("mySave");
  std::ofstream(file.string() + ".tmp") << "{\"format\":\"skarnv";
  auto again = reopen("mySave");
  EXPECT_EQ(again->data->get("level").getInt(), 5);
  again->data->set("level", 7);
  EXPECT_EQ(again->flush(), 0);
  EXPECT_EQ(reopen("mySave")->data->get("level").getInt(), 7);
  EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

TEST_F(SharedObjectTest, CorruptFilesAreLoggedSetAsideAndReadEmpty) {
  const std::string bad[] = {
      "{\"format\":\"skarnveil-store\",\"version\":1,\"data\":{\"level\":",  // cut short
      "not json at all",
      "[1,2,3]",
      "{\"format\":\"other\",\"version\":1,\"data\":{}}",
      "{\"format\":\"skarnveil-store\",\"version\":99,\"data\":{}}",
      "{\"format\":\"skarnveil-store\",\"version\":1,\"data\":{\"$float\":\"NaN\"}}",
      "{\"format\":\"skarnveil-store\",\"version\":1,\"data\":[]}",
      "{\"format\":\"skarnveil-store\",\"version\":1,\"data\":{\"level\":01}}",     // not JSON's number
      "{\"format\":\"skarnveil-store\",\"version\":1,\"data\":{\"a\":1 \"b\":2}}",  // a comma missing
      "{\"format\":\"skarnveil-store\",\"version\":1,\"data\":{\"a\":\"open}}",     // a text never closed
      "{\"format\":\"skarnveil-store\",\"version\":1,\"data\":{}} {}",              // more after the end
      std::string("{\"format\":\"skarnveil-store\",\"version\":1,\"data\":{\"a\":") + std::string(100000, '[') +
          std::string(99999, ']') + "}}",  // deep and cut short
  };
  int n = 0;
  for (const std::string& text : bad) {
    std::string name = "bad" + std::to_string(n++);
    fs::path file = StoreFiles::pathFor(name);
    std::ofstream(file) << text;
    logged.clear();
    auto so = reopen(name);
    EXPECT_EQ(so->data->size(), 0u) << text.substr(0, 60);
    EXPECT_FALSE(fs::exists(file)) << text.substr(0, 60);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("could not be read"), std::string::npos);
    // The bad bytes are kept beside it, untouched.
    bool kept = false;
    for (const fs::path& p : filesIn()) {
      if (p.filename().string().rfind(file.filename().string() + ".corrupt-", 0) == 0) {
        std::ifstream in(p, std::ios::binary);
        kept = std::string(std::istreambuf_iterator<char>(in), {}) == text;
      }
    }
    EXPECT_TRUE(kept) << text.substr(0, 60);
    // Saving afterwards writes a fresh file and leaves the kept copy alone.
    so->data->set("fresh", true);
    EXPECT_EQ(so->flush(), 0);
    EXPECT_TRUE(reopen(name)->data->get("fresh").getBool());
  }
}

// A well-formed save with a value that cannot be read loses that value only: it is
// reported with its place, left out of its map or null in its list, and the rest is
// read as saved. The next save holds the rest.
TEST_F(SharedObjectTest, AValueThatCannotBeReadIsLeftOutAndTheRestKept) {
  struct Case {
    const char* bad;    // the entry, between two good ones
    const char* where;  // as reported
    Dynamic kept;       // what "bad" reads as; null when left out
  };
  const Case cases[] = {
      {R"("bad": 1e999)", "bad: a number out of range", Dynamic()},
      {R"("bad": -1e999)", "bad: a number out of range", Dynamic()},
      {"\"bad\": \"caf\xE9\"", "bad: a text that is not valid UTF-8", Dynamic()},
      {"\"bad\": \"\xED\xA0\x80\"", "bad: a text that is not valid UTF-8", Dynamic()},
      {R"("bad": "\ud800")", "bad: a text with half a surrogate pair", Dynamic()},
      {R"("bad": "\q")", "bad: a text with an unknown escape", Dynamic()},
      {"\"bad\": \"tab\there\"", "bad: a text with a control character", Dynamic()},
      {R"("bad": {"$float": "nope"})", "bad: not one of the special numbers", Dynamic()},
      {R"("bad": {"$float": 1})", "bad: not one of the special numbers", Dynamic()},
      {R"("$bad": 1)", "$bad: a key that starts with one '$'", Dynamic()},
      {R"("$": 1)", "$: a key that starts with one '$'", Dynamic()},
      {"\"b\xFF"
       "d\": 1",
       "data: a key that is not valid UTF-8, with its value", Dynamic()},
      {"\"b\x1B"
       "d\": 1",
       "data: a key with a control character, with its value", Dynamic()},
      {R"("b\qd": 1)", "data: a key with an unknown escape, with its value", Dynamic()},
      {R"("bad": [1, 1e999, 3])", "bad[1]: a number out of range", makeArray({1, Dynamic(), 3})},
      {R"("bad": {"ok": 1, "no": 1e999})", "bad.no: a number out of range", makeMap({{"ok", 1}})},
      {R"("bad": {"$float": "NaN", "x": 1})", "bad.$float: a key that starts with one '$'", makeMap({{"x", 1}})},
  };
  for (const Case& c : cases) {
    SharedObject::purge();
    std::ofstream(StoreFiles::pathFor("s"), std::ios::binary)
        << R"({"format": "skarnveil-store", "version": 1, "data": {"before": 1, )" << c.bad
        << R"(, "after": [true, "two"]}})";
    logged.clear();
    auto so = SharedObject::getLocal("s");
    ASSERT_EQ(logged.size(), 1u) << c.bad;
    EXPECT_NE(logged[0].find("1 value(s) could not be read and were left out: " + std::string(c.where)),
              std::string::npos)
        << logged[0];
    EXPECT_EQ(so->data->get("before").getInt(), 1) << c.bad;
    EXPECT_EQ(runtime::toText(so->data->get("after")), "[true,two]") << c.bad;
    if (c.kept.isNull()) {
      EXPECT_EQ(so->data->keys(), (std::vector<std::string>{"before", "after"})) << c.bad;
    } else {
      EXPECT_EQ(runtime::toText(so->data->get("bad")), runtime::toText(c.kept)) << c.bad;
    }
    EXPECT_EQ(so->flush(), 0);
    logged.clear();
    reopen("s");
    EXPECT_TRUE(logged.empty()) << c.bad;
  }
}

// A save with values left out is kept beside as it was read, once for the same bytes,
// before the next save writes the rest over it; with the log off, the line is said on
// standard error once.
TEST_F(SharedObjectTest, ASaveWithValuesLeftOutIsToldAndKeptBesideOnce) {
  const std::string text =
      "{\"format\": \"skarnveil-store\", \"version\": 1, \"data\": "
      "{\"ok\": 2, \"big\": 1e999, \"name\": \"caf\xE9\"}}";
  const fs::path file = StoreFiles::pathFor("s");
  std::ofstream(file, std::ios::binary) << text;
  const std::int32_t level = runtime::logLevel();
  runtime::logLevel() = 0;  // the shipped game's
  runtime::forgetToldTexts();
  testing::internal::CaptureStderr();
  reopen("s");
  reopen("s");  // the same file read again, as by a start whose save then failed
  const std::string said = testing::internal::GetCapturedStderr();
  runtime::logLevel() = level;
  std::vector<fs::path> copies;
  for (const fs::path& p : filesIn())
    if (p.filename().string().rfind("s.json.damaged-", 0) == 0) copies.push_back(p);
  ASSERT_EQ(copies.size(), 1u);
  std::ifstream in(copies[0], std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), text);
  EXPECT_EQ(said, "Saved data " + file.string() +
                      ": 2 value(s) could not be read and were left out: big: a number out of range; name: a text "
                      "that is not valid UTF-8; the file as it was is kept as " +
                      copies[0].string() + "\n");
  // Once saved, what the game holds is the file, and nothing is kept again.
  auto so = SharedObject::getLocal("s");
  EXPECT_EQ(so->flush(), 0);
  EXPECT_FALSE(so->keepDamaged());
  EXPECT_EQ(reopen("s")->data->keys(), std::vector<std::string>{"ok"});
}

// The copies kept of a save stay few over 50 damaged starts: of each kind, the first
// copy (most likely the progress from before the damage) and the newest, the same
// bytes once. The line that tells of the damage says which older copy goes.
TEST_F(SharedObjectTest, TheCopiesOfDamagedSavesStayFewOverFiftyStarts) {
  const fs::path file = StoreFiles::pathFor("s");
  const auto copiesOf = [&](const std::string& kind) {
    std::vector<fs::path> out;
    for (const fs::path& p : filesIn())
      if (p.filename().string().rfind("s.json." + kind + "-", 0) == 0) out.push_back(p);
    return out;
  };
  const auto keptAs = [](const std::string& line) {
    const std::string lead = "kept as ";
    const std::size_t at = line.find(lead) + lead.size();
    return fs::path(line.substr(at, line.find_first_of(" ,", at) - at));
  };
  // Values left out: a copy as read, once for the same bytes. Each copy made is dated a
  // second after the one before, as a player's starts are apart.
  const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
  std::vector<std::string> saved, told;
  for (int start = 0; start < 50; ++start) {
    saved.push_back(R"({"format": "skarnveil-store", "version": 1, "data": {"start": )" + std::to_string(start % 25) +
                    R"(, "lost": 1e999}})");
    std::ofstream(file, std::ios::binary) << saved.back();
    const std::vector<fs::path> before = copiesOf("damaged");
    logged.clear();
    reopen("s");
    ASSERT_EQ(logged.size(), 1u) << start;
    told.push_back(logged[0]);
    if (std::find(before.begin(), before.end(), keptAs(logged[0])) == before.end())
      fs::last_write_time(keptAs(logged[0]), past + std::chrono::seconds(start));
    EXPECT_LE(copiesOf("damaged").size(), 2u) << start;
  }
  const std::vector<fs::path> damaged = copiesOf("damaged");
  ASSERT_EQ(damaged.size(), 2u);
  EXPECT_EQ(fileText(keptAs(told[0])), saved[0]);
  // The first start's bytes again are those of the first copy; the 25th start's, whose
  // copy went long before, take a new one.
  EXPECT_EQ(keptAs(told[25]), keptAs(told[0]));
  EXPECT_EQ(fileText(keptAs(told[49])), saved[24]);
  EXPECT_EQ(std::set<fs::path>(damaged.begin(), damaged.end()),
            (std::set<fs::path>{keptAs(told[0]), keptAs(told[49])}));
  EXPECT_EQ(told[1].find("goes"), std::string::npos) << told[1];
  EXPECT_NE(told[2].find("kept as " + keptAs(told[2]).string() + " (the older copy " + keptAs(told[1]).string() +
                         " goes: only the first copy and the newest are kept)"),
            std::string::npos)
      << told[2];

  // Unreadable: set aside, the same bytes once.
  for (int start = 0; start < 50; ++start) {
    const std::string bytes = "not a save " + std::to_string(start < 25 ? 0 : start);
    std::ofstream(file, std::ios::binary) << bytes;
    logged.clear();
    reopen("s");
    ASSERT_EQ(logged.size(), 1u) << start;
    EXPECT_EQ(fileText(keptAs(logged[0])), bytes) << logged[0];
    EXPECT_EQ(copiesOf("corrupt").size(), start < 25 ? 1u : 2u) << start;
  }
  const std::vector<fs::path> corrupt = copiesOf("corrupt");
  ASSERT_EQ(corrupt.size(), 2u);
  const std::string kept[] = {fileText(corrupt[0]), fileText(corrupt[1])};
  EXPECT_TRUE((kept[0] == "not a save 0" && kept[1] == "not a save 49") ||
              (kept[1] == "not a save 0" && kept[0] == "not a save 49"));
  EXPECT_EQ(copiesOf("damaged"), damaged);
}

// Values nested past the depth a save may hold are left out the same way, however
// deep they go; and only the first few of many are named.
TEST_F(SharedObjectTest, ValuesNestedTooDeepAreLeftOutAndManyAreCounted) {
  const int most = StoreCodec::kMaxDepth - 1;  // lists around a value that the data record holds
  auto nested = [](int lists) { return std::string(lists, '[') + "7" + std::string(lists, ']'); };
  std::string text = R"({"format":"skarnveil-store","version":1,"data":{"deep":)" + std::string(100000, '[') +
                     std::string(100000, ']') + R"(, "ok": )" + nested(most) + R"(, "edge": )" + nested(most + 1) +
                     R"(, "many": [)";
  for (int i = 0; i < 30; ++i) text += std::string(i ? "," : "") + "1e999";
  text += "]}}";
  std::ofstream(StoreFiles::pathFor("s"), std::ios::binary) << text;
  auto so = reopen("s");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("32 value(s) could not be read and were left out: deep[0][0]"), std::string::npos)
      << logged[0].substr(0, 300);
  EXPECT_NE(logged[0].find("[0]: nests too deep; edge[0][0]"), std::string::npos);
  // A deep place is told by its first and last steps, so the line stays short.
  EXPECT_NE(logged[0].find("left out: deep[0][0][0](...)[0][0][0]: nests too deep; "), std::string::npos)
      << logged[0].substr(0, 300);
  EXPECT_LT(logged[0].size(), 1000u);
  EXPECT_NE(logged[0].find("[0]: nests too deep; many[0]: a number out of range; many[1]: "), std::string::npos);
  EXPECT_NE(logged[0].find("many[7]: a number out of range; and 22 more"), std::string::npos) << logged[0];
  // In a list, what is left out leaves a null in its place.
  EXPECT_EQ(so->data->keys(), (std::vector<std::string>{"deep", "ok", "edge", "many"}));
  auto innermost = [&](const char* key) {
    Dynamic v = so->data->get(key);
    for (int d = 0; d < most; ++d) v = (*v.getArray())[0];
    return v;
  };
  EXPECT_EQ(innermost("ok").getInt(), 7);
  EXPECT_TRUE(innermost("edge").isNull());
  EXPECT_TRUE(innermost("deep").isNull());
  EXPECT_EQ(so->data->get("many").getArray()->size(), 30u);
  EXPECT_EQ(so->flush(), 0);
  logged.clear();
  EXPECT_EQ(runtime::toText(reopen("s")->data->get("many")), runtime::toText(so->data->get("many")));
  EXPECT_TRUE(logged.empty());
}

// A name a map gives again keeps the last value given, in the place of the first; the
// values that left out are told once, as values put right are, with how often each of
// the first few names was given, and the file as it was is kept beside. A later value
// that cannot be read leaves the one before.
TEST_F(SharedObjectTest, ANameGivenAgainKeepsItsLastValueAndIsTold) {
  std::string text = R"({"format":"skarnveil-store","version":1,"data":{"k": 1, "m": {"x": 1, "x": 2}, "k": 2)";
  for (int i = 0; i < 12; ++i) text += ", \"n" + std::to_string(i) + "\": 0, \"n" + std::to_string(i) + "\": 1";
  text += R"(, "k": 3, "bad": 1, "bad": 1e999}})";
  const fs::path file = StoreFiles::pathFor("s");
  std::ofstream(file, std::ios::binary) << text;
  auto so = reopen("s");
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_NE(logged[0].find("1 value(s) could not be read and were left out: bad: a number out of range"),
            std::string::npos)
      << logged[0];
  // k twice more, m.x and each n once more: 15; the first ten names in the order met.
  std::string names = "m.x (given 2 times); k (given 3 times)";
  for (int i = 0; i < 8; ++i) names += "; n" + std::to_string(i) + " (given 2 times)";
  const fs::path copy = file.string() + ".damaged-";
  EXPECT_NE(logged[1].find("Saved data " + file.string() +
                           ": 15 value(s) given again under a name were put right to the last one given: " + names +
                           "; and 4 more; the file as it was is kept as " + copy.string()),
            std::string::npos)
      << logged[1];
  std::vector<std::string> keys = {"k", "m"};
  for (int i = 0; i < 12; ++i) keys.push_back("n" + std::to_string(i));
  keys.push_back("bad");
  EXPECT_EQ(so->data->keys(), keys);
  EXPECT_EQ(so->data->get("k").getInt(), 3);
  EXPECT_EQ(so->data->get("m").getMap()->get("x").getInt(), 2);
  EXPECT_EQ(so->data->get("n11").getInt(), 1);
  EXPECT_EQ(so->data->get("bad").getInt(), 1);
}

// A folder in the file's place: one that holds something is set aside, kept whole and
// counted as no copy of the save, so that it never pushes the first copy out; an empty
// one holds nothing and goes. Five starts with a folder there leave only the folders
// that held something, and the first copy of the save.
TEST_F(SharedObjectTest, AFolderInPlaceOfTheFileIsSetAsideOrGoesWhenEmpty) {
  const fs::path file = StoreFiles::pathFor("s");
  const auto setAside = [&] {
    std::vector<fs::path> out;
    for (const fs::path& p : filesIn())
      if (p.filename().string().rfind("s.json.corrupt-", 0) == 0) out.push_back(p);
    std::sort(out.begin(), out.end());
    return out;
  };
  fs::create_directory(file);  // present, but not readable as a file
  std::ofstream(file / "inside") << "x";
  auto so = reopen("s");
  EXPECT_EQ(so->data->size(), 0u);
  ASSERT_EQ(logged.size(), 1u);
  ASSERT_EQ(setAside().size(), 1u);
  EXPECT_NE(logged[0].find("kept as " + setAside()[0].string() + ", starting empty"), std::string::npos) << logged[0];
  EXPECT_EQ(fileText(setAside()[0] / "inside"), "x");
  so->data->set("v", 2);
  EXPECT_EQ(so->flush(), 0);
  EXPECT_EQ(reopen("s")->data->get("v").getInt(), 2);

  // The save's own copies, the first of them made after the folder went aside.
  const std::string first = "not a save, the first", last = "not a save, the last";
  for (const std::string& bytes : {first, std::string("not a save, between"), last}) {
    std::ofstream(file) << bytes;
    reopen("s");
  }
  for (int start = 0; start < 5; ++start) {
    fs::create_directory(file);
    logged.clear();
    reopen("s");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "Saved data " + file.string() +
                             " could not be read (not a regular file); it was an empty folder, removed as it held "
                             "nothing, starting empty");
    EXPECT_FALSE(fs::exists(file));
  }
  const std::vector<fs::path> kept = setAside();
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_TRUE(fs::is_directory(kept[0]));
  std::set<std::string> held;
  for (const fs::path& copy : kept)
    if (fs::is_regular_file(copy)) held.insert(fileText(copy));
  EXPECT_EQ(held, (std::set<std::string>{first, last}));
}

// A copy takes the number after the highest of its kind: past nine digits there is no
// name left to set a file aside under.
TEST_F(SharedObjectTest, AnUnreadableFileThatCannotBeSetAsideIsNeverOverwritten) {
  fs::path file = StoreFiles::pathFor("mySave");
  std::ofstream(file) << "garbage that may still be someone's save";
  std::ofstream(file.string() + ".corrupt-20240101-000000-999999999") << "";
  auto so = reopen("mySave");
  EXPECT_EQ(so->data->size(), 0u);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("will not be overwritten"), std::string::npos);
  so->data->set("level", 1);
  EXPECT_THROW(so->flush(), StoreError);
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "garbage that may still be someone's save");
}

TEST_F(SharedObjectTest, ALinkInPlaceOfTheSaveIsSetAsideUnread) {
  testsupport::TempFolder elsewhere;
  const fs::path outside = elsewhere.path;
  std::ofstream(outside / "other.json") << R"({"format": "skarnveil-store", "version": 1, "data": {"v": 7}})";
  fs::create_symlink(outside / "other.json", StoreFiles::pathFor("mySave"));
  auto so = reopen("mySave");
  EXPECT_EQ(so->data->size(), 0u);
  EXPECT_EQ(logged.size(), 1u);
  so->data->set("v", 1);
  EXPECT_EQ(so->flush(), 0);
  EXPECT_EQ(reopen("mySave")->data->get("v").getInt(), 1);
  std::ifstream in(outside / "other.json", std::ios::binary);
  EXPECT_NE(std::string(std::istreambuf_iterator<char>(in), {}).find("\"v\": 7"), std::string::npos);
}

// A second game on a data folder that a running game holds is told so at its first
// store, once, plays on the progress it read, and never overwrites what the other saves:
// each save fails, with the reason.
TEST_F(SharedObjectTest, ASecondGameOnAFolderInUseIsToldAndSavesNothing) {
  const fs::path file = StoreFiles::pathFor("mySave");
  const std::string theirs = R"({"format": "skarnveil-store", "version": 1, "data": {"Deaths_Total": 4}})";
  std::ofstream(file) << theirs;
  testsupport::OtherGame other(dir);
  ASSERT_TRUE(other.holds());
  auto so = reopen("mySave");
  auto pad = SharedObject::getLocal("GamepadFile");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("Saved data folder " + dir.string() +
                           " is in use by another game running on it: this one plays on without saving"),
            std::string::npos)
      << logged[0];
  EXPECT_EQ(so->data->get("Deaths_Total").getInt(), 4);
  so->data->set("Deaths_Total", 5);
  EXPECT_THROW(so->flush(), StoreError);
  EXPECT_EQ(so->flushError(), "another game running on " + dir.string() + " saves there");
  pad->data->set("up", "0");
  EXPECT_THROW(pad->flush(), StoreError);
  EXPECT_EQ(testsupport::fileText(file), theirs);
  EXPECT_FALSE(fs::exists(StoreFiles::pathFor("GamepadFile")));
}

TEST_F(SharedObjectTest, UnsafeNamesStayInTheDataFolder) {
  for (const std::string& name : std::vector<std::string>{"../escape", "_jc-Pad/One", "..", std::string(500, 'z')}) {
    auto so = SharedObject::getLocal(name);
    so->data->set("v", 1);
    EXPECT_EQ(so->flush(), 0) << name;
    EXPECT_EQ(so->file().parent_path(), dir) << name;
    EXPECT_EQ(reopen(name)->data->get("v").getInt(), 1) << name;
  }
  EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.json"));
  for (const fs::path& p : filesIn()) EXPECT_TRUE(fs::is_regular_file(p)) << p;
}

// Without spaces, a Float takes the shortest text that reads back as it: a number is
// never written longer than the shortest text a person could have written for it.
TEST(StoreCodec, FloatsWithoutSpacesAreAsShortAsTheyCanBe) {
  struct Case {
    double value;
    const char* laidOut;
    const char* compact;
  };
  const Case cases[] = {
      {0.5, "0.5", "0.5"},
      {1.0, "1.0", "1.0"},
      {10.0, "10.0", "1e1"},
      {123.0, "123.0", "123.0"},
      {1e5, "1e+05", "1e5"},
      {1e-7, "1e-07", "1e-7"},
      {-2.5e-10, "-2.5e-10", "-2.5e-10"},
      {3e9, "3e+09", "3e9"},
      {1e300, "1e+300", "1e300"},
      {12345678901.0, "12345678901.0", "12345678901"},  // too large for an Int: reads back a Float
      {-0.0, "-0.0", "-0.0"},
  };
  // A list of a million and a half zeros is too large laid out, so it is written
  // without spaces.
  auto big = runtime::makeArray();
  big->resize(1500000, Dynamic(0));
  for (const Case& c : cases) {
    runtime::Map m;
    m.set("f", c.value);
    const std::string laidOut = StoreCodec::encode(m);
    EXPECT_NE(laidOut.find(std::string("\"f\": ") + c.laidOut + "\n"), std::string::npos) << laidOut;
    m.set("pad", Dynamic(big));
    const std::string compact = StoreCodec::encode(m);
    ASSERT_EQ(compact.find('\t'), std::string::npos);
    const std::string head = std::string(R"({"format":"skarnveil-store","version":1,"data":{"f":)") + c.compact + ",";
    EXPECT_EQ(compact.substr(0, head.size()), head) << c.value;
    const runtime::MapRef back = StoreCodec::decode(compact);
    EXPECT_TRUE(back->get("f").isFloat()) << c.value;
    EXPECT_EQ(std::signbit(back->get("f").getFloat()), std::signbit(c.value));
    EXPECT_EQ(back->get("f").getFloat(), c.value);
  }
}

TEST(StoreCodec, IntsAndFloatsKeepTheirKinds) {
  runtime::Map m;
  m.set("i", 3);
  m.set("f", 3.0);
  m.set("huge", 1e300);
  auto back = StoreCodec::decode(StoreCodec::encode(m));
  EXPECT_TRUE(back->get("i").isInt());
  EXPECT_TRUE(back->get("f").isFloat());
  EXPECT_EQ(back->get("huge").getFloat(), 1e300);
  // An integer too big for 32 bits (from a hand-edited file) reads as a Float.
  auto wide = StoreCodec::decode(R"({"format":"skarnveil-store","version":1,"data":{"w":4294967296}})");
  EXPECT_TRUE(wide->get("w").isFloat());
  EXPECT_EQ(wide->get("w").getFloat(), 4294967296.0);
}

// Texts and keys come back byte for byte, quotes, backslashes and control
// characters included; a text that is not UTF-8 is saved with U+FFFD in place of
// each bad byte rather than failing the save.
TEST(StoreCodec, TextsComeBackAsTheyWent) {
  struct Case {
    std::string saved, read;
  };
  const Case cases[] = {
      {"say \"hi\"", "say \"hi\""},
      {"back\\slash\\", "back\\slash\\"},
      {"\\\"\\\\\"", "\\\"\\\\\""},
      {"\x01\t\n\r\b\f\x1f\x7f", "\x01\t\n\r\b\f\x1f\x7f"},
      {"Sk\xC3\xA4rnveil \xE2\x9C\x93 \xF0\x9F\x98\x80", "Sk\xC3\xA4rnveil \xE2\x9C\x93 \xF0\x9F\x98\x80"},
      {std::string("nul\0in", 6), std::string("nul\0in", 6)},
      {"caf\xE9", "caf\xEF\xBF\xBD"},
      {"\xC0\xAF\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    runtime::Map m;
    m.set(c.saved, c.saved);
    StoreCodec::Dropped dropped;
    auto back = StoreCodec::decode(StoreCodec::encode(m), &dropped);
    EXPECT_EQ(dropped.count, 0u);
    ASSERT_EQ(back->keys(), std::vector<std::string>{c.read});
    EXPECT_EQ(back->get(c.read).getString(), c.read);
  }
  // JSON's escapes as a person may write them.
  auto typed = StoreCodec::decode(
      R"({"format":"skarnveil-store","version":1,"data":{"t":"\u00e9\ud83d\ude00\/\b\f\n\r\t\"\\\u0000"}})");
  EXPECT_EQ(typed->get("t").getString(), std::string("\xC3\xA9\xF0\x9F\x98\x80/\b\f\n\r\t\"\\\0", 15));
}

}  // namespace
