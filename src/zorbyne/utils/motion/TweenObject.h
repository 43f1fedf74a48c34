#pragma once

#include <cstdint>
#include <functional>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "zorbyne/utils/motion/EasingFunction.h"

namespace zorbyne::utils::motion {

class TweenManager;

// A no-argument function value; its result is ignored.
using TweenCallback = runtime::FunctionRef;

// Wraps engine code as a callback: t.doOnComplete(callback([this] { ... })).
TweenCallback callback(std::function<void()> fn);

// One run over whole milliseconds along an easing curve. Owners create a tween
// once and restart it as often as they like; the manager only references it.
// A tween is never copied (the manager's lists point at it), and its destructor
// unlinks it from the manager, so an owner may free it at any time except from
// inside one of its own callbacks.
class TweenObject : public runtime::Object {
  SKV_CLASS_EXTERN(TweenObject, runtime::Object, "com.zorbyne.utils.motion.TweenObject")

  TweenObject() = default;
  TweenObject(const TweenObject&) = delete;
  TweenObject& operator=(const TweenObject&) = delete;
  ~TweenObject() override;

  const EasingFunction* easing = nullptr;
  SKV_FIELD(easing);
  std::int32_t time = 0;
  SKV_FIELD(time);
  std::int32_t duration = 0;
  SKV_FIELD(duration);
  bool active = false;
  SKV_FIELD(active);
  bool paused = false;
  SKV_FIELD(paused);
  bool updated = false;
  SKV_FIELD(updated);
  bool finished = false;
  SKV_FIELD(finished);
  TweenCallback onUpdate;
  SKV_FIELD(onUpdate);
  TweenCallback onComplete;
  SKV_FIELD(onComplete);

  // Starts or restarts the run; subclasses set their values first.
  void _tween(const EasingFunction* easing, std::int32_t duration);
  SKV_METHOD(_tween);

  // One advance by the elapsed milliseconds; called by the manager.
  void update(std::int32_t elapsed);
  SKV_METHOD(update);

  virtual void updateValue() {}
  SKV_METHOD(updateValue);

  TweenObject* doOnUpdate(TweenCallback callback);
  SKV_METHOD(doOnUpdate);
  TweenObject* doOnComplete(TweenCallback callback);
  SKV_METHOD(doOnComplete);

 protected:
  // time / duration as doubles, for the value mix of the subclasses.
  double fraction() const;
  // The curve, falling back to linear for a tween advanced before any start.
  const EasingFunction& curve() const;

 private:
  friend class TweenManager;

  static void runCallback(const TweenCallback& slot);

  // Manager bookkeeping: slot in the active list (-1 when not listed), how
  // often the finished list holds this tween, and the walk that last saw it.
  std::int32_t activeIndex_ = -1;
  std::int32_t finishedEntries_ = 0;
  std::uint64_t walkStamp_ = 0;
};

}  // namespace zorbyne::utils::motion
