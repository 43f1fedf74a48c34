/*
 * Keeps the record of what the levels asked as text, one line per scene and goal, and compares two
 * states of it. The record is read into nested maps, joined with another by taking the larger
 * counts, and written out again; a level's own entries are built from its goals and its proof. Two
 * comparisons then share the work: shortfall looks at counts of pieces by kind, lostPieces at
 * single pieces by place, and each gives back lines of text, none when nothing is lacking.
 */
#include "support/levelcheck/Baseline.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "scripts/support/Ids.h"
#include "support/levelcheck/Routes.h"

namespace levelcheck {

namespace {

std::string groupName(std::int32_t group) {
  switch (group) {
    case scripts::PLAYERS: return "Players";
    case scripts::TERRAIN: return "Terrain";
    case scripts::ENEMIES: return "Enemies";
    default: return "group " + std::to_string(group);
  }
}

// "moves 609 (Enemies)" for "moves:609@8"; a change of no piece as it is named.
std::string kindText(const std::string& kind) {
  // For "moves:609@8" the colon is at 5 and the at sign at 9, so the type is the 3 characters from
  // 6, "609", and the group is what follows the at sign.
  const auto colon = kind.find(':'), at = kind.find('@');
  if (colon == std::string::npos || at == std::string::npos) return kind;
  return kind.substr(0, colon) + " " + kind.substr(colon + 1, at - colon - 1) + " (" +
         groupName(std::stoi(kind.substr(at + 1))) + ")";
}

std::string pieces(std::int32_t n) { return n == 0 ? "none" : n == 1 ? "1 piece" : std::to_string(n) + " pieces"; }

}  // namespace

std::filesystem::path baselineFile() { return std::filesystem::path(SKV_SOURCE_DIR) / "tests/levelcheck/baseline.txt"; }

Baseline readBaseline(const std::filesystem::path& file, std::vector<std::string>* errors) {
  Baseline out;
  readRecordLines(file, errors, [&](const std::string& line) {
    std::istringstream words(line);
    std::int32_t scene = 0;
    std::string goal, kind;
    bool ok = static_cast<bool>(words >> scene >> goal);
    Kinds kinds;
    while (ok && words >> kind) {
      // Split at the last equals sign: "moves:609@8=12" gives the kind "moves:609@8" and the count
      // 12. A word without one leaves the count empty and is refused below.
      const auto eq = kind.rfind('=');
      const std::string count = eq == std::string::npos ? "" : kind.substr(eq + 1);
      // At most six digits and nothing else, so no sign gets in and the largest count, 999999,
      // fits what stoi returns.
      ok = !count.empty() && count.size() < 7 && count.find_first_not_of("0123456789") == std::string::npos;
      if (ok) kinds[kind.substr(0, eq)] = std::stoi(count);
    }
    // Stored only once every word has parsed, so a bad word drops its whole line. A goal without
    // kinds still gets an entry, and a later line for the same goal replaces the earlier one.
    if (ok) out[scene][goal] = kinds;
    return ok;
  });
  return out;
}

void writeBaseline(const std::filesystem::path& file, const Baseline& baseline) {
  std::ofstream out(file);
  out << "# What the shipped levels asked of their player (tests/support/levelcheck/Baseline.h): each\n"
         "# level's goals, the Enemies actors like which a hero died in it (killed:...), each hazard\n"
         "# as the level stands that shows where a hero may meet it (hazard:<type>@<x>,<y>), and for\n"
         "# each step's goal how many pieces of each kind it changed (<effect>:<type>@<group>=<count>)\n"
         "# and, for each piece that stood in the scene as the level began, what the step did to it\n"
         "# and how play met it (piece-<effect or way>:<type>@<x>,<y>=1). The route search adds to\n"
         "# it and never takes away: a goal that goes, or a step that does less, fails the checker\n"
         "# until its exceptions (tests/levelcheck/exceptions.txt) say why.\n";
  // The maps are ordered, so equal baselines give the same text whatever order they were filled
  // in.
  for (const auto& [scene, goals] : baseline)
    for (const auto& [goal, kinds] : goals) {
      out << scene << " " << goal;
      for (const auto& [kind, n] : kinds) out << " " << kind << "=" << n;
      out << "\n";
    }
}

void mergeBaseline(Baseline& into, const Baseline& from) {
  for (const auto& [scene, goals] : from)
    for (const auto& [goal, kinds] : goals) {
      // Taken before the loop over kinds so that a goal with none, such as a touch, is still
      // added.
      Kinds& have = into[scene][goal];
      // A kind not yet held starts at 0 and takes n; counts of 3 and 5 give 5, so merging the same
      // record twice changes nothing.
      for (const auto& [kind, n] : kinds) have[kind] = std::max(have[kind], n);
    }
}

std::map<std::string, Kinds> baselineOf(const LevelGoals& goals, const LevelProof& proof) {
  std::map<std::string, Kinds> out;
  // The bare index is enough to enter the goal, with no kinds.
  for (const std::string& m : goals.senders) out[touchGoal(m)];
  for (const std::string& m : proof.zones()) out[touchGoal(m)];
  if (goals.door) out[DOOR_GOAL];
  for (const Harm& h : proof.ownKillers()) out[killedGoal(h)];
  for (const auto& [goal, seen] : proof.standing())
    if (seen) out[goal];
  for (const auto& [goal, step] : proof.steps()) {
    Kinds k = step.kinds();
    // Tested before the piece kinds are merged in, so a step is entered only if it has kinds of
    // its own.
    if (k.empty()) continue;
    k.merge(step.pieceKinds(proof.killers()));
    out[goal] = std::move(k);
  }
  return out;
}

std::set<Harm> killedInOtherLevels(const Baseline& baseline, std::int32_t scene) {
  std::set<Harm> out;
  // The scene is compared first, so the level's own goals are not even parsed; the set keeps one
  // of each harm that several levels share.
  for (const auto& [other, goals] : baseline)
    for (const auto& [goal, kinds] : goals)
      if (Harm h; other != scene && harmOfGoal(goal, h)) out.insert(h);
  return out;
}

std::vector<std::string> shortfall(const Kinds& then, const Kinds& now) {
  std::vector<std::string> out;
  for (const auto& [kind, n] : then) {
    if (kind.rfind("piece-", 0) == 0) continue;
    const auto it = now.find(kind);
    const std::int32_t have = it == now.end() ? 0 : it->second;
    // With 7 then and 2 now, "creates:" and "removes:" kinds pass, as they need only one, while a
    // "moves:" kind falls short.
    const bool counted = kind.rfind("creates:", 0) != 0 && kind.rfind("removes:", 0) != 0;
    const std::int32_t need = counted ? n : std::min(n, 1);
    if (have >= need) continue;
    // A kind without a colon names no pieces, so its line gives no counts.
    if (kind.find(':') == std::string::npos) out.push_back(kind + ": changed in the shipped content, not now");
    else out.push_back(kindText(kind) + ": " + pieces(n) + " in the shipped content, " + pieces(have) + " now");
  }
  return out;
}

namespace {

// What a way of meeting a piece says of it.
std::string wayText(const std::string& way) {
  if (way == "kills") return "kills a hero while some of it shows";
  if (way == "misses") return "comes near a hero as one like a hazard that killed a hero";
  if (way == "opens") return "opens its place to a hero (a hero comes into the place it left)";
  if (way == "pushes") return "pushes a hero or stands in its way";
  return "is on the view or where a hero is";
}

}  // namespace

std::vector<std::string> lostPieces(const Kinds& then, const Kinds& now) {
  std::vector<std::string> out;
  for (const auto& [kind, n] : then) {
    std::string what;
    PiecePlace want;
    // Kinds that are not of a single piece do not parse and are passed over; shortfall deals with
    // those.
    if (!readPieceKind(kind, what, want)) continue;
    // Searched one by one, not looked up by key: the key holds the coordinates, and a piece that
    // stands slightly elsewhere must still match. The effect or way has to be equal.
    const bool kept = std::any_of(now.begin(), now.end(), [&](const auto& kv) {
      std::string w;
      PiecePlace have;
      return readPieceKind(kv.first, w, have) && w == what && have.same(want);
    });
    if (kept) continue;
    const std::string piece = std::to_string(want.type) + " (at (" + std::to_string(std::lround(want.x)) + ", " +
                              std::to_string(std::lround(want.y)) + ") as the level stands)";
    // A way of meeting reads with the piece first, "609 (...) no longer kills a hero...", an
    // effect with the verb first, "no longer moves 609 (...)".
    if (std::find(std::begin(kWays), std::end(kWays), what) != std::end(kWays))
      out.push_back(piece + " no longer " + wayText(what));
    else out.push_back("no longer " + what + " " + piece);
  }
  return out;
}

}  // namespace levelcheck
