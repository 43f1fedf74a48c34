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
  // The windowed screen set-up again for the window's size as it now is, which its
  // player (through a window manager) gave it: the window keeps that size.
  void fitToWindow();
  // The game scale of a window: the configured one, or, where such a window would not
  // fit its screen's work area, the largest whole step of getDesiredScale that does.
  double windowedScale();
  double getDesiredScale(double width, double height, std::int32_t stageWidth, std::int32_t stageHeight);
  SKV_METHOD(getDesiredScale);

  // Puts the statics back to their values at start (tests, game reload).
  static void resetStatics();

 private:
  // The set-up of initScreen; a windowed one that keeps the window's size takes it as
  // the window's size, else the window is sized to the stage at windowedScale.
  void setUpScreen(bool fullScreen, bool keepWindowSize);
  // The stage's colour all round the fitted stage (W x H in the root's own pixels),
  // where the fit leaves the window's edges.
  void drawBars(double W, double H, std::uint32_t colour);

  platform::display::ListenerId addedId_ = 0;
};

}  // namespace zorbyne
