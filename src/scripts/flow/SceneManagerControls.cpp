// The scene manager's in-level controls: the first movement press, the cursor, the
// extra jump controls, the two skips onto the exit door and the on-screen buttons.
#include "runtime/Convert.h"
#include "scripts/flow/Design_236_236_SceneManager.h"
#include "scripts/flow/FlowToolkit.h"
#include "scripts/support/Ids.h"

namespace scripts {

using namespace flow;
using runtime::Dynamic;

namespace {

// A button lights only from its idle look and goes out only from its lit one; the
// buttons are optional, as a desktop level has none.
void light(const ActorRef& button) {
  if (button && button->getAnimation() == "A_Light") button->setAnimation("B_Light");
}
void unlight(const ActorRef& button) {
  if (button && button->getAnimation() == "B_Light") button->setAnimation("A_Light");
}

}  // namespace

void Design_236_236_SceneManager::cancelSpeedrun() {
  if (!isTrue("Speedrunning")) return;
  setGameAttribute("Speedrunning", false);
  setGameAttribute("Speedrun_Timer_2", 0);
  setGameAttribute("Speedrun_Timer", 0);
}

void Design_236_236_SceneManager::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  const double mouseX = Script::getMouseX(), mouseY = Script::getMouseY();
  if (mouseX != _MouseX || mouseY != _MouseY) {
    for (Actor& cursor : liveActorsOfType(MOUSE_POINTER)) cursor.enableActorDrawing();
    _MouseX = mouseX;
    _MouseY = mouseY;
  }
  // Outside the jetpack scenes both mappings apply, so one press taps "P1jump" twice.
  if (Script::getCurrentSceneName().substr(0, 9) != "y_Jetpack") {
    if (Script::isKeyPressed(P0_JUMP)) tapControl(P1_JUMP);
    if (Script::isKeyPressed(NAV_SELECT)) tapControl(P1_JUMP);
  }
  if (!_Jetpacking) {
    if (Script::isKeyPressed(P0_JUMP)) tapControl(P1_JUMP);
    if (Script::isKeyPressed(NAV_SELECT)) tapControl(P1_JUMP);
  }
  skipAgain();
  if (Script::isKeyPressed("enter") && Script::isKeyDown("Action1")) {
    cancelSpeedrun();
    skipToDoor(_SkipDoorX, _SkipDoorY, {HERO, FLYER, JETPACK_HERO});
    skipAgainNextStep_ = true;
  }
  if (Script::isKeyPressed("enter") && Script::isKeyDown("Action1")) {
    cancelSpeedrun();
    skipPlayersToDoor(_SkipDoorX, _SkipDoorY);
  }
  if (Script::isMousePressed() && 64 < mouseX && mouseX < 96 && mouseY < 96) countHiddenClick();
}

// A level may answer its hero's jump to the door with a hero of its own: the boss of
// the second part swaps in its jetpack hero at the stage the skip passed. The hero
// that stands in the level a step after a skip goes to the door too, unless the level
// is already done.
void Design_236_236_SceneManager::skipAgain() {
  if (!skipAgainNextStep_) return;
  skipAgainNextStep_ = false;
  if (_LevelComplete) return;
  skipToDoor(_SkipDoorX, _SkipDoorY, {HERO, FLYER, JETPACK_HERO});
  skipPlayersToDoor(_SkipDoorX, _SkipDoorY);
}

// Five clicks within one second of the first skip the level.
void Design_236_236_SceneManager::countHiddenClick() {
  _ClickCounter = _ClickCounter + 1;
  if (!_Clicked) {
    _Clicked = true;
    after(1000, [this] {
      _Clicked = false;
      _ClickCounter = 0;
    });
  }
  if (_ClickCounter == 5) {
    cancelSpeedrun();
    _ClickCounter = 0;
    skipPlayersToDoor(_SkipDoorX, _SkipDoorY);
    skipAgainNextStep_ = true;
  }
}

void Design_236_236_SceneManager::pressButton(const char* control, const ActorRef& button) {
  Script::simulateKeyPress(control);
  light(button);
}

void Design_236_236_SceneManager::releaseButton(const char* control, const ActorRef& button) {
  Script::simulateKeyRelease(control);
  unlight(button);
}

void Design_236_236_SceneManager::_event_TouchButtonControls(Dynamic event) {
  if (!behaviorEnabled()) return;
  const Point p = touchPosition(event);
  if (p.y > 120) {
    if (p.x <= 100) {
      _temp = runtime::toText(Dynamic(p.x));
      pressButton(P1_LEFT, _BtnLeft);
    } else if (p.x < 200) {
      pressButton(P1_RIGHT, _BtnRight);
    }
  }
  if (p.y > 120 && p.x >= Script::getScreenWidth() * 0.5) pressButton(P1_JUMP, _BtnJump);
}

void Design_236_236_SceneManager::_event_DragButtonControls(Dynamic event) {
  if (!behaviorEnabled()) return;
  const Point p = touchPosition(event);
  if (p.x < Script::getScreenWidth() * 0.5) {
    if (Script::isKeyDown(P1_LEFT) && p.x > 100) {
      releaseButton(P1_LEFT, _BtnLeft);
      pressButton(P1_RIGHT, _BtnRight);
    }
    if (Script::isKeyDown(P1_RIGHT) && p.x <= 100) {
      releaseButton(P1_RIGHT, _BtnRight);
      pressButton(P1_LEFT, _BtnLeft);
    }
    if (Script::isKeyDown(P1_RIGHT) && p.x >= 200) releaseButton(P1_RIGHT, _BtnRight);
    if (Script::isKeyDown(P1_LEFT) && p.y < 120) releaseButton(P1_LEFT, _BtnLeft);
    if (Script::isKeyDown(P1_RIGHT) && p.y < 120) releaseButton(P1_RIGHT, _BtnRight);
  }
  if (Script::isKeyDown(P1_JUMP) && p.y < 120) releaseButton(P1_JUMP, _BtnJump);
}

void Design_236_236_SceneManager::_event_ReleaseButtonControls(Dynamic event) {
  if (!behaviorEnabled()) return;
  const Point p = touchPosition(event);
  if (p.y <= 64) return;
  if (p.x <= 100) {
    releaseButton(P1_LEFT, _BtnLeft);
  } else if (p.x < 200) {
    releaseButton(P1_RIGHT, _BtnRight);
  }
  if (p.x > Script::getScreenWidth() * 0.5) releaseButton(P1_JUMP, _BtnJump);
}

}  // namespace scripts
