#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/store/SharedObject.h"
#include "platform/store/StoreCodec.h"
#include "platform/store/StoreFiles.h"
#include "runtime/Trace.h"
#include "support/StoreFolder.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using platform::store::SharedObject;
using platform::store::StoreCodec;
using platform::store::StoreError;
using platform::store::StoreFiles;
using runtime::Dynamic;
using runtime::makeArray;
using runtime::makeMap;

namespace {

class SharedObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime::setTraceOutput([this](const std::string& text, const runtime::CallSite&) { logged.push_back(text); });
  }
  void TearDown() override {
    runtime::setTraceOutput(nullptr);
    StoreFiles::beforeRename = nullptr;
  }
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
  StoreFiles::beforeRename = [](const fs::path&) { throw std::runtime_error("power cut"); };
  EXPECT_THROW(so->flush(), std::runtime_error);
  StoreFiles::beforeRename = nullptr;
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
      "{\"format\":\"skarnveil-store\",\"version\":1,\"data\":{\"x\":{\"$float\":\"lots\"}}}",
      std::string("{\"format\":\"skarnveil-store\",\"version\":1,\"data\":") + std::string(1000, '[') +
          std::string(1000, ']') + "}",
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

TEST_F(SharedObjectTest, AFolderInPlaceOfTheFileIsSetAside) {
  fs::path file = StoreFiles::pathFor("s");
  fs::create_directory(file);  // present, but not readable as a file
  std::ofstream(file / "inside") << "x";
  auto so = reopen("s");
  EXPECT_EQ(so->data->size(), 0u);
  EXPECT_EQ(logged.size(), 1u);
  so->data->set("v", 2);
  EXPECT_EQ(so->flush(), 0);
  EXPECT_EQ(reopen("s")->data->get("v").getInt(), 2);
}

TEST_F(SharedObjectTest, AnUnreadableFileThatCannotBeSetAsideIsNeverOverwritten) {
  fs::path file = StoreFiles::pathFor("mySave");
  std::ofstream(file) << "garbage that may still be someone's save";
  // Take every name the file could be set aside under, for the next few seconds.
  std::time_t now = std::time(nullptr);
  for (int s = 0; s < 3; ++s) {
    std::time_t t = now + s;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string base = file.string() + ".corrupt-" + stamp;
    std::ofstream(base) << "";
    for (int n = 1; n < 100; ++n) std::ofstream(base + "-" + std::to_string(n)) << "";
  }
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

}  // namespace
