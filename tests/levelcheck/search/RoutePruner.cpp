#include "RoutePruner.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "support/levelcheck/LevelProof.h"

namespace levelcheck {

namespace {

// Each route's replay under a seed, by its place among the level's routes.
using Replays = std::map<std::size_t, RouteResult>;

std::string digestWithout(const Replays& replays, const std::set<Harm>& elsewhere, const std::set<std::size_t>& out) {
  LevelProof proof;
  proof.killedElsewhere(elsewhere);
  for (const auto& [i, r] : replays)
    if (!out.count(i)) proof.add(r);
  return proof.digest();
}

}  // namespace

std::vector<Witness> withoutRedundant(std::int32_t scene, const std::vector<Witness>& routes,
                                      const Baseline& baseline) {
  std::vector<const Witness*> own;
  for (const Witness& w : routes)
    if (w.scene == scene) own.push_back(&w);
  // The seeds the checker plays the level under: the first, and the others where its
  // runs draw random numbers; under each, the first seed's routes and its own.
  std::map<std::uint64_t, Replays> replays;
  bool drew = false;
  for (std::size_t i = 0; i < own.size(); ++i)
    if (own[i]->seed == 1) drew = (replays[1][i] = replay(scene, own[i]->route, 1)).drewRandom || drew;
  if (drew)
    for (std::uint64_t seed : MORE_SEEDS)
      for (std::size_t i = 0; i < own.size(); ++i)
        if (own[i]->seed == 1 || own[i]->seed == seed) replays[seed][i] = replay(scene, own[i]->route, seed);
  const std::set<Harm> elsewhere = killedInOtherLevels(baseline, scene);
  std::map<std::uint64_t, std::string> whole;
  for (const auto& [seed, r] : replays) whole[seed] = digestWithout(r, elsewhere, {});

  std::vector<std::size_t> order(own.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return routeSteps(own[a]->route) > routeSteps(own[b]->route); });
  std::set<std::size_t> left;
  for (std::size_t i : order) {
    std::set<std::size_t> trial = left;
    trial.insert(i);
    const bool same = std::all_of(replays.begin(), replays.end(), [&](const auto& kv) {
      return !kv.second.count(i) || digestWithout(kv.second, elsewhere, trial) == whole.at(kv.first);
    });
    if (same) left = std::move(trial);
  }
  std::vector<Witness> kept;
  for (std::size_t i = 0; i < own.size(); ++i)
    if (!left.count(i)) kept.push_back(*own[i]);
  return kept;
}

}  // namespace levelcheck
