// The keyed hash of the tables that outside text fills, and the index the runtime's
// maps find their keys by.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/Convert.h"
#include "runtime/Dynamic.h"
#include "runtime/PlaceIndex.h"
#include "runtime/TextHash.h"
#include "support/measure/CollidingKeys.h"

namespace {

using runtime::PlaceIndex;
using runtime::TextHash;
using testsupport::CollidingKeys;

std::string bytesFrom0(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>(i);
  return s;
}

// The rounds against the vectors SipHash's authors published for SipHash-2-4 (key 00
// 01 .. 0f), and SipHash-1-3 against Python's hash of bytes under a zero key
// (PYTHONHASHSEED=0), an implementation of its own.
TEST(TextHash, SipHashGivesThePublishedValues) {
  const TextHash::Key published{0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL};
  EXPECT_EQ(TextHash::sipHash24("", published), 0x726fdb47dd0e0e31ULL);
  EXPECT_EQ(TextHash::sipHash24(bytesFrom0(15), published), 0xa129ca6149be45e5ULL);

  struct Case {
    std::string bytes;
    std::uint64_t hash;
  };
  const Case cases[] = {
      {"a", 0x407448d2b89b1813ULL},                  // a part of a word only
      {"Deaths_", 0xb0d0debb9112fb2aULL},            // 7 bytes
      {"Deaths_T", 0x11ea64bd59e64784ULL},           // one whole word
      {"Deaths_To", 0xfc4900f38ee62070ULL},          // a word and a byte
      {"Deaths_Total_xx", 0x834e7c029cfb7383ULL},    // 15
      {"Deaths_Total_xxx", 0xb3e102bee4e356c3ULL},   // two words
      {"Deaths_Total_xxxx", 0xa335ebcd4d8c60a2ULL},  // 17
      {bytesFrom0(15), 0xf30eb725bb91c9eaULL},       // bytes below a space
  };
  for (const Case& c : cases) EXPECT_EQ(TextHash::sipHash13(c.bytes, TextHash::Key{}), c.hash) << c.bytes;
}

// The key is this process's own, drawn once; the index hashes under it.
TEST(TextHash, TheIndexHashesUnderAKeyOfThisProcess) {
  const TextHash::Key& key = TextHash::processKey();
  EXPECT_EQ(&key, &TextHash::processKey());
  EXPECT_TRUE(key.k0 != 0 || key.k1 != 0);
  for (const char* k : {"", "Deaths_Total", "World_1-1_Cleared"}) {
    EXPECT_EQ(PlaceIndex::hashOf(k), TextHash::sipHash13(k, key)) << k;
    EXPECT_EQ(TextHash{}(k), TextHash::sipHash13(k, key)) << k;
  }
}

// Keys whose std::hash all start in the first 64 slots: under that hash they made one
// run as long as their count, which every add and find walked; under a key they spread
// as any keys do. (A fixed key here, so that the runs are the same in every run.)
TEST(TextHash, KeysChosenToCollideUnderAFixedHashSpreadUnderAKey) {
  const std::vector<std::string> keys = CollidingKeys::colliding(500, 6);
  const TextHash::Key fixed{0x243f6a8885a308d3ULL, 0x13198a2e03707344ULL};
  struct Case {
    const char* hash;
    std::function<std::size_t(const std::string&)> of;
    std::size_t least, most;  // of the longest run
  };
  const Case cases[] = {
      {"std::hash", [](const std::string& k) { return std::hash<std::string>{}(k); }, 500 - 64, 1024},
      {"keyed", [&](const std::string& k) { return TextHash::sipHash13(k, fixed); }, 1, 64},
  };
  for (const Case& c : cases) {
    PlaceIndex index(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(index.add(i, c.of(keys[i]))) << c.hash;
    const std::size_t run = index.longestRun();
    EXPECT_GE(run, c.least) << c.hash;
    EXPECT_LE(run, c.most) << c.hash;
    const auto keyAt = [&](std::size_t place) -> const std::string& { return keys[place]; };
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(index.find(keys[i], c.of(keys[i]), keyAt), i) << c.hash;
    EXPECT_EQ(index.find("absent", c.of("absent"), keyAt), PlaceIndex::npos) << c.hash;
  }
}

// A map of such keys keeps them in the order they were set, each found.
TEST(TextHash, AMapOfCollidingKeysKeepsTheirOrder) {
  const std::vector<std::string> keys = CollidingKeys::colliding(500, 6);
  runtime::Map m;
  for (std::size_t i = 0; i < keys.size(); ++i) m.set(keys[i], static_cast<std::int32_t>(i));
  m.set(keys[0], -1);  // keeps its place
  EXPECT_EQ(m.keys(), keys);
  for (std::size_t i = 1; i < keys.size(); ++i) EXPECT_EQ(runtime::toInt(m.get(keys[i])), static_cast<int>(i));
  EXPECT_EQ(runtime::toInt(m.get(keys[0])), -1);
}

}  // namespace
