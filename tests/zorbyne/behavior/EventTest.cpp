// Listener lists: the walk keeps going right while listeners add and remove
// listeners; the control-name map and the keyed tables.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/Trace.h"
#include "zorbyne/event/Event.h"
#include "zorbyne/event/EventMap.h"

namespace {

using runtime::Args;
using runtime::Dynamic;
using zorbyne::event::Event;

class EventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime::setTraceOutput([this](const std::string& text, const runtime::CallSite&) { logs.push_back(text); });
  }
  void TearDown() override { runtime::setTraceOutput(nullptr); }

  // A listener that records its name and then runs `then`.
  Dynamic named(const std::string& name, std::function<void()> then = nullptr) {
    return Dynamic(runtime::makeFunction([this, name, then](const Args&) {
      calls.push_back(name);
      if (then) then();
      return Dynamic();
    }));
  }
  std::string walked() {
    std::string s;
    for (const auto& c : calls) s += c;
    calls.clear();
    return s;
  }

  Event list;
  std::vector<std::string> calls;
  std::vector<std::string> logs;
};

TEST_F(EventTest, NewListAndPlainWalk) {
  EXPECT_EQ(list.length, 0);
  EXPECT_EQ(list._dispatchIndex, -1);
  zorbyne::event::dispatch(&list);
  EXPECT_EQ(list._dispatchIndex, -1);  // an empty list is not walked
  list.add(named("a"));
  list.add(named("b"));
  zorbyne::event::dispatch(&list);
  EXPECT_EQ(walked(), "ab");
  EXPECT_EQ(list._dispatchIndex, 2);
}

TEST_F(EventTest, RemovalsDuringTheWalk) {
  Dynamic a, b, c, d;
  // a removes itself: b follows, nothing skipped.
  a = named("a", [&] { list.remove(a); });
  b = named("b");
  c = named("c");
  list.add(a);
  list.add(b);
  list.add(c);
  zorbyne::event::dispatch(&list);
  EXPECT_EQ(walked(), "abc");
  zorbyne::event::dispatch(&list);
  EXPECT_EQ(walked(), "bc");

  // c removes the earlier b: nothing skipped, nothing twice.
  Event other;
  b = named("b");
  c = named("c", [&] { other.remove(b); });
  d = named("d");
  other.add(b);
  other.add(c);
  other.add(d);
  zorbyne::event::dispatch(&other);
  EXPECT_EQ(walked(), "bcd");
  zorbyne::event::dispatch(&other);
  EXPECT_EQ(walked(), "cd");

  // a removes the later c: c is not called in this walk.
  Event third;
  c = named("c");
  a = named("a", [&] { third.remove(c); });
  third.add(a);
  third.add(named("b"));
  third.add(c);
  zorbyne::event::dispatch(&third);
  EXPECT_EQ(walked(), "ab");
}

TEST_F(EventTest, AdditionsDuringTheWalkAreCalledInIt) {
  bool once = false;
  list.add(named("a", [&] {
    if (!once) list.add(named("n"));
    once = true;
  }));
  list.add(named("b"));
  zorbyne::event::dispatch(&list);
  EXPECT_EQ(walked(), "abn");
}

TEST_F(EventTest, DuplicatesAreCalledTwiceAndRemovedTogether) {
  Dynamic a = named("a");
  list.add(a);
  list.add(named("b"));
  list.add(a);
  zorbyne::event::dispatch(&list);
  EXPECT_EQ(walked(), "aba");
  list.remove(a);
  EXPECT_FALSE(list.has(a));
  EXPECT_EQ(list.length, 1);
  // Values never added change nothing.
  list.remove(named("x"));
  EXPECT_FALSE(list.has(named("b")));  // a new anonymous function is another listener
  EXPECT_EQ(list.length, 1);
}

TEST_F(EventTest, RemoveAllThenAddDuringTheWalk) {
  list.add(named("a", [&] {
    list.removeAll();
    list.add(named("x"));
    list.add(named("y"));
  }));
  list.add(named("b"));
  zorbyne::event::dispatch(&list);
  // The walk goes on at slot 1: only y.
  EXPECT_EQ(walked(), "ay");
  zorbyne::event::dispatch(&list);
  EXPECT_EQ(walked(), "xy");
}

