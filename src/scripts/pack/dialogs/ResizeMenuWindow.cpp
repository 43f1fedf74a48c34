// "Resize Menu Window": a window narrower than two pieces still draws its edges,
// shrunk to the space between the corners.
#include "scripts/pack/dialogs/ResizeMenuWindow.h"

#include "scripts/pack/WindowPieces.h"

namespace scripts {

Image Design_681_681_ResizeMenuWindow::_customBlock_ResizeImage(const Image& image, double width, double height) {
  return pack::windowFromPieces(image, width, height, {_ImagePieces, _ReturnImage, _PieceWidth, _PieceHeight},
                                pack::EdgeStretch::EitherWay);
}

}  // namespace scripts
