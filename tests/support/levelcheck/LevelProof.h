// What a level's routes prove on replay: each route is played, then played on with
// nothing held for SHOW_TAIL steps (Routes.h), so that its steps' pieces come into
// play; what the routes meet together proves the level's goals (Routes.h): the senders
// touched, the door, for each sender's step (StepWatch.h) that every piece it changed
// is met (a hazard where a hero dies on it or it just misses one, a solid piece it
// moves where it meets a hero's body, in each run the step sets it going; never one set
// moving that never moves), for each step that no sender starts that it changed
// something (which the baseline holds to what the shipped content changed,
// Baseline.h), and each hazard as the level stands that showed where a hero may meet
// it.
//
//   levelcheck::LevelProof proof;
//   proof.add(levelcheck::replay(19, route));
//   if (proof.proven("show:trigger_1")) ...
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/levelcheck/LevelRun.h"
#include "support/levelcheck/StepWatch.h"

namespace levelcheck {

// The steps a piece has to be met after its step first changed it, before the run
// ends, to be judged on that run (a spawner's last piece, a step just before the door).
inline constexpr std::int32_t SETTLE = 200;

// One route's replay.
struct RouteResult {
  Seen seen;
  std::map<std::string, StepRecord> steps;
  std::vector<Harmless> harmless;
  std::set<Harm> killers;
  std::vector<StandingHazard> standing;
  bool drewRandom = false;
};
RouteResult replay(std::int32_t scene, const Route& route, std::uint64_t seed = 1);

// The goal of a step: "show:<message>" for a message's, "run:<step>" for the steps
// no sender starts ("load", "every", "update", "listen"); none for the ends of play
// ("game_over", "level_complete"), after which nothing is followed.
std::string stepGoal(const std::string& step);
bool isStepGoal(const std::string& goal);

// The goal that a hero dies touching an Enemies actor like the one given, in the level:
// "killed:<type>@<group>,c<collidable>,p<physics mode>" ("killed:609@8,c1,p0"; what
// killed a hero had fixtures to touch it with). The baseline holds each level's, so
// other levels may prove their pieces by them.
std::string killedGoal(const Harm& harm);
bool isKilledGoal(const std::string& goal);
// The actor a killed goal names; false for a goal of another kind or one that does not read.
bool harmOfGoal(const std::string& goal, Harm& harm);

// A kind of change: "<effect>:<type>@<group>" ("moves:609@8"; "moves-again" counts the
// runs after the first that the step set its pieces going in), or a change that is no
// piece's by name ("hero", "shake", "gravity"); or one piece's, for a piece that stood
// in the scene as the level began, named by its type and where it stood then
// (placeText): "piece-<effect>:<place>" for what the step did to it, and
// "piece-<way>:<place>" for how play met it (pieceWays).
using Kinds = std::map<std::string, std::int32_t>;

// How play meets a piece: a hazard kills a hero while some of it shows ("kills") or comes
// near one as one like a hazard that killed a hero ("misses"); a solid piece opens its
// place to a hero ("opens": a hero came into the place it left) or pushes one ("pushes":
// it pushed a hero or stood in its way); any other piece is on the view or where a hero
// is ("meets").
inline constexpr const char* kWays[] = {"kills", "misses", "opens", "pushes", "meets"};

// "609@240,128": the type, and where the piece stood as the level began, to the pixel.
std::string placeText(std::int32_t type, const Box& home);
// The parts of a place or of a piece kind ("piece-moves:609@240,128"); false for a text
// that is neither.
struct PiecePlace {
  std::int32_t type = 0;
  double x = 0, y = 0;
  // Whether the other names the same piece: of its type, within PLACE_SLACK px.
  bool same(const PiecePlace& o) const;
};
bool readPlace(const std::string& text, PiecePlace& place);
bool readPieceKind(const std::string& kind, std::string& what, PiecePlace& place);
inline constexpr double PLACE_SLACK = 7;

// A hazard as the level stands, a goal of its own: "hazard:609@240,128", met where it
// showed where a hero may meet it (StandingHazard).
std::string hazardGoal(std::int32_t type, const Box& home);
bool isHazardGoal(const std::string& goal);

// A step over the routes that play it: a piece that is the step's on one route is the
// step's, and is met when it is met on any route on which it is the step's (the k-th
// run of a piece when it is met in its k-th run on any route). The solid pieces a step
// moves together (in the same run, from the same game step, as far) are one body, met
// where one of them meets a hero; a hazard is met by its own death. The pieces a step
// creates are copies of their type, met when one of that type is (a spawner's
// hundredth block is its first again); a piece the step only removes needs no meeting.
class StepOverRoutes {
 public:
  // True when the record brings a piece, a kind of change or a meeting not seen yet.
  bool add(const StepRecord& record);
  // Whether every piece is met (Piece::met), a hazard's harm judged by what killed
  // heroes (`killers`).
  bool met(const std::set<Harm>& killers) const;
  // The pieces not met, each with why, but those `excepted`.
  std::vector<std::string> why(const std::set<Harm>& killers,
                               const std::function<bool(const Piece&)>& excepted = nullptr) const;
  // How many pieces of each kind it changed (1 for the changes of no piece).
  Kinds kinds() const;
  // For each piece that stood in the scene as the level began, what the step did to it
  // and how play met it (a hazard's harm judged by `killers`).
  Kinds pieceKinds(const std::set<Harm>& killers) const;
  const std::map<PieceKey, Piece>& pieces() const { return pieces_; }
  // The types of the pieces it created of which one is met.
  std::set<std::int32_t> createdKindsMet(const std::set<Harm>& killers) const;
  // The pieces still to meet: neither met, nor only removed, nor copies of a created
  // kind that is met.
  std::vector<Piece> unmet(const std::set<Harm>& killers) const;

