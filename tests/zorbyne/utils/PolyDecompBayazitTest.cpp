#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "zorbyne/utils/PolyDecompBayazit.h"

namespace {

using zorbyne::utils::PolyDecompBayazit;
using zorbyne::utils::PolyDecompError;
using Pt = PolyDecompBayazit::Point;
using Outline = std::vector<Pt>;

std::vector<Outline> piecesOf(const PolyDecompBayazit& poly) {
  std::vector<Outline> pieces;
  poly.decompose([&](const PolyDecompBayazit& piece) { pieces.push_back(piece.points); });
  return pieces;
}

TEST(PolyDecompBayazit, ConvexSquareIsItsOwnSinglePiece) {
  const Outline square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  PolyDecompBayazit poly(square);
  EXPECT_EQ(poly.points, square);
  int calls = 0;
  poly.decompose([&](const PolyDecompBayazit& piece) {
    ++calls;
    EXPECT_EQ(&piece, &poly);
    // The extreme corner (lowest y, then largest x) is (1, 0): a left turn.
    EXPECT_GT(PolyDecompBayazit::area(piece.at(0), piece.at(1), piece.at(2)), 0);
  });
  EXPECT_EQ(calls, 1);
}

TEST(PolyDecompBayazit, CleaningAndOrdering) {
  struct Case {
    const char* name;
    Outline in;
    Outline out;
  };
  const Case cases[] = {
      {"clockwise square is reversed", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
      {"repeated corner keeps the later copy",
       {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}},
       {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
      {"last equal to first", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
      {"corner in the middle of a side", {{0, 0}, {0.5, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PolyDecompBayazit poly(c.in);
    EXPECT_EQ(poly.points, c.out);
    const std::vector<Outline> pieces = piecesOf(poly);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0], c.out);
  }
}

TEST(PolyDecompBayazit, LShapeIsCutFromItsReflexCorner) {
  PolyDecompBayazit poly({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  EXPECT_FALSE(poly.isReflex(2));
  EXPECT_TRUE(poly.isReflex(3));
  const std::vector<Outline> pieces = piecesOf(poly);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0], (Outline{{0, 0}, {2, 0}, {2, 1}, {1, 1}}));
  EXPECT_EQ(pieces[1], (Outline{{1, 1}, {1, 2}, {0, 2}, {0, 0}}));
}

TEST(PolyDecompBayazit, CutToMidpointWhenNoCornerIsVisible) {
  // A notch in the top side: the edges into and out of the reflex corner
  // (2, 1), extended, both hit the bottom side, at (1.5, 0) and (3, 0), with no
  // corner between the hits; the cut goes to their midpoint (2.25, 0).
  PolyDecompBayazit poly({{0, 0}, {4, 0}, {4, 3}, {3, 3}, {2, 1}, {1, 2}, {0, 2}});
  ASSERT_TRUE(poly.isReflex(4));
  const std::vector<Outline> pieces = piecesOf(poly);
  ASSERT_EQ(pieces.size(), 2u);
  // Five corners each: the half from the hits' edge up to the corner first.
  EXPECT_EQ(pieces[0], (Outline{{4, 0}, {4, 3}, {3, 3}, {2, 1}, {2.25, 0}}));
  EXPECT_EQ(pieces[1], (Outline{{2, 1}, {1, 2}, {0, 2}, {0, 0}, {2.25, 0}}));
}

TEST(PolyDecompBayazit, DegenerateOutlinesFail) {
  // Cleaning leaves nothing: corners on one line, or only two distinct corners.
  EXPECT_THROW(PolyDecompBayazit({{0, 0}, {1, 1}, {2, 2}}), PolyDecompError);
  EXPECT_THROW(PolyDecompBayazit({{0, 0}, {1, 0}, {0, 0}, {1, 0}}), PolyDecompError);
  EXPECT_THROW(PolyDecompBayazit({{3, 3}}), PolyDecompError);
  EXPECT_THROW(PolyDecompBayazit(Outline{}), PolyDecompError);

  // Crossing outlines end with an error instead of running on.
  const Outline crossing[] = {
      {{0, 0}, {2, 2}, {2, 0}, {0, 2}},                    // bow tie
      {{0, 0}, {4, 0}, {4, 4}, {1, -1}, {0, 4}},           // an edge through the base
      {{0, 0}, {3, 0}, {3, 3}, {1, 3}, {1, -2}, {0, -2}},  // a leg through the base
  };
  for (const Outline& o : crossing) {
    PolyDecompBayazit poly(o);
    EXPECT_THROW(piecesOf(poly), PolyDecompError);
  }

  // Outlines that touch themselves without crossing: cut after cut would go
  // on for ever (the same outline again, or a cycle of rotations of it), or no
  // edge is in sight of a reflex corner. Each ends with an error.
  const Outline touching[] = {
      {{1, 2}, {3, 3}, {2, 2}, {0, 2}, {2, 0}},          // (1, 2) rests on edge (2, 2)-(0, 2)
      {{3, 0}, {1, 0}, {0, 1}, {3, 0}, {2, 3}, {1, 3}},  // two loops pinched at (3, 0)
      {{4, 0}, {2, 1}, {1, 4}, {3, 1}, {0, 1}},          // (2, 1) rests on edge (3, 1)-(0, 1)
  };
  for (const Outline& o : touching) {
    PolyDecompBayazit poly(o);
    EXPECT_THROW(piecesOf(poly), PolyDecompError);
  }
}

TEST(PolyDecompBayazit, AnyOutlineEndsWithPiecesOrAnError) {
  // Random outlines on small grids are full of crossings, touching corners and
  // repeated points; star-shaped ones are simple. Every one must end, either
  // with convex pieces or with the decomposition error.
  std::mt19937 rng(20261217);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int finished = 0, failed = 0;
  for (int round = 0; round < 3000; ++round) {
    Outline outline;
    if (round % 2 == 0) {
      const int n = 3 + static_cast<int>(rng() % 9), grid = 2 + static_cast<int>(rng() % 4);
      for (int k = 0; k < n; ++k) {
        outline.push_back({static_cast<double>(rng() % grid), static_cast<double>(rng() % grid)});
      }
    } else {
      const int n = 5 + round % 30;
      for (int k = 0; k < n; ++k) {
        const double angle = (k + 0.8 * unit(rng)) * 6.283185307179586 / n;
        const double radius = 10 + 90 * unit(rng);
        outline.push_back({std::round(radius * std::cos(angle)), std::round(radius * std::sin(angle))});
      }
    }
    try {
      PolyDecompBayazit poly(outline);
      poly.decompose([&](const PolyDecompBayazit& piece) {
        ASSERT_GE(piece.size(), 3);
        for (int i = 0; i < piece.size(); ++i) ASSERT_FALSE(piece.isReflex(i));
      });
      ++finished;
    } catch (const PolyDecompError&) {
      ++failed;
    }
  }
  EXPECT_GT(finished, 0);
  EXPECT_GT(failed, 0);
}

TEST(PolyDecompBayazit, HelpersAndWrapping) {
  PolyDecompBayazit poly({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  EXPECT_EQ(poly.at(-1), (Pt{0, 1}));
  EXPECT_EQ(poly.at(4), (Pt{0, 0}));
  EXPECT_EQ(poly.at(7), (Pt{0, 1}));

  EXPECT_FALSE(PolyDecompBayazit::getIntersection({0, 0}, {1, 0}, {0, 1}, {1, 1}).has_value());
  auto cross = PolyDecompBayazit::getIntersection({-1, 0}, {1, 0}, {0, -1}, {0, 1});
  ASSERT_TRUE(cross.has_value());
  EXPECT_EQ(cross->x, 0);
  EXPECT_EQ(cross->y, 0);

  const Pt a{0, 0}, b{2, 0}, up{1, 1}, on{3, 0}, down{1, -1};
  EXPECT_EQ(PolyDecompBayazit::area(a, b, up), 2);
  EXPECT_TRUE(PolyDecompBayazit::left(a, b, up));
  EXPECT_FALSE(PolyDecompBayazit::left(a, b, on));
  EXPECT_TRUE(PolyDecompBayazit::leftOn(a, b, on));
  EXPECT_TRUE(PolyDecompBayazit::right(a, b, down));
  EXPECT_TRUE(PolyDecompBayazit::rightOn(a, b, on));
  EXPECT_FALSE(PolyDecompBayazit::rightOn(a, b, up));
  EXPECT_EQ(PolyDecompBayazit::sqdist({1, 2}, {4, 6}), 25);
}

TEST(PolyDecompBayazit, ConcaveOutlineComesApartIntoConvexPiecesCoveringIt) {
  // A comb with four teeth and six reflex corners: every piece is convex, there
  // is at most one cut per reflex corner, and the areas add up.
  const Outline comb = {{0, 0}, {7, 0}, {7, 3}, {6, 3}, {6, 1}, {5, 1}, {5, 3}, {4, 3},
                        {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
  PolyDecompBayazit poly(comb);
  double total = 0;
  int count = 0;
  poly.decompose([&](const PolyDecompBayazit& piece) {
    ++count;
    for (int i = 0; i < piece.size(); ++i) EXPECT_FALSE(piece.isReflex(i));
    for (int i = 1; i + 1 < piece.size(); ++i) {
      total += PolyDecompBayazit::area(piece.at(0), piece.at(i), piece.at(i + 1)) / 2;
    }
  });
  EXPECT_GE(count, 5);
  EXPECT_LE(count, 7);
  EXPECT_DOUBLE_EQ(total, 7 + 4 * 2);
}

}  // namespace
