/*
 * Runs the traps of the levels numbered 50 to 65. Each init looks up the hero where needed,
 * resizes or hides actors and, in the warp scenes 60, 62 and 63, registers an update handler that
 * tracks the arrow keys. After that the level reacts through its custom events, which pick live
 * actors by type and often by exact x, then slide, resize, warp or create things. Longer sequences
 * are built from delayed callbacks whose times must leave room for the slide before them. Because
 * actors are found by their current position, a trigger that moves one sideways also decides which
 * later tests still match it.
 */
#include "scripts/levels/SceneEvents_50_to_65.h"

#include <initializer_list>

#include "runtime/Registry.h"
#include "scripts/levels/LevelScripts.h"
#include "scripts/levels/kit/StretchAll.h"

namespace scripts {

// ---- scene 50 ----

void SceneEvents_50::init() {
  findHero(_Hero);
  // With several live 600 actors all are stretched, but _Fake1 and _Fake1xPos keep the last one
  // visited, and that is the one trigger 1 moves.
  for (Actor& a : liveActorsOfType(600)) {
    stretch(a, 17.0, 5.0);
    _Fake1 = a;
    _Fake1xPos = a.getX();
  }
  stretchAll(645, 1.0, 7.0);
}

void SceneEvents_50::_customEvent_trigger_1() {
  playTrapSound();
  after(500, [this] {
    // 256 steps whose spacing shrinks from 20 ms to under 5: step k after
    // k / (k / 5 + 50) * 1000 ms, each moving whatever _Fake1 holds then.
    for (std::int32_t k = 0; k < 256; ++k) {
      // Worked through, k = 1 runs after 1 / 50.2 s, about 20 ms, and k = 255 after 255 / 101 s,
      // about 2525 ms. The 256 px slide thus ends some 3 s after the trigger, counting the 500 ms
      // lead. k is copied to a double so that k / 5 keeps its fraction.
      const double kd = k;
      after(kd / (kd / 5 + 50) * 1000, [this] { nudge(*_Fake1, Axis::X, -1); });
    }
  });
}

void SceneEvents_50::_customEvent_trigger_2() {
  for (Actor& q : liveActorsOfType(645)) {
    glide(q, UP, 32, 100);
    // The rise takes 32 steps 10 ms apart, about 320 ms, so it has ended before the way down
    // begins at 500 ms. A longer or slower rise would overlap with it. The capture refers to the
    // actor itself, not to the loop variable, so it outlasts the loop.
    after(500, [&q] { glide(q, DOWN, 32, 100); });
  }
}

// ---- scene 52 ----

namespace {

void shakeAndSound() {
  Script::startShakingScreen(0.004, 0.2);
  playTrapSound(732);
}

}  // namespace

void SceneEvents_52::init() {
  swapControlsAtStart(*this);
  stretchAll(600, 1.0, 10.0);
}

void SceneEvents_52::_customEvent_trigger_1() {
  // The controls are written only while the hero is present; the shake and sound follow either
  // way.
  if (isPresent(_Hero)) writeWalkControls(*this, _Hero, false);
  shakeAndSound();
}

void SceneEvents_52::_customEvent_trigger_2() {
  if (isPresent(_Hero)) writeWalkControls(*this, _Hero);
  shakeAndSound();
}

void SceneEvents_52::_customEvent_trigger_3() { _customEvent_trigger_1(); }

void SceneEvents_52::_customEvent_trigger_4() { shakeAndSound(); }

// ---- scene 53 ----

void SceneEvents_53::init() { findHero(_Hero); }

void SceneEvents_53::_customEvent_trigger_1() {
  playTrapSound();
  // The sound has already played by this point; only the pushes depend on the hero, although they
  // act on the 659 actors.
  if (!isPresent(_Hero)) return;
  for (Actor& c : liveActorsOfType(659)) series(1000, 150, [&c] { c.pushInDirection(0, 1.0); });
}

void SceneEvents_53::_customEvent_trigger_keys_1() {
  playTrapSound();
  for (Actor& k : liveActorsOfType(877)) glide(k, LEFT, 32, 200);
  // The slide of 32 steps at 200 a second takes about 160 ms, so the keys appear once the wall has
  // come to rest.
  after(500, [] { revealKeys(); });
}

// ---- scene 55 ----

void SceneEvents_55::init() { findHero(_Hero); }

void SceneEvents_55::_customEvent_trigger_1() {
  // The arguments are the target width and height factors, then the seconds. They are targets
  // rather than multipliers: trigger 2 asks for height 0.5 whatever height this growth has
  // reached.
  if (isPresent(_Hero)) _Hero->growTo(1.0, 3.5, 2.0, linear());
}

void SceneEvents_55::_customEvent_trigger_2() {
  if (isPresent(_Hero)) _Hero->growTo(1.0, 0.5, 0.5, linear());
  playTrapSound(732);
  for (Actor& s : liveActorsOfType(609))
    if (s.getX() == 224) glide(s, DOWN, 16, 50);
}

void SceneEvents_55::_customEvent_trigger_3() {
  if (isPresent(_Hero)) _Hero->growTo(1.0, 12.0, 2.5, linear());
}

// ---- scene 56 ----

void SceneEvents_56::init() {
  findHero(_Hero);
  stretchAll(600, 5.0, 2.0);
}

void SceneEvents_56::_customEvent_trigger_1() {
  if (isPresent(_Hero)) _Hero->growTo(0.2, 1.0, 1.0, linear());
}

void SceneEvents_56::_customEvent_trigger_2() {
  for (Actor& b : liveActorsOfType(600)) {
    playTrapSound();
    glide(b, RIGHT, 6, 50);
    // The hero is tested when the second has passed, not when the trigger fires, so a hero lost in
    // the pause cancels the long slide. With both slides a block travels 6 + 58 = 64 px, the
    // second part taking about 0.6 s.
    after(1000, [this, &b] {
      if (isPresent(_Hero)) glide(b, RIGHT, 58, 100);
    });
  }
}

void SceneEvents_56::_customEvent_trigger_3() {
  if (isPresent(_Hero)) _Hero->growTo(10.0, 1.0, 1.0, linear());
  for (Actor& s : liveActorsOfType(621))
    if (s.getX() == 272) glide(s, UP, 16, 100);
}

void SceneEvents_56::_customEvent_trigger_4() {
  if (isPresent(_Hero)) _Hero->growTo(0.25, 0.25, 0.1, linear());
}

void SceneEvents_56::_customEvent_trigger_5() {
  if (isPresent(_Hero)) _Hero->growTo(1.0, 1.0, 0.5, linear());
}

// ---- scene 57 ----

void SceneEvents_57::init() {
  findHero(_Hero);
  stretchAll(600, 5.0, 2.0);
}

void SceneEvents_57::_customEvent_trigger_1() {
  if (isPresent(_Hero)) _Hero->growTo(20.0, 1.0, 6.0, linear());
  // A wave from left to right at 108 px a second, timed by x when the event runs.
  for (Actor& p : liveActorsOfType(609)) {
    // Only spikes below y 128 join the wave. One at x 216 waits 216 / 108 = 2 s, then needs about
    // half a second for its 16 px at 30 steps a second.
    if (p.getY() > 128) {
      after(p.getX() / 108 * 1000, [&p] {
        playTrapSound(732);
        glide(p, UP, 16, 30);
      });
    }
  }
}

void SceneEvents_57::_customEvent_trigger_2() {
  // Full width is reached after 0.2 s and held until 2.5 s; the return to normal size then takes
  // another second.
  if (isPresent(_Hero)) _Hero->growTo(28.0, 1.0, 0.2, linear());
  after(2500, [this] { _Hero->growTo(1.0, 1.0, 1.0, linear()); });
}

// ---- scene 58 ----

void SceneEvents_58::init() {
  findHero(_Hero);
  stretchAll(645, 2.0, 1.0);
}

void SceneEvents_58::_customEvent_trigger_1() {
  if (isPresent(_Hero)) _Hero->growTo(0.5, 0.5, 0.5, linear());
  // The actors are looked up inside the callback, so the slide takes those alive 250 ms later
  // rather than those alive when the trigger fired.
  after(250, [] {
    for (Actor& p : liveActorsOfType(600)) {
      playTrapSound();
      glide(p, LEFT, 6, 100);
    }
  });
}

void SceneEvents_58::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& s : liveActorsOfType(661))
    if (s.getX() == 256) glide(s, DOWN, 6, 100);
}

