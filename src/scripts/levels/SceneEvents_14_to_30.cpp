/*
 * Runs the traps of a set of platform levels, one scene class per level. An init() typically binds
 * the hero and then stretches, hides or remembers live actors picked by numeric type. The trigger
 * events move those actors by a velocity held for two seconds, by a timed glide or by a direct
 * change of position. Longer traps are chains of timers whose delays count from the trigger, so
 * changing a distance or rate can make neighbouring steps overlap. Handlers that use _Fake1 or
 * _Fake2 rely on init() having bound them.
 */
#include "scripts/levels/SceneEvents_14_to_30.h"

#include "runtime/Registry.h"
#include "scripts/flow/FlowToolkit.h"
#include "scripts/levels/LevelScripts.h"
#include "scripts/levels/kit/StretchAll.h"

namespace scripts {

// ---- scene 14 ----

void SceneEvents_14::init() {
  findHero(_Hero);
  for (Actor& p : liveActorsOfType(600)) {
    // Each pass overwrites _Fake1, so with several live 600 actors all are stretched but only the
    // last one is moved by trigger 1.
    _Fake1 = p;
    stretch(p, 1.0, 7.0);
  }
}

void SceneEvents_14::_customEvent_trigger_1() {
  _Fake1->setYVelocity(20.0);
  playTrapSound();
  // Nothing else in this scene clears the velocity, so this timer alone ends the sinking.
  after(2000, [this] { _Fake1->setYVelocity(0.0); });
}

// ---- scene 15 ----

void SceneEvents_15::init() {
  findHero(_Hero);
  // The stretch block runs once per live floor of type 600, as the level always did;
  // running it again changes nothing.
  for ([[maybe_unused]] Actor& each : liveActorsOfType(600)) {
    for (Actor& p : liveActorsOfType(600)) {
      stretch(p, 1.0, 7.0);
      _Fake1 = p;
    }
    // This loop sits inside the outer one, so a level without a live 600 leaves the 645 actors
    // unstretched and _Fake2 unset.
    for (Actor& q : liveActorsOfType(645)) {
      stretch(q, 1.0, 7.0);
      _Fake2 = q;
    }
  }
}

void SceneEvents_15::_customEvent_trigger_1() {
  _Fake1->setYVelocity(10.0);
  playTrapSound();
  after(2000, [this] { _Fake1->setYVelocity(0.0); });
}

void SceneEvents_15::_customEvent_trigger_2() {
  _Fake2->setYVelocity(20.0);
  playTrapSound();
  after(2000, [this] { _Fake2->setYVelocity(0.0); });
}

// ---- scene 16 ----

void SceneEvents_16::init() {
  findHero(_Hero);
  stretchAll(600, 7.0, 7.0);
  stretchAll(645, 7.0, 7.0);
}

void SceneEvents_16::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(600)) glide(a, LEFT, 64, 100);
  for (Actor& b : liveActorsOfType(645)) glide(b, LEFT, 64, 100);
}

// ---- scene 19 ----

void SceneEvents_19::init() { findHero(_Hero); }

void SceneEvents_19::_customEvent_trigger_1() {
  playTrapSound(732);
  // The x test is exact: a spike at 240 ends at 224 and no longer matches if the event comes
  // again.
  for (Actor& a : liveActorsOfType(609))
    if (a.getX() == 240) glide(a, LEFT, 16, 100);
}

// ---- scene 20 ----

void SceneEvents_20::init() {
  findHero(_Hero);
  for (Actor& a : liveActorsOfType(609))
    if (a.getX() == 336) after(10, [&a] { a.sendToBack(); });
}

void SceneEvents_20::_customEvent_trigger_1() {
  playTrapSound(732);
  for (Actor& a : liveActorsOfType(609))
    if (a.getX() == 272) glide(a, LEFT, 32, 100);
}

void SceneEvents_20::_customEvent_trigger_2() {
  playTrapSound(732);
  // There is no x filter here, unlike in trigger 1; 400 pixels at 50 a second take eight seconds.
  for (Actor& a : liveActorsOfType(609)) glide(a, LEFT, 400, 50);
}

// ---- scene 21 ----

void SceneEvents_21::init() { swapControlsAtStart(*this); }

// ---- scene 22 ----

void SceneEvents_22::init() {
  findHero(_Hero);
  for (Actor& p : liveActorsOfType(600)) {
    _Fake1 = p;
    stretch(p, 2.0, 3.0);
  }
}

void SceneEvents_22::_customEvent_trigger_1() {
  _Fake1->setXVelocity(15.0);
  playTrapSound();
  after(2000, [this] { _Fake1->setXVelocity(0.0); });
}

void SceneEvents_22::_customEvent_count_coins() {
  // Counting from the default of 0, the fourteenth event is the first to pass the test below.
  _CoinsTotal = _CoinsTotal + 1;
  // Sets "Steam_Ach_All_Coins" and saves once; a save that fails is logged.
  if (_CoinsTotal >= 14) flow::grantAchievement("All_Coins");
}

// ---- scene 23 ----

void SceneEvents_23::init() {
  findHero(_Hero);
  for (Actor& p : liveActorsOfType(600)) {
    stretch(p, 15.0, 7.0);
    p.sendToBack();
  }
  for (Actor& q : liveActorsOfType(645)) {
    stretch(q, 5.0, 6.99);
    q.sendToBack();
  }
}

void SceneEvents_23::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(600)) {
    // 240 pixels at 115 a second take about 2087 ms, slightly more than the 2000 ms timer, so the
    // jump falls inside the glide.
    glide(a, RIGHT, 240, 115);
    // Made after the glide: at 2000 ms the glide's step runs first, then the jump, and
    // the last nine glide steps carry the block on from 500.
    after(2000, [&a] {
      // Sent from the callback of each block, so trigger 2 arrives once per live 600, not once per
      // trigger 1.
      sendToScene("trigger_2");
      a.setX(500.0);
    });
  }
}

