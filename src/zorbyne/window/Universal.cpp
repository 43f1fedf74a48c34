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

void Universal::initWindow(UniversalWindow* w) {
  window = w;
  if (!w) return;
  w->stage().align = "TL";
  w->stage().scaleMode = "noScale";
}

void Universal::onAdded() {
  removeEventListener(platform::display::Event::ADDED_TO_STAGE, addedId_);
  maskLayer = std::make_shared<platform::display::Shape>();
  maskLayer->name = "Mask Layer";
  initScreen(Config::startInFullScreen);
}

double Universal::getDesiredScale(double width, double height, std::int32_t stageWidth, std::int32_t stageHeight) {
  auto fits = [&](std::int64_t k) {
    return width >= static_cast<double>(k * stageWidth) && height >= static_cast<double>(k * stageHeight);
  };
  if (fits(4)) return 4;
  if (fits(3)) return 3;
  if (fits(2)) return 2;
  if (width >= (3.0 * stageWidth) * 0.5 && height >= (3.0 * stageHeight) * 0.5) return 1.5;
  return 1;
}

void Universal::initScreen(bool fullScreen) {
  debugLine("initScreen", __LINE__);
  platform::display::Stage* st = stage();
  if (!st && window) st = &window->stage();
  const std::int32_t sw = Config::stageWidth;
  const std::int32_t sh = Config::stageHeight;
  const double gameScale = Config::gameScale;

  if (st) st->setDisplayState(fullScreen ? StageDisplayState::FULL_SCREEN_INTERACTIVE : StageDisplayState::NORMAL);
  if (!fullScreen && window) {
    window->resize(static_cast<int>(std::trunc(sw * gameScale)), static_cast<int>(std::trunc(sh * gameScale)));
  }
  if (auto* p = parent()) {
    p->x = p->y = 0;
    p->scaleX = p->scaleY = 1;
  }
  x = y = 0;
  scaleX = scaleY = 1;
  EngineStatics::stage = st;

  const double fullW = st ? static_cast<double>(st->fullScreenWidth) : 0.0;
  const double fullH = st ? static_cast<double>(st->fullScreenHeight) : 0.0;
  if (fullScreen) {
    windowWidth = fullW;
    windowHeight = fullH;
  } else {
    windowWidth = sw * gameScale;
    windowHeight = sh * gameScale;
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
  const double theoretical = Config::forceHiResAssets ? fullScreenScale : desired;

  using graphics::Scale;
  AssetScale chosen = Scale::_1X;
  if (theoretical == 4 && enabled(Scale::_4X)) chosen = Scale::_4X;
  else if (theoretical >= 3 && enabled(Scale::_3X)) chosen = Scale::_3X;
  else if (theoretical >= 2 && enabled(Scale::_2X)) chosen = Scale::_2X;
  else if (theoretical >= 1.5 && enabled(Scale::_1_5X)) chosen = Scale::_1_5X;
  EngineStatics::SCALE = assetScaleFactor(chosen);
  EngineStatics::IMG_BASE = assetScaleWord(chosen);
  debugLine("Theoretical Scale: " + num(theoretical), __LINE__);
  debugLine("Asset Scale: " + EngineStatics::IMG_BASE, __LINE__);

  const double W = sw * EngineStatics::SCALE;
  const double H = sh * EngineStatics::SCALE;
  const double fx = windowWidth / W;
  const double fy = windowHeight / H;
  const std::int32_t mode = Config::scaleMode;

  if (Config::forceHiResAssets || windowWidth != sw || windowHeight != sh) {
    switch (mode) {
      case ScaleMode::NO_SCALING:
      case ScaleMode::FULLSCREEN:
        if (desired != EngineStatics::SCALE) scaleX = scaleY = desired / EngineStatics::SCALE;
        break;
      case ScaleMode::STRETCH_TO_FIT:
        scaleX = fx;
        scaleY = fy;
        break;
      case ScaleMode::SCALE_TO_FIT_LETTERBOX:
      case ScaleMode::SCALE_TO_FIT_FULLSCREEN: scaleX = scaleY = std::min(fx, fy); break;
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
    auto& gr = maskLayer->graphics();
    gr.clear();
    if (fullScreen && (mode == ScaleMode::SCALE_TO_FIT_LETTERBOX || mode == ScaleMode::NO_SCALING)) {
      const double L = x / scaleX;
      const double T = y / scaleY;
      const double V = windowWidth / scaleX;
      gr.beginFill(st ? st->color : 0u, 1.0);
      gr.drawRect(-L, -T, V, T);
      gr.drawRect(-L, 0, L, H);
      gr.drawRect(W, 0, L, H);
      gr.drawRect(-L, H, V, T);
      gr.endFill();
    }
  }

  debugLine("Logical Width: " + num(logicalWidth), __LINE__);
  debugLine("Logical Height: " + num(logicalHeight), __LINE__);
  debugLine("Scale X: " + num(scaleX), __LINE__);
  debugLine("Scale Y: " + num(scaleY), __LINE__);
}

void Universal::resetStatics() {
  logicalWidth = logicalHeight = windowWidth = windowHeight = 0;
  leftInset = topInset = rightInset = bottomInset = 0;
}

}  // namespace zorbyne
