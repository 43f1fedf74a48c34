#include "RouteProver.h"

#include "levelcheck/LevelGoals.h"
#include "levelcheck/LevelRun.h"

namespace levelcheck {

bool RouteProver::offer(const Route& route) {
  Witness w{scene_, {}, route, twoHeroes_};
  Seen seen;
  {
    LevelRun run(scene_);
    run.play(route);
    seen = run.seen();
  }
  bool news = false;
  const auto prove = [&](const std::string& goal) {
    w.goals.push_back(goal);
    news = proven_.insert(goal).second || news;
  };
  if (seen.doorStep >= 0) prove(DOOR_GOAL);
  for (const auto& [message, step] : seen.touched) {
    prove(touchGoal(message));
    if (!proven(showGoal(message))) provePieces(w, route, message, step, news);
  }
  if (news) kept_.push_back(w);
  return news;
}

void RouteProver::provePieces(Witness& w, const Route& route, const std::string& message, std::int32_t step,
                              bool& news) {
  const StepPieces pieces = stepPieces(scene_, route, message, step, SHOW_TAIL, designHazards(scene_));
  // The first route that sends the message tells its pieces, so it is listed with them.
  const bool first = !pieces_.count(message);
  PiecesOverRoutes& all = pieces_[message];
  const bool more = all.add(pieces) || first;
  if (more || all.met()) w.goals.push_back(showGoal(message));
  if (all.met()) proven_.insert(showGoal(message));
  news = news || more || all.met();
  for (const StepPiece& p : pieces.pieces) {
    if (verbose_) notes_.push_back(message + ": " + p.describe() + ": " + p.verdict());
    if (!p.met()) unmet_[message].push_back(p);
  }
}

std::map<std::string, std::vector<StepPiece>> RouteProver::unmet() const {
  std::map<std::string, std::vector<StepPiece>> out;
  for (const auto& [message, list] : unmet_)
    if (!proven(showGoal(message))) out[message] = list;
  return out;
}

std::vector<std::string> RouteProver::notes() const {
  std::vector<std::string> out = notes_;
  for (const auto& [message, all] : pieces_)
    if (!proven(showGoal(message)))
      for (const std::string& why : all.why()) out.push_back(message + ": " + why);
  return out;
}

}  // namespace levelcheck
