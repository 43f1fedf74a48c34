#pragma once
#include <cstdint>
#include <memory>

#include "platform/display/DisplayObject.h"

namespace platform::gl {

class Renderer;
class RenderTexture;

// The stage as it shows on a target of width x height, drawn a band of rows at a time
// into a texture of a band's size and read back from there: a copy of a picture larger
// than any the window has drawn yet (the one it is about to show at), never held whole.
// The renderer draws to the back buffer again once it goes.
class StageBands {
 public:
  StageBands(Renderer& renderer, const display::DisplayObject& stage, std::uint32_t background, int width, int height);
  ~StageBands();
  StageBands(const StageBands&) = delete;
  StageBands& operator=(const StageBands&) = delete;

  // False where no texture of a band's size can be made.
  bool valid() const;
  // Rows [top, top + count) of the picture into `out`, top row first, straight ARGB,
  // each band drawn as the first of its rows is asked for.
  void rows(int top, int count, std::uint32_t* out);

 private:
  static constexpr int kBandRows = 128;
  void draw(int top);

  Renderer& renderer_;
  const display::DisplayObject& stage_;
  std::uint32_t background_;
  int width_, height_;
  std::unique_ptr<RenderTexture> band_;
  // The first row of the band drawn in the texture; -1 before the first.
  int drawnTop_ = -1;
};

}  // namespace platform::gl
