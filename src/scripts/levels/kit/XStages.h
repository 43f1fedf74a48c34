// Stages keyed on the hero's x (scene 193): a stage runs when the hero's rounded x, read
// afresh, is at least its threshold and the level's stage counter passes its test; the
// stage sets the counter to its next value, so it runs once, and a later stage may run
// in the same step.
//
//   constexpr XStage STAGE_1{528, 1, 2}, STAGE_4{2190, 5, 5, XStage::Unless};
//   if (STAGE_1.reached(*_Hero, _SceneNumber)) {
//     _SceneNumber = STAGE_1.next;
//     ...
//   }
#pragma once

#include "scripts/support/Support.h"

namespace scripts {

struct XStage {
  enum Test { When, Unless };
  // The hero's x at least this.
  double fromX;
  // The counter it needs (When), or the one it must not have (Unless).
  double counter;
  // The counter it leaves.
  double next;
  Test test = When;

  bool reached(Actor& hero, double stageCounter) const {
    return hero.getX() >= fromX && (test == When ? stageCounter == counter : stageCounter != counter);
  }
};

}  // namespace scripts
