#include "scripts/support/SaveNotice.h"

#include <cmath>
#include <string>

#include "scripts/support/GameAttributes.h"
#include "scripts/support/Ids.h"
#include "scripts/support/Languages.h"
#include "scripts/support/Texts.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/graphics/fonts/Font.h"
#include "zorbyne/statics/EngineStatics.h"

namespace scripts {

using zorbyne::behavior::Script;
using zorbyne::behavior::ScriptImages;

namespace {

// The notice of the engine that runs; one at a time.
SaveNotice* gLive = nullptr;

// The line stands on a black plate, so that it reads over any scene, below the top
// row of the hubs' buttons and the levels' counters.
constexpr std::int32_t kPad = 3, kTop = 44;

}  // namespace

SaveNotice::SaveNotice() { gLive = this; }

SaveNotice::~SaveNotice() {
  if (gLive == this) gLive = nullptr;
}

void SaveNotice::tell() {
  if (!gLive || gLive->told_) return;
  gLive->told_ = true;
  gLive->stepsLeft_ = kSteps;
}

bool SaveNotice::showing() { return gLive && gLive->shown_ && gLive->shown_->parent(); }

void SaveNotice::preSceneUpdate() {
  if (stepsLeft_ > 0) {
    if (!inScene_) show();
    --stepsLeft_;
  } else if (shown_) {
    // The step after its last.
    ScriptImages::removeImage(shown_);
    shown_.reset();
  }
}

void SaveNotice::cleanupScene() {
  shown_.reset();
  inScene_ = false;
}

void SaveNotice::show() {
  inScene_ = true;
  const char* text = localized(attributeText("Language"), PROGRESS_NOT_SAVED);
  if (!text) text = PROGRESS_NOT_SAVED[0];
  const auto font = Script::getFont(PROMPT_FONT);
  const auto height = font ? font->getHeight() : std::nullopt;
  const double width = textWidth(PROMPT_FONT, text);
  if (!height || width <= 0) return;
  const auto w = static_cast<std::int32_t>(std::ceil(width)) + 2 * kPad;
  const auto h = static_cast<std::int32_t>(std::ceil(*height / zorbyne::EngineStatics::SCALE)) + 2 * kPad;
  const zorbyne::behavior::Picture plate = ScriptImages::newImage(w, h);
  if (!plate) return;
  ScriptImages::fillImage(plate, 0x000000);
  ScriptImages::drawTextOnImage(plate, text, kPad, kPad, font);
  shown_ = std::make_shared<zorbyne::graphics::BitmapWrapper>(nullptr, plate);
  const auto x = static_cast<std::int32_t>((Script::getScreenWidth() - w) / 2);
  ScriptImages::attachImageToHUD(shown_, x, kTop);
}

}  // namespace scripts
