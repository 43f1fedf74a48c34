// The root display object of the game. It fits the fixed-size stage onto the window
// or the screen: it picks the asset scale (the image resolution loaded) and the
// game scale (its own display scale) by the configured scale mode, works out the
// logical size in stage pixels, and draws letterbox bars where the mode leaves
// borders.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Sprite.h"
#include "runtime/Object.h"
#include "zorbyne/window/UniversalScales.h"
#include "zorbyne/window/UniversalWindow.h"

namespace zorbyne {

class Universal : public platform::display::Sprite, public runtime::Object {
  SKV_CLASS_EXTERN(Universal, runtime::Object, "Universal")

  static inline UniversalWindow* window = nullptr;
  static inline double logicalWidth = 0, logicalHeight = 0;
  SKV_STATIC(logicalWidth);
  SKV_STATIC(logicalHeight);
  static inline double windowWidth = 0, windowHeight = 0;
  SKV_STATIC(windowWidth);
  SKV_STATIC(windowHeight);
  static inline double leftInset = 0, topInset = 0, rightInset = 0, bottomInset = 0;
  SKV_STATIC(leftInset);
  SKV_STATIC(topInset);
  SKV_STATIC(rightInset);
  SKV_STATIC(bottomInset);

  std::shared_ptr<platform::display::Shape> maskLayer;

  // Names itself "Root" and waits to be added to the stage.
  Universal();

  // Keeps the window and sets its stage to top-left alignment without scaling.
  static void initWindow(UniversalWindow* w);
  void onAdded();
  SKV_METHOD(onAdded);
  void initScreen(bool fullScreen);
  SKV_METHOD(initScreen);
  double getDesiredScale(double width, double height, std::int32_t stageWidth, std::int32_t stageHeight);
  SKV_METHOD(getDesiredScale);

  // Puts the statics back to their values at start (tests, game reload).
  static void resetStatics();

 private:
  platform::display::ListenerId addedId_ = 0;
};

}  // namespace zorbyne
