#include "scripts/levels/SceneEvents_14_to_30.h"

namespace scripts {

// ---- scene 14 ----

void SceneEvents_14::init() {
  findHero(_Hero);
  for (Actor& p : liveActorsOfType(600)) {
    _Fake1 = p;
    p.growTo(1.0, 7.0, 0.01, linear());
  }
}

void SceneEvents_14::_customEvent_trigger_1() {
  _Fake1->setYVelocity(20.0);
  playTrapSound(731);
  after(2000, [this] { _Fake1->setYVelocity(0.0); });
}

}  // namespace scripts
