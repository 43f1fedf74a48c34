// The terrain outlines the content build traces around solid tiles.
#include <gtest/gtest.h>

#include <string>

#include "Outline.h"

using gen::Corner;
using gen::outlineLoops;

namespace {

std::vector<gen::Cell> parse(const std::vector<std::string>& rows) {
  std::vector<gen::Cell> out;
  for (const auto& r : rows)
    for (char c : r)
      out.push_back(c == '#'    ? gen::Cell::Solid
                    : c == '/'  ? gen::Cell::SlopeUp
                    : c == '\\' ? gen::Cell::SlopeDown
                                : gen::Cell::Empty);
  return out;
}

std::vector<std::vector<Corner>> loopsOf(const std::vector<std::string>& rows) {
  return outlineLoops(parse(rows), int(rows.size()), int(rows[0].size()));
}

}  // namespace

TEST(ContentOutline, ShapesGiveTheirCornersClockwise) {
  struct Case {
    const char* name;
    std::vector<std::string> map;
    std::vector<std::vector<Corner>> loops;
  };
  const Case cases[] = {
      {"one cell", {"#"}, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}},
      {"a floor row merges into one side", {"...", "###"}, {{{0, 1}, {3, 1}, {3, 2}, {0, 2}}}},
      {"an L", {"#.", "##"}, {{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {0, 2}}}},
      {"two blocks apart", {"#.#"}, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{2, 0}, {3, 0}, {3, 1}, {2, 1}}}},
      // Cells that touch only at a corner keep their own loops.
      {"diagonal neighbours", {"#.", ".#"}, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{1, 1}, {2, 1}, {2, 2}, {1, 2}}}},
      // A ring: the outer loop clockwise, the hole counter-clockwise.
      {"a ring", {"###", "#.#", "###"}, {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}, {{2, 1}, {1, 1}, {1, 2}, {2, 2}}}},
      {"nothing solid", {"..", ".."}, {}},
      // Slopes: the diagonal is one side, and the sides they share with ground go.
      {"a slope up onto a ledge", {"./#", "###"}, {{{1, 1}, {2, 0}, {3, 0}, {3, 2}, {0, 2}, {0, 1}}}},
      {"a hill", {"/\\", "##"}, {{{0, 1}, {1, 0}, {2, 1}, {2, 2}, {0, 2}}}},
      {"a long slope down is one side", {"\\..", "#\\.", "###"}, {{{0, 0}, {2, 2}, {3, 2}, {3, 3}, {0, 3}}}},
  };
  for (const Case& c : cases) {
    auto loops = loopsOf(c.map);
    ASSERT_EQ(loops.size(), c.loops.size()) << c.name;
    for (size_t i = 0; i < loops.size(); ++i) {
      // Same loop up to where it starts.
      const auto& got = loops[i];
      const auto& want = c.loops[i];
      ASSERT_EQ(got.size(), want.size()) << c.name << " loop " << i;
      size_t start = 0;
      while (start < got.size() && !(got[start] == want[0])) ++start;
      ASSERT_LT(start, got.size()) << c.name << " loop " << i;
      for (size_t k = 0; k < got.size(); ++k)
        EXPECT_EQ(got[(start + k) % got.size()], want[k]) << c.name << " loop " << i << " corner " << k;
    }
  }
}
