/*
 * Stages the traps of six scenes, mostly as sequences of glides whose delays are matched to the
 * length of the move before. Each init scales actors, sets friction or gravity, or hides actors,
 * and the trigger events then move the live actors of a type, often continuing from where an
 * earlier trigger left them. Scenes 96 and 98 also work at every update: 96 halts rising blocks at
 * a height, and 98 tracks the arrow keys. Scene 98 keeps a count of firings that selects the next
 * warp target.
 */
#include "scripts/levels/SceneEvents_93_to_98.h"

#include "runtime/Registry.h"
#include "scripts/levels/LevelScripts.h"
#include "scripts/levels/kit/StretchAll.h"

namespace scripts {

// ---- scene 93 ----

void SceneEvents_93::init() {
  for (Actor& hero : liveActorsOfType(HERO)) {
    _Hero = hero;
    hero.setFriction(1);
    // The gravity changes even when the hero lacks the movement behaviour.
    after(100, [&hero] {
      setMovementField(hero, "_MaxFallSpeed", 5);
      setGravity(0, 20);
    });
  }
  for (Actor& a : liveActorsOfType(600)) {
    stretch(a, 2, 3);
    a.setFriction(1);
  }
  stretchAll(645, 2, 3);
  stretchAll(647, 3, 1);
  for (Actor& a : liveActorsOfType(649)) {
    stretch(a, 3, 1);
    stripBody(a);
  }
  stretchAll(651, 3, 1);
}

void SceneEvents_93::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(609)) glide(a, UP, 16, 100);
  for (Actor& a : liveActorsOfType(600)) glide(a, UP, 96, 100);
  after(1000, [] {
    playTrapSound();
    create(604, 240, 112, FRONT_LAYER);
    // This has to follow the create call directly, since another create in between would change
    // which actor is the last one. The new actor is drawn out to ten times its height in 0.01
    // seconds.
    lastCreated()->growTo(1, 10, 0.01, linear());
    for (Actor& a : liveActorsOfType(645)) glide(a, UP, 96, 100);
  });
}

void SceneEvents_93::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(600)) glide(a, DOWN, 112, 25);
  for (Actor& a : liveActorsOfType(645)) glide(a, DOWN, 112, 25);
  for (Actor& a : liveActorsOfType(647)) glide(a, UP, 230, 30);
}

void SceneEvents_93::_customEvent_trigger_3() {
  playSawSound();
  after(500, [] { playTrapSound(); });
  for (Actor& a : liveActorsOfType(SAW)) glide(a, DOWN, 80, 50);
  // Length and rate equal those of the next loop, so both types keep their spacing over about 11
  // seconds. Type 649 had its body stripped in init, while 651 keeps its body until trigger 4.
  for (Actor& a : liveActorsOfType(649)) glide(a, UP, 332, 30);
  for (Actor& a : liveActorsOfType(651)) glide(a, UP, 332, 30);
}

void SceneEvents_93::_customEvent_trigger_4() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(651)) {
    a.growTo(0, 1, 1, linear());
    // The body is stripped only after the second in which the width shrinks to 0.
    after(1000, [&a] { stripBody(a); });
  }
}

// ---- scene 94 ----

namespace {

// Every live hero's running speed, through its movement behaviour.
void setHeroSpeed(double speed) {
  for (Actor& hero : liveActorsOfType(HERO)) setMovementField(hero, "_MaximumRunningSpeed", speed);
}

}  // namespace

void SceneEvents_94::init() {
  findHero(_Hero);
  stretchAll(SAW, 2, 2);
}

void SceneEvents_94::_customEvent_trigger_1() {
  setHeroSpeed(3);
  playSawSound();
  for (Actor& saw : liveActorsOfType(SAW))
    if (saw.getX() == 496 && saw.getY() == 64) glide(saw, LEFT, 600, 65);
  after(2000, [] {
    playTrapSound();
    for (Actor& a : liveActorsOfType(600)) glide(a, LEFT, 16, 50);
  });
}

void SceneEvents_94::_customEvent_trigger_2() {
  setHeroSpeed(20);
  playTrapSound(732);
  for (Actor& a : liveActorsOfType(609)) glide(a, UP, 16, 100);
  for (Actor& saw : liveActorsOfType(SAW)) {
    // Puts every saw, wherever trigger 1 left it, at the place that trigger 3 tests for; without
    // this, trigger 3 would roll only saws that already stood at (496, 112).
    saw.setX(496);
    saw.setY(112);
  }
}

