// The pack's "Resize Scene Menu Window": the scene's window builder, for scene
// behaviours that draw menu windows. Other behaviours send it
// `_customBlock_ResizeSceneMenuWindow` by name with [image, width, height].
#pragma once

#include "scripts/pack/PackToolkit.h"
#include "scripts/support/Recolour.h"

namespace scripts {

class Design_684_684_ResizeSceneMenuWindow : public PackSceneBehavior {
  PACK_SCENE_BEHAVIOR(Design_684_684_ResizeSceneMenuWindow)
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _ImagePieces, "Image Pieces", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Image, _ReturnImage, "Return Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _PieceWidth, "Piece Width", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _PieceHeight, "Piece Height", 0);

  // The new image of width x height (cut to whole pixels). Edges are drawn only where
  // the window is more than two pieces across; a source without pieces of at least a
  // pixel gives the image transparent, and a size under one pixel gives none.
  Image _customBlock_ResizeSceneMenuWindow(const Image& image, double width, double height);
  SKV_METHOD(_customBlock_ResizeSceneMenuWindow);
};

}  // namespace scripts
