/*
 * Replays routes through one scene with one seed, adds each result to a shared proof, and keeps
 * some routes as witnesses with the goals they show. One entry point keeps a route only if it
 * brings the proof news; the other keeps it for a stated reason. Both change the proof, so call
 * order can decide what is kept. The reports only read it.
 */
#include "RouteProver.h"

#include <algorithm>

namespace levelcheck {

bool RouteProver::offer(const Route& route) {
  const RouteResult r = replay(scene_, route, seed_);
  const std::set<std::string> news = proof_.add(r);
  // A dropped route stays in the proof and still counts in later calls and reports.
  if (news.empty()) return false;
  kept_.push_back(witnessOf(route, r, news));
  return true;
}

void RouteProver::keep(const Route& route, const std::string& why) {
  const std::string text = routeText(route, twoHeroes_);
  // Routes match by text; a repeat gains a new reason without another replay.
  for (Witness& w : kept_)
    if (routeText(w.route, twoHeroes_) == text) {
      if (std::find(w.goals.begin(), w.goals.end(), why) == w.goals.end()) w.goals.push_back(why);
      return;
    }
  const RouteResult r = replay(scene_, route, seed_);
  const std::set<std::string> news = proof_.add(r);
  Witness w = witnessOf(route, r, news);
  w.goals.push_back(why);
  // Kept even when news is empty, unlike in offer.
  kept_.push_back(std::move(w));
}

Witness RouteProver::witnessOf(const Route& route, const RouteResult& r, const std::set<std::string>& news) const {
  Witness w{scene_, {}, route, twoHeroes_, seed_};
  // The route's touches and door, which the checker holds it to, and the steps it
  // brought nearer their proof.
  if (r.seen.doorStep >= 0) w.goals.push_back(DOOR_GOAL);
  for (const auto& [message, step] : r.seen.touched) w.goals.push_back(touchGoal(message));
  // Other news can get a route kept but is not listed as a goal.
  for (const std::string& goal : news)
    if (isStepGoal(goal)) w.goals.push_back(goal);
  return w;
}

std::map<std::string, std::vector<Piece>> RouteProver::unmet() const {
  std::map<std::string, std::vector<Piece>> out;
  // Steps with no unmet pieces are left out, so an empty map means none remain.
  for (const auto& [goal, step] : proof_.steps())
    if (std::vector<Piece> u = step.unmet(proof_.killers()); !u.empty()) out[goal] = std::move(u);
  return out;
}

std::vector<std::string> RouteProver::notes() const {
  std::vector<std::string> out;
  for (const auto& [goal, step] : proof_.steps()) {
    if (verbose_)
      for (const auto& [key, p] : step.pieces())
        out.push_back(goal + ": " + p.describe() + ": " + p.verdict(proof_.killers()));
    else
      for (const std::string& why : step.why(proof_.killers())) out.push_back(goal + ": " + why);
  }
  // The index is raised by one for reading: 0 prints as "1th".
  for (const auto& [route, h] : proof_.harmless())
    out.push_back("a hero touched " + std::to_string(h.type) + " \"" + h.typeName + "\" (Enemies) in step " +
                  std::to_string(h.step) + " of the route offered " + std::to_string(route + 1) + "th and lived");
  return out;
}

}  // namespace levelcheck