void SceneEvents_94::_customEvent_trigger_3() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(609)) glide(a, DOWN, 16, 100);
  for (Actor& a : liveActorsOfType(645)) glide(a, LEFT, 16, 50);
  after(500, [] {
    playSawSound();
    // The place is tested 500 ms after the event. The 416 steps take a saw from x 496 to 80 in
    // about 2.3 seconds.
    for (Actor& saw : liveActorsOfType(SAW))
      if (saw.getX() == 496 && saw.getY() == 112) glide(saw, LEFT, 416, 180);
  });
}

void SceneEvents_94::_customEvent_trigger_4() {
  setHeroSpeed(3);
  after(1000, [this] {
    for (Actor& saw : liveActorsOfType(SAW)) {
      glide(saw, DOWN, 48, 50);
      after(2000, [&saw] {
        playSawSound();
        glide(saw, RIGHT, 600, 100);
      });
    }
  });
}

// ---- scene 95 ----

namespace {

// A slide: 32 one-pixel steps at 65 a second.
void slide(Actor& actor, Step step) { glide(actor, step, 32, 65); }

}  // namespace

void SceneEvents_95::init() {
  for (Actor& hero : liveActorsOfType(HERO)) {
    _Hero = hero;
    after(100, [&hero] {
      setGravity(0, 20);
      setMovementField(hero, "_MaxFallSpeed", 2);
      setMovementField(hero, "_MaximumRunningSpeed", 30);
    });
  }
  for (Actor& saw : liveActorsOfType(SAW)) {
    // The saw starts at size zero and appears after 1000 ms, growing to four times its size.
    // Triggers 2 to 5 then shrink it to 3, 2, 1 and 0.01.
    stretch(saw, 0, 0);
    after(1000, [&saw] {
      playSawSound();
      saw.growTo(4, 4, 1.5, linear());
      saw.setAnimation("B");
    });
  }
}

// Triggers 1 to 4 work down the rows of type 661, at y 64, 96, 128 and 160. A slide changes only
// x, so a row test still matches when its trigger fires again.
void SceneEvents_95::_customEvent_trigger_1() {
  for (Actor& a : liveActorsOfType(661))
    if (a.getY() == 64) slide(a, LEFT);
  for (Actor& a : liveActorsOfType(604)) slide(a, LEFT);
}

void SceneEvents_95::_customEvent_trigger_2() {
  playTrapSound(732);
  for (Actor& saw : liveActorsOfType(SAW)) saw.growTo(3, 3, 1, linear());
  for (Actor& a : liveActorsOfType(661))
    if (a.getY() == 96) slide(a, RIGHT);
  for (Actor& a : liveActorsOfType(615)) slide(a, RIGHT);
}

void SceneEvents_95::_customEvent_trigger_3() {
  playTrapSound(732);
  for (Actor& saw : liveActorsOfType(SAW)) saw.growTo(2, 2, 1, linear());
  for (Actor& a : liveActorsOfType(661))
    if (a.getY() == 128) slide(a, LEFT);
  for (Actor& a : liveActorsOfType(617)) slide(a, LEFT);
}

void SceneEvents_95::_customEvent_trigger_4() {
  playTrapSound(732);
  for (Actor& saw : liveActorsOfType(SAW)) saw.growTo(1, 1, 1, linear());
  for (Actor& a : liveActorsOfType(661)) {
    if (a.getX() == 32 && a.getY() == 160) {
      slide(a, RIGHT);
      // The slide right to x 64 takes about 492 ms, so the block rests before it returns to x 32.
      after(1000, [&a] {
        playTrapSound(732);
        slide(a, LEFT);
      });
    }
    after(1000, [&a] {
      if (a.getX() == 480 && a.getY() == 160) slide(a, LEFT);
    });
  }
  after(1000, [] {
    for (Actor& a : liveActorsOfType(665)) slide(a, LEFT);
  });
}

