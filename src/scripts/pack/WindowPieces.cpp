// The nine pieces are cut anew at every call and drawn in an order that lets the far
// corners and edges cover what the rounded-up stretch overshoots.
#include "scripts/pack/WindowPieces.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "scripts/pack/PackToolkit.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/statics/EngineStatics.h"

namespace scripts::pack {

using zorbyne::behavior::ScriptImages;

namespace {

// One cell of the grid, numbered 0 to 8 row by row, with the directions it stretches in and where
// its left and top edges go.
struct Placing {
  int cell;
  bool stretchX, stretchY;
  // The position as a multiple of the piece size or counted back from the far side.
  enum class At { Start, Piece, Far } x, y;
};
using At = Placing::At;
// Far pieces come after the ones they overlap: cell 2 covers the end of cell 1, and the bottom row
// covers the lower ends of cells 3 to 5.
constexpr Placing ORDER[] = {
    {0, false, false, At::Start, At::Start}, {1, true, false, At::Piece, At::Start},
    {2, false, false, At::Far, At::Start},   {3, false, true, At::Start, At::Piece},
    {4, true, true, At::Piece, At::Piece},   {5, false, true, At::Far, At::Piece},
    {6, false, false, At::Start, At::Far},   {7, true, false, At::Piece, At::Far},
    {8, false, false, At::Far, At::Far},
};

}  // namespace

// The fields are references, so each assignment to f lands in the caller's own attributes, even
// when the function returns early.
Image windowFromPieces(const Image& image, double width, double height, WindowPieceFields f, EdgeStretch stretch) {
  f.pieces = newList();
  if (!(whole(width) >= 1 && whole(height) >= 1)) return f.result = nullptr;
  f.result = ScriptImages::newImage(whole(width), whole(height));
  const auto& source = image.picture();
  f.pieceWidth = source ? roundedNumber(sceneUnits(source->width()) / 3) : 0;
  f.pieceHeight = source ? roundedNumber(sceneUnits(source->height()) / 3) : 0;
  const double pw = f.pieceWidth, ph = f.pieceHeight;
  if (pw < 1 || ph < 1) return f.result;
  // The remainder of n by 3 is the column and the quotient the row: cell 5 with 16 x 16 pieces is
  // cut at 32, 16.
  for (int n = 0; n < 9; ++n)
    f.pieces->push_back(
        Image(ScriptImages::getSubImage(source, whole(pw * (n % 3)), whole(ph * (n / 3)), whole(pw), whole(ph)))
            .toDynamic());
  // The gap between the corners in percent of a piece, rounded up to a whole percent. Width 100
  // with pieces of 30 gives 133.3, so a factor of 1.34 and an edge about 40.2 wide for a gap of
  // 40. Width 50 gives -33.3: EitherWay shrinks the edge to 0.34, GrowOnly leaves it out.
  const double rx = (width - 2 * pw) * 100 / pw;
  const double ry = (height - 2 * ph) * 100 / ph;
  const bool eitherWay = stretch == EdgeStretch::EitherWay;
  const double sx = std::ceil(eitherWay ? std::fabs(rx) : rx) / 100;
  const double sy = std::ceil(eitherWay ? std::fabs(ry) : ry) / 100;
  const bool drawX = eitherWay ? std::fabs(rx) > 0 : rx > 0;
  const bool drawY = eitherWay ? std::fabs(ry) > 0 : ry > 0;
  const auto place = [](At at, double piece, double size) {
    return at == At::Start ? 0 : at == At::Piece ? whole(piece) : whole(size - piece);
  };
  for (const Placing& p : ORDER) {
    // A gap of exactly zero drops the stretched pieces in both modes, as the corners already meet.
    if ((p.stretchX && !drawX) || (p.stretchY && !drawY)) continue;
    auto piece = Image::fromDynamic((*f.pieces)[static_cast<std::size_t>(p.cell)]).picture();
    if (p.stretchX || p.stretchY)
      piece = ScriptImages::resizeImage(piece, p.stretchX ? sx : 1, p.stretchY ? sy : 1, false);
    ScriptImages::drawImageOnImage(piece, f.result.picture(), place(p.x, pw, width), place(p.y, ph, height));
  }
  f.pieces->clear();
  return f.result;
}

namespace {

// Windows of one menu: more are dropped oldest first.
constexpr std::size_t MOST_KEPT = 16;

std::uint64_t versionOf(const Picture& p) { return p ? p->version() : 0; }

const std::string BUILDER = "Resize Scene Menu Window";

}  // namespace

Picture ResizedWindows::once(const Picture& source, double width, double height) {
  return Image::fromDynamic(saySceneBlock(BUILDER, "ResizeSceneMenuWindow",
                                          runtime::makeArray({Image(source).toDynamic(), width, height})))
      .picture();
}

// Without an enabled builder the kept windows are neither searched nor added to.
Picture ResizedWindows::operator()(const Picture& source, double width, double height) {
  const auto ask = [&] { return once(source, width, height); };
  if (!zorbyne::behavior::Script::sceneHasBehavior(BUILDER) ||
      !zorbyne::behavior::Script::isBehaviorEnabledForScene(BUILDER))
    return ask();
  // Source and size identify an entry; the versions only decide whether it is still good, so a
  // changed source rebuilds its entry in place instead of adding a second one.
  auto it = std::find_if(built_.begin(), built_.end(),
                         [&](const Built& b) { return b.source == source && b.width == width && b.height == height; });
  // A builder that gave nothing is asked again, as it warns each time.
  if (it != built_.end() && it->sourceVersion == versionOf(source) && it->made &&
      it->madeVersion == it->made->version())
    return it->made;
  if (it == built_.end()) {
    // The front is the entry added first, not the one used longest ago, since a hit does not move
    // an entry.
    if (built_.size() >= MOST_KEPT) built_.erase(built_.begin());
    it = built_.insert(built_.end(), Built{source, 0, width, height, nullptr, 0});
  }
  it->sourceVersion = versionOf(source);
  it->made = ask();
  // Read once the window is built, so that later drawing on the returned picture shows as a
  // different version.
  it->madeVersion = versionOf(it->made);
  return it->made;
}

}  // namespace scripts::pack
