/*
 * Pauses, resumes or cancels the four tweens of an actor together; pausing just sets flags on
 * them, while cancelling goes through TweenManager.
 */
#include "zorbyne/models/actor/ActorTweenProperties.h"

#include "zorbyne/utils/motion/TweenManager.h"

namespace zorbyne::models::actor {

using utils::motion::TweenManager;

void ActorTweenProperties::pause() {
  xy.paused = true;
  angle.paused = true;
  alpha.paused = true;
  realScaleXY.paused = true;
}

void ActorTweenProperties::unpause() {
  xy.paused = false;
  angle.paused = false;
  alpha.paused = false;
  realScaleXY.paused = false;
}

void ActorTweenProperties::cancel() {
  // Tweens that are not active are skipped, so cancel does nothing when none is running.
  if (xy.active) TweenManager::cancel(&xy);
  if (angle.active) TweenManager::cancel(&angle);
  if (alpha.active) TweenManager::cancel(&alpha);
  if (realScaleXY.active) TweenManager::cancel(&realScaleXY);
}

}  // namespace zorbyne::models::actor