void SceneEvents_58::_customEvent_trigger_3() {
  if (isPresent(_Hero)) _Hero->growTo(16.0, 1.0, 5.0, linear());
  for (Actor& p : liveActorsOfType(609)) {
    if (p.getX() == 202) {
      playTrapSound(732);
      glide(p, RIGHT, 6, 100);
    }
    // The y test shares out the spikes at x 310: those at y 160 move here, those at y 96 in
    // trigger 4.
    if (p.getX() == 310 && p.getY() == 160) glide(p, LEFT, 6, 100);
  }
  after(750, [] {
    playTrapSound(732);
    create(661, 240, 144, FRONT_LAYER);
    // The turn has to come before the next create, because lastCreated would then return the 665
    // actor instead.
    lastCreated()->setAngle(HALF_TURN);
    create(665, 240, 140, FRONT_LAYER);
  });
}

void SceneEvents_58::_customEvent_trigger_4() {
  if (isPresent(_Hero)) _Hero->growTo(2.0, 2.0, 0.5, linear());
  for (Actor& p : liveActorsOfType(609)) {
    if (p.getX() == 218) {
      playTrapSound(732);
      glide(p, RIGHT, 6, 100);
    }
    if (p.getX() == 310 && p.getY() == 96) glide(p, LEFT, 6, 100);
  }
}

