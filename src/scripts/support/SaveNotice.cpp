#include "scripts/support/SaveNotice.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "scripts/support/Ids.h"
#include "scripts/support/Texts.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/behavior/ScriptHost.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/event/Event.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/graphics/fonts/Font.h"
#include "zorbyne/statics/EngineStatics.h"

namespace scripts {

using zorbyne::behavior::Script;
using zorbyne::behavior::ScriptImages;

namespace {

// The notice of the engine that runs; one at a time.
SaveNotice* gLive = nullptr;

// The lines stand on a black plate, so that they read over any scene.
constexpr std::int32_t kPad = 3;

}  // namespace

SaveNotice::SaveNotice() { gLive = this; }

SaveNotice::~SaveNotice() {
  if (gLive == this) gLive = nullptr;
}

void SaveNotice::tell(const ByLanguage* why) {
  if (!gLive || gLive->toldNotSaved_) return;
  // What the start's lines say already, while they show.
  if (why && gLive->stepsLeft_ > 0 && gLive->lines_.size() == 2 && gLive->lines_[0] == why &&
      gLive->lines_[1] == &PROGRESS_WILL_NOT_BE_SAVED)
    return;
  gLive->toldNotSaved_ = true;
  if (why) gLive->say({why, &PROGRESS_NOT_SAVED});
  else gLive->say({&PROGRESS_NOT_SAVED});
}

void SaveNotice::tellNotSaving(const ByLanguage& why) {
  if (!gLive) return;
  // Told already, and showing still.
  const std::vector<const ByLanguage*> lines{&why, &PROGRESS_WILL_NOT_BE_SAVED};
  if (gLive->stepsLeft_ > 0 && gLive->lines_ == lines) return;
  gLive->say(lines);
  // In the scene under way, on the picture drawn next: the start's first.
  if (Script::engine) gLive->show();
}

void SaveNotice::say(std::vector<const ByLanguage*> lines) {
  hide();
  lines_ = std::move(lines);
  stepsLeft_ = kSteps;
  inScene_ = false;
}

bool SaveNotice::showing() { return gLive && gLive->shown_ && gLive->shown_->parent(); }

std::optional<ShownAreas::Area> SaveNotice::shownAt() {
  if (!showing()) return std::nullopt;
  const double left = gLive->left_, top = gLive->top_;
  return ShownAreas::Area{left, top, left + gLive->width_, top + gLive->height_};
}

std::vector<std::string> SaveNotice::shownLines() {
  std::vector<std::string> lines;
  if (showing())
    for (const ByLanguage* texts : gLive->lines_) lines.emplace_back(inChosenLanguage(*texts));
  return lines;
}

void SaveNotice::preSceneUpdate() {
  if (stepsLeft_ > 0) {
    if (!inScene_) show();
    --stepsLeft_;
  } else if (shown_) {
    // The step after its last.
    hide();
  }
}

void SaveNotice::cleanupScene() {
  shown_.reset();
  placing_ = runtime::Dynamic();
  inScene_ = false;
}

void SaveNotice::hide() {
  if (shown_) ScriptImages::removeImage(shown_);
  shown_.reset();
  if (Script::engine && Script::engine->whenDrawing && !placing_.isNull())
    Script::engine->whenDrawing->remove(placing_);
  placing_ = runtime::Dynamic();
}

void SaveNotice::show() {
  inScene_ = true;
  const auto font = Script::getFont(PROMPT_FONT);
  const auto fontHeight = font ? font->getHeight() : std::nullopt;
  if (!fontHeight || lines_.empty()) return;
  const double line = std::ceil(*fontHeight / zorbyne::EngineStatics::SCALE);
  double widest = 0;
  for (const ByLanguage* texts : lines_) widest = std::max(widest, textWidth(PROMPT_FONT, inChosenLanguage(*texts)));
  if (widest <= 0) return;
  const auto w = static_cast<std::int32_t>(std::ceil(widest)) + 2 * kPad;
  const auto h = static_cast<std::int32_t>(line) * static_cast<std::int32_t>(lines_.size()) + 2 * kPad;
  const zorbyne::behavior::Picture plate = ScriptImages::newImage(w, h);
  if (!plate) return;
  ScriptImages::fillImage(plate, 0x000000);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const char* text = inChosenLanguage(*lines_[i]);
    const double x = (widest - textWidth(PROMPT_FONT, text)) / 2;
    ScriptImages::drawTextOnImage(plate, text, kPad + static_cast<std::int32_t>(x),
                                  kPad + static_cast<std::int32_t>(line * static_cast<double>(i)), font);
  }
  shown_ = std::make_shared<zorbyne::graphics::BitmapWrapper>(nullptr, plate);
  width_ = w;
  height_ = h;
  left_ = (Script::getScreenWidth() - w) / 2;
  top_ = kTop;
  // In front of the curtain that opens a scene, as of the scene's own texts, so that it
  // reads from its first frame; on the HUD where nothing covers the screen.
  if (auto* cover = Script::engine ? Script::engine->displayCoverLayer() : nullptr)
    ScriptImages::attachImageToLayer(shown_, cover, left_, top_);
  else ScriptImages::attachImageToHUD(shown_, left_, top_);
  place();
  // Once each frame is drawn, against what it drew.
  if (Script::engine && Script::engine->whenDrawing) {
    placing_ = runtime::Dynamic(runtime::makeFunction([this](const runtime::Args&) {
      place();
      return runtime::Dynamic();
    }));
    Script::engine->whenDrawing->add(placing_);
  }
}

void SaveNotice::place() {
  if (!shown_) return;
  const std::int32_t top =
      ShownAreas::topFor(ShownAreas::now(shown_.get()), {static_cast<double>(left_), width_, height_},
                         Script::getScreenHeight(), kTop, top_);
  if (top == top_) return;
  top_ = top;
  ScriptImages::setYForImage(shown_, top_);
}

}  // namespace scripts
