/*
 * Holds 32-bit ARGB pixels and edits them by region, and lets the pixels leave memory and come
 * back. Region calls clip first, through clipRect() or clipCopy(), then write and report the
 * change with touch(). The version_ counter ties other records to the pixels: the plain colour
 * that lets fillRect() skip work, and the kept PNG bytes that releasePixels() relies on. Released
 * pixels come back in restorePixels() from those bytes or from the GPU resource, whereas a bitmap
 * with readable_ off refuses region reads and writes.
 */
#include "platform/bitmap/BitmapData.h"

#include <algorithm>
#include <cmath>

#include "platform/bitmap/BitmapFilter.h"
#include "platform/bitmap/PNG.h"
#include "platform/bitmap/Pixel.h"

namespace platform::bitmap {

PixelRect clipRect(const geom::Rectangle& r, int w, int h) {
  PixelRect p;
  double x0 = std::trunc(r.x), y0 = std::trunc(r.y);
  double x1 = std::trunc(r.x + r.width), y1 = std::trunc(r.y + r.height);
  p.x0 = static_cast<int>(std::clamp(x0, 0.0, static_cast<double>(w)));
  p.y0 = static_cast<int>(std::clamp(y0, 0.0, static_cast<double>(h)));
  p.x1 = static_cast<int>(std::clamp(x1, 0.0, static_cast<double>(w)));
  p.y1 = static_cast<int>(std::clamp(y1, 0.0, static_cast<double>(h)));
  return p;
}

// Negative sizes become 0. The product is taken in size_t, since 50000 by 50000 would overflow a
// 32-bit int.
BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillColor)
    : width_(std::max(0, width)), height_(std::max(0, height)), transparent_(transparent) {
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), fixAlpha(fillColor));
  plain_ = fixAlpha(fillColor);
}

BitmapData::BitmapData(int width, int height, std::unique_ptr<GpuResource> gpu)
    : width_(std::max(0, width)), height_(std::max(0, height)), transparent_(true), readable_(false),
      gpu_(std::move(gpu)) {}

void BitmapData::touch(const PixelRect& area) {
  // The plain record holds only while plainVersion_ equals version_, so it is checked before the
  // count moves. If it held, area joins changed_ and the record moves along; if not, it stays
  // behind and remains lapsed.
  const bool plain = plainVersion_ == version_;
  ++version_;
  if (!plain || area.empty()) {
    if (plain) plainVersion_ = version_;
    return;
  }
  changed_ = unite(changed_, area);
  plainVersion_ = version_;
}

BitmapData::~BitmapData() = default;

uint32_t BitmapData::getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }

uint32_t BitmapData::getPixel32(int x, int y) const {
  if (!inside(x, y)) return 0;
  return pixels()[static_cast<size_t>(y) * width_ + x];
}

void BitmapData::setPixel(int x, int y, uint32_t rgb) {
  if (!inside(x, y)) return;
  uint32_t& p = pixels()[static_cast<size_t>(y) * width_ + x];
  p = (p & 0xFF000000u) | (rgb & 0xFFFFFF);
  touch(PixelRect{x, y, x + 1, y + 1});
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
  if (!inside(x, y)) return;
  pixels()[static_cast<size_t>(y) * width_ + x] = fixAlpha(argb);
  touch(PixelRect{x, y, x + 1, y + 1});
}

void BitmapData::fillRect(const geom::Rectangle& r, uint32_t argb) {
  if (!readable_) return;
  PixelRect p = clipRect(r, width_, height_);
  uint32_t c = fixAlpha(argb);
  const bool whole = p.x0 == 0 && p.y0 == 0 && p.x1 == width_ && p.y1 == height_;
  // The whole bitmap in the colour it is plain in: only what changed since.
  if (whole && plainVersion_ == version_ && plain_ == c) {
    // Nothing differs from the colour, so no pixel is written and version_ stays as it is.
    if (changed_.empty()) return;
    p = changed_;
  }
  for (int y = p.y0; y < p.y1; ++y)
    std::fill(pixels().begin() + static_cast<std::ptrdiff_t>(y) * width_ + p.x0,
              pixels().begin() + static_cast<std::ptrdiff_t>(y) * width_ + p.x1, c);
  // A partial fill goes through touch(p), which keeps an existing plain record and adds p to what
  // has changed.
  if (!whole) return touch(p);
  touch();
  // Set after touch(), so that the record carries the new version. The next whole fill in this
  // colour then writes only changed_.
  plainVersion_ = version_;
  plain_ = c;
  changed_ = PixelRect{};
}

