/*
 * Tests maps that build a missing value on first access with a function given at construction,
 * then store it. A call counter shows when the builder really ran. A stored null counts as not yet
 * built, so it triggers the builder again, and a builder that throws leaves no entry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "runtime/Dynamic.h"
#include "zorbyne/utils/LazyIntMap.h"
#include "zorbyne/utils/LazyStringMap.h"

using zorbyne::utils::LazyIntMap;
using zorbyne::utils::LazyStringMap;

namespace {

struct Res {
  int id;
};

TEST(LazyMaps, BuildsOnceAndOnlyOnDemand) {
  int calls = 0;
  LazyIntMap<std::shared_ptr<Res>> m(std::make_shared<LazyIntMap<std::shared_ptr<Res>>::Map>(), [&](const int32_t& k) {
    ++calls;
    return std::make_shared<Res>(Res{k});
  });
  // Asking whether a key exists must not build it; the counter still reaches just 1 after the two
  // reads below.
  EXPECT_FALSE(m.exists(7));
  auto a = m.get(7);
  auto b = m.get(7);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(a.get(), b.get());
  EXPECT_EQ(a->id, 7);
  EXPECT_TRUE(m.exists(7));
  EXPECT_EQ(m.keys().size(), 1u);
  EXPECT_EQ(m.iterator().size(), 1u);

  EXPECT_TRUE(m.remove(7));
  EXPECT_FALSE(m.remove(7));
  // Removal forgets the value, so the next read builds a new one.
  m.get(7);
  EXPECT_EQ(calls, 2);

  auto mine = std::make_shared<Res>(Res{99});
  m.set(3, mine);
  EXPECT_EQ(m.get(3).get(), mine.get());
  EXPECT_EQ(calls, 2);

  m.set(3, nullptr);  // a null value is built again
  EXPECT_EQ(m.get(3)->id, 3);
  EXPECT_EQ(calls, 3);
}

TEST(LazyMaps, NullResultsAreRebuiltAndErrorsStoreNothing) {
  int calls = 0;
  // Created without a backing map, which the wrapper must cope with.
  LazyStringMap<std::shared_ptr<Res>> m(nullptr, [&](const std::string& k) -> std::shared_ptr<Res> {
    ++calls;
    if (k == "bad") throw std::runtime_error("bad key");
    return nullptr;
  });
  EXPECT_EQ(m.get("none"), nullptr);
  EXPECT_EQ(m.get("none"), nullptr);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(m.exists("none"));  // stored, with null

  EXPECT_THROW(m.get("bad"), std::runtime_error);
  EXPECT_FALSE(m.exists("bad"));
}

TEST(LazyMaps, SharesTheCreatorsMap) {
  // The caller's map receives the built entry, so values can be seen from outside the wrapper.
  auto backing = std::make_shared<LazyStringMap<std::shared_ptr<Res>>::Map>();
  LazyStringMap<std::shared_ptr<Res>> m(backing, [](const std::string&) { return std::make_shared<Res>(Res{1}); });
  m.get("Sprite_hero");
  EXPECT_EQ(backing->count("Sprite_hero"), 1u);
}

TEST(LazyMaps, UntypedNullValuesAreBuiltAgain) {
  int calls = 0;
  LazyIntMap<runtime::Dynamic> m(nullptr, [&](const int32_t& k) {
    ++calls;
    // Key 0 yields an untyped null, so both reads of it build: one call for key 4 plus two for key
    // 0 makes 3.
    return k == 0 ? runtime::Dynamic() : runtime::Dynamic(k * 2);
  });
  EXPECT_EQ(m.get(4).getInt(), 8);
  EXPECT_EQ(m.get(4).getInt(), 8);
  EXPECT_EQ(calls, 1);
  m.get(0);
  m.get(0);
  EXPECT_EQ(calls, 3);
}

}  // namespace
