/*
 * Records the drawing steps of one picture between begin and end, checking each against the step
 * at the same position in the list kept from the last painting. While they agree nothing is
 * written; from the first difference on, the slots are overwritten with the new steps. The target
 * is untouched until end, which either leaves it as it is or has paint clear it and replay the
 * whole list. The target's version, read after painting, tells whether it was drawn on since.
 */
#include "scripts/pack/Repainting.h"

#include "platform/bitmap/BitmapData.h"
#include "platform/display/Tilemap.h"
#include "runtime/Object.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/config/Config.h"
#include "zorbyne/graphics/fonts/BitmapFont.h"
#include "zorbyne/graphics/fonts/Font.h"

namespace scripts::pack {

using zorbyne::behavior::ScriptImages;

void Repainting::begin(const std::shared_ptr<platform::bitmap::BitmapData>& target) {
  // A painting left open (an error on its way) is not taken as the picture's.
  same_ = !open_ && target && target == target_ && target->version() == paintedVersion_;
  open_ = true;
  target_ = target;
  // Only the position goes back to the start; the old steps stay in the list for next to compare
  // with.
  count_ = 0;
}

template <class Same>
Repainting::Step* Repainting::next(Same same) {
  if (same_ && count_ < steps_.size() && same(steps_[count_])) {
    ++count_;
    return nullptr;
  }
  // One difference settles the frame. With A, B, C kept and A, X, C coming in, A is passed over, X
  // goes into slot 1 and C is written into slot 2 although it is equal.
  same_ = false;
  if (count_ == steps_.size()) steps_.emplace_back();
  return &steps_[count_++];
}

void Repainting::drawImage(const std::shared_ptr<platform::bitmap::BitmapData>& source, std::int32_t x, std::int32_t y,
                           std::optional<platform::display::BlendMode> mode) {
  if (!source || !target_) return;
  const std::int32_t sx = ScriptImages::scaled(x), sy = ScriptImages::scaled(y);
  const std::uint64_t version = source->version();
  Step* s = next([&](const Step& k) {
    return !k.text && k.source == source && k.sourceVersion == version && k.scaledX == sx && k.scaledY == sy &&
           k.mode == mode;
  });
  if (!s) return;
  s->text = false;
  s->x = x, s->y = y, s->scaledX = sx, s->scaledY = sy;
  s->source = source;
  s->sourceVersion = version;
  s->mode = mode;
}

void Repainting::drawText(const std::string& text, std::int32_t x, std::int32_t y,
                          const std::shared_ptr<zorbyne::models::Font>& font) {
  if (!target_) return;
  // What drawTextOnImage refuses is refused here, at the same step.
  const zorbyne::models::Font& resource = runtime::notNull(font.get());
  auto& face = runtime::notNull(dynamic_cast<zorbyne::graphics::fonts::BitmapFont*>(resource.font.get()));
  const std::int32_t sx = ScriptImages::scaled(x), sy = ScriptImages::scaled(y);
  const std::shared_ptr<platform::display::Tileset> page = face.getTileset();
  const std::shared_ptr<platform::bitmap::BitmapData> pagePicture = page ? page->bitmapData : nullptr;
  const std::uint64_t pageVersion = pagePicture ? pagePicture->version() : 0;
  const bool antialias = zorbyne::Config::antialias;
  Step* s = next([&](const Step& k) {
    return k.text && k.characters == text && k.scaledX == sx && k.scaledY == sy && k.font == font &&
           k.face == resource.font && k.fontScale == resource.fontScale && k.spacing == face.xSpacing &&
           k.page == page && k.pagePicture == pagePicture && k.pageVersion == pageVersion && k.antialias == antialias;
  });
  if (!s) return;
  s->text = true;
  s->x = x, s->y = y, s->scaledX = sx, s->scaledY = sy;
  s->characters = text;
  s->font = font;
  s->face = resource.font;
  s->fontScale = resource.fontScale;
  s->spacing = face.xSpacing;
  s->page = page;
  s->pagePicture = pagePicture;
  s->pageVersion = pageVersion;
  s->antialias = antialias;
}

void Repainting::end() {
  if (!open_) return;
  open_ = false;
  if (!target_) return;
  // The count matters too: two steps that match the first two of three kept ones still need a
  // repaint, so that the third vanishes.
  if (same_ && count_ == steps_.size() && target_->version() == paintedVersion_) return;
  steps_.resize(count_);
  paint();
}

void Repainting::paint() {
  ScriptImages::clearImage(target_);
  for (const Step& s : steps_) {
    if (s.text) ScriptImages::drawTextOnImage(target_, s.characters, s.x, s.y, s.font);
    else ScriptImages::drawImageOnImage(s.source, target_, s.x, s.y, s.mode);
  }
  // Taken after the last step, because the clearing and drawing above change the version
  // themselves.
  paintedVersion_ = target_->version();
}

// With no target held, the next begin cannot match and its painting is done in full.
void Repainting::clear() {
  target_ = nullptr;
  steps_.clear();
  count_ = 0;
  open_ = false;
}

}  // namespace scripts::pack
