#include "support/levelcheck/Sight.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/bitmap/BitmapData.h"
#include "platform/display/Sprite.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/graphics/BitmapAnimation.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/models/scene/TileLayer.h"
#include "zorbyne/models/scene/layers/BackgroundLayer.h"
#include "zorbyne/scenecontent/SceneContent.h"
#include "zorbyne/statics/EngineStatics.h"

namespace levelcheck {

namespace {

using platform::bitmap::BitmapData;
using platform::display::DisplayObject;
using zorbyne::Engine;
using zorbyne::EngineStatics;
using zorbyne::models::scene::Layer;
using zorbyne::models::scene::layers::BackgroundLayer;
using zorbyne::models::scene::layers::RegularLayer;

constexpr double SEEN = SEEN_ALPHA / 255.0;
// The most samples a picture is looked at by along each side: a pixel at a time up to
// this, a wide floor by strips.
constexpr int MOST_SAMPLES = 32;
// A patch that is looked for by every other pixel (in scene px²).
constexpr double SEEN_PATCH = 16;

// The alpha of the picture's pixel (u, v), of 1; a picture whose pixels cannot be read
// shows whole.
double alphaAt(const BitmapData& p, int u, int v) {
  if (!p.transparent()) return 1;
  const std::vector<std::uint32_t>& px = p.data();
  const auto w = static_cast<std::size_t>(p.width());
  if (px.size() < w * static_cast<std::size_t>(p.height())) return 1;
  return static_cast<double>(px[static_cast<std::size_t>(v) * w + static_cast<std::size_t>(u)] >> 24) / 255.0;
}

// The alpha at the point (x, y) of a picture spread over the box (turned over by a
// negative scale).
double alphaIn(const BitmapData& p, const Box& box, bool flipX, bool flipY, double x, double y) {
  const int w = p.width(), h = p.height();
  int u = static_cast<int>(std::floor((x - box.x) / box.w * w));
  int v = static_cast<int>(std::floor((y - box.y) / box.h * h));
  u = std::clamp(u, 0, w - 1);
  v = std::clamp(v, 0, h - 1);
  return alphaAt(p, flipX ? w - 1 - u : u, flipY ? h - 1 - v : v);
}

bool inside(const Box& b, double x, double y) { return x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h; }

}  // namespace

double alphaOnScreen(const DisplayObject& o) {
  double alpha = 1;
  for (const DisplayObject* d = &o; d; d = d->parent()) {
    if (!d->visible) return 0;
    alpha *= d->alpha * d->colorTransform.alphaMultiplier;
    if (alpha <= 0) return 0;
  }
  return alpha;
}

double pictureAlpha(const Actor& a) {
  if (!a.drawActor) return 0;
  return a.currAnimation ? alphaOnScreen(*a.currAnimation) : alphaOnScreen(a);
}

// The scene's layers as drawn now, back to front, with the camera: where each layer's
// view lies (a layer scrolls by its factor), what of each reaches the screen, its tiles,
// and the pictures of a background layer where they stand on the screen.
struct Sight::Layers {
  struct Picture {
    std::shared_ptr<BitmapData> bitmap;
    Box onScreen;  // in scene px from the view's top left corner
  };
  struct One {
    const RegularLayer* layer = nullptr;
    std::int32_t order = 0;
    double alpha = 0;
    double ox = 0, oy = 0;  // the view's top left corner on the layer
    const zorbyne::models::scene::TileLayer* tiles = nullptr;
    // A background layer's pictures, looked for once something is looked at behind it.
    bool background = false;
    mutable std::optional<std::vector<Picture>> pictures;
    const std::vector<Picture>& picturesOnScreen() const;
  };
  std::vector<One> all;
  double screenW = 0, screenH = 0, tileW = 0, tileH = 0;
  // The layers drawn over those of each order that can hide something (tiles, pictures),
  // by the order, as they are asked for.
  mutable std::map<std::int32_t, std::vector<const One*>> over;
  const std::vector<const One*>& drawnOver(std::int32_t order) const {
    auto [it, fresh] = over.try_emplace(order);
    if (fresh)
      for (const One& l : all)
        if (l.order > order && l.alpha > 0 && (l.tiles || (l.background && !l.picturesOnScreen().empty())))
          it->second.push_back(&l);
    return it->second;
  }

