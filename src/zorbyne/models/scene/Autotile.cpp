/*
 * Builds the lookup from a neighbourhood value to a compact corner-set index, along with text
 * forms of the corner sets. The constructor first brings the input up to 256 entries, then numbers
 * the distinct sets, and last fills the reverse table from those numbers.
 */
#include "zorbyne/models/scene/Autotile.h"

#include <unordered_map>

#include "runtime/Convert.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne::models::scene {

SKV_CLASS_DEFINE(AutotileFormat)

namespace {
std::string pointText(const platform::geom::Point& p) {
  return "(x=" + runtime::formatNumber(p.x) + ", y=" + runtime::formatNumber(p.y) + ")";
}
}  // namespace

std::string Corners::toString() const {
  return "TL: " + pointText(tl) + ", TR: " + pointText(tr) + ", BL: " + pointText(bl) + ", BR: " + pointText(br);
}

AutotileFormat::AutotileFormat(std::string name, std::int32_t id, std::int32_t tilesAcross, std::int32_t tilesDown,
                               std::vector<CornersRef> corners)
    : name(std::move(name)), id(id), tilesAcross(tilesAcross), tilesDown(tilesDown) {
  // Inside this body, name is the moved-from parameter; the stored text is this->name.
  if (corners.size() < 256) {
    utils::Log::error("Autotile format " + std::to_string(id) + " has " + std::to_string(corners.size()) +
                      " corner entries instead of 256; the missing ones repeat the last");
    CornersRef fill = corners.empty() ? nullptr : corners.back();
    corners.resize(256, fill);
  }
  std::unordered_map<const Corners*, std::int32_t> seen;
  std::int32_t count = 0;
  // Sets are numbered in order of first appearance and compared by address, not by content: A, A,
  // B, A gives 0, 0, 1, 0. Null entries share one index.
  for (int i = 0; i < 256; ++i) {
    const Corners* c = corners[i].get();
    auto it = seen.find(c);
    if (it != seen.end()) {
      animIndex[i] = it->second;
    } else {
      animIndex[i] = count;
      seen.emplace(c, count);
      ++count;
    }
  }
  // 255 is the value with all eight neighbour bits set.
  defaultAnimationIndex = animIndex[255];
  autotileArrayLength = count;
  animCorners.assign(static_cast<std::size_t>(count), nullptr);
  for (int i = 0; i < 256; ++i) animCorners[static_cast<std::size_t>(animIndex[i])] = corners[i];
}

}  // namespace zorbyne::models::scene
