// The HUD canvas of the displays that write their texts onto one picture (Inventory's,
// Equipment's and Use Skill's; Experience's drawing canvas takes its size, picture
// and removal): "Canvas Dimensions" gives its size ("<width>,<height>", a part
// "Screen" for the screen's), "Canvas Position" the screen place of its top-left
// corner ("<x>,<y>"). One component for every pack behaviour that carries those two,
// "Used X", "Used Y", "Display Image", "Display Instance" and the split cache:
//
//   pack::HudCanvas canvas() {                      // a private member
//     return {_BehaviorSplitValues, _CanvasDimensions, _CanvasPosition, _UsedX, _UsedY, _DisplayImage,
//             _DisplayInstance};
//   }
//   canvas().splitSettings();                       // in init
//   canvas().create();                              // _customEvent_CreateHUD
//   auto [x, y] = canvas().place(pieces, 1);        // a display's place on it
//   canvas().layOut(displays, "Name", "Amount", _IconActorType, _UsedPositions, _CreatedActors);
//   canvas().remove();                              // _customEvent_KillHUD
#pragma once

#include <cstddef>
#include <string>

#include "runtime/Dynamic.h"
#include "scripts/pack/PackToolkit.h"
#include "scripts/support/Checked.h"
#include "scripts/support/Recolour.h"

namespace scripts::pack {

// A display's place on a HUD of that size, from four pieces of a split setting from
// `first` on: width × the first + the second, height × the third + the fourth.
struct HudPlace {
  double x = 0, y = 0;
};
HudPlace hudPlace(double width, double height, const runtime::ArrayRef& pieces, std::size_t first);
// The same on the screen (an icon actor's place).
HudPlace screenPlace(const runtime::ArrayRef& pieces, std::size_t first);

struct HudCanvas {
  runtime::MapRef& cache;  // _BehaviorSplitValues
  const Text& dimensions;  // _CanvasDimensions
  const Text& position;    // _CanvasPosition
  double& usedX;           // _UsedX: the width the canvas was made with
  double& usedY;           // _UsedY: its height
  Image& image;            // _DisplayImage
  Instance& instance;      // _DisplayInstance

  // Both settings split at "," into the cache.
  void splitSettings() const;
  // Unless there is a canvas: one of the size the settings give, attached to the HUD.
  void create() const;
  // Its steps, for a behaviour that measures early or attaches its own way:
  // usedX and usedY from the dimensions (a part "Screen" for the screen's size);
  void measure() const;
  // a picture of the measured size and its instance, not yet attached;
  void makeImage() const;
  // unless there is a canvas: one of the measured size, attached at the position.
  void show() const;
  // The canvas's size in scene units; 0 without an instance.
  double width() const;
  double height() const;
  // A display's place on the canvas.
  HudPlace place(const runtime::ArrayRef& pieces, std::size_t first) const;
  // Each display of `displays`: its label at the pieces the cache holds under
  // labelKey + its key (from the second piece on; an icon actor of iconType on the
  // screen where the first piece is "Actor" and there is a type), and, where its value
  // part is not "-", its value at those under valueKey + its key; both places noted in
  // `used` as <labelKey>X<key>, <labelKey>Y<key>, <valueKey>X<key>, <valueKey>Y<key>.
  void layOut(const runtime::MapRef& displays, const std::string& labelKey, const std::string& valueKey,
              const ActorTypeRef& iconType, const runtime::MapRef& used, const runtime::MapRef& icons) const;
  // A canvas there is is cleared and taken off the HUD, and the behaviour has none.
  void remove() const;
};

}  // namespace scripts::pack
