// One animation of an actor's sprite on screen: a bitmap that always shows the
// current frame of a shared model, with this actor's own playback position,
// optional private durations and optional filters cached per frame.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/Filters.h"
#include "platform/display/Sprite.h"
#include "runtime/Object.h"
#include "zorbyne/graphics/AbstractAnimation.h"
#include "zorbyne/graphics/AnimationModel.h"

namespace zorbyne::graphics {

class BitmapWrapper;

// Final, so that an actor's step calls `update` directly instead of first loading
// the object's table of virtual functions.
class BitmapAnimation final : public platform::display::Bitmap, public AbstractAnimation, public runtime::Object {
  SKV_CLASS_EXTERN(BitmapAnimation, runtime::Object, "com.zorbyne.graphics.BitmapAnimation")

  explicit BitmapAnimation(std::shared_ptr<AnimationModel> model);

  std::shared_ptr<AnimationModel> model;
  std::int32_t frameIndex = 0;
  SKV_FIELD(frameIndex);
  // Beside the other fields `update` reads; its by-name entry keeps its place below.
  std::int32_t numFrames = 0;
  double timer = 0;
  SKV_FIELD(timer);
  bool finished = false;
  SKV_FIELD(finished);
  std::shared_ptr<std::vector<std::int32_t>> durations;
  bool individualDurations = false;
  SKV_FIELD(individualDurations);
  // Filtered copies and which of them are made; both exist once a filter list was set.
  std::vector<std::shared_ptr<platform::bitmap::BitmapData>> frames;
  std::vector<bool> filteredFrames;
  bool hasFilterCaches = false;
  SKV_FIELD(numFrames);
  std::optional<platform::display::FilterList> filter;
  // The frames are this animation's own copies (usePrivateFrames).
  bool privateFrames = false;
  SKV_FIELD(privateFrames);

  void update(double elapsed) override;
  SKV_METHOD(update);
  std::int32_t getCurrentFrame() const override { return frameIndex; }
  SKV_METHOD(getCurrentFrame);
  std::int32_t getNumFrames() const override { return numFrames; }
  SKV_METHOD(getNumFrames);
  void setFrame(std::int32_t frame) override;
  SKV_METHOD(setFrame);
  bool isFinished() const override { return finished; }
  SKV_METHOD(isFinished);
  void activate() override {}
  SKV_METHOD(activate);
  void reset() override;
  SKV_METHOD(reset);
  void draw(G& g, double x, double y, double angle, double alpha) override;
  std::shared_ptr<std::vector<std::int32_t>> getFrameDurations() const override { return durations; }
  void setFrameDurations(std::int32_t time) override;
  SKV_METHOD(setFrameDurations);
  void setFrameDuration(std::int32_t frame, std::int32_t duration) override;
  SKV_METHOD(setFrameDuration);
  std::shared_ptr<platform::bitmap::BitmapData> getCurrentImage() override;
  std::shared_ptr<BitmapWrapper> getCurrentImageInstance();
  void framesUpdated();
  SKV_METHOD(framesUpdated);
  // Swaps the shared frames for copies of this animation's own, which play on its own
  // timer: a picture change then shows on this actor alone. A second call keeps them.
  void usePrivateFrames();
  SKV_METHOD(usePrivateFrames);
  void updateBitmap() { showCurrentFrame(); }
  SKV_METHOD(updateBitmap);
  const std::optional<platform::display::FilterList>& set_filter(
      const std::optional<platform::display::FilterList>& value);

  // Filters one frame: into target (a new image when null), each filter reading
  // the previous one's result.
  static std::shared_ptr<platform::bitmap::BitmapData> applyFilters(
      std::shared_ptr<platform::bitmap::BitmapData> target, const platform::bitmap::BitmapData& source,
      const platform::display::FilterList& filters);

 private:
  std::shared_ptr<platform::bitmap::BitmapData> modelFrame(std::int32_t i) const;
  void centre();
  void showCurrentFrame();
  bool imagesDisposed() const;
};

}  // namespace zorbyne::graphics