namespace {
// Source region clipped against the source and moved region clipped against
// the destination. Returns false when nothing is left.
bool clipCopy(const geom::Rectangle& sourceRect, const geom::Point& destPoint, int sw, int sh, int dw, int dh, int& sx,
              int& sy, int& dx, int& dy, int& w, int& h) {
  int rx = static_cast<int>(std::trunc(sourceRect.x)), ry = static_cast<int>(std::trunc(sourceRect.y));
  w = static_cast<int>(std::trunc(sourceRect.width));
  h = static_cast<int>(std::trunc(sourceRect.height));
  dx = static_cast<int>(std::trunc(destPoint.x));
  dy = static_cast<int>(std::trunc(destPoint.y));
  sx = rx;
  sy = ry;
  // What hangs off the source's left edge is cut and the destination moves right by as much: x -3,
  // width 10, destination 5 becomes source 0, width 7, destination 8.
  if (sx < 0) {
    w += sx;
    dx -= sx;
    sx = 0;
  }
  if (sy < 0) {
    h += sy;
    dy -= sy;
    sy = 0;
  }
  if (dx < 0) {
    w += dx;
    sx -= dx;
    dx = 0;
  }
  if (dy < 0) {
    h += dy;
    sy -= dy;
    dy = 0;
  }
  w = std::min({w, sw - sx, dw - dx});
  h = std::min({h, sh - sy, dh - dy});
  return w > 0 && h > 0;
}
}  // namespace

void BitmapData::copyPixels(const BitmapData& source, const geom::Rectangle& sourceRect, const geom::Point& destPoint,
                            const BitmapData* alphaBitmap, const geom::Point& alphaPoint, bool mergeAlpha) {
  if (!readable_ || !source.readable_) return;
  int sx, sy, dx, dy, w, h;
  if (!clipCopy(sourceRect, destPoint, source.width_, source.height_, width_, height_, sx, sy, dx, dy, w, h)) return;
  // Alpha bitmap offset follows the source position.
  int ax0 = static_cast<int>(std::trunc(alphaPoint.x)) + (sx - static_cast<int>(std::trunc(sourceRect.x)));
  int ay0 = static_cast<int>(std::trunc(alphaPoint.y)) + (sy - static_cast<int>(std::trunc(sourceRect.y)));
  // A bitmap copied onto itself reads a copy of the region first.
  std::vector<uint32_t> copy;
  const uint32_t* src = source.pixels().data() + static_cast<size_t>(sy) * source.width_ + sx;
  size_t stride = static_cast<size_t>(source.width_);
  if (&source == this) {
    copy.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) std::copy(src + y * stride, src + y * stride + w, copy.begin() + y * w);
    src = copy.data();
    stride = static_cast<size_t>(w);
  }
  uint32_t* dst = pixels().data() + static_cast<size_t>(dy) * width_ + dx;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t s = src[y * stride + x];
      if (alphaBitmap) {
        // Positions outside the alpha bitmap read as 0, so source pixels there get alpha 0.
        uint32_t m = alphaBitmap->getPixel32(ax0 + x, ay0 + y);
        uint32_t sa = pixel::a(s) * pixel::a(m);
        // Adding 127 rounds to nearest: alphas 100 and 130 multiply to 13000 and give 51, where
        // plain division gives 50.
        sa = (sa + 127) / 255;
        s = (s & 0xFFFFFF) | (sa << 24);
      }
      uint32_t& d = dst[static_cast<size_t>(y) * width_ + x];
      d = fixAlpha(mergeAlpha ? pixel::sourceOver(s, d) : s);
    }
  }
  touch(PixelRect{dx, dy, dx + w, dy + h});
}

