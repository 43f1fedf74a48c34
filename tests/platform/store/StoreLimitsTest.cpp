// The store against big saves made to hurt: the size bound both ways, the memory a
// decode takes on hostile shapes, and many keys. The files are made here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/store/SharedObject.h"
#include "platform/store/StoreCodec.h"
#include "platform/store/StoreFiles.h"
#include "support/files/StoreFolder.h"
#include "support/measure/HeapCount.h"
#include "support/state/TraceCapture.h"

namespace fs = std::filesystem;
using platform::store::SharedObject;
using platform::store::StoreCodec;
using platform::store::StoreFiles;
using platform::store::StoreTooLarge;

namespace {

std::string storeText(const std::string& data) {
  return R"({"format": "skarnveil-store", "version": 1, "data": )" + data + "}";
}

// `count` copies of `piece(i)` between `open` and `close`, comma separated.
template <class Piece>
std::string joined(const char* open, std::size_t count, Piece piece, const char* close) {
  std::string out = open;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) out += ',';
    out += piece(i);
  }
  return out + close;
}

void writeFile(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

class StoreLimits : public ::testing::Test {
 protected:
  std::shared_ptr<SharedObject> reopen() {
    SharedObject::purge();
    return SharedObject::getLocal("mySave");
  }
  testsupport::StoreFolder store;
  testsupport::TraceCapture trace;
  const fs::path file = StoreFiles::pathFor("mySave");
};

// The bound is far above a real save, and a file past it is damage: set aside
// unread, reported, and a new save written in its place.
TEST_F(StoreLimits, ASaveUpToTheBoundIsReadAndOnePastItIsSetAsideUnread) {
  const std::string save = storeText(R"({"level": 12})");
  std::string atBound = save + std::string(StoreCodec::kMaxBytes - save.size(), ' ');
  ASSERT_EQ(atBound.size(), std::size_t{8} << 20);
  writeFile(file, atBound);
  EXPECT_EQ(reopen()->data->get("level").getInt(), 12);
  EXPECT_EQ(trace.lines.size(), 0u);

  atBound += ' ';
  writeFile(file, atBound);
  atBound = {};
  auto so = reopen();
  EXPECT_EQ(so->data->size(), 0u);
  ASSERT_EQ(trace.count("could not be read"), 1);
  EXPECT_NE(trace.text().find("8388609 bytes"), std::string::npos) << trace.text();
  EXPECT_FALSE(fs::exists(file));
  std::size_t keptSize = 0;
  for (const auto& e : fs::directory_iterator(store.path()))
    if (e.path().filename().string().rfind("mySave.json.corrupt-", 0) == 0) keptSize = fs::file_size(e.path());
  EXPECT_EQ(keptSize, (std::size_t{8} << 20) + 1);
  so->data->set("level", 1);
  EXPECT_EQ(so->flush(), 0);
  EXPECT_EQ(reopen()->data->get("level").getInt(), 1);
}

// What the next start would refuse is never written: the previous save stays, and the
// failure says how large it would have been.
TEST_F(StoreLimits, DataTooLargeToReadBackIsNotSaved) {
  auto so = reopen();
  so->data->set("level", 3);
  so->flush();
  so->data->set("notes", std::string(StoreCodec::kMaxBytes, 'n'));
  try {
    so->flush();
    ADD_FAILURE() << "saved";
  } catch (const StoreTooLarge& e) {
    EXPECT_EQ(std::string(e.what()), "saved data would take 8388679 bytes, more than the 8 MiB a save may hold");
    EXPECT_EQ(so->flushError(), e.what());
  }
  so->data->remove("notes");
  EXPECT_EQ(reopen()->data->keys(), std::vector<std::string>{"level"});
}

// What the reader takes the writer writes back: a save in a layout of its own, too
// large once laid out with tabs, is written back without spaces and reads the same.
TEST_F(StoreLimits, ASaveThatWasReadIsAlwaysSavedAgain) {
  writeFile(file, storeText(joined(R"({"level": 4, "doors": [)", 1500000,
                                   [](std::size_t i) { return i % 2 ? "1" : "0"; }, "]}")));
  auto so = reopen();
  ASSERT_EQ(so->data->get("doors").getArray()->size(), 1500000u);
  so->data->set("level", 5);
  ASSERT_EQ(so->flush(), 0);
  EXPECT_LT(fs::file_size(file), std::size_t{3} << 20);
  auto back = reopen();
  EXPECT_EQ(back->data->get("level").getInt(), 5);
  ASSERT_EQ(back->data->get("doors").getArray()->size(), 1500000u);
  EXPECT_EQ((*back->data->get("doors").getArray())[1499999].getInt(), 1);
  EXPECT_EQ(trace.lines.size(), 0u);
}

// A save under the bound whose data would pass it even written back without spaces
// (numbers written longer than the shortest text that reads as them) is taken for
// damage: set aside, said, and the game starts afresh, rather than never saving again.
TEST_F(StoreLimits, ASaveTheGameCouldNotSaveAgainIsSetAside) {
  writeFile(file, storeText(joined(R"({"l": [)", 1100000, [](std::size_t) { return "15e-11"; }, "]}")));
  ASSERT_LT(fs::file_size(file), StoreCodec::kMaxBytes);
  auto so = reopen();
  EXPECT_EQ(so->data->size(), 0u);
  ASSERT_EQ(trace.count("could not be read"), 1);
  EXPECT_NE(trace.text().find("(written back it would take 8800056 bytes, more than the 8 MiB a save may hold)"),
            std::string::npos)
      << trace.text().substr(0, 400);
  EXPECT_FALSE(fs::exists(file));
}

// A save is laid out one entry a line unless its line breaks and tabs would take more
// than the rest: a deep nest laid out takes the square of its depth in tabs.
TEST_F(StoreLimits, ADeepNestIsWrittenWithoutSpaces) {
  runtime::Map flat;
  flat.set("level", 4);
  flat.set("name", "Ada");
  EXPECT_EQ(StoreCodec::encode(flat),
            "{\n\t\"format\": \"skarnveil-store\",\n\t\"version\": 1,\n\t\"data\": {\n\t\t\"level\": 4,\n"
            "\t\t\"name\": \"Ada\"\n\t}\n}\n");
  runtime::Dynamic deep(1);
  for (int i = 0; i < 200; ++i) deep = runtime::Dynamic(runtime::makeArray({deep}));
  runtime::Map nested;
  nested.set("deep", deep);
  const std::string text = StoreCodec::encode(nested);
  EXPECT_EQ(text, R"({"format":"skarnveil-store","version":1,"data":{"deep":)" + std::string(200, '[') + "1" +
                      std::string(200, ']') + "}}\n");
}

// The game's load takes the store's values without a copy and the store keeps them as
// their text: what the taker changes the store never sees, and the store still gives
// them as they were saved. A save sets the fields as copies would, and writes them.
TEST_F(StoreLimits, TheValuesHandedOverAndSavedAreTheStoresAsCopiesWouldBe) {
  writeFile(file, storeText(R"({"level": 4, "doors": [1, 0], "name": "Ada"})"));
  auto so = reopen();
  runtime::MapRef taken = so->handOver();
  ASSERT_TRUE(taken);
  EXPECT_TRUE(so->data.keptAsText());
  EXPECT_EQ(so->data.keys(), (std::vector<std::string>{"level", "doors", "name"}));
  taken->get("doors").getArray()->push_back(runtime::Dynamic(7));
  taken->set("level", 5);
  EXPECT_EQ(so->data->get("doors").getArray()->size(), 2u);  // decoded again, as saved
  EXPECT_EQ(so->data->get("level").getInt(), 4);
  EXPECT_FALSE(so->data.keptAsText());
  // Handed over twice: two lists, neither the other's.
  runtime::MapRef again = so->handOver();
  ASSERT_TRUE(again);
  EXPECT_NE(again->get("doors").getArray(), taken->get("doors").getArray());

  // Saved: every field given anew, none of the store's own needs decoding.
  std::vector<SharedObject::Field> fields{{"level", 6}, {"doors", taken->get("doors")}, {"name", "Bo"}, {"new", 1.5}};
  ASSERT_TRUE(so->stage(fields));
  EXPECT_TRUE(so->data.keptAsText());
  taken->get("doors").getArray()->push_back(runtime::Dynamic(8));
  EXPECT_EQ(so->flush(), 0);
  auto back = reopen();
  EXPECT_EQ(back->data->keys(), (std::vector<std::string>{"level", "doors", "name", "new"}));
  EXPECT_EQ(back->data->get("doors").getArray()->size(), 3u);
  EXPECT_EQ(back->data->get("new").getFloat(), 1.5);

  // A field the save does not give keeps the store's value; one that is not store data
  // is left to copies.
  ASSERT_TRUE(back->handOver());
  back->data.remove("name");
  ASSERT_TRUE(back->stage({{"level", 7}}));
  EXPECT_EQ(back->data->keys(), (std::vector<std::string>{"level", "doors", "new"}));
  EXPECT_EQ(back->data->get("doors").getArray()->size(), 3u);
  EXPECT_FALSE(
      back->stage({{"level", runtime::makeFunction([](const runtime::Args&) { return runtime::Dynamic(); })}}));
  EXPECT_EQ(back->data->get("level").getInt(), 7);
}

// The game's check drops many values of a save it has taken at once: the store drops
// them from the text it keeps without decoding it, and gives back the rest in order,
// with what was set after.
TEST_F(StoreLimits, ManyFieldsDroppedAtOnceLeaveTheRestInOrder) {
  writeFile(file,
            storeText(joined(
                "{", 1000, [](std::size_t i) { return "\"k" + std::to_string(i) + "\": " + std::to_string(i); }, "}")));
  auto so = reopen();
  ASSERT_TRUE(so->handOver());
  EXPECT_EQ(so->data.removeWhere([](const std::string& k) { return k.back() != '7'; }), 900u);
  EXPECT_TRUE(so->data.keptAsText());
  ASSERT_EQ(so->data.keys().size(), 100u);
  EXPECT_EQ(so->data.keys()[1], "k17");
  so->data.set("k3", "again");  // gone, and set: at the end
  ASSERT_EQ(so->data->size(), 101u);
  EXPECT_FALSE(so->data.keptAsText());
  EXPECT_EQ(so->data->keys().front(), "k7");
  EXPECT_EQ(so->data->keys().back(), "k3");
  EXPECT_EQ(so->data->get("k997").getInt(), 997);
  EXPECT_FALSE(so->data->exists("k8"));
  // The same from the values the store holds.
  EXPECT_EQ(so->data.removeWhere([](const std::string& k) { return k != "k3"; }), 100u);
  EXPECT_EQ(so->flush(), 0);
  EXPECT_EQ(reopen()->data->keys(), (std::vector<std::string>{"k3"}));
}

// Decoding builds the values straight from the text: while it runs, the heap holds
// the values it made and at most twice the text besides, never a second tree.
struct Shape {
  const char* name;
  std::string data;
  friend void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }
};