void SceneEvents_58::_customEvent_trigger_5() {
  after(750, [] {
    create(661, 273, 144, FRONT_LAYER);
    lastCreated()->setAngle(HALF_TURN);
    create(667, 273, 140, FRONT_LAYER);
    playTrapSound(732);
  });
}

void SceneEvents_58::_customEvent_trigger_6() {
  if (isPresent(_Hero)) _Hero->growTo(1.0, 1.0, 0.5, linear());
  for (Actor& s : liveActorsOfType(621)) {
    playTrapSound(732);
    glide(s, UP, 6, 100);
  }
  for (Actor& b : liveActorsOfType(645)) {
    playTrapSound();
    glide(b, RIGHT, 16, 100);
  }
}

// ---- scene 59 ----

void SceneEvents_59::init() {
  findHero(_Hero);
  stretchAll(600, 10.0, 7.0);
  stretchAll(645, 1.0, 3.0);
}

void SceneEvents_59::_customEvent_trigger_1() {
  if (isPresent(_Hero)) _Hero->growTo(6.0, 6.0, 0.5, linear());
}

void SceneEvents_59::_customEvent_trigger_2() {
  if (isPresent(_Hero)) _Hero->growTo(0.25, 0.25, 0.25, linear());
  for (Actor& b : liveActorsOfType(645)) glide(b, LEFT, 16, 100);
  // The 645 blocks need only about 160 ms for their 16 px, so they have long stopped when the 600
  // blocks start their 80 px rise.
  after(1000, [] {
    for (Actor& b : liveActorsOfType(600)) glide(b, UP, 80, 100);
  });
}

void SceneEvents_59::_customEvent_trigger_4() {
  if (isPresent(_Hero)) _Hero->growTo(50.0, 50.0, 6.0, linear());
  // The 661 actor at x 248 and the 665 actors get the same distance and rate, so they rise in
  // step. Change both calls together.
  for (Actor& s : liveActorsOfType(661))
    if (s.getX() == 248) glide(s, UP, 96, 100);
  for (Actor& t : liveActorsOfType(665)) glide(t, UP, 96, 100);
}

