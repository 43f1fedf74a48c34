// The conversion rules of untyped values, as tables of cases.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/Convert.h"
#include "runtime/Dynamic.h"
#include "runtime/KeptArgs.h"
#include "runtime/Trace.h"

namespace {

using runtime::Args;
using runtime::Array;
using runtime::Dynamic;
using runtime::makeArray;
using runtime::makeMap;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

TEST(Convert, TextForm) {
  struct Case {
    Dynamic value;
    const char* text;
  };
  const Case cases[] = {
      {Dynamic(), "null"},
      {true, "true"},
      {false, "false"},
      {3, "3"},
      {-17, "-17"},
      {5.5, "5.5"},
      {15.0, "15"},
      {0.0, "0"},
      {12.0, "12"},
      {1.0 / 3.0, "0.333333333333333"},
      {std::fmod(3599.9, 60.0), "59.9000000000001"},
      {1e15, "1e+15"},
      {123456789012345.0, "123456789012345"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {kNaN, "NaN"},
      {kInf, "Infinity"},
      {-kInf, "-Infinity"},
      {"abc", "abc"},
      {"", ""},
      {makeArray({1, "x", Dynamic(), 2.5}), "[1,x,null,2.5]"},
      {makeMap({{"a", 1}, {"b", "t"}}), "{a => 1, b => t}"},
  };
  for (const auto& c : cases) EXPECT_EQ(runtime::toText(c.value), c.text) << c.text;
}

TEST(Convert, TextFormOfSelfHoldingListEnds) {
  auto a = makeArray({1});
  a->push_back(Dynamic(a));
  std::string text = runtime::toText(Dynamic(a));
  EXPECT_EQ(text.rfind("[1,[1,", 0), 0u);
  a->clear();  // break the cycle so the list is freed
}

TEST(Convert, ParseNumber) {
  struct Case {
    const char* text;
    double value;  // NaN: no numeric start
  };
  const Case cases[] = {
      {"3.5", 3.5},      {"  12abc", 12}, {"\t-4.5e2x", -450}, {".5", 0.5},   {"-.5", -0.5}, {"+3", 3},
      {"7.", 7},         {"1e", 1},       {"1e+", 1},          {"2E3", 2000}, {"0x10", 0},   {"1e400", kInf},
      {"-1e400", -kInf}, {"1e-400", 0},   {"abc", kNaN},       {"", kNaN},    {"-", kNaN},   {".", kNaN},
      {"  ", kNaN},      {"NaN", kNaN},   {"Infinity", kNaN},
  };
  for (const auto& c : cases) {
    double got = runtime::parseNumber(c.text);
    if (std::isnan(c.value)) {
      EXPECT_TRUE(std::isnan(got)) << '"' << c.text << '"';
    } else {
      EXPECT_EQ(got, c.value) << '"' << c.text << '"';
    }
  }
}

TEST(Convert, NumberIntegerAndBoolForms) {
  struct Case {
    Dynamic value;
    double number;
    std::int32_t integer;
    bool flag;
  };
  auto list = makeArray({1});
  const Case cases[] = {
      {Dynamic(), 0, 0, false},
      {true, 1, 1, true},
      {false, 0, 0, false},
      {7, 7, 7, true},
      {0, 0, 0, false},
      {2.9, 2.9, 2, true},
      {-2.9, -2.9, -2, true},
      {0.5, 0.5, 0, false},
      {"3.9", 3.9, 3, true},
      {"1", 1, 1, true},
      {"true", 0, 0, false},
      {"abc", 0, 0, false},
      {" -8x", -8, -8, true},
      {list, 0, 0, false},
      {4294967298.0, 4294967298.0, 2, true},
      {-2147483649.0, -2147483649.0, 2147483647, true},
      {kNaN, kNaN, 0, false},
  };
  for (const auto& c : cases) {
    std::string label = runtime::toText(c.value);
    if (std::isnan(c.number)) {
      EXPECT_TRUE(std::isnan(runtime::toNumber(c.value))) << label;
    } else {
      EXPECT_EQ(runtime::toNumber(c.value), c.number) << label;
    }
    EXPECT_EQ(runtime::toInt(c.value), c.integer) << label;
    EXPECT_EQ(runtime::toBool(c.value), c.flag) << label;
  }
}

TEST(Convert, IntAndFloatStayDistinct) {
  EXPECT_TRUE(Dynamic(2).isInt());
  EXPECT_TRUE(Dynamic(2.0).isFloat());
  EXPECT_EQ(runtime::toText(Dynamic(2.0)), "2");
  EXPECT_TRUE(Dynamic(2.0).isNumber());
  EXPECT_EQ(Dynamic(2).getFloat(), 2.0);
}

TEST(Convert, Equality) {
  auto list = makeArray({1});
  auto map = makeMap();
  struct Case {
    Dynamic a, b;
    bool equal;         // general equality
    bool boolAsNumber;  // with Bools counted as 1 and 0
  };
  const Case cases[] = {
      {Dynamic(), Dynamic(), true, true},
      {Dynamic(), 0, false, false},
      {Dynamic(), "", false, false},
      {Dynamic(), false, false, false},
      {2, 2.0, true, true},
      {2, 3, false, false},
      {1, "1", false, false},
      {"x", "x", true, true},
      {"x", "X", false, false},
      {true, true, true, true},
      {true, false, false, false},
      {true, 1, false, true},
      {true, 1.0, false, true},
      {false, 0, false, true},
      {true, 2, false, false},
      {true, "true", false, false},
      {kNaN, kNaN, false, false},
      {list, list, true, true},
      {list, makeArray({1}), false, false},
      {map, map, true, true},
      {map, makeMap(), false, false},
  };
  for (const auto& c : cases) {
    std::string label = runtime::toText(c.a) + " vs " + runtime::toText(c.b);
    EXPECT_EQ(runtime::equals(c.a, c.b), c.equal) << label;
    EXPECT_EQ(runtime::equals(c.b, c.a), c.equal) << label;
    EXPECT_EQ(runtime::equalsBoolAsNumber(c.a, c.b), c.boolAsNumber) << label;
    EXPECT_EQ(runtime::equalsBoolAsNumber(c.b, c.a), c.boolAsNumber) << label;
  }
}

TEST(Convert, WrongKindAccessRaisesInvalidCast) {
  try {
    (void)Dynamic("x").getInt();
    FAIL() << "no error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Invalid Cast");
  }
  EXPECT_ANY_THROW((void)Dynamic().getString());
}

TEST(Convert, CallingNullRaisesNullObjectReference) {
  try {
    Dynamic().call({});
    FAIL() << "no error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Null Object Reference");
  }
}