void SceneEvents_23::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& b : liveActorsOfType(645)) glide(b, LEFT, 16, 200);
}

// ---- scene 24 ----

void SceneEvents_24::init() {
  findHero(_Hero);
  for (Actor& p : liveActorsOfType(600)) {
    stretch(p, 7.0, 1.0);
    p.disableActorDrawing();
  }
}

// ---- scene 25 ----

void SceneEvents_25::init() { findHero(_Hero); }

void SceneEvents_25::_customEvent_trigger_1() {
  for (Actor& a : liveActorsOfType(609)) {
    // The delay grows with x, which makes the wave: a spike at x 60 lifts after 500 ms, one at x
    // 240 after 2000 ms.
    after(a.getX() / 120.0 * 1000.0, [&a] {
      a.setY(a.getY() - 16);
      playTrapSound(732);
    });
  }
}

// ---- scene 26 ----

void SceneEvents_26::init() {
  findHero(_Hero);
  stretchAll(600, 1.0, 2.0);
}

void SceneEvents_26::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(600)) {
    // Each leg ends before the next starts: up until about 256 ms, left from 1000 to 1320 ms, down
    // from 1500 to 1820 ms. The block ends at its old height, 32 pixels further left.
    glide(a, UP, 32, 125);
    after(1000, [&a] {
      playTrapSound();
      glide(a, LEFT, 32, 100);
    });
    after(1500, [&a] {
      playTrapSound();
      glide(a, DOWN, 32, 100);
    });
  }
}

// ---- scene 27 ----

void SceneEvents_27::init() {
  findHero(_Hero);
  for (Actor& p : liveActorsOfType(600)) {
    stretch(p, 13.0, 7.0);
    p.sendToBack();
  }
  stretchAll(877, 2.0, 4.0);
}

void SceneEvents_27::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(600)) glide(a, RIGHT, 16, 200);
}

void SceneEvents_27::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(600)) glide(a, RIGHT, 192, 120);
}

void SceneEvents_27::_customEvent_trigger_keys_1() { create(883, 120, 128, FRONT_LAYER); }

void SceneEvents_27::_customEvent_trigger_keys_2() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(877)) glide(a, LEFT, 32, 200);
  // The wall needs 160 ms for its 32 pixels, so it is out of the way before the keys are revealed.
  after(500, [] { revealKeys(); });
}

// ---- scene 28 ----

void SceneEvents_28::init() { findHero(_Hero); }

void SceneEvents_28::_customEvent_trigger_1() {
  for (Actor& a : liveActorsOfType(609)) {
    const double x = a.getX();
    after(x / 150.0 * 1000.0, [&a] {
      a.setY(a.getY() - 16);
      playTrapSound(732);
      // The shift is relative to the y at that moment, so a lift made by trigger 2 in the meantime
      // is kept.
      later(400, [&a] { a.setY(a.getY() + 16); });
    });
  }
}

void SceneEvents_28::_customEvent_trigger_2() {
  for (Actor& a : liveActorsOfType(609)) {
    const double w = getSceneWidth();
    const double x = a.getX();
    // The distance is measured from the right edge: in a scene 480 wide, a spike at x 230 lifts
    // after 1000 ms.
    after((w - x) / 250.0 * 1000.0, [&a] {
      a.setY(a.getY() - 16);
      playTrapSound(732);
    });
  }
}

// ---- scene 29 ----

void SceneEvents_29::init() {
  findHero(_Hero);
  stretchAll(600, 1.0, 2.0);
  stretchAll(645, 2.0, 7.0);
}

void SceneEvents_29::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(645)) glide(a, RIGHT, 32, 200);
}

void SceneEvents_29::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(600)) {
    // Up 17 and later down 32 leaves the floor 15 pixels lower. The legs take about 113, 160 and
    // 160 ms, so each is over before the next begins at 250 and 500 ms.
    glide(a, UP, 17, 150);
    after(250, [&a] {
      playTrapSound();
      glide(a, RIGHT, 32, 200);
    });
    after(500, [&a] {
      playTrapSound();
      glide(a, DOWN, 32, 200);
    });
  }
}

// ---- scene 30 ----

void SceneEvents_30::init() {
  findHero(_Hero);
  for (Actor& s : liveActorsOfType(600)) {
    // Trigger 1 depends on this match: _Fake1 is bound only when a live 600 stands at exactly x
    // 256 during init().
    if (s.getX() == 256) {
      _Fake1 = s;
      stretch(s, 15.0, 3.0);
    }
    if (s.getX() == 272) {
      stretch(s, 0.5, 0.5);
      s.disableActorDrawing();
    }
  }
}

void SceneEvents_30::_customEvent_trigger_1() {
  recycleAll(602);
  playTrapSound();
  _Fake1->setYVelocity(20);
  after(2000, [this] { _Fake1->setYVelocity(0); });
}

void SceneEvents_30::_customEvent_trigger_2() {}

void registerLevels14to30(runtime::Registry& registry) {
  // Only the classes named in this list are added by the call, so a new scene needs an entry here
  // as well as its definition.
  registry.addAll<SceneEvents_14, SceneEvents_15, SceneEvents_16, SceneEvents_19, SceneEvents_20, SceneEvents_21,
                  SceneEvents_22, SceneEvents_23, SceneEvents_24, SceneEvents_25, SceneEvents_26, SceneEvents_27,
                  SceneEvents_28, SceneEvents_29, SceneEvents_30>();
}

}  // namespace scripts