void BitmapData::copyChannel(const BitmapData& source, const geom::Rectangle& sourceRect, const geom::Point& destPoint,
                             uint32_t sourceChannel, uint32_t destChannel) {
  if (!readable_ || !source.readable_) return;
  auto shiftOf = [](uint32_t ch) -> int {
    switch (ch) {
      case RED: return 16;
      case GREEN: return 8;
      case BLUE: return 0;
      case ALPHA: return 24;
      default: return -1;
    }
  };
  int ss = shiftOf(sourceChannel), ds = shiftOf(destChannel);
  // Any value but the four channel constants gives -1, and then nothing is copied.
  if (ss < 0 || ds < 0) return;
  // An opaque bitmap keeps its alpha, so copying into that channel is refused.
  if (!transparent_ && destChannel == ALPHA) return;
  int sx, sy, dx, dy, w, h;
  if (!clipCopy(sourceRect, destPoint, source.width_, source.height_, width_, height_, sx, sy, dx, dy, w, h)) return;
  // The region is read in full before writing, so source and destination may be the same bitmap
  // with overlapping regions.
  std::vector<uint32_t> vals(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      vals[static_cast<size_t>(y) * w + x] =
          (source.pixels()[static_cast<size_t>(sy + y) * source.width_ + sx + x] >> ss) & 0xFF;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t& d = pixels()[static_cast<size_t>(dy + y) * width_ + dx + x];
      d = (d & ~(0xFFu << ds)) | (vals[static_cast<size_t>(y) * w + x] << ds);
    }
  touch();
}

// Writes color where the masked source pixel passes the comparison and returns how many did. An
// unknown operator or an empty region returns 0 with nothing changed.
int BitmapData::threshold(const BitmapData& source, const geom::Rectangle& sourceRect, const geom::Point& destPoint,
                          const std::string& op, uint32_t thresholdValue, uint32_t color, uint32_t mask,
                          bool copySource) {
  if (!readable_ || !source.readable_) return 0;
  int cmp;
  if (op == "<") cmp = 0;
  else if (op == "<=") cmp = 1;
  else if (op == ">") cmp = 2;
  else if (op == ">=") cmp = 3;
  else if (op == "==") cmp = 4;
  else if (op == "!=") cmp = 5;
  else return 0;
  int sx, sy, dx, dy, w, h;
  if (!clipCopy(sourceRect, destPoint, source.width_, source.height_, width_, height_, sx, sy, dx, dy, w, h)) return 0;
  // Both sides are masked and compared as unsigned numbers: with mask 0xFF000000 a threshold of
  // 0x80FFFFFF becomes 0x80000000, and only alpha decides.
  uint32_t t = thresholdValue & mask;
  std::vector<uint32_t> src(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      src[static_cast<size_t>(y) * w + x] = source.pixels()[static_cast<size_t>(sy + y) * source.width_ + sx + x];
  int hits = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t s = src[static_cast<size_t>(y) * w + x];
      uint32_t v = s & mask;
      bool pass = false;
      switch (cmp) {
        case 0: pass = v < t; break;
        case 1: pass = v <= t; break;
        case 2: pass = v > t; break;
        case 3: pass = v >= t; break;
        case 4: pass = v == t; break;
        case 5: pass = v != t; break;
      }
      uint32_t& d = pixels()[static_cast<size_t>(dy + y) * width_ + dx + x];
      if (pass) {
        d = fixAlpha(color);
        ++hits;
      } else if (copySource) {
        d = fixAlpha(s);
      }
    }
  touch();
  return hits;
}

void BitmapData::colorTransform(const geom::Rectangle& r, const geom::ColorTransform& ct) {
  if (!readable_) return;
  PixelRect p = clipRect(r, width_, height_);
  for (int y = p.y0; y < p.y1; ++y)
    for (int x = p.x0; x < p.x1; ++x) {
      uint32_t& d = pixels()[static_cast<size_t>(y) * width_ + x];
      d = fixAlpha(pixel::transform(d, ct));
    }
  touch();
}

