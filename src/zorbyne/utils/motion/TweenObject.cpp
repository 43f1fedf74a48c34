#include "zorbyne/utils/motion/TweenObject.h"

#include <exception>
#include <utility>

#include "zorbyne/utils/Log.h"
#include "zorbyne/utils/motion/Easing.h"
#include "zorbyne/utils/motion/TweenManager.h"

namespace zorbyne::utils::motion {

SKV_CLASS_DEFINE(TweenObject)

namespace {

// Times are 32-bit and wrap like the rest of the engine's integers.
std::int32_t wrapAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

TweenCallback callback(std::function<void()> fn) {
  if (!fn) return nullptr;
  return runtime::makeFunction(
      [fn = std::move(fn)](const runtime::Args&) {
        fn();
        return runtime::Dynamic();
      },
      0);
}

TweenObject::~TweenObject() { TweenManager::forget(*this); }

void TweenObject::_tween(const EasingFunction* easing, std::int32_t duration) {
  this->easing = easing != nullptr ? easing : Easing::linear;
  this->duration = duration;
  // Registered only when not listed yet: a restart from inside the tween's own
  // completion (its active flag already cleared) must not list it twice, and
  // a tween left flagged active by a reset still gets its entry back.
  if (activeIndex_ < 0) TweenManager::markActive(this);
  time = 0;
  active = true;
  paused = false;
  updated = false;
  finished = false;
  if (this->duration == 0) {
    this->duration = 1;
    TweenManager::finish(this);
  }
}

void TweenObject::update(std::int32_t elapsed) {
  if (paused) return;
  time = wrapAdd(time, elapsed);
  if (time > duration) time = duration;
  updateValue();
  updated = true;
  if (time == duration) {
    active = false;
    finished = true;
    runCallback(onUpdate);
    runCallback(onComplete);
  } else {
    runCallback(onUpdate);
  }
}

TweenObject* TweenObject::doOnUpdate(TweenCallback callback) {
  onUpdate = std::move(callback);
  return this;
}

TweenObject* TweenObject::doOnComplete(TweenCallback callback) {
  onComplete = std::move(callback);
  return this;
}

double TweenObject::fraction() const { return static_cast<double>(time) / static_cast<double>(duration); }

const EasingFunction& TweenObject::curve() const { return easing != nullptr ? *easing : *Easing::linear; }

void TweenObject::runCallback(const TweenCallback& slot) {
  // Held by a copy, so a callback that replaces or clears itself keeps
  // running on a live function.
  const TweenCallback running = slot;
  if (!running || !running->fn) return;
  struct Depth {
    Depth() { ++TweenManager::callbackDepth(); }
    ~Depth() { --TweenManager::callbackDepth(); }
  } depth;
  try {
    running->fn(runtime::Args{});
  } catch (const std::exception& e) {
    Log::fullError("Error in tween callback", e);
  } catch (...) {
    Log::error("Error in tween callback: unknown error");
  }
}

}  // namespace zorbyne::utils::motion