TEST_F(EventTest, ReentrantWalkEndsTheOuterOne) {
  bool inner = false;
  list.add(named("a", [&] {
    if (inner) return;
    inner = true;
    zorbyne::event::dispatch(&list);
  }));
  list.add(named("b"));
  zorbyne::event::dispatch(&list);
  EXPECT_EQ(walked(), "aab");
  // The inner walk ends at 2; the outer one then steps past its own call.
  EXPECT_EQ(list._dispatchIndex, 3);
}

TEST_F(EventTest, FailuresAndNullSlotsAreLoggedAndTheWalkGoesOn) {
  list.add(named("a", [] { throw runtime::InvalidCast(); }));
  list.add(Dynamic());
  list.add(named("b"));
  zorbyne::event::dispatch(&list);
  EXPECT_EQ(walked(), "ab");
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_EQ(logs[0].rfind("Invalid Cast", 0), 0u) << logs[0];
  EXPECT_EQ(logs[1].rfind("Null Object Reference", 0), 0u) << logs[1];
}

TEST_F(EventTest, ControlNameMap) {
  zorbyne::event::EventMap_String_func_Bool_Bool_Void map;
  EXPECT_FALSE(map.hasEvents());
  EXPECT_EQ(map.getEvent("a"), nullptr);
  auto a = map.getOrCreateEvent("a");
  auto b = map.getOrCreateEvent("b");
  EXPECT_EQ(map.getOrCreateEvent("a"), a);
  EXPECT_NE(a, b);
  ASSERT_EQ(map.keys->size(), 2u);
  EXPECT_EQ((*map.keys)[0].getString(), "a");
  EXPECT_EQ((*map.keys)[1].getString(), "b");
  a->add(named("x"));
  a->removeAll();
  EXPECT_TRUE(map.hasEvents());
  // By name, a map of the wrong kind is stored as null.
  map.setFieldByName("map", Dynamic(runtime::makeArray()));
  EXPECT_TRUE(map.getFieldByName("map").isNull());
  EXPECT_EQ(map.getEvent("a"), nullptr);
}

TEST_F(EventTest, KeyStateWalkGoesThroughKeysInOrder) {
  zorbyne::event::EventMap_String_func_Bool_Bool_Void map;
  std::vector<std::string> seen;
  auto record = [&](const std::string& name) {
    return Dynamic(runtime::makeFunction([&seen, name](const Args& a) {
      seen.push_back(name + (runtime::toBool(a[0]) ? "+" : "") + (runtime::toBool(a[1]) ? "-" : ""));
      return Dynamic();
    }));
  };
  map.getOrCreateEvent("Jump")->add(record("Jump"));
  map.getOrCreateEvent("Left")->add(record("Left"));
  map.getOrCreateEvent("Right")->add(record("Right"));
  map.walkKeys([](const std::string& k) { return k == "Right" || k == "Jump"; },
               [](const std::string& k) { return k == "Left"; });
  EXPECT_EQ(seen, (std::vector<std::string>{"Jump+", "Left-", "Right+"}));
}

TEST_F(EventTest, KeyedTables) {
  zorbyne::event::EventTable table;
  Event someObject;
  auto byInt = table.getOrCreate(850);
  EXPECT_EQ(table.getOrCreate(850.7), byInt);  // numbers key by their integer form
  EXPECT_NE(table.getOrCreate("850"), byInt);
  auto byObject = table.getOrCreate(Dynamic(&someObject));
  EXPECT_EQ(table.get(Dynamic(&someObject)), byObject);
  EXPECT_EQ(table.get(1), nullptr);

  zorbyne::event::EventTable2 pairs;
  EXPECT_EQ(pairs.get(850, 600), nullptr);
  auto p = pairs.getOrCreate(850, 600);
  EXPECT_EQ(pairs.getOrCreate(850, 600), p);
  EXPECT_EQ(pairs.get(600, 850), nullptr);
}

}  // namespace
