// The pack's "Resize Menu Window": a window image of any size built from a small one
// cut into a 3 x 3 grid, corners kept, edges stretched along their length and the
// centre both ways. Other behaviours send it `_customBlock_ResizeImage` by name.
#pragma once

#include "scripts/pack/PackToolkit.h"
#include "scripts/support/Recolour.h"

namespace scripts {

class Design_681_681_ResizeMenuWindow : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_681_681_ResizeMenuWindow)
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _ImagePieces, "Image Pieces", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Image, _ReturnImage, "Return Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _PieceWidth, "Piece Width", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _PieceHeight, "Piece Height", 0);

  // The new image of width x height (cut to whole pixels); a source without pieces
  // of at least a pixel gives it transparent, and a size under one pixel gives none.
  Image _customBlock_ResizeImage(const Image& image, double width, double height);
  SKV_METHOD(_customBlock_ResizeImage);
};

}  // namespace scripts
