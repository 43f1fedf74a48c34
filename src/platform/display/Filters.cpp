/*
 * Blurs whole pictures and recolours single pixels. The blur premultiplies the picture into
 * floating-point pixels, runs a row pass and a column pass per quality step, then converts back in
 * place. The colour matrix reads its 20 values through current(), which prefers a shared list over
 * the filter's own copy, so edits to that list take effect on the next pixel.
 */
#include "platform/display/Filters.h"

#include <algorithm>
#include <cmath>

#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/Pixel.h"

namespace platform::display {

namespace {
std::vector<double> identityMatrix() { return {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}; }
}  // namespace

ColorMatrixFilter::ColorMatrixFilter() : matrix(identityMatrix()) {}

namespace {
// Short lists are padded from the identity, long ones cut to 20.
std::vector<double> padded(const std::vector<double>& m) {
  std::vector<double> out = identityMatrix();
  for (size_t i = 0; i < m.size() && i < 20; ++i) out[i] = m[i];
  return out;
}
}  // namespace

ColorMatrixFilter::ColorMatrixFilter(const std::vector<double>& m) { setMatrix(m); }

// The copy in matrix is taken once, here; while shared is set, current() reads the list instead.
ColorMatrixFilter::ColorMatrixFilter(std::shared_ptr<std::vector<double>> sharedList)
    : matrix(sharedList ? padded(*sharedList) : identityMatrix()), shared(std::move(sharedList)) {}

void ColorMatrixFilter::setMatrix(const std::vector<double>& m) {
  // Copied before the shared list is released, so m may be that very list.
  matrix = padded(m);
  shared.reset();
}

std::vector<double> ColorMatrixFilter::current() const { return shared ? padded(*shared) : matrix; }

std::shared_ptr<BitmapFilter> ColorMatrixFilter::clone() const {
  // A clone made over a shared list keeps following it; otherwise the clone gets its own copy.
  if (shared) return std::make_shared<ColorMatrixFilter>(shared);
  return std::make_shared<ColorMatrixFilter>(matrix);
}

uint32_t ColorMatrixFilter::applyToPixel(uint32_t argb) const {
  const std::vector<double> matrix = current();
  double a = (argb >> 24) & 0xFF, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  auto row = [&](int i) {
    const double* m = &matrix[static_cast<size_t>(i) * 5];
    // With an identity row plus offset 10, red 250 becomes 260 and is clamped to 255.
    double v = m[0] * r + m[1] * g + m[2] * b + m[3] * a + m[4];
    v = std::floor(v + 0.5);
    return static_cast<uint32_t>(std::clamp(v, 0.0, 255.0));
  };
  uint32_t nr = row(0), ng = row(1), nb = row(2), na = row(3);
  return (na << 24) | (nr << 16) | (ng << 8) | nb;
}

namespace {
// Box sizes stay within 0..255 pixels and passes within 1..15.
int boxRadius(double size) {
  // Written as a negation so that NaN also gives radius 0.
  if (!(size > 0)) return 0;
  // Sizes 4 and 5 both give radius 2, a box of 5 pixels; a size below 2 gives 0, which boxPass
  // skips.
  return static_cast<int>(std::floor(std::min(size, 255.0) / 2));
}
int passes(int quality) { return std::clamp(quality, 1, 15); }

// One pass of a box of 2r + 1 along rows (dx = 1) or columns, on
// premultiplied colour.
void boxPass(std::vector<bitmap::pixel::RGBA>& px, int w, int h, int r, bool rows) {
  if (r <= 0) return;
  int n = rows ? w : h, lines = rows ? h : w;
  std::vector<bitmap::pixel::RGBA> line(static_cast<size_t>(n));
  // The divisor stays the full box width even where add() skips positions outside the line, which
  // is what fades the edges.
  double k = 1.0 / (2 * r + 1);
  for (int l = 0; l < lines; ++l) {
    auto at = [&](int i) -> bitmap::pixel::RGBA& {
      return rows ? px[static_cast<size_t>(l) * w + i] : px[static_cast<size_t>(i) * w + l];
    };
    // The window still needs original values after at(i) has been overwritten, so it reads from
    // this copy.
    for (int i = 0; i < n; ++i) line[static_cast<size_t>(i)] = at(i);
    bitmap::pixel::RGBA sum;
    auto add = [&](int i, double sign) {
      if (i < 0 || i >= n) return;
      const auto& c = line[static_cast<size_t>(i)];
      sum.r += sign * c.r;
      sum.g += sign * c.g;
      sum.b += sign * c.b;
      sum.a += sign * c.a;
    };
    for (int i = -r; i <= r; ++i) add(i, 1);
    // The sum slides instead of being rebuilt, so the cost per pixel does not grow with r. With r
    // = 2, pixel 0 uses -2..2; then -2 leaves and 3 enters for pixel 1.
    for (int i = 0; i < n; ++i) {
      // Repeated adding and subtracting can leave a tiny negative remainder, hence the floor at 0.
      at(i) = {std::max(0.0, sum.r * k), std::max(0.0, sum.g * k), std::max(0.0, sum.b * k), std::max(0.0, sum.a * k)};
      add(i - r, -1);
      add(i + r + 1, 1);
    }
  }
}
}  // namespace

// Each pass spreads colour by one radius: blurX 4 at quality 3 reaches 2 * 3 = 6 pixels.
int BlurFilter::marginX() const { return boxRadius(blurX) * passes(quality); }
int BlurFilter::marginY() const { return boxRadius(blurY) * passes(quality); }

void BlurFilter::applyToBitmap(bitmap::BitmapData& picture) const {
  if (!picture.readable()) return;
  int w = picture.width(), h = picture.height();
  auto& data = picture.mutableData();
  std::vector<bitmap::pixel::RGBA> px(data.size());
  // Averaging premultiplied values weights each colour by its alpha, so clear pixels do not tint
  // their neighbours.
  for (size_t i = 0; i < data.size(); ++i) px[i] = bitmap::pixel::premultiply(data[i]);
  for (int q = 0; q < passes(quality); ++q) {
    boxPass(px, w, h, boxRadius(blurX), true);
    boxPass(px, w, h, boxRadius(blurY), false);
  }
  bool opaque = !picture.transparent();
  for (size_t i = 0; i < data.size(); ++i) {
    uint32_t v = bitmap::pixel::unpremultiply(px[i]);
    // The faded edges lower alpha, so a picture without transparency gets full alpha put back.
    data[i] = opaque ? (v | 0xFF000000u) : v;
  }
}

}  // namespace platform::display
