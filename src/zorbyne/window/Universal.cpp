/*
 * Fits the game's stage into a window or a full screen. Being added to the stage triggers the
 * first setup; initScreen and fitToWindow repeat it through setUpScreen. That method settles the
 * window size, picks an asset scale from it, then derives the root's scale and offset, the logical
 * size and the border bars, each step using the results before it. The scales are also published
 * through EngineStatics.
 */
#include "zorbyne/window/Universal.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Event.h"
#include "runtime/Convert.h"
#include "zorbyne/config/Config.h"
#include "zorbyne/statics/EngineStatics.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne {

SKV_CLASS_DEFINE(Universal)

using platform::display::StageDisplayState;
using utils::Log;

namespace {

std::string num(double x) { return runtime::formatNumber(x); }

// The line is passed in because __LINE__ written here would always name this helper.
void debugLine(const std::string& text, int line) {
  Log::debug(text, runtime::CallSite("Universal.cpp", line, "Universal", "initScreen"));
}

bool enabled(const AssetScale& s) {
  return std::find(Config::scales.begin(), Config::scales.end(), s) != Config::scales.end();
}

std::string scalesText() {
  std::string t = "[";
  for (std::size_t i = 0; i < Config::scales.size(); ++i) {
    if (i) t += ",";
    t += Config::scales[i] ? Config::scales[i]->toString() : "null";
  }
  return t + "]";
}

// Full-screen modes that grow the logical size instead of centring.
bool widens(std::int32_t mode) { return mode == ScaleMode::FULLSCREEN || mode == ScaleMode::SCALE_TO_FIT_FULLSCREEN; }

}  // namespace

Universal::Universal() {
  name = "Root";
  addedId_ =
      addEventListener(platform::display::Event::ADDED_TO_STAGE, [this](platform::display::Event&) { onAdded(); });
}

// The stage must neither centre nor scale by itself, since setUpScreen computes both and the
// effects would add up.
void Universal::initWindow(UniversalWindow* w) {
  window = w;
  if (!w) return;
  w->stage().align = "TL";
  w->stage().scaleMode = "noScale";
}

// Runs once, as the listener is removed first. The mask layer has to exist before initScreen,
// which skips the bars without it.
void Universal::onAdded() {
  removeEventListener(platform::display::Event::ADDED_TO_STAGE, addedId_);
  maskLayer = std::make_shared<platform::display::Shape>();
  maskLayer->name = "Mask Layer";
  initScreen(Config::fullScreenAtStart());
}

// Picks the largest step whose multiple of the stage fits on both axes. For an 800x600 stage,
// 1920x1200 gives 2, since 3 would need 2400x1800. The answer is 1 even when the stage itself does
// not fit.
double Universal::getDesiredScale(double width, double height, std::int32_t stageWidth, std::int32_t stageHeight) {
  auto fits = [&](std::int64_t k) {
    return width >= static_cast<double>(k * stageWidth) && height >= static_cast<double>(k * stageHeight);
  };
  if (fits(4)) return 4;
  if (fits(3)) return 3;
  if (fits(2)) return 2;
  // Computed in doubles to keep the half: a stage 333 wide needs 499.5.
  if (width >= (3.0 * stageWidth) * 0.5 && height >= (3.0 * stageHeight) * 0.5) return 1.5;
  return 1;
}

double Universal::windowedScale() {
  const std::int32_t sw = Config::stageWidth;
  const std::int32_t sh = Config::stageHeight;
  const double gameScale = Config::gameScale;
  int roomW = 0, roomH = 0;
  if (!window || !window->roomForWindow(roomW, roomH)) return gameScale;
  // Truncated the same way as the size later passed to resize.
  if (std::trunc(sw * gameScale) <= roomW && std::trunc(sh * gameScale) <= roomH) return gameScale;
  // For an 800x600 stage at gameScale 2 in a room of 1500x1000, this gives 1.5. The min matters
  // below 1: if 0.8 does not fit, the lookup still answers 1, and the window must not grow.
  return std::min(gameScale, getDesiredScale(roomW, roomH, sw, sh));
}

void Universal::initScreen(bool fullScreen) { setUpScreen(fullScreen, false); }

