// The routes the search offers for a level (for a seed of the game), kept when they prove something new: a goal
// not met yet, or a step's piece, kind of change or meeting none before had (a step's
// pieces may be met on several routes, each piece on one).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/levelcheck/Baseline.h"
#include "support/levelcheck/LevelProof.h"
#include "support/levelcheck/Routes.h"

namespace levelcheck {

class RouteProver {
 public:
  RouteProver(std::int32_t scene, bool twoHeroes, bool verbose, std::uint64_t seed = 1)
      : scene_(scene), twoHeroes_(twoHeroes), verbose_(verbose), seed_(seed) {
    // As the checker judges: a hazard is as harmful as one like it that killed in another level.
    proof_.killedElsewhere(killedInOtherLevels(readBaseline(baselineFile()), scene));
  }

  // Replays the route; true when it is kept.
  bool offer(const Route& route);
  // Keeps the route whatever it proves (one on which the heroes came nearest a piece no
  // route meets, whose figure the piece's exception gives), `why` among its goals; a
  // route kept already is not kept again.
  void keep(const Route& route, const std::string& why);

  bool proven(const std::string& goal) const { return proof_.proven(goal); }
  // For each step goal not proven: its pieces not met.
  std::map<std::string, std::vector<Piece>> unmet() const;
  const std::vector<Witness>& kept() const { return kept_; }
  const LevelProof& proof() const { return proof_; }
  std::uint64_t seed() const { return seed_; }
  std::int32_t scene() const { return scene_; }
  // Why each step goal not proven fails (with `verbose`, every piece of every step).
  std::vector<std::string> notes() const;

 private:
  Witness witnessOf(const Route& route, const RouteResult& r, const std::set<std::string>& news) const;

  std::int32_t scene_;
  bool twoHeroes_, verbose_;
  std::uint64_t seed_;
  LevelProof proof_;
  std::vector<Witness> kept_;
};

}  // namespace levelcheck
