// What a level's step does to its pieces, as seen in play: a route is played twice,
// once as the level is and once with the senders of one message sending nothing. The
// pieces that differ between the two after the step (moved, shown or hidden, created)
// are the step's; until the heroes of the two runs part, nothing else can tell them
// apart. Each piece must then, at some moment from its step on (the moment before the
// step included: a piece the step sends away from the view was met as the step came),
// be on the view in front of the tiles or where a hero is; and a piece of a spike, saw
// or hazard must be able to kill the hero.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "levelcheck/LevelRun.h"

namespace levelcheck {

struct StepPiece {
  std::int32_t type = 0, ordinal = 0;  // its type and ordinal in the type (LevelRun.h)
  std::string typeName;
  // Where it stood when the step first changed it (its top-left corner), and whether
  // the step created it.
  double x = 0, y = 0, w = 0, h = 0;
  bool created = false;
  bool shown = false;    // on the view in front of the tiles
  bool touched = false;  // where a hero was
  bool hazard = false;   // a spike, saw or hazard
  bool deadly = false;   // a hazard that kills a hero it meets
  bool met() const { return shown || touched; }
  std::string describe() const;
  // "shown", "where a hero was", "never met", "cannot kill" and the like.
  std::string verdict() const;
};

struct StepPieces {
  std::vector<StepPiece> pieces;
  // Whether every piece is met, and every hazard among them can kill.
  bool met() const;
};

// A step's pieces over several routes: the first route added tells which they are (a
// route that plays otherwise may tell more apart), and each is met when it is met on
// any of the routes, at some moment of some play.
class PiecesOverRoutes {
 public:
  // Adds a route's pieces; true when it met a piece none before had.
  bool add(const StepPieces& pieces);
  bool met() const;
  // The pieces not met, or hazards that cannot kill, with why.
  std::vector<std::string> why() const;

 private:
  std::map<std::pair<std::int32_t, std::int32_t>, StepPiece> pieces_;
  bool started_ = false;
};

// The pieces of the step `message`, which a hero's touch sends in step `step` of the
// route (played on, with nothing held, for `tail` steps more). `hazardTypes` adds the
// types the level's design calls hazards whatever their name says.
StepPieces stepPieces(std::int32_t scene, const Route& route, const std::string& message, std::int32_t step,
                      std::int32_t tail, const std::vector<std::int32_t>& hazardTypes = {});

// Whether an actor type's name calls it a spike, saw or hazard.
bool isHazardName(const std::string& typeName);

}  // namespace levelcheck
