/*
 * Joins two independent events, the end of loading and the end of an advertisement: each handler
 * records its own flag and checks the other's, so the later one triggers unload.
 */
#include "zorbyne/loader/ZorbynePreloader.h"

namespace zorbyne::loader {

ZorbynePreloader::ZorbynePreloader(std::shared_ptr<platform::display::DisplayObjectContainer> current,
                                   LoaderInfo* loaderInfo)
    : current_(current), loaderInfo_(loaderInfo) {}

std::shared_ptr<ZorbynePreloader> ZorbynePreloader::make(
    const std::shared_ptr<platform::display::DisplayObjectContainer>& current, LoaderInfo* loaderInfo) {
  auto p = std::make_shared<ZorbynePreloader>(current, loaderInfo);
  if (current) current->addChild(p);
  return p;
}

void ZorbynePreloader::onUpdate(std::int32_t loaded, std::int32_t total) {
  if (loaderInfo_) loaderInfo_->__update(loaded, total);
}

void ZorbynePreloader::onLoaded() {
  if (loaderInfo_) loaderInfo_->__complete();
  // Read after the completion callback, so an advertisement started or finished inside it counts.
  const bool wasPlaying = adPlaying;
  ready = true;
  if (!wasPlaying) unload();
}

void ZorbynePreloader::adStarted() { adPlaying = true; }

void ZorbynePreloader::adFinished() {
  const bool wasReady = ready;
  adPlaying = false;
  if (wasReady) unload();
}

void ZorbynePreloader::unload() {
  auto current = current_.lock();
  // The root is held weakly and may be gone or no longer the parent; onComplete fires regardless.
  if (current && parent() == current.get()) current->removeChild(this);
  onComplete.dispatch();
}

}  // namespace zorbyne::loader