void SceneEvents_59::_customEvent_trigger_5() {
  if (isPresent(_Hero)) _Hero->growTo(1.0, 1.0, 0.2, linear());
}

// ---- scene 60 ----

void SceneEvents_60::init() {
  findHero(_Hero);
  // The handler is given by name, so the string must match the method's name exactly.
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_60::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  trackArrowKeys(_ArrowKeys);
}

void SceneEvents_60::_customEvent_warp() { heroWarp(*this); }

void SceneEvents_60::_customEvent_trigger_1() {
  warpTo(*this, 240, 32);
  create(604, 136, 176, FRONT_LAYER);
  // The new actor and the 619 hazard at x 136 get the same speed and so travel together.
  lastCreated()->setXVelocity(2.0);
  for (Actor& h : liveActorsOfType(619))
    if (h.getX() == 136) h.setXVelocity(2.0);
}

void SceneEvents_60::_customEvent_trigger_2() {
  warpTo(*this, 336, 32);
  // Every 619 actor is stopped, since the one set off by trigger 1 has left x 136 and can no
  // longer be picked by that value.
  for (Actor& h : liveActorsOfType(619)) h.setXVelocity(0);
}

void SceneEvents_60::_customEvent_trigger_3() {
  for (Actor& h : liveActorsOfType(619))
    if (h.getX() == 256) h.setYVelocity(30.0);
}

void SceneEvents_60::_customEvent_trigger_4() {
  for (Actor& h : liveActorsOfType(619))
    if (h.getX() == 352) glide(h, RIGHT, 32, 100);
}

void SceneEvents_60::_customEvent_trigger_5() { warpTo(*this, 432, 32); }

// ---- scene 62 ----

void SceneEvents_62::init() {
  findHero(_Hero);
  // The hazard at x 432 is drawn behind its layer until trigger 7, which finds it by the same x
  // and lifts it 32 px.
  for (Actor& h : liveActorsOfType(619))
    if (h.getX() == 432) h.moveToBottom();
  for (Actor& d : liveActorsOfType(EXIT_DOOR)) d.moveToTop();
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_62::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  trackArrowKeys(_ArrowKeys);
}

void SceneEvents_62::_customEvent_warp() { heroWarp(*this); }

void SceneEvents_62::_customEvent_trigger_1() { warpTo(*this, 296, 32); }

void SceneEvents_62::_customEvent_trigger_2() {
  for (Actor& p : liveActorsOfType(645)) {
    playTrapSound();
    glide(p, LEFT, 16, 100);
  }
}

void SceneEvents_62::_customEvent_trigger_3() {
  for (Actor& h : liveActorsOfType(619)) {
    if (h.getX() == 160) {
      playTrapSound();
      glide(h, LEFT, 80, 100);
    }
  }
}

void SceneEvents_62::_customEvent_trigger_4() {
  for (Actor& p : liveActorsOfType(600)) {
    playTrapSound();
    glide(p, LEFT, 16, 100);
  }
}

void SceneEvents_62::_customEvent_trigger_5() { warpTo(*this, 336, 32); }

void SceneEvents_62::_customEvent_trigger_6() {
  for (Actor& h : liveActorsOfType(619)) {
    // The sound comes before the position tests, so it plays once for every 619 actor, moved or
    // not.
    playTrapSound();
    if (h.getX() == 352) glide(h, LEFT, 32, 100);
    if (h.getX() == 384) glide(h, LEFT, 16, 100);
  }
}

void SceneEvents_62::_customEvent_trigger_7() {
  warpTo(*this, 432, 32);
  for (Actor& h : liveActorsOfType(619))
    if (h.getX() == 432) glide(h, UP, 32, 100);
}

// ---- scene 63 ----

namespace {

// The blocks of one type start to fall.
void fall(ActorTypeId type) {
  for (Actor& b : liveActorsOfType(type)) b.setYVelocity(10);
}

}  // namespace