 private:
  std::map<PieceKey, Piece> pieces_;
  std::set<std::string> others_;
};

class LevelProof {
 public:
  // Adds a route's replay; the goals it met or brought nearer that no route before did.
  std::set<std::string> add(const RouteResult& r);
  bool proven(const std::string& goal) const;
  // The touch and door goals met, and the step goals whose every piece is met.
  std::set<std::string> provenGoals() const;
  // The senders the runs saw, by message.
  const std::set<std::string>& zones() const { return zones_; }
  // Each step's goal and what it did.
  const std::map<std::string, StepOverRoutes>& steps() const { return steps_; }
  // Enemies actors a hero touched and lived, with the route's index (in the order added).
  const std::vector<std::pair<std::size_t, Harmless>>& harmless() const { return harmless_; }
  // What the Enemies actors a hero died touching were: on this level's routes, and in
  // other levels as their own checks prove it (`killedElsewhere`). A hazard that came
  // to where a hero was is as harmful as one like it that killed a hero anywhere: harm
  // is the type's and the group's.
  const std::set<Harm>& killers() const { return judging_; }
  // Those of this level's routes alone.
  const std::set<Harm>& ownKillers() const { return killers_; }
  void killedElsewhere(const std::set<Harm>& harms);
  bool drewRandom() const { return drew_; }
  // The hazards as the level stood, by their goals, and whether a route saw each where
  // a hero may meet it.
  const std::map<std::string, bool>& standing() const { return standing_; }
  // All of the proof that the checker reads, as text: the goals proven, and for each
  // step each piece, what play did to it and how near the heroes came to it, the
  // hazards, what killed heroes, the touches of Enemies actors lived through. Two
  // proofs with one digest get one verdict.
  std::string digest() const;

 private:
  std::set<std::string> met_;
  std::set<std::string> zones_;
  std::map<std::string, StepOverRoutes> steps_;
  std::vector<std::pair<std::size_t, Harmless>> harmless_;
  std::set<Harm> killers_, judging_;
  std::map<std::string, bool> standing_;
  std::size_t routes_ = 0;
  bool drew_ = false;
};

}  // namespace levelcheck
