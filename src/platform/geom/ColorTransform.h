/*
 * Holds a linear colour adjustment, one multiplier and one offset per channel in doubles, starting
 * as the identity. Transforms are chained with concat, which folds the argument in as the earlier
 * step. getColor and setColor treat the three colour offsets as one packed 0xRRGGBB value and
 * leave alpha alone.
 */
#pragma once
#include <cstdint>

namespace platform::geom {

// Per channel: out = in * multiplier + offset (offsets in 0..255 units).
struct ColorTransform {
  double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
  double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

  ColorTransform() = default;
  ColorTransform(double rm, double gm, double bm, double am, double ro = 0, double go = 0, double bo = 0, double ao = 0)
      : redMultiplier(rm), greenMultiplier(gm), blueMultiplier(bm), alphaMultiplier(am), redOffset(ro), greenOffset(go),
        blueOffset(bo), alphaOffset(ao) {}

  // Setting the colour clears the multipliers and sets the offsets to that colour.
  uint32_t getColor() const {
    // The fraction is dropped and the low eight bits are kept: 127.9 gives 127, and -1 gives 255.
    auto c = [](double v) { return static_cast<uint32_t>(static_cast<int>(v) & 0xFF); };
    return (c(redOffset) << 16) | (c(greenOffset) << 8) | c(blueOffset);
  }
  void setColor(uint32_t rgb) {
    redMultiplier = greenMultiplier = blueMultiplier = 0;
    redOffset = (rgb >> 16) & 0xFF;
    greenOffset = (rgb >> 8) & 0xFF;
    blueOffset = rgb & 0xFF;
  }
  // this = this applied after second: out = this(second(in)).
  void concat(const ColorTransform& s) {
    // Offsets come first because they need this transform's old multipliers. With multiplier 2 and
    // offset 10, joining one of 0.5 and 20 gives offset 10 + 2 * 20 = 50, then multiplier 1.
    redOffset = redOffset + redMultiplier * s.redOffset;
    greenOffset = greenOffset + greenMultiplier * s.greenOffset;
    blueOffset = blueOffset + blueMultiplier * s.blueOffset;
    alphaOffset = alphaOffset + alphaMultiplier * s.alphaOffset;
    redMultiplier *= s.redMultiplier;
    greenMultiplier *= s.greenMultiplier;
    blueMultiplier *= s.blueMultiplier;
    alphaMultiplier *= s.alphaMultiplier;
  }
  bool isIdentity() const {
    return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
           redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
  }
  bool operator==(const ColorTransform&) const = default;
};

}  // namespace platform::geom
