// The four tweens of one actor: position, angle, opacity and scale.
#pragma once

#include "zorbyne/utils/motion/TweenFloat.h"
#include "zorbyne/utils/motion/TweenFloat2.h"

namespace zorbyne::models::actor {

class ActorTweenProperties {
 public:
  utils::motion::TweenFloat2 xy;
  utils::motion::TweenFloat angle;
  utils::motion::TweenFloat alpha;
  utils::motion::TweenFloat2 realScaleXY;

  void pause();
  void unpause();
  // Running tweens leave the manager without completing.
  void cancel();
};

}  // namespace zorbyne::models::actor
