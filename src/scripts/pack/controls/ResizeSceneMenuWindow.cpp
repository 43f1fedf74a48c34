// "Resize Scene Menu Window": a window at most two pieces across shows its corners
// only; the far corners then cover part of the near ones.
#include "scripts/pack/controls/ResizeSceneMenuWindow.h"

#include "scripts/pack/WindowPieces.h"

namespace scripts {

Image Design_684_684_ResizeSceneMenuWindow::_customBlock_ResizeSceneMenuWindow(const Image& image, double width,
                                                                               double height) {
  return pack::windowFromPieces(image, width, height, {_ImagePieces, _ReturnImage, _PieceWidth, _PieceHeight},
                                pack::EdgeStretch::GrowOnly);
}

}  // namespace scripts
