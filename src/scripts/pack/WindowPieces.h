// Window images built from a small one cut into a 3 x 3 grid: corners kept, edges
// stretched along their length, the centre both ways. The actor's "Resize Menu
// Window" and the scene's "Resize Scene Menu Window" share these steps and differ
// only in how a window narrower than two pieces is read.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/Dynamic.h"
#include "scripts/support/Recolour.h"

namespace scripts::pack {

// How a stretch ratio (the space between the corners against one piece, in percent)
// is read: by its size, so that a window under two pieces shrinks its edges, or only
// when positive, so that such a window shows its corners alone.
enum class EdgeStretch { EitherWay, GrowOnly };

// The builder's working attributes, written as it goes: the pieces cut (emptied
// again at the end), the image being built, and the piece size in logical pixels.
struct WindowPieceFields {
  runtime::ArrayRef& pieces;
  Image& result;
  double& pieceWidth;
  double& pieceHeight;
};

// The new image of width x height (cut to whole pixels); a source without pieces of
// at least a pixel gives it transparent, and a size under one pixel gives none.
Image windowFromPieces(const Image& source, double width, double height, WindowPieceFields fields, EdgeStretch stretch);

// The scene's window builder ("Resize Scene Menu Window") asked for a window only when
// it was not built before from the same source at the same size, or when the source or
// the built image was drawn on since: a menu painted every frame shows the windows it
// built once. A scene without the builder enabled is asked every time (and warns).
class ResizedWindows {
 public:
  // What the builder answers for [source, width, height].
  Picture operator()(const Picture& source, double width, double height);
  // The builder asked and nothing kept: for a source made anew each time, or a
  // window cleared before its next use, a kept one would never be found again.
  static Picture once(const Picture& source, double width, double height);
  // A closed menu lets its windows go.
  void clear() { built_.clear(); }

 private:
  struct Built {
    Picture source;
    std::uint64_t sourceVersion;
    double width, height;
    Picture made;
    std::uint64_t madeVersion;
  };
  std::vector<Built> built_;
};

}  // namespace scripts::pack