void Universal::fitToWindow() { setUpScreen(false, true); }

void Universal::setUpScreen(bool fullScreen, bool keepWindowSize) {
  debugLine("initScreen", __LINE__);
  platform::display::Stage* st = stage();
  // Before the root is on a stage, the window's own stage stands in.
  if (!st && window) st = &window->stage();
  const std::int32_t sw = Config::stageWidth;
  const std::int32_t sh = Config::stageHeight;
  const double gameScale = Config::gameScale;
  // A window too large for its screen would reach off it: a smaller step fits.
  const double windowScale = fullScreen || keepWindowSize ? gameScale : windowedScale();

  if (st) st->setDisplayState(fullScreen ? StageDisplayState::FULL_SCREEN_INTERACTIVE : StageDisplayState::NORMAL);
  if (!fullScreen && !keepWindowSize && window) {
    window->resize(static_cast<int>(std::trunc(sw * windowScale)), static_cast<int>(std::trunc(sh * windowScale)));
  }
  if (auto* p = parent()) {
    p->x = p->y = 0;
    p->scaleX = p->scaleY = 1;
  }
  // Later steps add to x and y and set the scale only in some cases, so leftovers from an earlier
  // call would distort the result.
  x = y = 0;
  scaleX = scaleY = 1;
  EngineStatics::stage = st;

  const double fullW = st ? static_cast<double>(st->fullScreenWidth) : 0.0;
  const double fullH = st ? static_cast<double>(st->fullScreenHeight) : 0.0;
  if (fullScreen) {
    windowWidth = fullW;
    windowHeight = fullH;
  } else if (keepWindowSize && st) {
    windowWidth = st->stageWidth();
    windowHeight = st->stageHeight();
  } else {
    windowWidth = sw * windowScale;
    windowHeight = sh * windowScale;
  }

  debugLine("Game Width: " + num(sw), __LINE__);
  debugLine("Game Height: " + num(sh), __LINE__);
  debugLine("Game Scale: " + num(gameScale), __LINE__);
  debugLine("Window Width: " + num(windowWidth), __LINE__);
  debugLine("Window Height: " + num(windowHeight), __LINE__);
  debugLine("FullScreen Width: " + num(fullW), __LINE__);
  debugLine("FullScreen Height: " + num(fullH), __LINE__);
  debugLine("Device Pixel Ratio: " + num(window ? window->pixelRatio() : 1.0), __LINE__);
  debugLine("Enabled Scales: " + scalesText(), __LINE__);
  debugLine("Scale Mode: " + scaleModeName(Config::scaleMode), __LINE__);

  const double desired = getDesiredScale(windowWidth, windowHeight, sw, sh);
  const double fullScreenScale = getDesiredScale(fullW, fullH, sw, sh);
  // Forced high-resolution assets are chosen for the whole screen, even while the window is
  // smaller.
  const double theoretical = Config::forceHiResAssets ? fullScreenScale : desired;

  using graphics::Scale;
  AssetScale chosen = Scale::_1X;
  // Falls to the next lower enabled scale: a theoretical 4 with only 2x enabled gives 2x. 1x needs
  // no entry in the list.
  if (theoretical == 4 && enabled(Scale::_4X)) chosen = Scale::_4X;
  else if (theoretical >= 3 && enabled(Scale::_3X)) chosen = Scale::_3X;
  else if (theoretical >= 2 && enabled(Scale::_2X)) chosen = Scale::_2X;
  else if (theoretical >= 1.5 && enabled(Scale::_1_5X)) chosen = Scale::_1_5X;
  EngineStatics::SCALE = assetScaleFactor(chosen);
  EngineStatics::IMG_BASE = assetScaleWord(chosen);
  debugLine("Theoretical Scale: " + num(theoretical), __LINE__);
  debugLine("Asset Scale: " + EngineStatics::IMG_BASE, __LINE__);

  // The stage size in asset pixels, so the root's scale only makes up what the assets do not
  // cover.
  const double W = sw * EngineStatics::SCALE;
  const double H = sh * EngineStatics::SCALE;
  const double fx = windowWidth / W;
  const double fy = windowHeight / H;
  const std::int32_t mode = Config::scaleMode;

  if (Config::forceHiResAssets || windowWidth != sw || windowHeight != sh) {
    switch (mode) {
      case ScaleMode::NO_SCALING:
      case ScaleMode::FULLSCREEN:
        // Assets of 4x in a window of step 2 are drawn at 0.5.
        if (desired != EngineStatics::SCALE) scaleX = scaleY = desired / EngineStatics::SCALE;
        break;
      case ScaleMode::STRETCH_TO_FIT:
        scaleX = fx;
        scaleY = fy;
        break;
      case ScaleMode::SCALE_TO_FIT_LETTERBOX:
      case ScaleMode::SCALE_TO_FIT_FULLSCREEN: scaleX = scaleY = std::min(fx, fy); break;
      // The larger factor covers the window and cuts off the excess. With W x H of 800x600 in
      // 1000x600, letterbox scales by 1 and sets x to 100; fill scales by 1.25 and sets y to -75.
      case ScaleMode::SCALE_TO_FIT_FILL: scaleX = scaleY = std::max(fx, fy); break;
      default: break;
    }
    if (!widens(mode)) {
      x += (windowWidth - scaleX * W) * 0.5;
      y += (windowHeight - scaleY * H) * 0.5;
    }
  }

  logicalWidth = sw;
  logicalHeight = sh;
  if (fullScreen && widens(mode)) {
    logicalWidth = (windowWidth / scaleX) / EngineStatics::SCALE;
    logicalHeight = (windowHeight / scaleY) / EngineStatics::SCALE;
    // Keeps the logical size whole and stretches slightly to cover the rest. At asset scale 2 and
    // root scale 1, a width of 1601 gives 800.5, cut to 800, and scaleX becomes 1.000625.
    if (logicalWidth != std::trunc(logicalWidth) || logicalHeight != std::trunc(logicalHeight)) {
      logicalWidth = std::trunc(logicalWidth);
      logicalHeight = std::trunc(logicalHeight);
      scaleX = (windowWidth / EngineStatics::SCALE) / logicalWidth;
      scaleY = (windowHeight / EngineStatics::SCALE) / logicalHeight;
    }
  }

  EngineStatics::screenScaleX = scaleX;
  EngineStatics::screenScaleY = scaleY;

  if (maskLayer) {
    // Cleared in all modes, so bars from an earlier setup do not linger.
    maskLayer->graphics().clear();
    // A window the player made larger than the stage's shape gets its bars as a full
    // screen does.
    if (mode == ScaleMode::SCALE_TO_FIT_LETTERBOX || mode == ScaleMode::NO_SCALING) drawBars(W, H, st ? st->color : 0u);
  }

  debugLine("Logical Width: " + num(logicalWidth), __LINE__);
  debugLine("Logical Height: " + num(logicalHeight), __LINE__);
  debugLine("Scale X: " + num(scaleX), __LINE__);
  debugLine("Scale Y: " + num(scaleY), __LINE__);
}

// Works in the root's own units, hence the divisions by the scale. An offset of 200 at scale 2
// makes side bars 100 wide, at -100 and at W.
void Universal::drawBars(double W, double H, std::uint32_t colour) {
  const double L = x / scaleX;
  const double T = y / scaleY;
  const double V = windowWidth / scaleX;
  // A stage that fills the window (or overhangs it) leaves no border on that axis.
  const bool above = T > 0, beside = L > 0;
  if (!above && !beside) return;
  auto& gr = maskLayer->graphics();
  gr.beginFill(colour, 1.0);
  // The top and bottom bars span the full window width and so cover the corners; the side bars
  // only need the stage's height.
  if (above) gr.drawRect(-L, -T, V, T);
  if (beside) {
    gr.drawRect(-L, 0, L, H);
    gr.drawRect(W, 0, L, H);
  }
  if (above) gr.drawRect(-L, H, V, T);
  gr.endFill();
}

// The logical and window sizes stay 0 until the next setUpScreen.
void Universal::resetStatics() {
  logicalWidth = logicalHeight = windowWidth = windowHeight = 0;
  leftInset = topInset = rightInset = bottomInset = 0;
}

}  // namespace zorbyne
