/*
 * Exercises the list, map, cloning, reflection and geometry helpers of Utils on dynamically typed
 * values. Arrays and maps are shared references, so many checks are about identity: whether a
 * helper changes its argument, shares its contents or makes new ones. Null, empty and missing
 * input gets its own cases, because some helpers answer it with a plain result and others throw.
 */
#include <gtest/gtest.h>

#include "runtime/Errors.h"
#include "zorbyne/utils/Mathematics.h"
#include "zorbyne/utils/Utils.h"

using runtime::Dynamic;
using runtime::makeArray;
using runtime::makeMap;
using zorbyne::utils::Utils;

namespace {

TEST(UtilsLists, MembershipUsesGeneralEquality) {
  // Numbers compare by value across int and float, so 2 finds 2.0.
  EXPECT_TRUE(Utils::contains(makeArray({1, 2.0, "x"}), 2));
  EXPECT_TRUE(Utils::contains(makeArray({1, 2.0, "x"}), "x"));
  // Arrays compare by identity, so an equal but separate array is not found.
  EXPECT_FALSE(Utils::contains(makeArray({makeArray({1})}), makeArray({1})));
  // A null list simply contains nothing, while indexOf and clear throw on null, as checked at the
  // end.
  EXPECT_FALSE(Utils::contains(nullptr, 1));
  EXPECT_TRUE(Utils::contains(makeArray({Dynamic()}), Dynamic()));

  auto abc = makeArray({"a", "b", "a"});
  EXPECT_EQ(Utils::indexOf(abc, "a"), 0);
  EXPECT_EQ(Utils::indexOf(abc, "b"), 1);
  EXPECT_EQ(Utils::indexOf(abc, "z"), -1);
  // Removes every match and not just the first: a, b, a leaves b.
  Utils::removeValueFromArray(abc, "a");
  ASSERT_EQ(abc->size(), 1u);
  EXPECT_EQ((*abc)[0].getString(), "b");
  Utils::clear(abc);
  EXPECT_TRUE(abc->empty());

  EXPECT_THROW(Utils::indexOf(nullptr, 1), runtime::NullObjectReference);
  EXPECT_THROW(Utils::clear(nullptr), runtime::NullObjectReference);
}

TEST(UtilsLists, NextAndPrev) {
  auto abc = makeArray({"a", "b", "c"});
  struct Case {
    const char* op;
    const char* current;
    bool loop;
    const char* expected;
  };
  // A value not in the list acts as index -1. next then gives slot 0, "a"; prev with looping gives
  // (-1 - 1 + 3) % 3 = 1, "b"; prev without looping stops at slot 0, "a".
  const Case cases[] = {
      {"next", "c", true, "a"},  {"next", "c", false, "c"}, {"next", "a", false, "b"}, {"next", "z", true, "a"},
      {"next", "z", false, "a"}, {"next", "a", true, "b"},  {"prev", "a", true, "c"},  {"prev", "a", false, "a"},
      {"prev", "z", true, "b"},  {"prev", "c", true, "b"},  {"prev", "z", false, "a"},
  };
  for (const Case& c : cases) {
    std::string want = c.expected;
    Dynamic got =
        std::string(c.op) == "next" ? Utils::next(c.current, abc, c.loop) : Utils::prev(c.current, abc, c.loop);
    ASSERT_TRUE(got.isString()) << c.op << " " << c.current;
    EXPECT_EQ(got.getString(), want) << c.op << " " << c.current << " loop " << c.loop;
  }
  auto one = makeArray({"only"});
  EXPECT_EQ(Utils::prev("z", one).getString(), "only");
  EXPECT_EQ(Utils::next("only", one).getString(), "only");

  auto empty = makeArray();
  // Looping takes the index modulo the length, which is 0 here, so it throws. Without looping the
  // result is null, as checked below.
  EXPECT_THROW(Utils::next("a", empty), runtime::ModByZero);
  EXPECT_THROW(Utils::prev("a", empty), runtime::ModByZero);
  // Only reads the message; that the call throws is asserted above.
  try {
    Utils::next("a", empty);
  } catch (const runtime::Error& e) {
    EXPECT_STREQ(e.what(), "Mod by 0 Error.");
  }
  EXPECT_TRUE(Utils::next("a", empty, false).isNull());
  EXPECT_TRUE(Utils::prev("a", empty, false).isNull());

  // Returns whichever of the two values the first argument is not; 1.0 counts as 1.
  EXPECT_EQ(Utils::swap(1, 1, 2).getInt(), 2);
  EXPECT_EQ(Utils::swap(2, 1, 2).getInt(), 1);
  EXPECT_EQ(Utils::swap(1.0, 1, 2).getInt(), 2);
}

TEST(UtilsLists, Frames) {
  auto ints = [](const runtime::ArrayRef& a) {
    std::vector<int> out;
    for (const Dynamic& d : *a) out.push_back(d.getInt());
    return out;
  };
  EXPECT_EQ(ints(Utils::frames(3, 3)), (std::vector<int>{3}));
  // The third argument is how many numbers to leave out between two frames, so 2 means steps of 3.
  // The list runs downwards when the start is above the end.
  EXPECT_EQ(ints(Utils::frames(0, 6, 2)), (std::vector<int>{0, 3, 6}));
  EXPECT_EQ(ints(Utils::frames(6, 0, 2)), (std::vector<int>{6, 3, 0}));
  EXPECT_EQ(ints(Utils::frames(5, 1)), (std::vector<int>{5, 4, 3, 2, 1}));
  // The end is included only when a step lands on it: after 3 comes 6, which is past 5.
  EXPECT_EQ(ints(Utils::frames(0, 5, 2)), (std::vector<int>{0, 3}));
  EXPECT_EQ(ints(Utils::frames(0, 2, -5)), (std::vector<int>{0, 1, 2}));  // ends instead of spinning
}

TEST(UtilsMaps, CountContainsListCopy) {
  auto list = makeArray({1});
  auto m = makeMap({{"b", 2}, {"a", "x"}, {"l", list}});
  EXPECT_EQ(Utils::mapCount(m), 3);
  EXPECT_TRUE(Utils::mapContainsValue(m, 2.0));
  EXPECT_FALSE(Utils::mapContainsValue(m, "b"));

  auto keys = Utils::mapToList(m, "keys");
  ASSERT_EQ(keys->size(), 3u);
  // Keys come in the order they were inserted, not sorted: b, a, l.
  EXPECT_EQ((*keys)[0].getString(), "b");
  EXPECT_EQ((*keys)[2].getString(), "l");
  auto values = Utils::mapToList(m, "Keys");  // exact comparison: values
  EXPECT_EQ((*values)[0].getInt(), 2);
  EXPECT_EQ(Utils::mapToList(m)->size(), 3u);

  auto copy = Utils::copyMap(m);
  EXPECT_NE(copy.get(), m.get());
  EXPECT_EQ(copy->get("l").getArray().get(), list.get());  // values shared
  copy->set("new", 1);
  EXPECT_FALSE(m->exists("new"));
  EXPECT_THROW(Utils::mapCount(nullptr), runtime::NullObjectReference);
}

TEST(UtilsValues, CloneIsDeepAndKeepsShape) {
  auto shared = makeArray({1, 2});
  auto src = makeMap({{"a", shared}, {"b", shared}, {"m", makeMap({{"n", 1.5}})}, {"s", "text"}});
  Dynamic c = Utils::clone(src);
  auto cm = c.getMap();
  EXPECT_NE(cm.get(), src.get());
  EXPECT_NE(cm->get("a").getArray().get(), shared.get());
  EXPECT_EQ(cm->get("a").getArray().get(), cm->get("b").getArray().get());  // shared once, copied once
  EXPECT_EQ(cm->get("m").getMap()->get("n").getFloat(), 1.5);
  // Growing the original must not reach the copy, which keeps its two elements.
  shared->push_back(3);
  EXPECT_EQ(cm->get("a").getArray()->size(), 2u);

  auto loop = makeArray({7});
  // An array that contains itself. Cloning ends only if it remembers what it has already copied.
  loop->push_back(Dynamic(loop));
  Dynamic lc = Utils::clone(loop);
  auto la = lc.getArray();
  EXPECT_EQ((*la)[1].getArray().get(), la.get());  // the copy refers to itself, not the original
  // Empties both arrays to break their references to themselves; otherwise their reference counts
  // would never reach zero.
  la->clear();
  loop->clear();

  EXPECT_EQ(Utils::clone(5).getInt(), 5);
  EXPECT_TRUE(Utils::clone(Dynamic()).isNull());

  // Only the exact string "true" counts. Other capitals, null and even the boolean true give
  // false.
  EXPECT_TRUE(Utils::toBoolean("true"));
  EXPECT_FALSE(Utils::toBoolean("True"));
  EXPECT_FALSE(Utils::toBoolean(Dynamic()));
  EXPECT_FALSE(Utils::toBoolean(true));
}

TEST(UtilsReflection, HelpersAndStaticsByName) {
  const runtime::ClassInfo& u = Utils::staticClass();
  EXPECT_EQ(u.name(), "com.zorbyne.utils.Utils");
  // The bounds come with the higher one first, 10 and then 0; 5 lies between them and is returned
  // unchanged.
  EXPECT_EQ(u.callStatic("clamp", {5, 10, 0}).getFloat(), 5);
  EXPECT_EQ(u.callStatic("getFlatName", {"config/game-config.json"}).getString(), "config_game_config_json");
  EXPECT_EQ(u.callStatic("indexOf", {makeArray({"a", "b"}), "b"}).getInt(), 1);
  u.setStatic("_volume", 0.5);
  EXPECT_EQ(Utils::get_volume(), 0.5);
  // Undoes the volume written by name above, so later tests start from the defaults.
  Utils::resetStatics();
  Dynamic p = u.getStatic("point");
  ASSERT_TRUE(p.isObject());
  EXPECT_EQ(p.getObject(), Utils::point.get());
  EXPECT_EQ(zorbyne::utils::Mathematics::staticClass().callStatic("round", {2.5}).getInt(), 3);
  EXPECT_TRUE(u.getStatic("INTEGER_MAX").isNull());  // constants are not reachable by name
}

// Runs the movers on a typed object and on a plain map, both wrapped in Dynamic, so x and y have
// to be found by name.
TEST(UtilsGeometry, UntypedMoversGoThroughFieldsByName) {
  auto obj = std::make_shared<zorbyne::utils::UtilsPoint>(10.5, 0);
  // The target is only 0.5 away, so the point lands exactly on it.
  Utils::stepTowards(Dynamic(obj), 11, 0);
  EXPECT_EQ(obj->x, 11);
  auto rec = makeMap({{"x", 4}, {"y", 1}});
  // The point is 3 away from its anchor at x 1, with a limit of 1, so it is pulled in to x = 1 + 1
  // = 2.
  Utils::anchorTo(Dynamic(rec), Dynamic(makeMap({{"x", 1}, {"y", 1}})), 1);
  EXPECT_EQ(rec->get("x").getFloat(), 2);
  EXPECT_EQ(rec->get("y").getFloat(), 1);
  // x is 11 from the step above and is cut back to the edge at 10.
  Utils::clampInRect(Dynamic(obj), 0, 0, 10, 10);
  EXPECT_EQ(obj->x, 10);
  // Angle 0 and length 3 give x = 3 and y = 0.
  Utils::angleXY(Dynamic(obj), 0, 3);
  EXPECT_EQ(obj->x, 3);
  EXPECT_EQ(obj->y, 0);
  EXPECT_THROW(Utils::stepTowards(Dynamic(), 0, 0), runtime::NullObjectReference);
}

}  // namespace
