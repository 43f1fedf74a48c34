// Stands between the platform's asset preloading and the start of the engine: it
// passes progress on to the root's loader information and, once loading is done
// (and no advertisement is playing), removes itself and fires onComplete. It draws
// nothing: the window shows the empty stage while assets load.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Sprite.h"
#include "runtime/Object.h"
#include "zorbyne/loader/LoaderInfo.h"
#include "zorbyne/window/UniversalWindow.h"

namespace zorbyne::loader {

class ZorbynePreloader : public platform::display::Sprite, public runtime::Object {
  SKV_CLASS(ZorbynePreloader, runtime::Object, "com.zorbyne.loader.ZorbynePreloader")

  // Makes one and adds it to `current`, the platform's root display object.
  static std::shared_ptr<ZorbynePreloader> make(
      const std::shared_ptr<platform::display::DisplayObjectContainer>& current, LoaderInfo* loaderInfo);
  ZorbynePreloader(std::shared_ptr<platform::display::DisplayObjectContainer> current, LoaderInfo* loaderInfo);

  WindowSignal onComplete;
  bool adPlaying = false;
  SKV_FIELD(adPlaying);
  bool ready = false;
  SKV_FIELD(ready);

  void onUpdate(std::int32_t loaded, std::int32_t total);
  SKV_METHOD(onUpdate);
  void onLoaded();
  SKV_METHOD(onLoaded);
  void adStarted();
  SKV_METHOD(adStarted);
  void adFinished();
  SKV_METHOD(adFinished);
  void unload();
  SKV_METHOD(unload);

 private:
  std::weak_ptr<platform::display::DisplayObjectContainer> current_;
  LoaderInfo* loaderInfo_;
};

}  // namespace zorbyne::loader
