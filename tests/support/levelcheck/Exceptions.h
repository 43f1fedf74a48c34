// The level checker's exceptions (tests/levelcheck/exceptions.txt): goals it lets go
// unmet, or goals of the shipped content that a level no longer has, and pieces of a
// step that cannot reach a player as the level lays them out, each with why. A
// step's excepted pieces are left out of its proof; the step is still held to the
// baseline, so its pieces keep their type and group. What a piece's why says of play
// is held to what play shows of that piece: it names the verdict NEVER_MOVES where the
// piece never moves, and only there, and a figure of how near the heroes came to it
// (nearestText) is the one the stored routes give for it where it is not met, the route
// search aimed at it having tried a player's moves (LevelSearch.h).
//
//   # a comment
//   14 touch:trigger_1 : why           a goal
//   146 show:trigger_4 684 55 240 : why  a piece of the step: its type, and where
//                                        the step first changed it (Piece::box)
//   234 harmless:609 : why             a type the level takes the fixtures of: a hero
//                                        may touch one without them and live
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/levelcheck/LevelProof.h"
#include "support/levelcheck/StepWatch.h"

namespace levelcheck {

struct Exception {
  std::int32_t scene = 0;
  std::string goal;
  bool piece = false;
  std::int32_t type = 0;
  double x = 0, y = 0;
  std::string why;
  // Whether it names the piece (its type, and where it was within half a pixel; for a
  // piece the step creates, its type alone: every copy, as the step's proof takes them).
  bool names(const Piece& p) const;
  bool saysNeverMoves() const;
  bool givesNearest() const;
};

// The pieces of the step that the exception names, and how near the heroes came to them
// where they are not met (Piece::nearestUnmet): the figure its why is to give.
std::vector<const Piece*> namedBy(const Exception& e, const StepOverRoutes& step);
Nearest figureOf(const std::vector<const Piece*>& named, const std::set<Harm>& killers);

// How near the heroes came to a piece, in the words an exception's why gives it: "the
// heroes came within 38.1 px of it (in step 834, the hero at (190.7, 138.1), it at (184,
// 84))", to a tenth of a pixel; "the heroes never came near it" where none played on.
std::string nearestText(const Nearest& n);

std::filesystem::path exceptionsFile();
std::vector<Exception> readExceptions(const std::filesystem::path& file, std::vector<std::string>* errors = nullptr);
// A piece as an exception's line names it, without the why: "146 show:trigger_4 684 55 240".
std::optional<Exception> parsePiece(const std::string& text);

}  // namespace levelcheck