  const One* of(const RegularLayer* l) const {
    for (const One& o : all)
      if (o.layer == l) return &o;
    return nullptr;
  }
};

// An actor that may be drawn over another: where, and on which of the layers drawn.
struct Sight::Drawn {
  const Actor* actor = nullptr;
  Box box;
  const Layers::One* layer = nullptr;
};

namespace {

// An actor drawn over the picture looked at: what of it reaches the screen, and its
// picture, where it stands on the layer looked at.
struct Cover {
  Box box;
  double alpha = 0;
  std::shared_ptr<BitmapData> picture;
  bool flipX = false, flipY = false;
};

}  // namespace

Sight::Sight() = default;
Sight::~Sight() = default;

void Sight::newMoment(const std::vector<Actor*>& live) {
  live_ = &live;
  layers_.reset();
  actors_.reset();
}

namespace {

// The bitmaps drawn in a display object, where they stand in the container's space.
void bitmapsOf(const DisplayObject& o, const DisplayObject& space,
               std::vector<std::pair<std::shared_ptr<BitmapData>, platform::geom::Rectangle>>& out) {
  if (!o.visible) return;
  if (const auto* b = dynamic_cast<const platform::display::Bitmap*>(&o)) {
    if (b->bitmapData && b->bitmapData->width() > 0 && b->bitmapData->height() > 0)
      out.emplace_back(b->bitmapData, b->getBounds(&space));
    return;
  }
  if (const auto* c = dynamic_cast<const platform::display::DisplayObjectContainer*>(&o))
    for (const auto& child : c->children())
      if (child) bitmapsOf(*child, space, out);
}

}  // namespace

const std::vector<Sight::Layers::Picture>& Sight::Layers::One::picturesOnScreen() const {
  const One& l = *this;
  if (l.pictures) return *l.pictures;
  l.pictures.emplace();
  Engine* e = Engine::engine;
  if (!e || !e->content || !e->content->master) return *l.pictures;
  const double scale = EngineStatics::SCALE > 0 ? EngineStatics::SCALE : 1;
  std::vector<std::pair<std::shared_ptr<BitmapData>, platform::geom::Rectangle>> found;
  bitmapsOf(*l.layer, *e->content->master, found);
  for (auto& [bitmap, r] : found)
    l.pictures->push_back({std::move(bitmap), {r.x / scale, r.y / scale, r.width / scale, r.height / scale}});
  return *l.pictures;
}

const Sight::Layers& Sight::layers() {
  if (layers_) return *layers_;
  layers_ = std::make_unique<Layers>();
  Layers& ls = *layers_;
  Engine* e = Engine::engine;
  if (!e || !e->content || !e->content->scene || !e->content->master) return ls;
  zorbyne::SceneContent& content = *e->content;
  const double scale = EngineStatics::SCALE > 0 ? EngineStatics::SCALE : 1;
  ls.screenW = EngineStatics::screenWidth;
  ls.screenH = EngineStatics::screenHeight;
  ls.tileW = content.scene->tileWidth;
  ls.tileH = content.scene->tileHeight;
  const double camX = EngineStatics::cameraX / scale, camY = EngineStatics::cameraY / scale;
  // The scene's layers, then the HUD and the cover over them all.
  std::vector<std::pair<std::int32_t, const RegularLayer*>> drawn(content.layersToDraw.begin(),
                                                                  content.layersToDraw.end());
  const std::int32_t top = drawn.empty() ? 0 : drawn.back().first;
  if (e->hudLayer) drawn.emplace_back(top + 1, e->hudLayer.get());
  if (e->coverLayer) drawn.emplace_back(top + 2, e->coverLayer.get());
  for (const auto& [order, layer] : drawn) {
    if (!layer) continue;
    Layers::One one;
    one.layer = layer;
    one.order = order;
    one.alpha = alphaOnScreen(*layer);
    one.ox = camX * layer->scrollFactorX;
    one.oy = camY * layer->scrollFactorY;
    if (const auto* l = dynamic_cast<const Layer*>(layer)) {
      // Its tiles are drawn behind its actors, through the tile grid's own alpha too.
      if (l->tiles) {
        one.tiles = l->tiles.get();
        one.alpha = alphaOnScreen(*l->tiles);
      }
    } else {
      one.background = dynamic_cast<const BackgroundLayer*>(layer) != nullptr;
    }
    ls.all.push_back(std::move(one));
  }
  return ls;
}

const std::vector<Sight::Drawn>& Sight::drawnActors() {
  if (actors_) return *actors_;
  actors_ = std::make_unique<std::vector<Drawn>>();
  if (!live_) return *actors_;
  for (const Actor* a : *live_) {
    if (!a->layer || !a->drawActor || isHero(*a)) continue;
    if (const Layers::One* l = layers().of(a->layer)) actors_->push_back({a, boxOf(*a), l});
  }
  return *actors_;
}

namespace {

// Whether `front` is drawn after `back` within the layer they share: later among its
// actors.
bool drawnAfter(const Actor& front, const Actor& back) {
  const auto* parent = front.parent();
  if (!parent || parent != back.parent()) return false;
  return parent->getChildIndex(&front) > parent->getChildIndex(&back);
}

}  // namespace

double Sight::shownArea(const Actor& a, const Box& box, double alpha, double enough, Over over) {
  if (alpha < SEEN || box.w <= 0 || box.h <= 0) return 0;
  const Layers& ls = layers();
  const Layers::One* own = a.layer ? ls.of(a.layer) : nullptr;
  const double ox = own ? own->ox : 0, oy = own ? own->oy : 0;
  // The part of the box on the view.
  const double x0 = std::max(box.x, ox), y0 = std::max(box.y, oy);
  const double x1 = std::min(box.x + box.w, ox + ls.screenW), y1 = std::min(box.y + box.h, oy + ls.screenH);
  if (x1 <= x0 || y1 <= y0) return 0;
  const std::int32_t order = own ? own->order : -1;
  static const std::vector<const Layers::One*> none;
  const std::vector<const Layers::One*>& front = over == Over::NOTHING ? none : ls.drawnOver(order);
  const auto tileAt = [&](const Layers::One& l, double x, double y) {
    if (ls.tileW <= 0 || ls.tileH <= 0) return false;
    const double lx = x - ox + l.ox, ly = y - oy + l.oy;
    const auto row = static_cast<std::int32_t>(std::floor(ly / ls.tileH));
    const auto col = static_cast<std::int32_t>(std::floor(lx / ls.tileW));
    return l.tiles->inside(row, col) && l.tiles->getTileAt(row, col) != nullptr;
  };
  // Wholly under tiles a player cannot see through: nothing else need be looked at.
  for (const Layers::One* l : front) {
    if (!l->tiles || (1 - l->alpha) >= SEEN || ls.tileW <= 0 || ls.tileH <= 0) continue;
    bool covered = true;
    for (double y = y0; covered && y < y1; y = (std::floor(y / ls.tileH) + 1) * ls.tileH)
      for (double x = x0; covered && x < x1; x = (std::floor(x / ls.tileW) + 1) * ls.tileW) covered = tileAt(*l, x, y);
    if (covered) return 0;
  }
  std::shared_ptr<BitmapData> picture = const_cast<Actor&>(a).getCurrentImage();
  if (picture && (picture->width() <= 0 || picture->height() <= 0)) picture.reset();
  // The actors drawn over it there, where they stand on its layer.
  std::vector<Cover> covers;
  static const std::vector<Drawn> noActors;
  for (const Drawn& d : over == Over::ALL ? drawnActors() : noActors) {
    if (d.actor == &a || d.actor->typeID == a.typeID || d.layer->order < order) continue;
    const Box there{d.box.x - d.layer->ox + ox, d.box.y - d.layer->oy + oy, d.box.w, d.box.h};
    if (!there.meets(Box{x0, y0, x1 - x0, y1 - y0}) || (d.layer->order == order && !drawnAfter(*d.actor, a))) continue;
    const double shows = pictureAlpha(*d.actor);
    std::shared_ptr<BitmapData> p = const_cast<Actor*>(d.actor)->getCurrentImage();
    if (shows <= 0 || !p || p->width() <= 0 || p->height() <= 0) continue;
    covers.push_back({there, shows, std::move(p), d.actor->realScaleX < 0, d.actor->realScaleY < 0});
  }
  // A pixel at a time, or, to tell whether a patch as large as SEEN_PATCH shows, every
  // other one.
  const double pitch = enough >= SEEN_PATCH ? 2 : 1;
  const int nx = std::clamp(static_cast<int>(std::ceil((x1 - x0) / pitch)), 1, MOST_SAMPLES);
  const int ny = std::clamp(static_cast<int>(std::ceil((y1 - y0) / pitch)), 1, MOST_SAMPLES);
  const double dx = (x1 - x0) / nx, dy = (y1 - y0) / ny;
  double area = 0;
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      const double x = x0 + (i + 0.5) * dx, y = y0 + (j + 0.5) * dy;
      double left = alpha * (picture ? alphaIn(*picture, box, a.realScaleX < 0, a.realScaleY < 0, x, y) : 1);
      for (const Layers::One* l : front) {
        if (left < SEEN) break;
        if (l->tiles && tileAt(*l, x, y)) left *= 1 - l->alpha;
        if (l->background && over == Over::ALL)
          for (const Layers::Picture& p : l->picturesOnScreen()) {
            const double sx = x - ox, sy = y - oy;
            if (inside(p.onScreen, sx, sy)) left *= 1 - l->alpha * alphaIn(*p.bitmap, p.onScreen, false, false, sx, sy);
          }
      }
      for (const Cover& o : covers) {
        if (left < SEEN) break;
        if (inside(o.box, x, y)) left *= 1 - o.alpha * alphaIn(*o.picture, o.box, o.flipX, o.flipY, x, y);
      }
      if (left >= SEEN) area += dx * dy;
      if (area >= enough) return area;
    }
  return area;
}

}  // namespace levelcheck