TEST(Convert, MapKeepsFirstInsertionOrder) {
  runtime::Map m;
  m.set("b", 1);
  m.set("a", 2);
  m.set("c", 3);
  m.set("b", 4);  // keeps its place
  EXPECT_EQ(m.keys(), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_TRUE(m.remove("a"));
  EXPECT_FALSE(m.remove("a"));
  m.set("a", 5);
  EXPECT_EQ(m.keys(), (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_EQ(runtime::toInt(m.get("b")), 4);
  EXPECT_EQ(runtime::toInt(m.get("a")), 5);
  EXPECT_TRUE(m.get("zz").isNull());
  EXPECT_EQ(m.size(), 3u);
}

// Many keys removed at once, from a map that searches by its index and from one that
// searches in order: the rest keep their order and are found, the removed are gone.
TEST(Convert, MapRemovesManyKeysInOnePass) {
  for (const int size : {5, 40}) {
    runtime::Map m;
    for (int i = 0; i < size; ++i) m.set("k" + std::to_string(i), i);
    std::vector<std::string> seen;
    const std::size_t removed = m.removeWhere([&](const runtime::Map::Entry& e) {
      seen.push_back(e.first);
      return e.second.getInt() % 3 != 1;
    });
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(size)) << size;  // each once, in order
    EXPECT_EQ(seen.back(), "k" + std::to_string(size - 1)) << size;
    EXPECT_EQ(removed + m.size(), static_cast<std::size_t>(size)) << size;
    std::vector<std::string> left;
    for (int i = 1; i < size; i += 3) left.push_back("k" + std::to_string(i));
    EXPECT_EQ(m.keys(), left) << size;
    for (int i = 0; i < size; ++i) {
      EXPECT_EQ(m.exists("k" + std::to_string(i)), i % 3 == 1) << size << " k" << i;
      if (i % 3 == 1) EXPECT_EQ(runtime::toInt(m.get("k" + std::to_string(i))), i) << size << " k" << i;
    }
    m.set("k0", 99);  // a removed key comes back at the end
    EXPECT_EQ(m.keys().back(), "k0") << size;
    EXPECT_EQ(m.removeWhere([](const runtime::Map::Entry&) { return false; }), 0u) << size;
  }
}

TEST(Convert, ArraysAndMapsAreShared) {
  auto a = makeArray({1});
  Dynamic d1(a), d2 = d1;
  d2.getArray()->push_back(2);
  EXPECT_EQ(a->size(), 2u);
  EXPECT_TRUE(runtime::equals(d1, d2));
}

}  // namespace

// A list taken while another is still read (a listener calling again) has its own
// buffer: the outer list keeps its values, and each lets its values go when it ends.
TEST(KeptArgs, NestedListsKeepTheirValuesAndLetGoAtTheEnd) {
  auto held = makeArray({1});
  const std::weak_ptr<Array> watch = held;
  {
    runtime::KeptArgs outer{Dynamic(1), Dynamic(held)};
    held.reset();
    for (int round = 0; round < 2; ++round) {
      runtime::KeptArgs inner{Dynamic(7)};
      runtime::KeptArgs innermost;
      innermost.list().push_back(Dynamic(9));
      const Args& in = inner;
      ASSERT_EQ(in.size(), 1u);
      EXPECT_EQ(in[0].getInt(), 7);
      EXPECT_EQ(static_cast<const Args&>(innermost)[0].getInt(), 9);
    }
    const Args& out = outer;
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].getInt(), 1);
    EXPECT_FALSE(watch.expired());
  }
  EXPECT_TRUE(watch.expired());
  runtime::KeptArgs again{Dynamic(3)};
  EXPECT_EQ(static_cast<const Args&>(again).size(), 1u);
}

