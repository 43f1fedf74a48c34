/*
 * Runs two closing scenes from timers and triggers. Scene 114 is a chain started by init: the
 * players stop and a winner is shown, the columns sink, then the prompt appears and sets
 * _ReadyToExit, without which key and button presses are dropped. Scene 101 takes its course from
 * the key count: with five keys the trigger raises the door at once, with fewer it warps the hero
 * back and arms the trigger again, so the pass can repeat, and the door rises later. If the hidden
 * exit was removed, each update also aims the scene manager's skip at that door.
 */
#include "scripts/flow/SceneEvents_114_101.h"

#include "runtime/Registry.h"
#include "scripts/flow/Design_236_236_SceneManager.h"
#include "scripts/flow/FlowScripts.h"
#include "scripts/flow/FlowTables.h"
#include "scripts/flow/FlowToolkit.h"
#include "scripts/support/Ids.h"
#include "zorbyne/behavior/ScriptImages.h"

namespace scripts {

using namespace flow;
using zorbyne::behavior::ScriptImages;

namespace {

// An absent count is tested first, so it means the keys are not held.
bool allFiveKeys() { return !gameAttribute("Keys_Acquired").isNull() && numberOf("Keys_Acquired") == 5; }

}  // namespace

// ---- scene 114: the versus winner ----

void SceneEvents_114::init() {
  _SelectedLanguage = attributeText("Language");
  const char* prompt = localized(_SelectedLanguage, PRESS_ANY_KEY);
  _PressAnyKey = prompt ? prompt : "";
  for (Actor& column : liveActorsOfType(600)) column.growTo(2, 15, 0.01, linear());
  for (Actor& column : liveActorsOfType(645)) {
    column.disableActorDrawing();
    column.growTo(1, 11, 0.01, linear());
  }
  for (Actor& hazard : liveActorsOfType(SAW)) {
    // Drawn anew for each saw, in hundredths: 175 gives a scale of 1.75 both ways, and the range
    // is 1 to 2.5. _RNG is a double, so the division keeps its fraction.
    _RNG = Script::randomInt(100, 250);
    hazard.growTo(_RNG / 100, _RNG / 100, 0.01, linear());
    after(20, [h = ActorRef(hazard)] {
      // One turn a second.
      if (Script::randomInt(1, 2) == 1) h->setAngularVelocity(-6.283185307179401);
    });
  }
  // Each step starts the next one's timer: winner at 2000, sinking at 5000, prompt at 7000,
  // counted from here.
  after(2000, [this] { stopPlayersAndShowWinner(); });
  addAnyKeyPressedListener(handler("_event_AnyKey"));
  addAnyGamepadPressedListener(handler("_event_AnyButton"));
}

void SceneEvents_114::stopPlayersAndShowWinner() {
  for (Actor& player : liveActorsOfGroup(0)) player.disableBehavior(TWO_PLAYER_MOVEMENT);
  const double half = Script::getScreenWidth() * 0.5;
  // With neither score at 5 no winner is shown, but the chain still goes on to the prompt, so the
  // scene can be left.
  if (!gameAttribute("2P_Score_P2").isNull() && numberOf("2P_Score_P2") == 5) {
    for (Actor& column : liveActorsOfType(600))
      if (column.getScreenX() < half) column.setYVelocity(4);
    create(822, 354, 84, Script::FRONT);
  } else if (!gameAttribute("2P_Score_P1").isNull() && numberOf("2P_Score_P1") == 5) {
    for (Actor& column : liveActorsOfType(600))
      if (column.getScreenX() > half) column.setYVelocity(4);
    create(822, 162, 84, Script::FRONT);
  }
  after(3000, [this] { sinkColumns(); });
}

void SceneEvents_114::sinkColumns() {
  recycleAll(822);
  for (Actor& column : liveActorsOfType(600)) {
    // Columns at 224 or beyond keep the speed they had. All are stopped after 3000, which is 1000
    // later than the prompt appears.
    if (column.getY() < 224) column.setYVelocity(15);
    after(3000, [c = ActorRef(column)] { c->setYVelocity(0); });
  }
  after(2000, [this] { showPrompt(); });
}

// Centred by the width of its text, not of its picture, which cuts a longer text.
void SceneEvents_114::showPrompt() {
  _ReadyToExit = true;
  prompt = ScriptImages::newImage(300, 32);
  ScriptImages::drawTextOnImage(prompt, _PressAnyKey, 0, 0, Script::getFont(PROMPT_FONT));
  promptInstance = std::make_shared<zorbyne::graphics::BitmapWrapper>(nullptr, prompt);
  _TextImageInstance = runtime::Dynamic(promptInstance);
  const double x = (Script::getScreenWidth() - textWidth(PROMPT_FONT, _PressAnyKey)) * 0.5;
  ScriptImages::attachImageToHUD(promptInstance, whole(x), 64);
}

void SceneEvents_114::_event_AnyKey(runtime::Dynamic) {
  if (behaviorEnabled() && _ReadyToExit) _customEvent_click_event();
}

void SceneEvents_114::_event_AnyButton(runtime::Dynamic) {
  if (behaviorEnabled() && _ReadyToExit) _customEvent_click_event();
}

void SceneEvents_114::_customEvent_click_event() {
  if (Script::isKeyPressed("Esc") || !_ReadyToExit || _SceneTransitioning) return;
  // Set before the shout, so that a second press, or a key and a button together, cannot complete
  // the scene twice.
  _SceneTransitioning = true;
  playOnChannel(CLICK_SOUND, CLICK_CHANNEL);
  Script::shoutToScene("_customEvent_level_complete", nullptr);
  ScriptImages::removeImage(promptInstance);
  ScriptImages::clearImage(prompt);
  prompt = nullptr;
  _TextImage = nullptr;
}

void SceneEvents_114::removeHalf(bool left) {
  const double middle = Script::getSceneWidth() * 0.5;
  for (Actor& block : liveActorsOfType(645)) {
    const double x = block.getX();
    // A block standing exactly on the middle is removed by neither trigger.
    if (left ? x < middle : x > middle) Script::recycleActor(&block);
  }
}

void SceneEvents_114::_customEvent_trigger_1() { removeHalf(true); }
void SceneEvents_114::_customEvent_trigger_2() { removeHalf(false); }

// ---- scene 101: the ending of the first part ----

void SceneEvents_101::init() {
  for (Actor& hero : liveActorsOfType(HERO)) _Hero = hero;
  for (Actor& block : liveActorsOfType(600)) block.growTo(2, 1.97, 0.01, linear());
  if (isTrue("Speedrunning")) {
    create(751, 164, 0, Script::FRONT);
    _SpeedrunTimer = numberOf("Speedrun_Timer");
  }
  for (Actor& door : liveActorsOfType(EXIT_DOOR)) door.disableActorDrawing();
  if (!allFiveKeys()) shutHiddenExit();
  // Until this runs _KeysAcquired is false, and a trigger fired earlier would take the warp course
  // even with five keys.
  after(100, [this] {
    if (allFiveKeys()) _KeysAcquired = true;
  });
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

// The hidden exit leads on only with the five keys: without them its end goes nowhere
// and the player would stay behind the closed curtains. So it is taken away, and the
// skip goes to the door to part 2 instead (below).
void SceneEvents_101::shutHiddenExit() {
  recycleAll(EXIT_DOOR);
  skipper_ = runtime::castObject<Design_236_236_SceneManager>(sceneBehaviorScript(SCENE_MANAGER));
}

// The skip's spot on the door to part 2, wherever its rise has brought it: the hero's
// feet 4 px above the door's foot, inside the door's box, which stands at the foot of
// its picture.
void SceneEvents_101::aimSkipAtDoor() {
  for (Actor& door : liveActorsOfType(DOOR_TO_PART_2)) {
    // The caller has checked _Hero and skipper_. For a door at y 100, 64 high, and a hero 30 high,
    // the spot is 100 + 64 - 4 - 30 = 130, which puts the feet at 160 and the door's foot at 164.
    skipper_->_SkipDoorX = door.getXCenter() - _Hero->getWidth() * 0.5;
    skipper_->_SkipDoorY = door.getY() + door.getHeight() - 4 - _Hero->getHeight();
  }
}

// The hero cannot leave the screen to the left.
void SceneEvents_101::_event_Updating(double) {
  if (!behaviorEnabled() || !isPresent(_Hero)) return;
  if (_Hero->getScreenX() <= 4) _Hero->setScreenX(4);
  if (skipper_) aimSkipAtDoor();
}

void SceneEvents_101::_customEvent_trigger_1() {
  after(1000, [] {
    for (Actor& face : liveActorsOfType(832)) shoutTo(face, "laugh");
  });
  if (_KeysAcquired) {
    for (Actor& door : liveActorsOfType(DOOR_TO_PART_2)) shoutTo(door, "rise");
    return;
  }
  after(8000, [] {
    for (Actor& door : liveActorsOfType(DOOR_TO_PART_2)) shoutTo(door, "rise");
  });
  // The loop only asks for a live hero; the one warped is _Hero. The target must be set first, as
  // the warp reads it from the fields.
  for (Actor& hero : liveActorsOfType(HERO)) {
    (void)hero;
    if (!isPresent(_Hero)) continue;
    _WarpX = Script::randomInt(112, 144);
    _WarpY = Script::randomInt(16, 96);
    _customEvent_warp();
    playOnChannel(COMPLETE_SOUND, CUE_CHANNEL);
  }
  after(1000, [] {
    for (Actor& counter : liveActorsOfType(KEY_COUNTER))
      setBehaviorField(counter, "ActorEvents_887", "_VisibleOnBossExit", true);
  });
  // Armed while the hero is still hidden, which lasts 750, and at x 320 or more, well to the right
  // of the landing place at 112 to 144.
  after(250, [] {
    // The trigger is armed again at a new place.
    for (Actor& trigger : liveActorsOfType(602)) {
      setBehaviorField(trigger, "ActorEvents_602", "_Triggered", false);
      trigger.setX(Script::randomInt(320, 380));
    }
  });
  // The trigger can fire many times, but the credits actor must be created once.
  if (!_CreditsSpawned) {
    _CreditsSpawned = true;
    after(2500, [] { create(832, 0, 32, Script::FRONT); });
  }
}

void SceneEvents_101::_customEvent_warp() {
  if (!isPresent(_Hero)) return;
  // The puffs mark the place the hero leaves, so they are created before he is moved.
  for (int k = 0; k < 8; ++k) {
    const double x = _Hero->getXCenter() + Script::randomInt(-2, 2);
    const double y = _Hero->getYCenter() + Script::randomInt(-5, 5);
    create(716, x, y, Script::FRONT);
  }
  Actor& hero = *_Hero;
  // Without movement, gravity or speed the hidden hero stays at the new place until the timer
  // below gives them back.
  hero.disableBehavior(MOVEMENT);
  hero.setIgnoreGravity(true);
  hero.disableActorDrawing();
  hero.setXVelocity(0);
  hero.setYVelocity(0);
  hero.setX(_WarpX);
  hero.setY(_WarpY);
  after(750, [h = ActorRef(hero)] {
    // The hero may have gone during the wait.
    if (!isPresent(h)) return;
    h->enableBehavior(MOVEMENT);
    h->enableActorDrawing();
    h->setIgnoreGravity(false);
  });
}

void registerVersusScenes(runtime::Registry& registry) { registry.addAll<SceneEvents_114, SceneEvents_101>(); }

}  // namespace scripts
