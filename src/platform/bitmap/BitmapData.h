#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform::display {
class BitmapFilter;
class DisplayObject;
}  // namespace platform::display

namespace platform::bitmap {

enum BitmapDataChannel : uint32_t { RED = 1, GREEN = 2, BLUE = 4, ALPHA = 8 };

// Integer region of a rectangle inside [0, w) x [0, h); empty when outside.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  bool operator==(const PixelRect&) const = default;
};
PixelRect clipRect(const geom::Rectangle& r, int w, int h);
// Whether the two share a pixel.
inline bool overlap(const PixelRect& a, const PixelRect& b) {
  return !a.empty() && !b.empty() && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}
// The pixels both hold; empty when they share none.
inline PixelRect intersection(const PixelRect& a, const PixelRect& b) {
  const PixelRect r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
  return r.empty() ? PixelRect{} : r;
}
// The smallest rectangle holding both; an empty one adds nothing.
inline PixelRect unite(const PixelRect& a, const PixelRect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// What a renderer keeps for a bitmap on the GPU; freed with the bitmap.
class GpuResource {
 public:
  virtual ~GpuResource() = default;
  // The pixels as straight ARGB, top row first, into `out`; false when they
  // cannot be read here (their context is gone).
  virtual bool readBack(std::vector<uint32_t>& out, int width, int height) const {
    (void)out;
    (void)width;
    (void)height;
    return false;
  }
};

// Straight (not premultiplied) 8-bit ARGB pixels on the CPU. Every change
// bumps the version, so a renderer knows when to upload again.
class BitmapData : public std::enable_shared_from_this<BitmapData> {
 public:
  BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
  // A bitmap whose pixels live only on the GPU from the start (no CPU pixels
  // are ever made for it).
  BitmapData(int width, int height, std::unique_ptr<GpuResource> gpu);
  ~BitmapData();
  BitmapData(const BitmapData&) = delete;
  BitmapData& operator=(const BitmapData&) = delete;

  // Decodes a PNG file; null when it cannot be read.
  static std::shared_ptr<BitmapData> loadFromFile(const std::string& path);

  int width() const { return width_; }
  int height() const { return height_; }
  bool transparent() const { return transparent_; }
  bool readable() const { return readable_; }
  geom::Rectangle rect() const { return {0, 0, static_cast<double>(width_), static_cast<double>(height_)}; }

  uint32_t getPixel(int x, int y) const;    // 0xRRGGBB
  uint32_t getPixel32(int x, int y) const;  // 0xAARRGGBB
  void setPixel(int x, int y, uint32_t rgb);
  void setPixel32(int x, int y, uint32_t argb);
  void fillRect(const geom::Rectangle& r, uint32_t argb);
  void copyPixels(const BitmapData& source, const geom::Rectangle& sourceRect, const geom::Point& destPoint,
                  const BitmapData* alphaBitmapData = nullptr, const geom::Point& alphaPoint = {},
                  bool mergeAlpha = false);
  void copyChannel(const BitmapData& source, const geom::Rectangle& sourceRect, const geom::Point& destPoint,
                   uint32_t sourceChannel, uint32_t destChannel);
  // Returns the number of pixels that passed the test.
  int threshold(const BitmapData& source, const geom::Rectangle& sourceRect, const geom::Point& destPoint,
                const std::string& operation, uint32_t threshold, uint32_t color = 0, uint32_t mask = 0xFFFFFFFF,
                bool copySource = false);
  void colorTransform(const geom::Rectangle& r, const geom::ColorTransform& ct);
  void applyFilter(const BitmapData& source, const geom::Rectangle& sourceRect, const geom::Point& destPoint,
                   const display::BitmapFilter& filter);
  std::shared_ptr<BitmapData> clone() const;
  // Pixels of the rectangle as bytes A, R, G, B per pixel, rows top to bottom.
  std::vector<uint8_t> getPixels(const geom::Rectangle& r) const;
  void setPixels(const geom::Rectangle& r, const std::vector<uint8_t>& bytes);
  std::vector<uint32_t> getVector(const geom::Rectangle& r) const;
  void setVector(const geom::Rectangle& r, const std::vector<uint32_t>& pixels);

  // Draws a display subtree (with its own transform ignored, as its parent
  // would see it at the origin) or another bitmap into this one.
  void draw(const display::DisplayObject* source, const geom::Matrix* matrix = nullptr,
            const geom::ColorTransform* colorTransform = nullptr,
            display::BlendMode blendMode = display::BlendMode::NORMAL, const geom::Rectangle* clipRect = nullptr,
            bool smoothing = false);
  void draw(const BitmapData& source, const geom::Matrix* matrix = nullptr,
            const geom::ColorTransform* colorTransform = nullptr,
            display::BlendMode blendMode = display::BlendMode::NORMAL, const geom::Rectangle* clipRect = nullptr,
            bool smoothing = false);

  void lock() { ++locks_; }
  void unlock() {
    if (locks_ > 0) --locks_;
  }
  bool locked() const { return locks_ > 0; }
  void dispose();
  // Drops the CPU pixels; a GPU texture, if any, stays drawable.
  void disposeSoftwareBuffer();
  // Keeps the PNG bytes the pixels were decoded from, so that they can be let go
  // once on the GPU and decoded again, the same, when something reads them.
  void keepSource(std::vector<uint8_t> png);
  // Lets go of the CPU pixels while they are as decoded and can be decoded again;
  // the bitmap stays readable. A bitmap read after that keeps its pixels.
  bool releasePixels();
  bool pixelsReleased() const { return released_; }
  // Drawings into this bitmap made on the GPU stay there (a picture that is only
  // shown, such as a transition's picture of the screen): the CPU pixels are read
  // back only when something reads them.
  void setKeptOnGpu(bool keep) { keptOnGpu_ = keep; }
  bool keptOnGpu() const { return keptOnGpu_; }
  // The pixels now live only in `g` (a drawing made on the GPU); the bitmap stays
  // readable and reads them back on first use.
  void movePixelsToGpu(std::unique_ptr<GpuResource> g);

  // Raw access for renderers and encoders (empty when not readable).
  const std::vector<uint32_t>& data() const { return pixels(); }
  // The pixels for an upload to the GPU: a released picture is decoded again and
  // keeps its PNG bytes, so that it lets go of the pixels again once uploaded.
  const std::vector<uint32_t>& pixelsToUpload() const {
    if (released_) restorePixels(true);
    return pixels_;
  }
  std::vector<uint32_t>& mutableData() {
    touch();
    return pixels();
  }
  // The same, for a writer that changes pixels inside `area` only.
  std::vector<uint32_t>& mutableData(const PixelRect& area) {
    touch(area);
    return pixels();
  }
  uint64_t version() const { return version_; }
  // True when every pixel outside `area` is `colour`: then what changed between
  // two such moments with one colour lies within their two areas.
  bool plainOutside(PixelRect& area, uint32_t& colour) const {
    if (plainVersion_ != version_) return false;
    area = changed_;
    colour = plain_;
    return true;
  }
  void touch() { ++version_; }
  // A change of the pixels inside `area` only.
  void touch(const PixelRect& area);

  GpuResource* gpu() const { return gpu_.get(); }
  void setGpu(std::unique_ptr<GpuResource> g) { gpu_ = std::move(g); }
  // A bitmap whose pixels live only on the GPU.
  void makeTextureOnly(std::unique_ptr<GpuResource> g);

 private:
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_ && readable_; }
  std::vector<uint32_t>& pixels() const {
    if (released_) restorePixels();
    return pixels_;
  }
  // `keepSource`: the reader only uploads them, and the bytes still give them.
  void restorePixels(bool keepSource = false) const;
  void dropSource();
  uint32_t fixAlpha(uint32_t argb) const { return transparent_ ? argb : (argb | 0xFF000000u); }

  int width_;
  int height_;
  bool transparent_;
  bool readable_ = true;
  int locks_ = 0;
  uint64_t version_ = 1;
  // While `plainVersion_` is the version, every pixel outside `changed_` is `plain_`:
  // a bitmap cleared every frame (an overlay redrawn each frame) clears only what
  // was drawn since, and one cleared again unchanged keeps its version, so what
  // was made from it stays good.
  uint64_t plainVersion_ = 1;
  uint32_t plain_ = 0;
  PixelRect changed_;
  mutable std::vector<uint32_t> pixels_;
  mutable bool released_ = false;
  bool keptOnGpu_ = false;
  // The PNG bytes of the pixels as they were at `sourceVersion_`.
  mutable std::vector<uint8_t> source_;
  uint64_t sourceVersion_ = 0;
  std::unique_ptr<GpuResource> gpu_;
};

}  // namespace platform::bitmap