void SceneEvents_63::init() {
  findHero(_Hero);
  for (ActorTypeId type : ActorTypes{600, 645, 647, 649, 651, 653}) stretchAll(type, 2.0, 1.0);
  stretchAll(655, 7.0, 1.0);
  // Only drawing is switched off; the hazards keep their places, so warpStep can find each one by
  // x and show it when its turn comes.
  for (Actor& h : liveActorsOfType(619))
    if (h.getX() != 104) h.disableActorDrawing();
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_63::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  trackArrowKeys(_ArrowKeys);
}

void SceneEvents_63::_customEvent_warp() { heroWarp(*this); }

// One link of the chain run by triggers 1 to 6: warp, take away the current hazard, show the next,
// then run the follow-up 1.2 s later. The x values interlock. Trigger 1 removes 104 and shows 136;
// trigger 2 warps to 104, removes 136 and shows 168. Shifting one value means adjusting its
// neighbours.
void SceneEvents_63::warpStep(double warpX, double removeX, bool removeOnlyAtY96, double showX,
                              std::function<void()> afterwards) {
  warpTo(*this, warpX, 96);
  for (Actor& h : liveActorsOfType(619)) {
    // Taken away: parked at x 1000, so the next test no longer finds it.
    if (h.getX() == removeX && (!removeOnlyAtY96 || h.getY() == 96)) h.setX(1000);
    if (h.getX() == showX) h.enableActorDrawing();
  }
  after(1200, std::move(afterwards));
}

void SceneEvents_63::_customEvent_trigger_1() {
  warpStep(72, 104, false, 136, [] { fall(600); });
}
void SceneEvents_63::_customEvent_trigger_2() {
  warpStep(104, 136, false, 168, [] { fall(645); });
}
void SceneEvents_63::_customEvent_trigger_3() {
  warpStep(136, 168, false, 200, [] { fall(647); });
}
void SceneEvents_63::_customEvent_trigger_4() {
  warpStep(168, 200, false, 232, [] { fall(649); });
}
void SceneEvents_63::_customEvent_trigger_5() {
  // The flag limits the removal to y 96, so a hazard at x 232 on another height stays until
  // trigger 8.
  warpStep(200, 232, true, 264, [] { fall(651); });
}

void SceneEvents_63::_customEvent_trigger_6() {
  warpStep(232, 264, false, 296, [] {
    for (Actor& b : liveActorsOfType(653)) {
      // The sinking takes about 0.8 s, well inside the 1.5 s wait, so the block's final place is
      // the one read below.
      glide(b, DOWN, 80, 100);
      later(1500, [&b] {
        // A hazard and the trigger of trigger 8 beside the sunk block, each reading
        // the block's place afresh.
        create(619, b.getX() - 32, b.getY() - 16, FRONT_LAYER);
        create(675, b.getX() - 32, b.getY() - 16, FRONT_LAYER);
      });
    }
  });
}

void SceneEvents_63::_customEvent_trigger_7() {
  // Ends the chain: the hazard shown by trigger 6 is parked off at x 1000. Unlike the earlier
  // steps there is no warp and no wait before the 655 blocks start moving.
  for (Actor& h : liveActorsOfType(619))
    if (h.getX() == 296) h.setX(1000);
  for (Actor& b : liveActorsOfType(655)) b.setXVelocity(100);
  for (Actor& b : liveActorsOfType(657)) b.setX(1000);
}

void SceneEvents_63::_customEvent_trigger_8() {
  warpTo(*this, 320, 96);
  for (Actor& h : liveActorsOfType(619))
    if (h.getX() == 232) h.setX(1000);
}

// ---- scene 64 ----

void SceneEvents_64::init() {
  findHero(_Hero);
  for (Actor& p : liveActorsOfType(600)) {
    _Fake1 = p;
    stretch(p, 1.0, 5.0);
  }
}

