// Autotiles: neighbour bits, the format that maps each neighbourhood to a corner set,
// and the corner sets (four quarter-tile pieces of a template frame).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/geom/Point.h"
#include "runtime/Object.h"

namespace zorbyne::models::scene {

struct Autotile {
  static constexpr std::int32_t NO_AUTOTILE_DATA = 0;
  static constexpr std::int32_t CORNER_TL = 1;
  static constexpr std::int32_t CORNER_TR = 2;
  static constexpr std::int32_t CORNER_BR = 4;
  static constexpr std::int32_t CORNER_BL = 8;
  static constexpr std::int32_t SIDE_L = 16;
  static constexpr std::int32_t SIDE_T = 32;
  static constexpr std::int32_t SIDE_R = 64;
  static constexpr std::int32_t SIDE_B = 128;
};

class Corners {
 public:
  platform::geom::Point tl, tr, bl, br;
  Corners(platform::geom::Point tl, platform::geom::Point tr, platform::geom::Point bl, platform::geom::Point br)
      : tl(tl), tr(tr), bl(bl), br(br) {}
  std::string toString() const;
};
using CornersRef = std::shared_ptr<Corners>;

class AutotileFormat : public runtime::Object {
  SKV_CLASS_EXTERN(AutotileFormat, runtime::Object, "com.zorbyne.models.scene.AutotileFormat")

  std::int32_t autotileArrayLength = 0;
  SKV_FIELD(autotileArrayLength);
  std::int32_t defaultAnimationIndex = 0;
  SKV_FIELD(defaultAnimationIndex);
  std::string name;
  SKV_FIELD(name);
  std::int32_t id = 0;
  SKV_FIELD(id);
  std::int32_t tilesAcross = 0;
  SKV_FIELD(tilesAcross);
  std::int32_t tilesDown = 0;
  SKV_FIELD(tilesDown);
  // Neighbourhood value (0..255) -> corner-set index.
  std::array<std::int32_t, 256> animIndex{};
  // Corner-set index -> corner set; null for a set that has no corners.
  std::vector<CornersRef> animCorners;

  // `corners` is indexed by neighbourhood value; equal sets are one shared object.
  // A list shorter than 256 is an error in the data: the missing values take the
  // set of value 255 (or of the last given value) and the error is logged.
  AutotileFormat(std::string name, std::int32_t id, std::int32_t tilesAcross, std::int32_t tilesDown,
                 std::vector<CornersRef> corners);
};
using AutotileFormatRef = std::shared_ptr<AutotileFormat>;

}  // namespace zorbyne::models::scene
