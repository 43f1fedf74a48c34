/*
 * Drives the traps of five scenes through trigger events that look up live actors by type and then
 * glide them, set a velocity or schedule later steps. In scenes 88 to 91 an update handler also
 * wraps the hero around; scene 92 registers no such handler. Saws share one type, so most saw
 * events tell them apart by their current x or y. Those tests depend on where earlier moves left
 * each saw, which ties distances, delays and coordinates together.
 */
#include "scripts/levels/SceneEvents_88_to_92.h"

#include "runtime/Registry.h"
#include "scripts/levels/LevelScripts.h"
#include "scripts/levels/kit/StretchAll.h"

namespace scripts {

// ---- scene 88 ----

void SceneEvents_88::init() {
  findHero(_Hero);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_88::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  if (isPresent(_Hero)) wrapAround(*_Hero);
}

void SceneEvents_88::_customEvent_trigger_1() {
  playSawSound();
  for (Actor& saw : liveActorsOfType(SAW)) glide(saw, UP, 96, 100);
  for (Actor& a : liveActorsOfType(609)) glide(a, UP, 16, 100);
}

void SceneEvents_88::_customEvent_trigger_2() {
  playTrapSound();
  for (Actor& saw : liveActorsOfType(SAW)) glide(saw, RIGHT, 32, 50);
}

// ---- scene 89 ----

void SceneEvents_89::init() {
  findHero(_Hero);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_89::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  if (isPresent(_Hero)) wrapAround(*_Hero);
}

void SceneEvents_89::_customEvent_trigger_1() {
  playTrapSound();
  for (Actor& door : liveActorsOfType(EXIT_DOOR)) glide(door, RIGHT, 32, 100);
  for (Actor& a : liveActorsOfType(609)) glide(a, UP, 16, 100);
}

// ---- scene 90 ----

void SceneEvents_90::init() {
  findHero(_Hero);
  stretchAll(SAW, 2, 2);
  for (ActorTypeId type : ActorTypes{600, 645, 647, 649}) stretchAll(type, 1, 3);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_90::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  if (isPresent(_Hero)) wrapAround(*_Hero);
}

// The 48 steps at 100 a second take 480 ms, just inside the 500 ms delays in triggers 2 and 4.
// Trigger 4 spells out the same move because it adds a later step per actor.
void SceneEvents_90::rise(ActorTypeId type) {
  for (Actor& a : liveActorsOfType(type)) glide(a, UP, 48, 100);
}

void SceneEvents_90::_customEvent_trigger_1() {
  playTrapSound();
  rise(600);
}

void SceneEvents_90::_customEvent_trigger_2() {
  playTrapSound();
  after(500, [] { playSawSound(); });
  rise(645);
  for (Actor& saw : liveActorsOfType(SAW))
    if (saw.getY() == 232) glide(saw, RIGHT, 432, 40);
}

void SceneEvents_90::_customEvent_trigger_3() {
  playTrapSound();
  rise(647);
}

void SceneEvents_90::_customEvent_trigger_4() {
  playTrapSound();
  for (Actor& a : liveActorsOfType(649)) {
    glide(a, UP, 48, 100);
    // The 480 ms rise is over by now; the block becomes slightly narrower and keeps its triple
    // height.
    after(500, [&a] { stretch(a, 0.95, 3); });
  }
}

void SceneEvents_90::_customEvent_trigger_5() {
  playSawSound();
  for (Actor& saw : liveActorsOfType(SAW))
    if (saw.getY() == 80) glide(saw, LEFT, 20, 100);
}

// ---- scene 91 ----

void SceneEvents_91::init() {
  findHero(_Hero);
  stretchAll(SAW, 0.9, 0.9);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_91::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  if (isPresent(_Hero)) wrapAround(*_Hero);
}

void SceneEvents_91::_customEvent_trigger_1() {
  playTrapSound(732);
  for (Actor& a : liveActorsOfType(609)) glide(a, UP, 16, 100);
}

// The saw is found by its start row. It rises from y 144 to 136 in 80 ms, waits until 500 ms and
// then keeps the direction chosen at that moment, even if the hero passes it. A second firing
// during the chase finds no saw at 144.
void SceneEvents_91::_customEvent_trigger_2() {
  playSawSound();
  for (Actor& saw : liveActorsOfType(SAW)) {
    if (saw.getY() != 144) continue;
    glide(saw, UP, 8, 100);
    // The chase: towards the hero as it stands then (equal x goes right).
    after(500, [this, &saw] {
      if (isPresent(_Hero)) saw.setXVelocity(_Hero->getX() < saw.getX() ? -9 : 9);
    });
    after(5000, [&saw] { park(saw, -1000); });
  }
}

void SceneEvents_91::_customEvent_trigger_3() {
  for (Actor& saw : liveActorsOfType(SAW)) {
    playTrapSound(732);
    if (saw.getY() != 112) continue;
    glide(saw, UP, 8, 100);
    // The 8 steps up end after 80 ms, and the way down brings the saw back to y 112, where a later
    // firing finds it again.
    after(250, [&saw] {
      playTrapSound(732);
      glide(saw, DOWN, 8, 100);
    });
  }
}

void SceneEvents_91::_customEvent_trigger_4() {
  _Trigger4 = true;
  playSawSound();
  for (Actor& saw : liveActorsOfType(SAW)) {
    if (saw.getY() != 96) continue;
    saw.setXVelocity(11);
    after(5000, [&saw] { park(saw); });
  }
}

void SceneEvents_91::_customEvent_trigger_5() {
  // Triggers 4 and 5 use the same saw row, y 96. Once trigger 4 has fired, this one does nothing;
  // in the other order trigger 4 still acts and sets the speed to 11. The nested timers below park
  // the saw after 10000 ms, twice the wait of trigger 4.
  if (_Trigger4) return;
  playSawSound();
  for (Actor& saw : liveActorsOfType(SAW)) {
    if (saw.getY() != 96) continue;
    saw.setXVelocity(20);
    after(5000, [this, &saw] { after(5000, [&saw] { park(saw); }); });
  }
}

// Two saws are told apart by their start place. The one at (432, 80) rises to y 64, rolls left to
// x 256 by about 1960 ms, rests, shoots right at 3500 ms and is parked at 10000 ms. The one at
// (-16, 64) starts right at 2000 ms and is parked 12000 ms after the event.
void SceneEvents_91::_customEvent_trigger_6() {
  for (Actor& saw : liveActorsOfType(SAW)) {
    if (saw.getY() == 80 && saw.getX() == 432) {
      playSawSound();
      glide(saw, UP, 16, 100);
      after(200, [&saw] { glide(saw, LEFT, 176, 100); });
      after(3500, [&saw] {
        playSawSound();
        saw.setXVelocity(9);
      });
      after(10000, [&saw] { park(saw); });
    }
    if (saw.getY() == 64 && saw.getX() == -16) {
      after(2000, [this, &saw] {
        playSawSound();
        saw.setXVelocity(10);
        after(10000, [&saw] { park(saw); });
      });
    }
  }
}

void SceneEvents_91::_customEvent_trigger_7() {
  for (Actor& saw : liveActorsOfType(SAW)) {
    if (saw.getY() != -8 || saw.getX() != -72) continue;
    playSawSound();
    stretch(saw, 6, 6);
    saw.setXVelocity(16);
    after(5000, [&saw] { park(saw); });
  }
}

void SceneEvents_91::_customEvent_trigger_keys_1() { create(883, 352, 24, FRONT_LAYER); }

void SceneEvents_91::_customEvent_trigger_keys_2() {
  playSawSound();
  for (Actor& wall : liveActorsOfType(877)) glide(wall, DOWN, 16, 100);
  // The walls need 160 ms for their 16 steps, so they have stopped when the keys are revealed.
  after(300, [] { revealKeys(); });
}

// ---- scene 92 ----

void SceneEvents_92::init() {
  findHero(_Hero);
  stretchAll(600, 1, 9);
}

// The warp of this level: no control is re-pressed or tapped.
void SceneEvents_92::_customEvent_warp() { heroWarp<WarpControls::Untouched>(*this); }

// The saw circuit: five walks over the saws, at the event and after 2250, 3250, 7000
// and 8000 ms, each with its cue per saw and its tests on the saw's x. T, the tile
// width, is read when a walk runs.
void SceneEvents_92::_customEvent_trigger_1() {
  // The walks chain only with a tile width of 16: 32 + 16 * 16 = 288, 416 - 18 * 16 = 128 and 32 +
  // 24 = 56 are the x values that later walks look for. Another distance or tile width breaks the
  // chain.
  for (Actor& saw : liveActorsOfType(SAW)) {
    playSawSound();
    if (saw.getX() == 32) glide(saw, RIGHT, 16 * getTileWidth(), 90);
  }
  after(2250, [] {
    for (Actor& saw : liveActorsOfType(SAW)) {
      playTrapSound(732);
      if (saw.getX() == 416) glide(saw, UP, getTileWidth(), 120);
    }
  });
  after(3250, [] {
    for (Actor& saw : liveActorsOfType(SAW)) {
      playSawSound();
      // The first saw needs about 2844 ms for its 256 pixels, so it has reached x 288 by now. A
      // second later it is put back at x 32, where the walk at 7000 ms looks for it.
      if (saw.getX() == 288) {
        glide(saw, DOWN, getTileWidth(), 90);
        later(1000, [&saw] {
          saw.setX(32);
          saw.setY(112);
        });
      }
      if (saw.getX() == 416) glide(saw, LEFT, 18 * getTileWidth(), 70);
    }
  });
  after(7000, [] {
    for (Actor& saw : liveActorsOfType(SAW)) {
      playSawSound(732);
      if (saw.getX() == 32) glide(saw, RIGHT, static_cast<std::int32_t>(1.5 * getTileWidth()), 90);
    }
  });
  after(8000, [] {
    for (Actor& saw : liveActorsOfType(SAW)) {
      playSawSound(732);
      if (saw.getX() == 56) glide(saw, LEFT, static_cast<std::int32_t>(1.5 * getTileWidth()), 90);
      // The other saw left x 416 at 3250 ms and needs about 4114 ms for 288 pixels, so it has
      // stood at 128 since about 7364 ms.
      if (saw.getX() == 128) glide(saw, DOWN, getTileWidth(), 90);
    }
    create(604, 256, 112, FRONT_LAYER);
  });
}

void SceneEvents_92::_customEvent_trigger_2() {
  // Each spike starts 1000 ms per 150 pixels right of x 112.
  for (Actor& a : liveActorsOfType(609)) {
    after((a.getX() - 112) / 150 * 1000, [&a] {
      playTrapSound(732);
      glide(a, DOWN, 16, 30);
    });
  }
  after(1500, [] {
    playTrapSound(TRAP_SOUND, 8);
    for (Actor& a : liveActorsOfType(619)) glide(a, UP, 16, 100);
    for (Actor& a : liveActorsOfType(615)) glide(a, UP, 16, 100);
  });
}

void SceneEvents_92::_customEvent_trigger_3() {
  if (isPresent(_Hero)) {
    _WarpX = 80;
    _WarpY = 112;
    // The warp is handed the script itself, so both target fields have to be set before the call.
    _customEvent_warp();
  }
  after(500, [] {
    playSawSound(732);
    for (Actor& a : liveActorsOfType(609)) glide(a, UP, 16, 50);
    for (Actor& a : liveActorsOfType(619)) glide(a, DOWN, 17, 50);
    create(617, 400, 112, FRONT_LAYER);
  });
}

void SceneEvents_92::_customEvent_trigger_4() {
  for (Actor& door : liveActorsOfType(EXIT_DOOR)) {
    playTrapSound(732);
    glide(door, RIGHT, 48, 150);
    after(500, [&door] {
      playTrapSound(732);
      // The first glide of 320 ms is over; the door jumps to x 32 and its second glide ends at 80.
      door.setX(32);
      glide(door, RIGHT, 48, 150);
      create(665, 102, 112, FRONT_LAYER);
    });
  }
}

void SceneEvents_92::_customEvent_trigger_5() {
  playTrapSound();
  for (Actor& door : liveActorsOfType(EXIT_DOOR)) glide(door, LEFT, 16, 100);
  for (Actor& a : liveActorsOfType(600)) glide(a, LEFT, 16, 100);
}

void registerLevels88to92(runtime::Registry& registry) {
  registry.addAll<SceneEvents_88, SceneEvents_89, SceneEvents_90, SceneEvents_91, SceneEvents_92>();
}

}  // namespace scripts
