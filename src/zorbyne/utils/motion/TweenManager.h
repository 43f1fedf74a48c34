#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/Object.h"
#include "zorbyne/utils/motion/TweenObject.h"
#include "zorbyne/utils/motion/TweenTimer.h"

namespace zorbyne::utils::motion {

// The one place where running tweens advance: the engine calls update once per
// 10 ms step, before anything else in the step. All state is static.
class TweenManager {
  SKV_STATIC_CLASS_EXTERN(TweenManager, "com.zorbyne.utils.motion.TweenManager")

  TweenManager() = delete;

  // Settles last step's finished tweens, then advances every active tween,
  // newest first, moving those that complete to the finished list.
  static void update(std::int32_t elapsed);
  SKV_STATIC(update);

  // Stops a running tween at once: no completion, no callbacks.
  static void cancel(TweenObject* tween);
  SKV_STATIC(cancel);
  // Completes a running tween at once: end value, onUpdate, onComplete.
  static void finish(TweenObject* tween);
  SKV_STATIC(finish);
  // Appends the tween to the active list.
  static void markActive(TweenObject* tween);
  SKV_STATIC(markActive);
  // A linear timer started for the duration. The manager keeps it alive while
  // it runs, so the caller may drop its reference.
  static std::shared_ptr<TweenTimer> timer(std::int32_t duration);
  SKV_STATIC(timer);
  // Empties both lists (whole-game reload); the tweens keep their flags.
  static void resetStatics();
  SKV_STATIC(resetStatics);

  static const std::vector<TweenObject*>& activeObjects();
  static const std::vector<TweenObject*>& finishedObjects();

 private:
  friend class TweenObject;

  static void removeActive(TweenObject& tween);
  static void pushFinished(TweenObject& tween);
  static void forget(TweenObject& tween);
  static void pruneTimers();
  // Callbacks running right now; timers are only freed when none is.
  static int& callbackDepth();
};

}  // namespace zorbyne::utils::motion
