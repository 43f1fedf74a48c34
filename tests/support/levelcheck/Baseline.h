// What the shipped levels asked of their player when the checker's record of them was
// made: every goal (Routes.h), and for each step's goal how many pieces of each kind
// the step changed (LevelProof.h), and what it did to each piece that stood in the scene
// as the level began and how play met it; and each hazard as the level stands. The
// checker holds the running levels to it: a goal that is gone, a step that now changes
// fewer pieces of a kind (a piece's type turned to scenery, a step that moves nothing),
// no longer changes a piece, or whose piece play no longer meets as it did (a floor that
// no longer opens the pit, a hazard that no longer kills where it shows), or a hazard
// that no longer shows where a hero may meet it, fails until the exceptions say why.
// The route search adds what it meets and never takes anything away, so searching
// again does not hide a goal that went (tests/levelcheck/baseline.txt):
//
//   # a comment
//   19 touch:trigger_1
//   19 killed:609@8,c1,p0
//   19 hazard:609@320,128
//   19 show:trigger_1 moves:609@8=1 piece-moves:609@240,128=1 piece-kills:609@240,128=1
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/levelcheck/LevelGoals.h"
#include "support/levelcheck/LevelProof.h"

namespace levelcheck {

// For each level, each goal and its kinds (none for a touch or the door).
using Baseline = std::map<std::int32_t, std::map<std::string, Kinds>>;

std::filesystem::path baselineFile();
Baseline readBaseline(const std::filesystem::path& file, std::vector<std::string>* errors = nullptr);
void writeBaseline(const std::filesystem::path& file, const Baseline& baseline);
// Adds what `from` holds to `into`: its goals and kinds, and of a kind both hold the
// larger count.
void mergeBaseline(Baseline& into, const Baseline& from);

// A level's entries as its goals and the proof of its routes give them: the senders'
// touches, the door, the Enemies actors like which a hero died, the hazards as the level
// stands that showed where a hero may meet them, and the step goals that changed
// something.
std::map<std::string, Kinds> baselineOf(const LevelGoals& goals, const LevelProof& proof);

// What killed a hero in the levels other than `scene`, as the record holds it. Each
// level's own check fails when its kills are gone, so the record holds while the checks
// pass.
std::set<Harm> killedInOtherLevels(const Baseline& baseline, std::int32_t scene);

// What `now` lacks of `then`, a line for each kind ("moves 609 (Enemies): 1 piece in
// the shipped content, none now"). A kind of pieces created or removed needs one piece
// (a spawner's count follows the route's length); any other the same count. The kinds
// of single pieces are lostPieces' to tell.
std::vector<std::string> shortfall(const Kinds& then, const Kinds& now);
// What a step no longer does to the pieces that stood in the scene as the level began,
// or how play no longer meets them, against `then`: a line for each ("no longer moves
// 609 (at (240, 128) as the level stands)", "609 (at ...) no longer kills a hero while
// some of it shows"). A piece within PLACE_SLACK px of where it stood is the same.
std::vector<std::string> lostPieces(const Kinds& then, const Kinds& now);

}  // namespace levelcheck
