// Moves a still picture of the old scene off the screen while a live picture
// of the running scene moves in from one side.
#pragma once

#include <memory>
#include <string>

#include "platform/bitmap/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Matrix.h"
#include "zorbyne/graphics/transitions/Transition.h"
#include "zorbyne/utils/motion/TweenFloat2.h"

namespace zorbyne::graphics::transitions {

// The constructor turns the direction into offsets, start() takes the old scene's picture,
// update() copies the tweens into the matrices and draw() joins both pictures through them.
// Without update() the pictures would stand still.
class SlideTransition : public Transition {
  SKV_CLASS(SlideTransition, Transition, "com.zorbyne.graphics.transitions.SlideTransition")

  static inline const std::string SLIDE_UP = "up";
  SKV_STATIC(SLIDE_UP);
  static inline const std::string SLIDE_DOWN = "down";
  SKV_STATIC(SLIDE_DOWN);
  static inline const std::string SLIDE_LEFT = "left";
  SKV_STATIC(SLIDE_LEFT);
  static inline const std::string SLIDE_RIGHT = "right";
  SKV_STATIC(SLIDE_RIGHT);

  // The old and the new picture are both drawn from these two objects, sceneCol first and sceneSpr
  // over it.
  std::shared_ptr<platform::display::DisplayObject> sceneSpr;
  std::shared_ptr<platform::display::DisplayObject> sceneCol;
  // Taken once in start(); newBitmap is drawn again each frame, and drawBitmap holds the two
  // joined.
  std::shared_ptr<platform::bitmap::BitmapData> oldBitmap;
  std::shared_ptr<platform::bitmap::BitmapData> newBitmap;
  std::shared_ptr<platform::bitmap::BitmapData> drawBitmap;
  platform::display::Graphics* graphics = nullptr;
  platform::geom::Matrix oldSceneMatrix;
  platform::geom::Matrix newSceneMatrix;
  // value1 is the horizontal offset and value2 the vertical one.
  std::shared_ptr<utils::motion::TweenFloat2> osm_xy;
  std::shared_ptr<utils::motion::TweenFloat2> nsm_xy;
  // Where the old picture ends, one whole screen away. For "up" ty is plus the height: the old
  // picture leaves downwards while the new one enters from above.
  double tx = 0;
  SKV_FIELD(tx);
  double ty = 0;
  SKV_FIELD(ty);
  std::shared_ptr<platform::display::Shape> rect;

  SlideTransition(std::shared_ptr<platform::display::DisplayObject> sceneSpr,
                  std::shared_ptr<platform::display::DisplayObject> sceneCol, double duration,
                  const std::string& direction);

  void start() override;
  void cleanup() override;
  void update(double elapsed) override;
  void draw(platform::display::Graphics* g) override;
};

}  // namespace zorbyne::graphics::transitions
