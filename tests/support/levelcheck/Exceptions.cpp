/*
 * Reads the exceptions from their text lines, matches them to the pieces of a step, and words how
 * near the heroes came to those pieces. The pieces an exception names go from namedBy to figureOf,
 * which folds their distances into one, and nearestText turns that into the phrase givesNearest
 * looks for in a why.
 */
#include "support/levelcheck/Exceptions.h"

#include <cmath>
#include <sstream>
#include <string_view>

#include "support/levelcheck/Routes.h"

namespace levelcheck {

bool Exception::names(const Piece& p) const {
  // The half pixel is exclusive: an exception at x 55 names a piece at 55.4 but not one at 55.5.
  // An exception for a goal alone names no piece.
  return piece && p.type == type && (p.created() || (std::abs(p.box.x - x) < 0.5 && std::abs(p.box.y - y) < 0.5));
}

namespace {

// Shared by the writer of the phrase and the test for it; a new wording here also stops matching
// the lines already in the exceptions file.
constexpr std::string_view NEAREST = "the heroes came within ";

std::string px(double v) {
  const double tenth = std::round(v * 10) / 10;
  std::ostringstream s;
  // Rounding -0.04 gives negative zero, which would print as "-0"; it equals 0, so a plain zero is
  // printed instead.
  s << (tenth == 0 ? 0.0 : tenth);
  return s.str();
}

}  // namespace

bool Exception::saysNeverMoves() const { return why.find(NEVER_MOVES) != std::string::npos; }

bool Exception::givesNearest() const {
  return why.find(NEAREST) != std::string::npos || why.find("never came near") != std::string::npos;
}

std::vector<const Piece*> namedBy(const Exception& e, const StepOverRoutes& step) {
  std::vector<const Piece*> out;
  for (const auto& [key, p] : step.pieces())
    if (e.names(p)) out.push_back(&p);
  return out;
}

Nearest figureOf(const std::vector<const Piece*>& named, const std::set<Harm>& killers) {
  Nearest out;
  for (const Piece* p : named) out.take(p->nearestUnmet(killers));
  return out;
}

std::string nearestText(const Nearest& n) {
  if (!std::isfinite(n.gap)) return "the heroes never came near it";
  return std::string(NEAREST) + px(n.gap) + " px of it (in step " + std::to_string(n.step) + ", the hero at (" +
         px(n.hero.x) + ", " + px(n.hero.y) + "), it at (" + px(n.piece.x) + ", " + px(n.piece.y) + "))";
}

std::filesystem::path exceptionsFile() {
  return std::filesystem::path(SKV_SOURCE_DIR) / "tests/levelcheck/exceptions.txt";
}

namespace {

// "<scene> <goal>", or "<scene> <goal> <type> <x> <y>" for a piece.
std::optional<Exception> headOf(const std::string& text) {
  std::istringstream head(text);
  Exception e;
  bool ok = static_cast<bool>(head >> e.scene >> e.goal);
  if (ok && head >> e.type) {
    e.piece = true;
    ok = static_cast<bool>(head >> e.x >> e.y);
  }
  std::string rest;
  // Anything after the y is refused, and so is a type with only one coordinate.
  if (!ok || head >> rest) return std::nullopt;
  return e;
}

}  // namespace

std::optional<Exception> parsePiece(const std::string& text) {
  std::optional<Exception> e = headOf(text);
  if (e && !e->piece) return std::nullopt;
  return e;
}

std::vector<Exception> readExceptions(const std::filesystem::path& file, std::vector<std::string>* errors) {
  std::vector<Exception> out;
  readRecordLines(file, errors, [&](const std::string& line) {
    // The spaces matter: the colon inside "touch:trigger_1" has none around it, so the split falls
    // before the why.
    const auto colon = line.find(" : ");
    if (colon == std::string::npos) return false;
    std::optional<Exception> e = headOf(line.substr(0, colon));
    if (!e || colon + 3 >= line.size()) return false;
    e->why = line.substr(colon + 3);
    out.push_back(std::move(*e));
    return true;
  });
  return out;
}

}  // namespace levelcheck