void SceneEvents_64::_customEvent_trigger_1() {
  for (Actor& d : liveActorsOfType(EXIT_DOOR)) {
    // A spike left where the door stood, behind everything on the back layer.
    create(609, d.getX(), d.getY(), 2);
    lastCreated()->moveToBottom();
    playTrapSound(732);
    glide(d, RIGHT, 16, 100);
  }
}

void SceneEvents_64::_customEvent_trigger_2() {
  for (Actor& d : liveActorsOfType(EXIT_DOOR)) {
    playTrapSound(732);
    glide(d, RIGHT, 32, 100);
  }
}

// The door's place is read afresh, so this leaves a spike where the door stands now and moves it
// another 16 px.
void SceneEvents_64::_customEvent_trigger_3() { _customEvent_trigger_1(); }

void SceneEvents_64::_customEvent_trigger_4() {
  for (Actor& d : liveActorsOfType(EXIT_DOOR)) {
    glide(d, DOWN, 16, 100);
    // The door sinks for about 160 ms, jumps to x 140 while down and rises there from 210 ms on.
    // Its y ends where it began. A slower descent would still be running when the jump comes.
    after(200, [&d] { d.setX(140.0); });
    after(210, [&d] { glide(d, UP, 16, 100); });
  }
  playTrapSound();
  create(665, 192, 144, FRONT_LAYER);
}

void SceneEvents_64::_customEvent_trigger_5() {
  playTrapSound(732);
  for (Actor& s : liveActorsOfType(609))
    if (s.getX() == 256) glide(s, LEFT, 96, 150);
}

// ---- scene 65 ----

void SceneEvents_65::init() {
  findHero(_Hero);
  for (Actor& p : liveActorsOfType(600)) {
    p.disableActorDrawing();
    p.setFriction(1.0);
    stretch(p, 1.2, 1.0);
  }
}

// Raises the exit door and the undrawn platform sharing this x by the same 16 px at the same rate,
// keeping them together. The move is vertical, so x still identifies both afterwards. Triggers 1
// to 6 call it from x 256 down to 96 in steps of 32.
void SceneEvents_65::lift(double x) {
  playTrapSound();
  for (Actor& d : liveActorsOfType(EXIT_DOOR))
    if (d.getX() == x) glide(d, UP, 16, 100);
  for (Actor& p : liveActorsOfType(600))
    if (p.getX() == x) glide(p, UP, 16, 100);
}

void SceneEvents_65::_customEvent_trigger_1() { lift(256); }
void SceneEvents_65::_customEvent_trigger_2() { lift(224); }
void SceneEvents_65::_customEvent_trigger_3() { lift(192); }
void SceneEvents_65::_customEvent_trigger_4() { lift(160); }
void SceneEvents_65::_customEvent_trigger_5() { lift(128); }
void SceneEvents_65::_customEvent_trigger_6() { lift(96); }

void SceneEvents_65::_customEvent_trigger_7() {
  // The platforms sink faster than the doors, about 8 s against 10 s for the 16 px, while the door
  // at x 400 rises in well under a second. Lifted or not, every other door and every platform goes
  // down.
  playTrapSound();
  // k / 1.5 * 1000 ms: about 667 ms apart.
  for (Actor& d : liveActorsOfType(EXIT_DOOR))
    if (d.getX() != 400) glide(d, DOWN, 16, 1.5);
  // k * 0.5 * 1000 ms: 500 ms apart.
  for (Actor& p : liveActorsOfType(600)) glide(p, DOWN, 16, 2);
  for (Actor& d : liveActorsOfType(EXIT_DOOR))
    if (d.getX() == 400) glide(d, UP, 16, 25);
}

void registerLevels50to65(runtime::Registry& registry) {
  // The list skips 51, 54 and 61, so this call registers nothing for those numbers.
  registry.addAll<SceneEvents_50, SceneEvents_52, SceneEvents_53, SceneEvents_55, SceneEvents_56, SceneEvents_57,
                  SceneEvents_58, SceneEvents_59, SceneEvents_60, SceneEvents_62, SceneEvents_63, SceneEvents_64,
                  SceneEvents_65>();
}

}  // namespace scripts