void BitmapData::applyFilter(const BitmapData& source, const geom::Rectangle& sourceRect, const geom::Point& destPoint,
                             const display::BitmapFilter& filter) {
  if (!readable_ || !source.readable_) return;
  int sx, sy, dx, dy, w, h;
  if (!clipCopy(sourceRect, destPoint, source.width_, source.height_, width_, height_, sx, sy, dx, dy, w, h)) return;
  if (!filter.perPixel()) {
    // Filters that look at neighbours run on a copy of the source region.
    BitmapData region(w, h, true, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        region.pixels()[static_cast<size_t>(y) * w + x] =
            source.pixels()[static_cast<size_t>(sy + y) * source.width_ + sx + x];
    // The filter sees only the clipped region: pixels beside it do not flow in, and nothing
    // outside w by h is written back.
    filter.applyToBitmap(region);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        pixels()[static_cast<size_t>(dy + y) * width_ + dx + x] =
            fixAlpha(region.pixels()[static_cast<size_t>(y) * w + x]);
    touch();
    return;
  }
  std::vector<uint32_t> src(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      src[static_cast<size_t>(y) * w + x] = source.pixels()[static_cast<size_t>(sy + y) * source.width_ + sx + x];
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels()[static_cast<size_t>(dy + y) * width_ + dx + x] =
          fixAlpha(filter.applyToPixel(src[static_cast<size_t>(y) * w + x]));
  touch();
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
  // Made empty so that no pixels are filled only to be replaced; the real size is set below.
  auto c = std::make_shared<BitmapData>(0, 0, transparent_, 0);
  c->width_ = width_;
  c->height_ = height_;
  // The clone gets its own pixels, but no PNG bytes or GPU resource.
  c->pixels_ = pixels();
  c->readable_ = readable_;
  c->plain_ = plain_;
  c->changed_ = changed_;
  // The clone counts versions on its own, so a valid plain record is tied to the clone's version_
  // instead of being copied.
  c->plainVersion_ = plainVersion_ == version_ ? c->version_ : 0;
  return c;
}

std::vector<uint8_t> BitmapData::getPixels(const geom::Rectangle& r) const {
  std::vector<uint8_t> out;
  if (!readable_) return out;
  PixelRect p = clipRect(r, width_, height_);
  if (p.empty()) return out;
  // Four bytes a pixel, alpha first: 0x80FF0010 is written as 80, FF, 00, 10.
  out.resize(static_cast<size_t>(p.x1 - p.x0) * (p.y1 - p.y0) * 4);
  const auto& px = pixels();
  uint8_t* at = out.data();
  for (int y = p.y0; y < p.y1; ++y)
    for (int x = p.x0; x < p.x1; ++x, at += 4) {
      const uint32_t v = px[static_cast<size_t>(y) * width_ + x];
      at[0] = static_cast<uint8_t>(v >> 24);
      at[1] = static_cast<uint8_t>(v >> 16);
      at[2] = static_cast<uint8_t>(v >> 8);
      at[3] = static_cast<uint8_t>(v);
    }
  return out;
}

void BitmapData::setPixels(const geom::Rectangle& r, const std::vector<uint8_t>& bytes) {
  if (!readable_) return;
  // Bytes are laid out over the clipped rectangle, the same as getPixels() returns for r on a
  // bitmap of this size.
  PixelRect p = clipRect(r, width_, height_);
  size_t i = 0;
  for (int y = p.y0; y < p.y1; ++y)
    for (int x = p.x0; x < p.x1; ++x) {
      // Ten bytes fill two pixels and the last two bytes are ignored; all of p is still reported
      // as changed.
      if (i + 4 > bytes.size()) {
        touch(p);
        return;
      }  // short input: write what there is
      uint32_t v =
          (uint32_t{bytes[i]} << 24) | (uint32_t{bytes[i + 1]} << 16) | (uint32_t{bytes[i + 2]} << 8) | bytes[i + 3];
      pixels()[static_cast<size_t>(y) * width_ + x] = fixAlpha(v);
      i += 4;
    }
  touch(p);
}

std::vector<uint32_t> BitmapData::getVector(const geom::Rectangle& r) const {
  std::vector<uint32_t> out;
  if (!readable_) return out;
  PixelRect p = clipRect(r, width_, height_);
  for (int y = p.y0; y < p.y1; ++y)
    for (int x = p.x0; x < p.x1; ++x) out.push_back(pixels()[static_cast<size_t>(y) * width_ + x]);
  return out;
}

void BitmapData::setVector(const geom::Rectangle& r, const std::vector<uint32_t>& v) {
  if (!readable_) return;
  PixelRect p = clipRect(r, width_, height_);
  size_t i = 0;
  // When v runs out, the pixels left over keep their values.
  for (int y = p.y0; y < p.y1; ++y)
    for (int x = p.x0; x < p.x1 && i < v.size(); ++x) pixels()[static_cast<size_t>(y) * width_ + x] = fixAlpha(v[i++]);
  touch();
}

// Size, pixels, PNG bytes and GPU resource all go; disposeSoftwareBuffer() keeps the size and the
// GPU resource.
void BitmapData::dispose() {
  pixels_.clear();
  pixels_.shrink_to_fit();
  dropSource();
  width_ = height_ = 0;
  readable_ = false;
  gpu_.reset();
  touch();
}

void BitmapData::disposeSoftwareBuffer() {
  pixels_.clear();
  pixels_.shrink_to_fit();
  dropSource();
  readable_ = false;
}

// Unlike movePixelsToGpu(), this turns readable_ off and leaves released_ clear, so the pixels are
// not marked for reading back.
void BitmapData::makeTextureOnly(std::unique_ptr<GpuResource> g) {
  pixels_.clear();
  pixels_.shrink_to_fit();
  dropSource();
  readable_ = false;
  gpu_ = std::move(g);
}

void BitmapData::keepSource(std::vector<uint8_t> png) {
  source_ = std::move(png);
  // The bytes stand for the pixels as they are at this version; a later edit breaks the match.
  sourceVersion_ = version_;
}

bool BitmapData::releasePixels() {
  if (released_ || source_.empty() || locks_ > 0 || !readable_) return false;
  if (version_ != sourceVersion_) {
    dropSource();  // changed since decoded: the bytes no longer give these pixels
    return false;
  }
  pixels_.clear();
  pixels_.shrink_to_fit();
  released_ = true;
  return true;
}

void BitmapData::movePixelsToGpu(std::unique_ptr<GpuResource> g) {
  pixels_.clear();
  pixels_.shrink_to_fit();
  dropSource();
  gpu_ = std::move(g);
  // Set after dropSource(), which clears it. With the PNG bytes gone, restorePixels() takes the
  // pixels back from gpu_.
  released_ = true;
  touch();
}

void BitmapData::restorePixels(bool keepSource) const {
  // Marked restored only once the pixels are back: a decode or read-back that throws
  // (out of memory) leaves the bitmap released, to be tried again by the next reader,
  // never readable with no pixels behind it.
  const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  // PNG bytes come before the GPU resource, and a decoded image of another size is not used.
  if (!source_.empty()) {
    auto decoded = decodePNG(source_.data(), source_.size());
    if (decoded && decoded->width_ == width_ && decoded->height_ == height_) pixels_ = std::move(decoded->pixels_);
  } else if (gpu_) {
    gpu_->readBack(pixels_, width_, height_);
  }
  // Whatever failed, the buffer ends up with width times height entries, zeros at worst, so
  // indexing by x and y stays in bounds.
  if (pixels_.size() != count) pixels_.assign(count, 0);
  released_ = false;
  // Restoring does not move version_, so kept bytes still match and releasePixels() can let the
  // pixels go again.
  if (keepSource && !source_.empty()) return;
  // Something reads these pixels: they stay from now on.
  source_.clear();
  source_.shrink_to_fit();
}

void BitmapData::dropSource() {
  released_ = false;
  source_.clear();
  source_.shrink_to_fit();
}

}  // namespace platform::bitmap
