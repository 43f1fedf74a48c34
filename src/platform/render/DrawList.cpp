/*
 * Flattens a display tree into quads in painting order and can draw such a list on the CPU.
 * buildDrawList seeds a State, visit works out what each object inherits and adds, and emitContent
 * appends quads for its content before visiting its children. Objects that must be blended or
 * filtered as one picture have their quads packed into a single group quad by emitGroup. composite
 * draws the list in order, and compositeQuad turns a group into a temporary picture first. The
 * draw backend slot is shared by the whole process.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/bitmap/Pixel.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tilemap.h"
#include "platform/render/Rasterizer.h"

namespace platform::render {

using namespace platform::display;

namespace {

// What an object passes down, copied at each level so that siblings do not affect one another.
// Matrix and clip lead to target coordinates. Once post is set it has taken in the colour
// transform, and ct starts afresh, so no colour change counts twice.
struct State {
  geom::Matrix matrix;
  geom::ColorTransform ct;
  BlendMode blend = BlendMode::NORMAL;
  std::optional<geom::Rectangle> clip;
  std::optional<ColorMatrix> post;  // set once a filter is on the way
  std::shared_ptr<gl::Shader> shader;
};

// No value means no limit, whereas an empty rectangle is a clip that lets nothing through.
std::optional<geom::Rectangle> intersectClip(const std::optional<geom::Rectangle>& a, const geom::Rectangle& b) {
  if (!a) return b;
  return a->intersection(b);
}

void addTiles(const ITileContainer& tiles, const Tilemap& map, const geom::Matrix& parentM, double parentAlpha,
              const State& st, const DrawListOptions& opt, std::vector<DrawQuad>& out) {
  for (auto& tp : tiles.tiles()) {
    const Tile& t = *tp;
    if (!t.visible) continue;
    geom::Matrix m = multiply(t.getMatrix(), parentM);
    double alpha = map.tileAlphaEnabled ? parentAlpha * t.alpha : parentAlpha;
    if (auto* c = const_cast<Tile&>(t).asContainer()) {
      addTiles(*c, map, m, alpha, st, opt, out);
      continue;
    }
    // A tile's own tileset and rectangle win over the map's tileset and the rectangle looked up by
    // id.
    auto ts = t.tileset ? t.tileset : map.tileset;
    if (!ts || !ts->bitmapData) continue;
    std::optional<geom::Rectangle> r = t.rect ? t.rect : ts->getRect(t.id);
    if (!r || r->isEmpty()) continue;
    DrawQuad q;
    q.texture = ts->bitmapData.get();
    q.keep = ts->bitmapData;
    q.srcRect = *r;
    q.matrix = multiply(m, st.matrix);
    geom::ColorTransform tc;
    if (map.tileColorTransformEnabled) tc = t.colorTransform;
    tc.alphaMultiplier *= alpha;
    // The tile's colours change first and the inherited ones after. With a matrix on the way both
    // go into it, and the quad's colour transform is left alone.
    if (st.post) {
      q.colorMatrix = compose(*st.post, colorMatrixOf(tc));
    } else {
      geom::ColorTransform ct = st.ct;
      ct.concat(tc);
      q.colorTransform = ct;
    }
    // A tile in NORMAL mode takes the mode inherited by the map.
    q.blendMode = (map.tileBlendModeEnabled && t.blendMode != BlendMode::NORMAL) ? t.blendMode : st.blend;
    q.smooth = map.smoothing || opt.forceSmoothing;
    q.clip = st.clip;
    q.shader = st.shader;
    out.push_back(std::move(q));
  }
}

// Pieces are reused while the drawing, its placement and its clip stay the same; a
// drawing cleared and drawn again alike (an overlay redrawn every frame) is the same
// drawing: its paths are kept to compare, with the versions of the pictures they fill
// with.
struct RasterCacheEntry {
  uint64_t version;
  geom::Matrix matrix;
  std::optional<geom::Rectangle> clip;
  // The flag given to drawingPieces; it affects the pieces, so it is part of what must match.
  bool pictures;
  std::vector<DrawingPiece> pieces;
  std::vector<GraphicsPath> paths;
  std::vector<uint64_t> pictureVersions;  // per path; 0 without a picture
};

// Each field that changes how a fill looks has to be compared here, or cachedPieces would go on
// using old pieces. Pictures are compared by identity; drawsAsBefore checks their versions.
bool sameFill(const FillStyle& a, const FillStyle& b) {
  return a.kind == b.kind && a.color == b.color && a.alpha == b.alpha && a.bitmap == b.bitmap && a.matrix == b.matrix &&
         a.repeat == b.repeat && a.smooth == b.smooth && a.gradientType == b.gradientType && a.colors == b.colors &&
         a.alphas == b.alphas && a.ratios == b.ratios;
}

bool sameLine(const LineStyle& a, const LineStyle& b) {
  return a.enabled == b.enabled && a.thickness == b.thickness && a.color == b.color && a.alpha == b.alpha;
}

std::vector<uint64_t> pictureVersions(const std::vector<GraphicsPath>& paths) {
  std::vector<uint64_t> out;
  out.reserve(paths.size());
  for (const auto& p : paths) out.push_back(p.fill.bitmap ? p.fill.bitmap->version() : 0);
  return out;
}

// Exactly the drawing the entry was made of, its pictures unchanged.
bool drawsAsBefore(const RasterCacheEntry& e, const Graphics& g) {
  const auto& now = g.paths();
  if (now.size() != e.paths.size()) return false;
  for (std::size_t i = 0; i < now.size(); ++i) {
    const GraphicsPath &a = now[i], &b = e.paths[i];
    if (!sameFill(a.fill, b.fill) || !sameLine(a.line, b.line) || a.closed != b.closed || a.contours != b.contours)
      return false;
    // A picture edited in place is still the same object and passes sameFill; its version shows
    // the change.
    if ((a.fill.bitmap ? a.fill.bitmap->version() : 0) != e.pictureVersions[i]) return false;
  }
  return true;
}

// Keeps one entry per Graphics, so a drawing shown under two matrices in turn is rebuilt each
// time. The cheap version test comes first and the path comparison only when it fails. The result
// refers into the entry held by g.rasterCache and lasts until that entry is replaced.
const std::vector<DrawingPiece>& cachedPieces(const Graphics& g, const geom::Matrix& m,
                                              const std::optional<geom::Rectangle>& clip, bool pictures) {
  auto entry = std::static_pointer_cast<RasterCacheEntry>(g.rasterCache);
  if (entry && entry->matrix == m && entry->clip == clip && entry->pictures == pictures) {
    if (entry->version == g.version()) return entry->pieces;
    if (drawsAsBefore(*entry, g)) {
      // Takes over the new version, so the next call passes the cheap test without comparing
      // paths.
      entry->version = g.version();
      return entry->pieces;
    }
  }
  auto e = std::make_shared<RasterCacheEntry>();
  e->version = g.version();
  e->matrix = m;
  e->clip = clip;
  e->pictures = pictures;
  e->pieces = drawingPieces(g, m, clip, pictures);
  e->paths = g.paths();
  e->pictureVersions = pictureVersions(e->paths);
  g.rasterCache = e;
  return e->pieces;
}

void emitContent(const DisplayObject& o, const State& st, const DrawListOptions& opt, std::vector<DrawQuad>& out);
void emitGroup(std::vector<DrawQuad> kids, const State& st, BlendMode mode,
               std::vector<std::shared_ptr<BitmapFilter>> area, std::vector<DrawQuad>& out);

// Works out the object's state from its parent's, then emits its content directly or as a group.
// The root's own visibility is ignored, and its transform, colours, blend mode and filters count
// only with applyRootTransform; its scrollRect counts either way.
void visit(const DisplayObject& o, const State& parent, bool isRoot, const DrawListOptions& opt,
           std::vector<DrawQuad>& out) {
  if (!isRoot && !o.visible) return;
  State st = parent;
  if (!isRoot || opt.applyRootTransform) {
    st.matrix = multiply(o.contentMatrix(), parent.matrix);
    geom::ColorTransform own = o.colorTransform;
    // Alpha joins the multiplier, so a multiplier of 0.5 with an alpha of 0.5 gives 0.25.
    own.alphaMultiplier *= o.alpha;
    bool filtered = false;
    for (auto& f : o.filters) filtered = filtered || dynamic_cast<const ColorMatrixFilter*>(f.get());
    if (!parent.post && !filtered) {
      geom::ColorTransform ct = parent.ct;
      ct.concat(own);
      st.ct = ct;
    } else {
      // The object's colour transform, then its filters, then whatever the
      // ancestors apply to it.
      ColorMatrix local = colorMatrixOf(own);
      for (auto& f : o.filters)
        if (auto* cm = dynamic_cast<const ColorMatrixFilter*>(f.get()))
          local = compose(colorMatrixOf(cm->current()), local);
      // The first filter on the way turns the parent's colour transform into a matrix; below it
      // the parent's matrix is carried on. Clearing ct afterwards matters because compositePixel
      // applies both.
      st.post = compose(parent.post ? *parent.post : colorMatrixOf(parent.ct), local);
      st.ct = geom::ColorTransform();
    }
    // NORMAL and LAYER leave the inherited mode in force.
    if (o.blendMode != BlendMode::NORMAL && o.blendMode != BlendMode::LAYER) st.blend = o.blendMode;
    if (o.shader) st.shader = o.shader;
  } else if (o.scrollRect) {
    // Moves the rectangle's corner to the origin, since contentMatrix() is not used on this path.
    // With an identity parent, a scrollRect of (10, 20, 100, 50) then clips to (0, 0, 100, 50).
    st.matrix = multiply(geom::Matrix(1, 0, 0, 1, -o.scrollRect->x, -o.scrollRect->y), parent.matrix);
  }
  if (o.scrollRect) st.clip = intersectClip(st.clip, st.matrix.transformRect(*o.scrollRect));
  // Skips the whole subtree when it is fully transparent. Not with a colour matrix, which can make
  // alpha out of its offset or the colour channels.
  if (!st.post && st.ct.alphaMultiplier <= 0 && st.ct.alphaOffset <= 0) return;
  if (o.rendersOpenGL()) {
    // Not drawn when scaled to nothing.
    if (st.matrix.a * st.matrix.d - st.matrix.b * st.matrix.c != 0) {
      DrawQuad q;
      q.custom = const_cast<DisplayObject*>(&o);
      q.matrix = st.matrix;
      q.colorTransform = st.ct;
      q.clip = st.clip;
      out.push_back(std::move(q));
    }
  }

  // A container with a blend mode of its own is drawn as one picture: its
  // content is put together normally, then blended as a whole ("layer"
  // only groups).
  std::vector<std::shared_ptr<BitmapFilter>> area;
  if (!isRoot || opt.applyRootTransform)
    for (auto& f : o.filters)
      if (f && !f->perPixel()) area.push_back(f);
  bool group = (!isRoot || opt.applyRootTransform) &&
               ((o.blendMode != BlendMode::NORMAL && dynamic_cast<const DisplayObjectContainer*>(&o) != nullptr) ||
                !area.empty());
  if (group) {
    // The group quad will carry colour, blend mode and shader, so they are cleared here or they
    // would act twice. Matrix and clip stay, because the inner quads are still placed in target
    // coordinates.
    State inner = st;
    inner.ct = geom::ColorTransform();
    inner.post.reset();
    inner.blend = BlendMode::NORMAL;
    inner.shader = nullptr;
    std::vector<DrawQuad> kids;
    emitContent(o, inner, opt, kids);
    emitGroup(std::move(kids), st, o.blendMode, std::move(area), out);
    return;
  }
  emitContent(o, st, opt, out);
}

void emitGroup(std::vector<DrawQuad> kids, const State& st, BlendMode mode,
               std::vector<std::shared_ptr<BitmapFilter>> area, std::vector<DrawQuad>& out) {
  geom::Rectangle b;
  bool any = false;
  for (auto& k : kids) {
    if (!k.texture && !k.group) continue;
    // A quad's matrix starts from its own corner, so only the size of srcRect matters here; its
    // position merely selects texels.
    geom::Rectangle r = k.matrix.transformRect({0, 0, k.srcRect.width, k.srcRect.height});
    if (k.clip) r = r.intersection(*k.clip);
    if (r.isEmpty()) continue;
    b = any ? b.unionWith(r) : r;
    any = true;
  }
  if (!any) return;
  int mx = 0, my = 0;
  // Margins add up because the filters run one after another, each spreading the result of the
  // last: 4 and 6 need 10.
  for (auto& f : area) {
    mx += f->marginX();
    my += f->marginY();
  }
  b.inflate(mx, my);
  if (st.clip) b = b.intersection(*st.clip);
  if (b.isEmpty()) return;
  int x0 = static_cast<int>(std::floor(b.x)), y0 = static_cast<int>(std::floor(b.y));
  int x1 = static_cast<int>(std::ceil(b.right())), y1 = static_cast<int>(std::ceil(b.bottom()));
  // Bounds the temporary picture to 8192 pixels a side; what lies further right or down is cut
  // off.
  x1 = std::min(x1, x0 + 8192);
  y1 = std::min(y1, y0 + 8192);
  for (auto& k : kids) {
    k.matrix.translate(-x0, -y0);
    if (k.clip) k.clip->offset(-x0, -y0);
  }
  DrawQuad g;
  g.group = std::make_shared<std::vector<DrawQuad>>(std::move(kids));
  g.srcRect = geom::Rectangle(0, 0, x1 - x0, y1 - y0);
  g.matrix = geom::Matrix(1, 0, 0, 1, x0, y0);
  g.colorTransform = st.ct;
  g.colorMatrix = st.post;
  g.blendMode = mode == BlendMode::LAYER ? BlendMode::NORMAL : mode;
  g.areaFilters = std::move(area);
  g.clip = st.clip;
  g.shader = st.shader;
  out.push_back(std::move(g));
}

// The order of the pushes is the painting order: the object's own drawing or picture first, then
// its children on top.
void emitContent(const DisplayObject& o, const State& st, const DrawListOptions& opt, std::vector<DrawQuad>& out) {
  const Graphics* g = nullptr;
  if (auto* s = dynamic_cast<const Sprite*>(&o)) g = &s->graphics();
  else if (auto* sh = dynamic_cast<const Shape*>(&o)) g = &sh->graphics();
  if (g && !g->empty()) {
    // Pieces drawn one after another only look like one raster of them all when
    // each simply goes over what is below.
    const bool plain =
        st.blend == BlendMode::NORMAL && !st.post && !st.shader && st.ct.alphaMultiplier == 1 && st.ct.alphaOffset == 0;
    std::vector<DrawingPiece> pieces = cachedPieces(*g, st.matrix, st.clip, plain);
    for (const DrawingPiece& piece : pieces) {
      DrawQuad q;
      if (piece.picture) {
        q.texture = piece.picture.get();
        q.keep = piece.picture;
        q.srcRect = piece.source;
        q.matrix = piece.placement;
      } else {
        const Raster& r = piece.raster;
        q.texture = r.bitmap.get();
        q.keep = r.bitmap;
        q.srcRect = r.bitmap->rect();
        // The pieces were made with st.matrix, so it is not applied again. The scale covers a
        // bitmap whose size differs from the area it stands for: 100 texels for a width of 200
        // give 2.
        q.matrix = geom::Matrix(static_cast<double>(r.width) / r.bitmap->width(), 0, 0,
                                static_cast<double>(r.height) / r.bitmap->height(), r.x, r.y);
      }
      q.colorTransform = st.ct;
      q.blendMode = st.blend;
      q.clip = st.clip;
      q.colorMatrix = st.post;
      q.shader = st.shader;
      out.push_back(std::move(q));
    }
  }
  if (auto* b = dynamic_cast<const Bitmap*>(&o)) {
    if (b->bitmapData && b->bitmapData->width() > 0 && b->bitmapData->height() > 0) {
      DrawQuad q;
      q.texture = b->bitmapData.get();
      q.keep = b->bitmapData;
      q.srcRect = b->bitmapData->rect();
      q.matrix = st.matrix;
      bool axisAligned = q.matrix.b == 0 && q.matrix.c == 0;
      // AUTO snaps only an unscaled, unrotated bitmap. Adding a half before floor rounds to the
      // nearest pixel: 10.4 gives 10 and 10.5 gives 11.
      if (b->pixelSnapping == PixelSnapping::ALWAYS ||
          (b->pixelSnapping == PixelSnapping::AUTO && axisAligned && q.matrix.a == 1 && q.matrix.d == 1)) {
        q.matrix.tx = std::floor(q.matrix.tx + 0.5);
        q.matrix.ty = std::floor(q.matrix.ty + 0.5);
      }
      q.colorTransform = st.ct;
      q.blendMode = st.blend;
      q.smooth = b->smoothing || opt.forceSmoothing;
      q.clip = st.clip;
      q.colorMatrix = st.post;
      q.shader = st.shader;
      out.push_back(std::move(q));
    }
  }
  if (auto* tm = dynamic_cast<const Tilemap*>(&o)) {
    // A copy, so that the cut at the map's bounds applies to the tiles alone.
    State ts = st;
    ts.clip = intersectClip(st.clip, st.matrix.transformRect(tm->contentBounds(false)));
    addTiles(*tm, *tm, geom::Matrix(), 1.0, ts, opt, out);
  }
  if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
    for (size_t i = 0; i < c->children().size(); ++i) visit(*c->children()[i], st, false, opt, out);
  }
}

}  // namespace

// The options take the place of a parent's state, so matrix, colours, clip and blend mode reach
// the root as if inherited.
std::vector<DrawQuad> buildDrawList(const DisplayObject& root, const DrawListOptions& opt) {
  std::vector<DrawQuad> out;
  State st;
  st.matrix = opt.matrix;
  st.ct = opt.colorTransform;
  st.clip = opt.clip;
  if (opt.blendMode) st.blend = *opt.blendMode;
  visit(root, st, true, opt, out);
  return out;
}

namespace {

// The pixels of the target a quad may cover.
bitmap::PixelRect coveredArea(const bitmap::BitmapData& target, const DrawQuad& q) {
  geom::Rectangle area = q.matrix.transformRect({0, 0, q.srcRect.width, q.srcRect.height}).intersection(target.rect());
  if (q.clip) area = area.intersection(*q.clip);
  if (area.isEmpty()) return {};
  // Rounded outward and exclusive at the far end: 2.3 to 5.1 gives pixels 2 up to, not including,
  // 6. For a rotated quad this is only its bounding box, so callers still test each pixel.
  return {static_cast<int>(std::floor(area.x)), static_cast<int>(std::floor(area.y)),
          static_cast<int>(std::ceil(area.right())), static_cast<int>(std::ceil(area.bottom()))};
}

// Calls fn(x, y, p) for every target pixel the quad covers, p being the point of
// quad space its centre maps to.
template <class Fn>
void forEachCoveredPixel(const bitmap::BitmapData& target, const DrawQuad& q, Fn&& fn) {
  const double w = q.srcRect.width, h = q.srcRect.height;
  const bitmap::PixelRect area = coveredArea(target, q);
  if (area.empty()) return;
  const int x0 = area.x0, y0 = area.y0, x1 = area.x1, y1 = area.y1;
  geom::Matrix inv = q.matrix;
  inv.invert();
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      double cx = x + 0.5, cy = y + 0.5;
      // A pixel belongs to the clip when its centre does. The far edge is excluded, so two clips
      // meeting at x = 10 never share a pixel.
      if (q.clip && !(cx >= q.clip->x && cx < q.clip->right() && cy >= q.clip->y && cy < q.clip->bottom())) continue;
      geom::Point p = inv.transformPoint({cx, cy});
      // The same half-open rule in quad space keeps quads that meet edge to edge from both drawing
      // a pixel.
      if (p.x < 0 || p.y < 0 || p.x >= w || p.y >= h) continue;
      fn(x, y, p);
    }
  }
}

// A premultiplied sample of the quad's texture over a destination pixel.
uint32_t compositePixel(const DrawQuad& q, const bitmap::pixel::RGBA& s, uint32_t d, bool opaqueTarget) {
  // Filters and colour transform work on straight colour.
  double A = s.a, R = 0, G = 0, B = 0;
  // Undoes the premultiplication, so red 0.25 at alpha 0.5 becomes 0.5. Without the test a
  // transparent sample would divide by zero.
  if (A > 0) {
    R = s.r / A;
    G = s.g / A;
    B = s.b / A;
  }
  if (q.colorMatrix) {
    const auto& m = *q.colorMatrix;
    // The four results wait in their own variables because each row reads the original colour.
    // Offsets are in 0..255 units: 51 adds 0.2.
    double r2 = std::clamp(m[0] * R + m[1] * G + m[2] * B + m[3] * A + m[4] / 255.0, 0.0, 1.0);
    double g2 = std::clamp(m[5] * R + m[6] * G + m[7] * B + m[8] * A + m[9] / 255.0, 0.0, 1.0);
    double b2 = std::clamp(m[10] * R + m[11] * G + m[12] * B + m[13] * A + m[14] / 255.0, 0.0, 1.0);
    double a2 = std::clamp(m[15] * R + m[16] * G + m[17] * B + m[18] * A + m[19] / 255.0, 0.0, 1.0);
    R = r2;
    G = g2;
    B = b2;
    A = a2;
  }
  bitmap::pixel::RGBA src = bitmap::pixel::transformToPremultiplied(R, G, B, A, q.colorTransform);
  bitmap::pixel::RGBA out = bitmap::pixel::blend(q.blendMode, src, bitmap::pixel::premultiply(d));
  uint32_t v = bitmap::pixel::unpremultiply(out);
  return opaqueTarget ? (v | 0xFF000000u) : v;
}

// The common case: an unrotated quad without smoothing whose texels all lie
// inside the texture, so no sample is ever clamped and each one is a texel as
// it is. The result of a texel and destination pair is that of the last pair
// while they repeat, as they do over and over in text and sprites. False when
// the quad is not of this kind.
bool compositeUnrotated(bitmap::BitmapData& target, const DrawQuad& q) {
  const double w = q.srcRect.width, h = q.srcRect.height;
  const bitmap::BitmapData& tex = *q.texture;
  // Both refusals come before the target is touched, so compositeQuad can still take the general
  // path.
  if (q.matrix.b != 0 || q.matrix.c != 0 || q.smooth) return false;
  if (q.srcRect.x != std::floor(q.srcRect.x) || q.srcRect.y != std::floor(q.srcRect.y) || w != std::floor(w) ||
      h != std::floor(h) || q.srcRect.x < 0 || q.srcRect.y < 0 || q.srcRect.x + w > tex.width() ||
      q.srcRect.y + h > tex.height())
    return false;
  const int rx = static_cast<int>(q.srcRect.x), ry = static_cast<int>(q.srcRect.y);
  const int lastX = rx + static_cast<int>(w) - 1, lastY = ry + static_cast<int>(h) - 1;
  const auto& src = tex.data();
  const int TW = tex.width();
  auto& dst = target.mutableData(coveredArea(target, q));
  const int W = target.width();
  const bool opaqueTarget = !target.transparent();
  // Needed because a first pair of two zeros is a real one and would otherwise match the starting
  // values. Reuse is valid because, for one quad and target, the result depends on the texel and
  // destination alone.
  bool remembered = false;
  uint32_t lastS = 0, lastD = 0, lastOut = 0;
  const auto put = [&](int x, int y, int tx, int ty) {
    const uint32_t s = src[static_cast<size_t>(ty) * TW + tx];
    uint32_t& d = dst[static_cast<size_t>(y) * W + x];
    if (!remembered || s != lastS || d != lastD) {
      lastS = s;
      lastD = d;
      lastOut = compositePixel(q, bitmap::pixel::premultiply(s), d, opaqueTarget);
      remembered = true;
    }
    d = lastOut;
  };
  const auto& m = q.matrix;
  if (m.a == 1 && m.d == 1 && m.tx == std::floor(m.tx) && m.ty == std::floor(m.ty)) {
    // Shifted by whole pixels: a pixel centre maps to the middle of texel (x - tx, y - ty)
    // of the rectangle, which the walk below finds by the inverse transform.
    const bitmap::PixelRect area = coveredArea(target, q);
    // A quad that covers a pixel of the target lies within a texture's size of it, so
    // its shift is a small whole number; one far off (any double) covers none.
    if (area.empty()) return true;
    // Takes a target pixel straight to its texel: with rx = 16 and tx = 100, ox is -84 and pixel
    // 103 reads texel 19, the fourth of the rectangle.
    const int ox = rx - static_cast<int>(m.tx), oy = ry - static_cast<int>(m.ty);
    const auto inClip = [&](double c, double from, double to) { return c >= from && c < to; };
    for (int y = area.y0; y < area.y1; ++y) {
      const int ty = y + oy;
      if (ty < ry || ty > lastY || (q.clip && !inClip(y + 0.5, q.clip->y, q.clip->bottom()))) continue;
      for (int x = area.x0; x < area.x1; ++x) {
        const int tx = x + ox;
        if (tx < rx || tx > lastX || (q.clip && !inClip(x + 0.5, q.clip->x, q.clip->right()))) continue;
        put(x, y, tx, ty);
      }
    }
    return true;
  }
  // Scaled, mirrored or shifted by a fraction: the texel comes from the inverse transform. Adding
  // rx to a point just below the far edge can round up to the next texel, which min pulls back.
  forEachCoveredPixel(target, q, [&](int x, int y, const geom::Point& p) {
    put(x, y, std::min(static_cast<int>(std::floor(rx + p.x)), lastX),
        std::min(static_cast<int>(std::floor(ry + p.y)), lastY));
  });
  return true;
}

}  // namespace

// A group is drawn into a transparent picture of its own, filtered there, and then drawn as an
// ordinary textured quad with the group's matrix, colours, blend mode and clip. Groups inside
// groups work by the same recursion.
void compositeQuad(bitmap::BitmapData& target, const DrawQuad& q) {
  if (q.group) {
    auto picture = std::make_shared<bitmap::BitmapData>(static_cast<int>(q.srcRect.width),
                                                        static_cast<int>(q.srcRect.height), true, 0);
    composite(*picture, *q.group);
    for (auto& f : q.areaFilters) f->applyToBitmap(*picture);
    DrawQuad c = q;
    // Without this the recursive call would take the group branch again and never end.
    c.group.reset();
    c.texture = picture.get();
    c.keep = picture;
    compositeQuad(target, c);
    return;
  }
  // Quads without a texture, such as those made for rendersOpenGL() objects, end here and leave
  // the target as it is.
  if (!q.texture || !target.readable() || !q.texture->readable()) return;
  double w = q.srcRect.width, h = q.srcRect.height;
  if (w <= 0 || h <= 0) return;
  if (compositeUnrotated(target, q)) return;
  int rx = static_cast<int>(q.srcRect.x), ry = static_cast<int>(q.srcRect.y);
  int rw = static_cast<int>(w), rh = static_cast<int>(h);
  auto& dst = target.mutableData(coveredArea(target, q));
  int W = target.width();
  bool opaqueTarget = !target.transparent();
  forEachCoveredPixel(target, q, [&](int x, int y, const geom::Point& p) {
    bitmap::pixel::RGBA s = sampleBitmap(*q.texture, rx + p.x, ry + p.y, q.smooth, rx, ry, rw, rh);
    uint32_t& d = dst[static_cast<size_t>(y) * W + x];
    d = compositePixel(q, s, d, opaqueTarget);
  });
}

// The order matters, since each quad blends with what the earlier ones left in the target.
void composite(bitmap::BitmapData& target, const std::vector<DrawQuad>& quads) {
  for (auto& q : quads) compositeQuad(target, q);
}

namespace {
// Made on first use, so a backend can be set even while other static objects are being
// initialised.
DrawBackend& backendSlot() {
  static DrawBackend b;
  return b;
}
}  // namespace

// An empty function takes the backend away, and BitmapData::draw then uses composite, as it also
// does when the backend returns false.
void setDrawBackend(DrawBackend backend) { backendSlot() = std::move(backend); }
const DrawBackend& drawBackend() { return backendSlot(); }

}  // namespace platform::render