void SceneEvents_95::_customEvent_trigger_5() {
  playTrapSound(732);
  for (Actor& saw : liveActorsOfType(SAW)) {
    saw.growTo(0.01, 0.01, 1, linear());
    // Waits for the one-second shrink to finish, then shifts the tiny saw 100 pixels down.
    after(1000, [&saw] { saw.setY(saw.getY() + 100); });
  }
}

// ---- scene 96 ----

void SceneEvents_96::init() {
  changeGravityAfter(20, 0, 200);
  for (Actor& a : liveActorsOfType(600)) {
    a.setFriction(1);
    stretch(a, 2.95, 1);
  }
  for (ActorTypeId type : ActorTypes{645, 647, 649, 651}) {
    for (Actor& a : liveActorsOfType(type)) {
      a.setFriction(1);
      stretch(a, 3, 1);
    }
  }
  for (Actor& a : liveActorsOfType(653)) a.setFriction(1);
  for (Actor& a : liveActorsOfType(655)) {
    a.setFriction(1);
    stretch(a, 2, 10);
  }
  // Hides these actors but leaves them live, so trigger 1 can still shift them down by 32.
  for (Actor& a : liveActorsOfType(657)) a.disableActorDrawing();
  findHero(_Hero);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_96::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  // Ends the rise that trigger 2 starts. The limit is tested with <= because a moving actor need
  // not land exactly on 32, and the speed test skips actors already at rest. The other types moved
  // by trigger 2 get no such stop in this handler.
  for (Actor& a : liveActorsOfType(649))
    if (a.getY() <= 32 && a.getYVelocity() != 0) a.setYVelocity(0);
}

void SceneEvents_96::_customEvent_trigger_1() {
  setGravity(0, 175);
  for (Actor& a : liveActorsOfType(657)) a.setY(a.getY() + 32);
}

void SceneEvents_96::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(600)) a.setXVelocity(-5);
  for (Actor& a : liveActorsOfType(645)) a.setYVelocity(-3);
  for (Actor& a : liveActorsOfType(647)) a.setXVelocity(-5);
  for (Actor& a : liveActorsOfType(649)) a.setYVelocity(-3);
  for (Actor& a : liveActorsOfType(651)) a.setXVelocity(5);
  for (Actor& a : liveActorsOfType(655)) a.setYVelocity(5);
  after(5000, [] {
    for (Actor& a : liveActorsOfType(653)) a.setYVelocity(5);
  });
}

void SceneEvents_96::_customEvent_trigger_3() {
  for (Actor& hero : liveActorsOfType(HERO)) setMovementField(hero, "_MaxFallSpeed", 80);
  recycleAll(615);
}

// ---- scene 97 ----

void SceneEvents_97::init() {
  findHero(_Hero);
  stretchAll({{600, 1, 5}, {645, 1, 2}, {647, 1, 5}, {649, 1, 2}, {651, 1, 5}, {653, 2, 5}, {655, 1, 2}, {657, 1, 5}});
}

void SceneEvents_97::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& crusher : liveActorsOfType(600)) {
    // The 176 steps at 300 a second take about 587 ms. The crusher then stays down until 2000 ms
    // and goes back up by the same distance, ending at its start height.
    glide(crusher, DOWN, 176, 300);
    phaseCall(2000, crusher, UP, 176, 300);
  }
}

void SceneEvents_97::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(645)) {
    glide(a, UP, 16, 200);
    // These phases overlap: the 32 steps left run from 250 to 570 ms and the sinking starts at
    // 500, so the block moves diagonally for about 70 ms.
    phaseCall(250, a, LEFT, 32, 100);
    phaseCall(500, a, DOWN, 16, 100);
  }
  // The pillar's jerk: one return per pillar found then, each moving every pillar.
  after(1000, [] {
    playTrapSound();
    for (Actor& pillar : liveActorsOfType(647)) {
      glide(pillar, RIGHT, 6, 100);
      // The pillar ends where it began only if it is the single one of its type: with two, each
      // would go 6 right but 12 left.
      later(200, [] {
        playTrapSound();
        for (Actor& each : liveActorsOfType(647)) glide(each, LEFT, 6, 300);
      });
    }
  });
}