namespace {

// What reaches the terminal from outside: every control byte written out, C1 controls
// and bytes of no UTF-8 sequence too; other UTF-8 stays. A told text goes to standard
// error so, whole, NUL and all.
TEST(PrintableText, ControlBytesAreWrittenOut) {
  EXPECT_EQ(runtime::printableText(std::string("a\0b\x1b[2J\x07\x7f", 9)), "a\\x00b\\x1B[2J\\x07\\x7F");
  EXPECT_EQ(runtime::printableText("caf\xC3\xA9 \xE2\x9C\x93"), "caf\xC3\xA9 \xE2\x9C\x93");
  EXPECT_EQ(runtime::printableText("\xC2\x9B"
                                   "1m \xE9t\xC3"),
            "\\xC2\\x9B1m \\xE9t\\xC3");
  EXPECT_EQ(runtime::printableText("two\nlines\tand"), "two\\x0Alines\\x09and");
  EXPECT_EQ(runtime::printableText("two\nlines\tand", true), "two\nlines\tand");
  runtime::forgetToldTexts();
  const std::int32_t level = runtime::logLevel();
  runtime::logLevel() = runtime::LogLevel::None;
  ::testing::internal::CaptureStderr();
  runtime::tellIfHidden(runtime::LogLevel::Warn, std::string("kept as /tmp/\x1b]0;x\x07save\0.json", 29));
  const std::string said = ::testing::internal::GetCapturedStderr();
  runtime::logLevel() = level;
  runtime::forgetToldTexts();
  EXPECT_EQ(said, "kept as /tmp/\\x1B]0;x\\x07save\\x00.json\n");
}

}  // namespace

// Where one UTF-8 sequence ends, for the texts from outside that the log and the
// saves take: the edges of each length, and the forms no valid text holds.
TEST(Convert, Utf8SequenceLength) {
  struct Case {
    const char* bytes;
    std::size_t length;
  };
  const Case cases[] = {
      {"A", 1},                 // ASCII
      {"\xC2\xA0", 2},          // U+00A0, the first two-byte form past the C1 range
      {"\xDF\xBF", 2},          // U+07FF
      {"\xE0\xA0\x80", 3},      // U+0800
      {"\xEF\xBF\xBD", 3},      // U+FFFD
      {"\xF0\x90\x80\x80", 4},  // U+10000
      {"\xF4\x8F\xBF\xBF", 4},  // U+10FFFF
      {"\xC0\x80", 0},          // an overlong NUL
      {"\xE0\x9F\xBF", 0},      // an overlong three-byte form
      {"\xED\xA0\x80", 0},      // a surrogate
      {"\xF4\x90\x80\x80", 0},  // past U+10FFFF
      {"\x80", 0},              // a lone continuation byte
      {"\xE2\x82", 0},          // cut short
      {"\xE2\x28\xA1", 0},      // a continuation that is not one
  };
  for (const Case& c : cases) {
    const std::string s = c.bytes;
    EXPECT_EQ(runtime::utf8SequenceLength(reinterpret_cast<const unsigned char*>(s.data()), s.size()), c.length)
        << testing::PrintToString(s);
  }
}

// One code point's UTF-8 form, at each length's edges; what no text may hold becomes
// U+FFFD, and every form is one whole sequence.
TEST(Convert, EncodeUtf8) {
  struct Case {
    char32_t code;
    const char* bytes;
  };
  const Case cases[] = {
      {U'A', "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0xFFFD, "\xEF\xBF\xBD"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {0xD800, "\xEF\xBF\xBD"},
      {0xDFFF, "\xEF\xBF\xBD"},
      {0x110000, "\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    const std::string s = runtime::encodeUtf8(c.code);
    EXPECT_EQ(s, c.bytes) << std::hex << static_cast<std::uint32_t>(c.code);
    if (c.code != 0)
      EXPECT_EQ(runtime::utf8SequenceLength(reinterpret_cast<const unsigned char*>(s.data()), s.size()), s.size());
  }
}
