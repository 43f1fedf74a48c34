// The routes the search offers for a level, kept when they prove something new: a goal
// not proven yet, or a piece of a step met for the first time (a step's pieces may be
// met on several routes, each piece on one).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "levelcheck/Routes.h"
#include "levelcheck/StepPieces.h"

namespace levelcheck {

class RouteProver {
 public:
  RouteProver(std::int32_t scene, bool twoHeroes, bool verbose)
      : scene_(scene), twoHeroes_(twoHeroes), verbose_(verbose) {}

  // Replays the route; true when it is kept.
  bool offer(const Route& route);

  bool proven(const std::string& goal) const { return proven_.count(goal) > 0; }
  // For each step whose pieces are not all met: those some route left unmet.
  std::map<std::string, std::vector<StepPiece>> unmet() const;
  const std::vector<Witness>& kept() const { return kept_; }
  // Why each step not proven fails (with `verbose`, every piece of every route).
  std::vector<std::string> notes() const;

 private:
  void provePieces(Witness& w, const Route& route, const std::string& message, std::int32_t step, bool& news);

  std::int32_t scene_;
  bool twoHeroes_, verbose_;
  std::set<std::string> proven_;
  std::map<std::string, PiecesOverRoutes> pieces_;
  std::map<std::string, std::vector<StepPiece>> unmet_;
  std::vector<Witness> kept_;
  std::vector<std::string> notes_;
};

}  // namespace levelcheck