void SceneEvents_97::_customEvent_trigger_3() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(649)) {
    glide(a, UP, 32, 200);
    // The slide's length is read from the tile width when the phase starts.
    after(250, [&a] {
      playTrapSound();
      // With a 16-pixel tile the 176 steps at 150 a second last about 1173 ms and end before the
      // sinking at 1750 ms. With a tile wider than 20 pixels the two moves would overlap.
      glide(a, LEFT, 11 * getTileWidth(), 150);
    });
    phaseCall(1750, a, DOWN, 32, 150);
  }
  for (Actor& a : liveActorsOfType(647)) {
    phaseCall(250, a, RIGHT, 16, 150);
    phaseCall(1750, a, LEFT, 16, 150);
  }
}

void SceneEvents_97::_customEvent_trigger_4() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(653)) glide(a, RIGHT, 32, 100);
  for (Actor& crusher : liveActorsOfType(651)) {
    after(500, [&crusher] {
      playTrapSound();
      glide(crusher, DOWN, 176, 300);
      phaseCall(1500, crusher, UP, 176, 300);
    });
  }
}

void SceneEvents_97::_customEvent_trigger_5() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(655)) {
    glide(a, UP, 32, 200);
    phaseCall(500, a, DOWN, 32, 200);
  }
}

void SceneEvents_97::_customEvent_trigger_6() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(657)) glide(a, RIGHT, 16, 200);
  for (Actor& door : liveActorsOfType(EXIT_DOOR)) glide(door, RIGHT, 16, 200);
}

// ---- scene 98 ----

void SceneEvents_98::init() {
  findHero(_Hero);
  for (Actor& a : liveActorsOfType(647)) a.disableActorDrawing();
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_98::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  trackArrowKeys(_ArrowKeys);
}

// Uses the default control handling, unlike the warp of scene 92. Callers set _WarpX and _WarpY
// first.
void SceneEvents_98::_customEvent_warp() { heroWarp(*this); }

void SceneEvents_98::_customEvent_trigger_1() {
  playTrapSound();
  for (ActorTypeId type : ActorTypes{621, 600})
    for (Actor& a : liveActorsOfType(type)) glide(a, UP, 7 * getTileWidth(), 40);
  // With a 16-pixel tile the blocks need 2800 ms for their 112 pixels, so the spikes start down
  // while the blocks are still rising.
  after(2000, [] {
    playTrapSound(732);
    for (Actor& a : liveActorsOfType(609)) glide(a, DOWN, getTileWidth(), 100);
  });
}

void SceneEvents_98::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(645)) glide(a, RIGHT, 16, 120);
}

void SceneEvents_98::_customEvent_trigger_3() {
  playTrapSound(732);
  for (Actor& a : liveActorsOfType(617)) glide(a, DOWN, 16, 100);
  // Type 619 is split by height: this trigger lowers those at y 0, and trigger 4 moves those at y
  // 208 along with type 665.
  for (Actor& a : liveActorsOfType(619))
    if (a.getY() == 0) glide(a, DOWN, 16, 100);
}

void SceneEvents_98::_customEvent_trigger_4() {
  if (isPresent(_Hero)) {
    _WarpX = 192;
    _WarpY = 112;
    _customEvent_warp();
  }
  playTrapSound();
  for (Actor& a : liveActorsOfType(665)) glide(a, RIGHT, 14 * getTileWidth(), 50);
  for (Actor& a : liveActorsOfType(619))
    if (a.getY() == 208) glide(a, RIGHT, 14 * getTileWidth(), 50);
}

void SceneEvents_98::_customEvent_trigger_5() {
  // The first three firings warp further right each time.
  const double targets[] = {240, 288, 336};
  // Keeps the array index within 0 to 2. From the fourth firing on there is no warp, but the count
  // and the rearming go on. A firing without a hero uses up a target as well: if the first one
  // finds none, the next warps to 288.
  const bool hasTarget = _WarpTriggers == 0 || _WarpTriggers == 1 || _WarpTriggers == 2;
  if (hasTarget && isPresent(_Hero)) {
    _WarpX = targets[static_cast<int>(_WarpTriggers)];
    _WarpY = 112;
    _customEvent_warp();
  }
  _WarpTriggers += 1;
  after(250, [] { rearmTriggers(665); });
}

void registerLevels93to98(runtime::Registry& registry) {
  registry.addAll<SceneEvents_93, SceneEvents_94, SceneEvents_95, SceneEvents_96, SceneEvents_97, SceneEvents_98>();
}

}  // namespace scripts
