// The route search: finds, for each goal of a level, a route of the hero's controls
// that meets it. It keeps an archive of the places (and the senders touched on the way)
// that runs have reached, each with the shortest route found to it, picks one (the
// less tried and, for half the picks, the nearer a goal not met yet, the likelier),
// replays its route and goes on from there with random holds of run left, run right and
// jump of random lengths (for a hero that flies, runs of taps of jump: it flaps once a
// press), now and then a long wait, and, as a player tries a level, runs of single
// moves (a short press, then a wait to see what comes: on the carrier levels each press
// is a move of a tile). Aimed at pieces, it also goes for them, or for where they go,
// and waits there for them. Seeded, so the same seed finds the same routes.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/levelcheck/LevelRun.h"
#include "support/levelcheck/StepWatch.h"

namespace levelcheck {

// A piece a route must meet: a hero touches the actor of the type and ordinal (the
// piece stood in the box when its step changed it), once the step's message has been
// sent when the step is a message's. Its goal is pieceGoal(target). Whether it is met
// the checker's replay judges (SearchOptions::accept): the touch makes a route worth
// judging.
struct PieceTarget {
  std::string message;
  bool afterTouch = true;
  // A piece of the Enemies group is met when a hero is hit touching it.
  bool enemy = false;
  std::int32_t type = 0, ordinal = 0;
  Box box;
  // A copy of its type that the step created: any of the type meets it.
  bool anyOfType = false;
  // A solid piece judged by its threat: it seems met only where it pushes a hero or
  // stands in its way away from where it stood, or a hero comes into that place.
  bool solidThreat = false;
  // Where its runs not met yet took it on the routes so far (where they ended), and how
  // many game steps after its step began they did (-1: not known): the places a player
  // goes to in time, and waits at, for the piece to come.
  struct Stop {
    Box at;
    std::int32_t after = -1;
  };
  std::vector<Stop> path;
};
std::string pieceGoal(const PieceTarget& target);

struct SearchOptions {
  std::uint64_t seed = 1;
  // The game's seed (LevelRun.h).
  std::uint64_t gameSeed = 1;
  // The steps the search may play in all (replays included).
  std::int64_t budget = 4'000'000;
  // The longest route it keeps.
  std::int32_t horizon = 3000;
  // Steps of random holds after each replay.
  std::int32_t explore = 400;
  std::function<void(const std::string&)> log;
  // Routes to start from (a hand's hint for a level the search alone is slow at): each
  // is played and every place on it kept.
  std::vector<Route> seeds;
  // With pieces given, the search is for them alone.
  std::vector<PieceTarget> pieces;
  // When given, a route that seems to meet a piece's goal is handed to it (the level
  // checker's own replay of it), and the goals of the pieces it gives back are met:
  // a death may prove other pieces alike, or none.
  std::function<std::set<std::string>(const Route&)> accept;
};

struct SearchResult {
  // A route for each goal met ("touch:<message>", "door").
  std::map<std::string, Route> found;
  // For each message a hero sent, routes to the places reached latest after it: where
  // the pieces of its step have had the longest time to come into play.
  std::map<std::string, std::vector<Route>> after;
  // For each piece's goal not met, how near a hero came to an actor that would meet it
  // once its step's message was sent (the gap between their boxes, the hazard's its
  // picture's), where both stood then and in which step, and the route up to then.
  struct NearestRoute {
    Nearest at;
    Route route;
  };
  std::map<std::string, NearestRoute> nearest;
  std::int64_t stepsPlayed = 0;
  std::size_t places = 0;
  bool twoHeroes = false;
};

SearchResult searchLevel(std::int32_t scene, const std::set<std::string>& goals, const SearchOptions& options);

}  // namespace levelcheck
