// "Resize Menu Window": the nine pieces cut anew at every call and drawn in an order
// that lets the far corners and edges cover what the rounded-up stretch overshoots.
#include "scripts/pack/dialogs/ResizeMenuWindow.h"

#include <cmath>

#include "zorbyne/Engine.h"
#include "zorbyne/behavior/ScriptImages.h"

namespace scripts {

using namespace pack;
using zorbyne::behavior::ScriptImages;

namespace {

struct Placing {
  int cell;
  bool stretchX, stretchY;
  // The position as a multiple of the piece size or counted back from the far side.
  enum class At { Start, Piece, Far } x, y;
};
using At = Placing::At;
constexpr Placing ORDER[] = {
    {0, false, false, At::Start, At::Start}, {1, true, false, At::Piece, At::Start},
    {2, false, false, At::Far, At::Start},   {3, false, true, At::Start, At::Piece},
    {4, true, true, At::Piece, At::Piece},   {5, false, true, At::Far, At::Piece},
    {6, false, false, At::Start, At::Far},   {7, true, false, At::Piece, At::Far},
    {8, false, false, At::Far, At::Far},
};

}  // namespace

Image Design_681_681_ResizeMenuWindow::_customBlock_ResizeImage(const Image& image, double width, double height) {
  _ImagePieces = newList();
  if (!(whole(width) >= 1 && whole(height) >= 1)) return _ReturnImage = nullptr;
  _ReturnImage = ScriptImages::newImage(whole(width), whole(height));
  const auto& source = image.picture();
  _PieceWidth = source ? std::floor(source->width() / zorbyne::Engine::SCALE / 3 + 0.5) : 0;
  _PieceHeight = source ? std::floor(source->height() / zorbyne::Engine::SCALE / 3 + 0.5) : 0;
  const double pw = _PieceWidth, ph = _PieceHeight;
  if (pw < 1 || ph < 1) return _ReturnImage;
  for (int n = 0; n < 9; ++n)
    _ImagePieces->push_back(
        Image(ScriptImages::getSubImage(source, whole(pw * (n % 3)), whole(ph * (n / 3)), whole(pw), whole(ph)))
            .toDynamic());
  const double rx = (width - 2 * pw) * 100 / pw;
  const double ry = (height - 2 * ph) * 100 / ph;
  const double sx = std::ceil(std::fabs(rx)) / 100;
  const double sy = std::ceil(std::fabs(ry)) / 100;
  const auto place = [](At at, double piece, double size) {
    return at == At::Start ? 0 : at == At::Piece ? whole(piece) : whole(size - piece);
  };
  for (const Placing& p : ORDER) {
    if ((p.stretchX && !(std::fabs(rx) > 0)) || (p.stretchY && !(std::fabs(ry) > 0))) continue;
    auto piece = Image::fromDynamic((*_ImagePieces)[static_cast<std::size_t>(p.cell)]).picture();
    if (p.stretchX || p.stretchY)
      piece = ScriptImages::resizeImage(piece, p.stretchX ? sx : 1, p.stretchY ? sy : 1, false);
    ScriptImages::drawImageOnImage(piece, _ReturnImage.picture(), place(p.x, pw, width), place(p.y, ph, height));
  }
  _ImagePieces->clear();
  return _ReturnImage;
}

}  // namespace scripts
