#include "scripts/support/ShownAreas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <tuple>
#include <unordered_map>

#include "platform/bitmap/BitmapData.h"
#include "platform/display/Sprite.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/behavior/ScriptHost.h"
#include "zorbyne/graphics/BitmapAnimation.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/statics/EngineStatics.h"

namespace scripts {

namespace {

using platform::bitmap::BitmapData;
using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::Graphics;
using platform::geom::Matrix;
using platform::geom::Rectangle;
using Area = ShownAreas::Area;

// The box of a picture's ink (its pixels that are not wholly transparent), in its own
// pixels; empty for a picture without any. Kept by picture and version, so that a
// picture read again unchanged is not read again.
struct Ink {
  // The picture read, so that another one made where it lay is not taken for it.
  std::weak_ptr<const BitmapData> picture;
  std::uint64_t version = 0;
  Rectangle box;
};

std::unordered_map<const BitmapData*, Ink>& inkRead() {
  static std::unordered_map<const BitmapData*, Ink> read;
  return read;
}

Rectangle inkOf(const BitmapData& picture) {
  // A picture whose pixels are on the GPU alone is not read back for this: all of it.
  if (!picture.readable() || picture.keptOnGpu() || picture.pixelsReleased()) return picture.rect();
  Ink& ink = inkRead()[&picture];
  if (ink.picture.lock().get() == &picture && ink.version == picture.version()) return ink.box;
  int x0 = 0, y0 = 0, x1 = picture.width(), y1 = picture.height();
  // A picture cleared to transparent and drawn on since holds its ink where it was drawn.
  platform::bitmap::PixelRect drawn;
  std::uint32_t plain = 0;
  if (picture.plainOutside(drawn, plain) && (plain >> 24) == 0) {
    x0 = std::max(x0, drawn.x0);
    y0 = std::max(y0, drawn.y0);
    x1 = std::min(x1, drawn.x1);
    y1 = std::min(y1, drawn.y1);
  }
  const std::vector<std::uint32_t>& pixels = picture.data();
  int left = x1, top = y1, right = x0, bottom = y0;
  for (int y = y0; y < y1; ++y) {
    const std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * picture.width();
    for (int x = x0; x < x1; ++x)
      if ((row[x] >> 24) != 0) {
        left = std::min(left, x);
        right = std::max(right, x + 1);
        top = std::min(top, y);
        bottom = y + 1;
      }
  }
  ink.picture = picture.weak_from_this();
  ink.version = picture.version();
  ink.box = right > left ? Rectangle(left, top, right - left, bottom - top) : Rectangle();
  return ink.box;
}

// Pictures that are gone leave the record once it has grown, so that it stays small;
// those still shown keep what was read of them.
void forgetOldInk() {
  auto& read = inkRead();
  if (read.size() <= 256) return;
  std::erase_if(read, [](const auto& entry) { return entry.second.picture.expired(); });
}

bool seen(const DisplayObject& o) { return o.visible && o.alpha > 0; }

// Into screen stage pixels, from the space `m` takes the box out of.
class Screen {
 public:
  explicit Screen(const DisplayObject& hud) : toHud_(hud.getConcatenatedMatrix()) { toHud_.invert(); }

  void add(const Rectangle& box, const Matrix& m, std::vector<Area>& out) const {
    if (box.isEmpty()) return;
    const Rectangle r = multiply(m, toHud_).transformRect(box);
    const double s = zorbyne::EngineStatics::SCALE;
    if (r.isEmpty() || s <= 0) return;
    out.push_back({r.left() / s, r.top() / s, r.right() / s, r.bottom() / s});
  }

 private:
  Matrix toHud_;
};

// Walks the shown part of the tree below `o`: the scripts' pictures and drawings, and
// the actors' frames.
void collect(const DisplayObject& o, const DisplayObject* own, const Screen& screen, ShownAreas::Shown& out) {
  if (&o == own || !seen(o)) return;
  if (const auto* picture = dynamic_cast<const zorbyne::graphics::BitmapWrapper*>(&o)) {
    if (picture->img && picture->img->bitmapData && seen(*picture->img))
      screen.add(inkOf(*picture->img->bitmapData), picture->img->getConcatenatedMatrix(), out.texts);
    return;
  }
  if (const auto* frame = dynamic_cast<const zorbyne::graphics::BitmapAnimation*>(&o)) {
    if (dynamic_cast<const zorbyne::models::Actor*>(frame->parent()))
      screen.add(frame->contentBounds(false), frame->getConcatenatedMatrix(), out.actors);
    return;
  }
  if (const auto* sprite = dynamic_cast<const platform::display::Sprite*>(&o)) {
    const Graphics& drawing = sprite->graphics();
    const Matrix m = sprite->getConcatenatedMatrix();
    for (const auto& path : drawing.paths()) screen.add(Graphics::boundsOf(&path, &path + 1, true), m, out.texts);
  }
  if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&o))
    for (const auto& child : container->children())
      if (child) collect(*child, own, screen, out);
}

bool overlap(const Area& a, double left, double top, double right, double bottom) {
  return a.left < right && left < a.right && a.top < bottom && top < a.bottom;
}

double covered(const std::vector<Area>& areas, const ShownAreas::Plate& plate, double top) {
  double sum = 0;
  for (const Area& a : areas) {
    const double w = std::min(a.right, plate.left + plate.width) - std::max(a.left, plate.left);
    const double h = std::min(a.bottom, top + plate.height) - std::max(a.top, top);
    if (w > 0 && h > 0) sum += w * h;
  }
  return sum;
}

bool clear(const std::vector<Area>& areas, const ShownAreas::Plate& plate, double top) {
  const double g = ShownAreas::kGap;
  return std::none_of(areas.begin(), areas.end(), [&](const Area& a) {
    return overlap(a, plate.left - g, top - g, plate.left + plate.width + g, top + plate.height + g);
  });
}

}  // namespace

ShownAreas::Shown ShownAreas::now(const DisplayObject* own) {
  Shown out;
  zorbyne::behavior::ScriptHost* engine = zorbyne::behavior::Script::engine;
  if (!engine) return out;
  const auto root = engine->displayRoot();
  const DisplayObject* hud = engine->displayHUD();
  if (!root || !hud) return out;
  forgetOldInk();
  collect(*root, own, Screen(*hud), out);
  return out;
}

std::int32_t ShownAreas::topFor(const Shown& shown, const Plate& plate, std::int32_t screenHeight,
                                std::int32_t preferred, std::optional<std::int32_t> current) {
  const std::int32_t last =
      std::max<std::int32_t>(0, screenHeight - static_cast<std::int32_t>(std::ceil(plate.height)));
  if (current && *current >= 0 && *current <= last && clear(shown.texts, plate, *current)) return *current;
  // Clear of the texts first, else the least of them covered; then the least of the
  // actors covered; then the nearest, the higher of two.
  struct Score {
    bool clear;
    double texts, actors;
    std::int32_t distance, top;
    bool operator<(const Score& o) const {
      return std::tuple(!clear, texts, actors, distance, top) <
             std::tuple(!o.clear, o.texts, o.actors, o.distance, o.top);
    }
  };
  const auto score = [&](std::int32_t top) {
    const bool isClear = clear(shown.texts, plate, top);
    return Score{isClear, isClear ? 0 : covered(shown.texts, plate, top), covered(shown.actors, plate, top),
                 std::abs(top - preferred), top};
  };
  Score best = score(0);
  for (std::int32_t top = 1; top <= last; ++top) best = std::min(best, score(top));
  return best.top;
}

}  // namespace scripts
