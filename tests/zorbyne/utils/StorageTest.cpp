/*
 * Follows values from memory into shared objects on disk and back, and checks plain file reading.
 * The fixture supplies a store folder and collects log output in a list, so failures can be
 * checked by their text. Purging the shared objects between a save and a load stands for a
 * restart, as the next access has to read from disk. Completion callbacks carry a bool, and they
 * run before the call returns, since the tests read the answer on the next line.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/SharedObject.h"
#include "platform/store/StoreFiles.h"
#include "runtime/Trace.h"
#include "support/files/StoreFolder.h"
#include "zorbyne/utils/Log.h"
#include "zorbyne/utils/Utils.h"

namespace fs = std::filesystem;
using platform::store::SharedObject;
using platform::store::StoreFiles;
using runtime::Dynamic;
using runtime::makeArray;
using runtime::makeMap;
using zorbyne::utils::Log;
using zorbyne::utils::Utils;

namespace {

class UtilsStorage : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log level is global, so it is remembered here and put back in TearDown.
    oldLevel = Log::level;
    Log::level = 3;
    // The handler writes into this fixture's list and must be removed before the fixture goes
    // away.
    runtime::setTraceOutput([this](const std::string& text, const runtime::CallSite&) { logged.push_back(text); });
  }
  void TearDown() override {
    runtime::setTraceOutput(nullptr);
    Log::level = oldLevel;
  }
  // What the next run reads.
  std::shared_ptr<SharedObject> reopen(const std::string& name) {
    // Without the purge, getLocal could hand back the object still in memory, and the test would
    // prove nothing about the disk.
    SharedObject::purge();
    return SharedObject::getLocal(name);
  }
  testsupport::StoreFolder store;
  // Refers into the store member, so it has to be declared after it: members are initialised in
  // declaration order.
  const fs::path& dir = store.path();
  std::vector<std::string> logged;
  int32_t oldLevel = 3;
};

TEST_F(UtilsStorage, SingleValuesAreDeepCopiesBothWays) {
  auto so = SharedObject::getLocal("mySave");
  auto list = makeArray({1, makeMap({{"k", "v"}})});
  Utils::saveToSharedObject(*so, "levels", list);
  // Both the list and its nested map are changed after saving. The stored copy must still show two
  // entries and the old "v".
  list->push_back(3);
  (*list)[1].getMap()->set("k", "changed");
  Dynamic a = Utils::loadFromSharedObject(*so, "levels");
  Dynamic b = Utils::loadFromSharedObject(*so, "levels");
  ASSERT_TRUE(a.isArray());
  EXPECT_EQ(a.getArray()->size(), 2u);
  EXPECT_EQ((*a.getArray())[1].getMap()->get("k").getString(), "v");
  // Two loads give two separate arrays, so changing one result cannot reach the other or the
  // store.
  EXPECT_NE(a.getArray().get(), b.getArray().get());
  EXPECT_TRUE(Utils::loadFromSharedObject(*so, "missing").isNull());

  // Saved through flush and read by the next run.
  std::optional<bool> done;
  Utils::flushSharedObject(*so, [&](bool ok) { done = ok; });
  // An optional tells a callback that was not called apart from one that answered false.
  EXPECT_EQ(done, std::optional<bool>(true));
  Dynamic back = Utils::loadFromSharedObject(*reopen("mySave"), "levels");
  EXPECT_EQ((*back.getArray())[1].getMap()->get("k").getString(), "v");

  Utils::flushSharedObject(*so);  // no completion: nothing visible
  EXPECT_TRUE(logged.empty());
}

TEST_F(UtilsStorage, SaveMapAndLoadMapRoundTripNestedValues) {
  auto controls = makeMap({{"P1jump", makeArray({"UP", "SPACE"})},
                           {"deadZone", 0.25},
                           {"axes", makeMap({{"x", makeArray({0, 1})}, {"invert", false}})}});
  std::optional<bool> saved;
  // The name holds a space and a slash, neither of which may stop it from being stored and found
  // again.
  Utils::saveMap(controls, "_jc-Pad One/2", [&](bool ok) { saved = ok; });
  EXPECT_EQ(saved, std::optional<bool>(true));

  SharedObject::purge();
  // Loading merges into the given map: the entry already there has to survive.
  auto loaded = makeMap({{"kept", 1}});
  std::optional<bool> done;
  Utils::loadMap(loaded, "_jc-Pad One/2", [&](bool ok) { done = ok; });
  EXPECT_EQ(done, std::optional<bool>(true));
  EXPECT_EQ(loaded->get("kept").getInt(), 1);
  auto jump = loaded->get("P1jump").getArray();
  ASSERT_EQ(jump->size(), 2u);
  EXPECT_EQ((*jump)[1].getString(), "SPACE");
  EXPECT_EQ(loaded->get("deadZone").getFloat(), 0.25);
  auto axes = loaded->get("axes").getMap();
  EXPECT_EQ((*axes->get("x").getArray())[1].getInt(), 1);
  EXPECT_FALSE(axes->get("invert").getBool());

  // Fields the map lacks stay in the store.
  Utils::saveMap(makeMap({{"deadZone", 0.5}}), "_jc-Pad One/2");
  auto again = makeMap();
  Utils::loadMap(again, "_jc-Pad One/2");
  EXPECT_EQ(again->get("deadZone").getFloat(), 0.5);
  // The second save carried just deadZone, yet P1jump from the first one is still loaded.
  EXPECT_TRUE(again->exists("P1jump"));
}

// True means that nothing went wrong, not that data was found. A caller cannot use the answer to
// tell whether a save exists.
TEST_F(UtilsStorage, LoadingANeverSavedNameLeavesTheMapAndAnswersTrue) {
  auto m = makeMap({{"a", 1}});
  bool called = false, answer = false;
  Utils::loadMap(m, "never", [&](bool ok) {
    called = true;
    answer = ok;
  });
  EXPECT_TRUE(called);
  EXPECT_TRUE(answer);
  EXPECT_EQ(m->size(), 1u);

  std::optional<bool> saved;
  Utils::saveMap(makeMap(), "empty", [&](bool ok) { saved = ok; });
  EXPECT_EQ(saved, std::optional<bool>(true));
}

TEST_F(UtilsStorage, AFailedFlushIsLoggedAndAnsweredWithFalse) {
  auto so = SharedObject::getLocal("mySave");
  so->data->set("level", 4);
  // Puts level 4 on disk in the working folder, which the last check of this test relies on.
  Utils::flushSharedObject(*so);
  // The data folder becomes a plain file: nothing can be written under it.
  fs::path blocked = dir / "blocked";
  std::ofstream(blocked) << "x";
  StoreFiles::setDataFolder(blocked);
  // Drops the object tied to the old folder, so the next getLocal works against the blocked one.
  SharedObject::purge();
  auto broken = SharedObject::getLocal("mySave");
  broken->data->set("level", 5);
  std::optional<bool> done;
  Utils::flushSharedObject(*broken, [&](bool ok) { done = ok; });
  EXPECT_EQ(done, std::optional<bool>(false));
  // The folder no lock can be had of is told at the first store.
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_NE(logged[0].find("Saved data folder " + blocked.string() + " cannot be locked (it is not a folder)"),
            std::string::npos)
      << logged[0];
  // rfind with position 0 matches just at the start, which makes this a prefix check.
  EXPECT_EQ(logged[1].rfind("Error: Failed to flush save file: ", 0), 0u) << logged[1];
  EXPECT_NE(logged[1].find(" (Run in Debug mode to see the exception stack.)\n"), std::string::npos);

  // At level 0 the answer is still false, and nothing is logged.
  Log::level = 0;
  logged.clear();
  done.reset();
  Utils::saveMap(makeMap({{"x", 1}}), "other", [&](bool ok) { done = ok; });
  EXPECT_EQ(done, std::optional<bool>(false));
  EXPECT_TRUE(logged.empty());

  // Back in the good folder, level 4 is still there: the failed flush of 5 did not touch the
  // earlier save.
  StoreFiles::setDataFolder(dir);
  EXPECT_EQ(reopen("mySave")->data->get("level").getInt(), 4);
}

TEST_F(UtilsStorage, Files) {
  EXPECT_EQ(Utils::loadText((dir / "missing.txt").string()), "");
  EXPECT_TRUE(Utils::loadBytes((dir / "missing.bin").string()).empty());
  EXPECT_TRUE(Utils::loadBytes(dir.string()).empty());  // a folder reads as nothing
  // Binary mode stops the newline from being translated. The accented letter takes two bytes in
  // UTF-8, so the content is 1 + 2 + 3 + 1 = 7 bytes long.
  std::ofstream(dir / "t.txt", std::ios::binary) << "h\xC3\xA9llo\n";
  EXPECT_EQ(Utils::loadText((dir / "t.txt").string()), "h\xC3\xA9llo\n");
  EXPECT_EQ(Utils::loadBytes((dir / "t.txt").string()).size(), 7u);
}

}  // namespace