class StoreDecodeMemory : public ::testing::TestWithParam<Shape> {};

TEST_P(StoreDecodeMemory, HoldsTheValuesAndLittleElse) {
  const std::string text = storeText(GetParam().data);
  ASSERT_GT(text.size(), std::size_t{1} << 20);
  const std::size_t before = heapcount::held;
  heapcount::mark();
  runtime::MapRef data = StoreCodec::decode(text);
  const std::size_t values = heapcount::held - before;
  const std::size_t peak = heapcount::peak - before;
  EXPECT_LE(peak, values + 2 * text.size()) << "values " << values << ", text " << text.size();
  EXPECT_LE(peak, StoreCodec::kHeapPerByte * text.size()) << "peak " << peak << ", text " << text.size();
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, StoreDecodeMemory,
    ::testing::Values(
        Shape{"Numbers", R"({"l": )" +
                             joined(
                                 "[", 600000, [](std::size_t) { return "1"; }, "]") +
                             "}"},
        Shape{"SmallMaps", R"({"l": )" +
                               joined(
                                   "[", 150000, [](std::size_t) { return R"({"a":1})"; }, "]") +
                               "}"},
        Shape{"EmptyMaps", R"({"l": )" +
                               joined(
                                   "[", 400000, [](std::size_t) { return "{}"; }, "]") +
                               "}"},
        Shape{"EmptyLists", R"({"l": )" +
                                joined(
                                    "[", 400000, [](std::size_t) { return "[]"; }, "]") +
                                "}"},
        Shape{"EmptyTexts", R"({"l": )" +
                                joined(
                                    "[", 400000, [](std::size_t) { return "\"\""; }, "]") +
                                "}"},
        Shape{"MapsOfSeventeenKeys",
              R"({"l": )" +
                  joined(
                      "[", 12000,
                      [](std::size_t) {
                        return joined(
                            "{", 17, [](std::size_t k) { return "\"" + std::string(1, char('a' + k)) + "\":1"; }, "}");
                      },
                      "]") +
                  "}"},
        Shape{"Keys", joined(
                          "{", 100000, [](std::size_t i) { return "\"k" + std::to_string(i) + "\":1"; }, "}")},
        Shape{"SmallLists", R"({"l": )" +
                                joined(
                                    "[", 200000, [](std::size_t) { return "[1,2]"; }, "]") +
                                "}"},
        Shape{"Texts", R"({"l": )" +
                           joined(
                               "[", 1100, [](std::size_t) { return '"' + std::string(1000, 'x') + '"'; }, "]") +
                           "}"}),
    [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

// Maps keep the order of their keys as the file gives them, at any size: a key read
// again keeps its first place and takes its last value.
TEST_F(StoreLimits, AHundredThousandKeysKeepTheirOrderThroughTheFile) {
  const std::size_t n = 100000;
  auto key = [](std::size_t i) { return "Door_" + std::to_string((i * 7919) % 100000); };
  writeFile(
      file,
      storeText(joined(
          "{", n + 1,
          [&](std::size_t i) { return i < n ? '"' + key(i) + "\":" + std::to_string(i) : "\"" + key(5) + "\":-1"; },
          "}")));
  for (int round = 0; round < 2; ++round) {
    auto so = reopen();
    const runtime::Map& d = *so->data;
    ASSERT_EQ(d.size(), n) << round;
    std::size_t i = 0;
    for (const auto& [k, v] : d) {
      ASSERT_EQ(k, key(i)) << round;
      ASSERT_EQ(v.getInt(), i == 5 ? -1 : static_cast<int>(i)) << round;
      ++i;
    }
    EXPECT_EQ(so->flush(), 0);
  }
}

}  // namespace

// A name given again deep in a nest is told with its place, which is written out once:
// each further repeat of a place told takes nothing of the heap, so that a save of
// repeats costs its length, not its length times its depth.
TEST(StoreRepeats, APlaceGivenAgainIsWrittenOutOnce) {
  const std::string key(40, 'x');
  auto nestOf = [&](std::size_t repeats) {
    std::string open, close;
    for (int i = 0; i < 200; ++i) open += "{\"" + key + "\":", close += '}';
    const std::string innermost = joined(
        "{", repeats + 1, [](std::size_t) { return R"("a":1)"; }, "}");
    return storeText(open + innermost + close);
  };
  std::size_t blocks[2] = {};
  for (const std::size_t repeats : {100, 10100}) {
    const std::string text = nestOf(repeats);
    StoreCodec::Dropped dropped;
    const std::size_t before = heapcount::taken;
    runtime::MapRef data = StoreCodec::decode(text, &dropped);
    blocks[repeats > 100] = heapcount::taken - before;
    EXPECT_EQ(dropped.repeats, repeats);
    ASSERT_EQ(dropped.repeated.size(), 1u);
    EXPECT_EQ(dropped.repeated[0].second, repeats + 1);
    // The first four of the 201 keys, then the last two and "a", joined by '.'.
    EXPECT_EQ(dropped.repeated[0].first, key + '.' + key + '.' + key + '.' + key + "(...)." + key + '.' + key + ".a");
  }
  EXPECT_LT(blocks[1], blocks[0] + 100) << blocks[0] << " blocks for 100 repeats, " << blocks[1] << " for 10100";
}
