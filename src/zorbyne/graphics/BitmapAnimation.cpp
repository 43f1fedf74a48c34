/*
 * Plays a shared model's frames for one actor by keeping its own frame index and timer and
 * swapping the bitmap's image when the index changes. Time enters through update; a chosen frame,
 * a reset, a new filter list or changed model frames also lead to showCurrentFrame, which picks
 * the model's image or a filtered copy. Durations start out as the model's own list and are
 * replaced by a private one before the first change, so other actors keep theirs.
 */
#include "zorbyne/graphics/BitmapAnimation.h"

#include "zorbyne/config/Config.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/statics/EngineStatics.h"

namespace zorbyne::graphics {

SKV_CLASS_DEFINE(BitmapAnimation)

using platform::bitmap::BitmapData;

BitmapAnimation::BitmapAnimation(std::shared_ptr<AnimationModel> m)
    : platform::display::Bitmap(m && !m->frames.empty() ? m->frames[0] : nullptr), model(std::move(m)) {
  runtime::notNull(model.get());
  centre();
  frameIndex = 0;
  timer = 0;
  individualDurations = false;
  durations = model->durations;
  numFrames = durations ? static_cast<std::int32_t>(durations->size()) : 0;
  finished = numFrames < 2;
  showCurrentFrame();
}

std::shared_ptr<BitmapData> BitmapAnimation::modelFrame(std::int32_t i) const {
  if (i < 0 || static_cast<size_t>(i) >= model->frames.size()) return nullptr;
  return model->frames[i];
}

void BitmapAnimation::centre() {
  x = -model->frameWidth * 0.5 * EngineStatics::SCALE;
  y = -model->frameHeight * 0.5 * EngineStatics::SCALE;
}

// With a filter set, a frame is filtered when first shown and later showings reuse the copy. An
// index outside the model's frames shows no image.
void BitmapAnimation::showCurrentFrame() {
  std::shared_ptr<BitmapData> image;
  if (!filter) {
    image = modelFrame(frameIndex);
  } else if (frameIndex >= 0) {
    const auto i = static_cast<size_t>(frameIndex);
    if (i >= filteredFrames.size()) filteredFrames.resize(i + 1, false);
    if (i >= frames.size()) frames.resize(i + 1);
    if (!filteredFrames[i]) {
      auto source = modelFrame(frameIndex);
      frames[i] = source ? applyFilters(frames[i], *source, *filter) : nullptr;
      filteredFrames[i] = true;
    }
    image = frames[i];
  }
  bitmapData = image;
  smoothing = Config::antialias;
}

void BitmapAnimation::update(double elapsed) {
  // A synced looping model dictates both timer and index, and elapsed is ignored, so its followers
  // change frame together.
  if (model->sync && model->looping) {
    timer = model->sharedTimer;
    if (frameIndex == model->sharedFrameIndex) return;
    frameIndex = model->sharedFrameIndex;
    showCurrentFrame();
    return;
  }
  timer += elapsed;
  if (numFrames <= 0) return;
  double d = 0;
  if (durations && frameIndex >= 0 && static_cast<size_t>(frameIndex) < durations->size()) d = (*durations)[frameIndex];
  // At most one frame passes per call and the rest of the time is kept: with a duration of 100, a
  // timer of 90 and 40 elapsed, 130 leaves 30 for the next frame. A timer of exactly 100 still
  // waits.
  if (!(timer > d)) return;
  timer -= d;
  std::int32_t next = frameIndex + 1;
  if (next >= numFrames) {
    if (!model->looping) {
      finished = true;
      return;
    }
    next = 0;
  }
  if (next == frameIndex) return;
  frameIndex = next;
  showCurrentFrame();
}

// A frame outside 0 to numFrames - 1 falls back to 0, and the timer starts over even when the
// chosen frame was already showing.
void BitmapAnimation::setFrame(std::int32_t frame) {
  if (frame < 0 || frame >= numFrames) frame = 0;
  if (frame != frameIndex) {
    frameIndex = frame;
    showCurrentFrame();
  }
  finished = false;
  timer = 0;
}

void BitmapAnimation::reset() {
  frameIndex = 0;
  timer = 0;
  finished = false;
  showCurrentFrame();
}

void BitmapAnimation::setFrameDurations(std::int32_t time) {
  if (!durations) return;
  durations = std::make_shared<std::vector<std::int32_t>>(durations->size(), time);
  individualDurations = true;
}

void BitmapAnimation::setFrameDuration(std::int32_t frame, std::int32_t duration) {
  // Until the first change, durations is the list shared with the model, so it is copied here.
  // Once it is private, later calls write in place.
  if (!individualDurations) {
    durations = durations ? std::make_shared<std::vector<std::int32_t>>(*durations)
                          : std::make_shared<std::vector<std::int32_t>>();
    individualDurations = true;
  }
  if (frame >= 0 && static_cast<size_t>(frame) < durations->size()) (*durations)[frame] = duration;
}

// The flag is tested first, so that the check, which logs an error on failure, runs only with
// disposeImages on.
bool BitmapAnimation::imagesDisposed() const { return Config::disposeImages && !model->checkImageReadable(); }

std::shared_ptr<BitmapData> BitmapAnimation::getCurrentImage() {
  if (imagesDisposed()) return AnimationModel::UNLOADED();
  return bitmapData;
}

void BitmapAnimation::draw(G& g, double dx, double dy, double angle, double) {
  if (imagesDisposed()) return;
  g.drawImage(bitmapData, dx, dy, angle);
}

std::shared_ptr<BitmapWrapper> BitmapAnimation::getCurrentImageInstance() {
  return std::make_shared<BitmapWrapper>(nullptr, bitmapData);
}

void BitmapAnimation::framesUpdated() {
  centre();
  showCurrentFrame();
}

void BitmapAnimation::usePrivateFrames() {
  if (privateFrames) return;
  // The base part of the shared model: frames, durations, size and looping.
  auto own = std::make_shared<AnimationModel>(static_cast<const AnimationModel&>(*model));
  for (auto& frame : own->frames)
    if (frame) frame = frame->clone();
  // With sync left on, update would go on taking the shared timer and index.
  own->sync = false;
  model = std::move(own);
  privateFrames = true;
  // The cached copies were filtered from the shared frames; unmarking them gets each redone from
  // the clones when next shown.
  if (hasFilterCaches) filteredFrames.assign(filteredFrames.size(), false);
  showCurrentFrame();
}

const std::optional<platform::display::FilterList>& BitmapAnimation::set_filter(
    const std::optional<platform::display::FilterList>& value) {
  filter = value;
  const auto n = static_cast<size_t>(std::max<std::int32_t>(numFrames, 0));
  filteredFrames.assign(n, false);
  frames.assign(n, nullptr);
  hasFilterCaches = true;
  showCurrentFrame();
  return filter;
}

std::shared_ptr<BitmapData> BitmapAnimation::applyFilters(std::shared_ptr<BitmapData> target, const BitmapData& source,
                                                          const platform::display::FilterList& filters) {
  if (!target) target = std::make_shared<BitmapData>(source.width(), source.height());
  const BitmapData* from = &source;
  for (const auto& f : filters) {
    if (!f) continue;
    target->applyFilter(*from, from->rect(), {0, 0}, *f);
    from = target.get();
  }
  return target;
}

}  // namespace zorbyne::graphics
