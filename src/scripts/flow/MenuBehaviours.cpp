/*
 * Runs the menu's cursor targets and costume buttons. A cursor target gathers contact from
 * collisions and turns it into hover and click events once per step. A costume button derives its
 * state from game attributes, and a press writes those attributes back after a short animation,
 * then tells every costume button to work out its state again.
 */
#include "scripts/flow/MenuBehaviours.h"

#include "runtime/Convert.h"
#include "runtime/Registry.h"
#include "scripts/flow/FlowScripts.h"
#include "scripts/flow/FlowToolkit.h"
#include "scripts/support/CursorWord.h"
#include "scripts/support/Ids.h"
#include "zorbyne/graphics/G.h"

namespace scripts {

using namespace flow;

// ---- cursor targets ----

void CursorTarget::init() {
  addListener(self().whenUpdated, handler("_event_Updating"));
  addListener(self().whenCollided, handler("_event_HitsCursor"));
}

// _InZone lets one hover_event through per step, however many collisions arrive. The update clears
// it, so the event is sent again in each step in which the cursor still touches.
void CursorTarget::_event_HitsCursor(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  if (!isOfType(event->otherActor, cursorType_) || _InZone) return;
  _InZone = true;
  shoutTo(self(), "hover_event");
}

void CursorTarget::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  // The click tests the contact of the step before. If the cursor touches in steps 1 and 2 only, a
  // select press counts in steps 2 and 3, but not in step 1.
  if (Script::isKeyPressed(NAV_SELECT) && _WasInZone) shoutTo(self(), "click_event");
  if (cursorType_ == MENU_CURSOR && _InZone != _WasInZone) {
    if (_InZone) CursorWord::cameOnto(self());
    else CursorWord::cameOff(self());
  }
  // Contact has to be proved anew in each step: leaving sends no event of its own, and is seen as
  // a step without a collision.
  _WasInZone = _InZone;
  _InZone = false;
}

// ---- costume buttons ----

namespace {

constexpr FontId STATE_FONT = 761;

// Present and a whole number other than 0.
bool counts(const std::string& name) { return runtime::toBool(gameAttribute(name)); }

}  // namespace

void Design_450_450_BtnCostumesManager::init() {
  // The state is worked out before the listeners exist, so the first drawing and the first press
  // find it ready.
  _customEvent_update();
  addWhenDrawingListener(nullptr, handler("_event_Drawing"));
  addListener(self().whenUpdated, handler("_event_Updating"));
}

void Design_450_450_BtnCostumesManager::_customEvent_update() {
  const std::string costume = "Costume_" + _CostumeID.str();
  _CostumeUnlocked = counts(costume);
  // A hidden button keeps its animation and its _Equipped value; _Visible alone makes it ignore
  // presses.
  if (!counts(costume + "_Visible")) {
    _Visible = false;
    return;
  }
  _Visible = true;
  if (!_CostumeUnlocked) {
    self().setAnimation("Get");
    return;
  }
  self().setAnimation("Equip");
  if (attributeText("Costume_Equipped") == _CostumeID.str()) {
    _Equipped = true;
    self().setAnimation("Equipped");
  } else {
    _Equipped = false;
    self().setAnimation("Equip");
  }
}

void Design_450_450_BtnCostumesManager::_event_Updating(double) {
  if (!behaviorEnabled() || !self().isMousePressed() || !_Visible) return;
  // Read before the branches below change the animation, so a press during "Get_B" or "Equip_B"
  // makes no sound.
  const std::string look = self().getAnimation();
  if (look == "Equip" || look == "Get") playOnChannel(CLICK_SOUND, CLICK_CHANNEL);
  // Taking a costume puts it on as well: one equip step follows.
  if (!_CostumeUnlocked) {
    _CostumeUnlocked = true;
    setGameAttribute("Costume_" + _CostumeID.str(), true);
    // Set at once rather than in 250 ms: the test below then fails in this same step, and another
    // press during the wait starts no second equip.
    _Equipped = true;
    self().setAnimation("Get_B");
    after(250, [this] { equip(); });
  }
  if (!_Equipped) {
    self().setAnimation("Equip_B");
    after(250, [this] { equip(); });
  }
}

void Design_450_450_BtnCostumesManager::equip() {
  // Written first, because the update sent below compares this attribute with each button's own
  // costume. Going from "B" to "C", button B falls back to "Equip" and button C becomes
  // "Equipped".
  setGameAttribute("Costume_Equipped", _CostumeID.str());
  // The movement reads the costume once, when its scene starts: a hero standing in
  // this scene (a menu scene may have none) is told the new one, so that it wears it
  // from its next step.
  for (Actor& hero : liveActorsOfSceneType(HERO))
    if (hero.hasBehavior(MOVEMENT)) setBehaviorField(hero, MOVEMENT, "_CostumeID", _CostumeID.str());
  Script::startShakingScreen(0.005, 0.25);
  for (Actor& button : liveActorsOfType(COSTUME_BUTTON)) shoutTo(button, "update");
  // Saved last, so that the save covers both the equipped costume and an unlock made 250 ms
  // earlier.
  saveProgress();
}

void Design_450_450_BtnCostumesManager::_event_Drawing(runtime::Dynamic g, double, double) {
  if (!behaviorEnabled()) return;
  auto& drawing = runtime::notNull(runtime::castObject<zorbyne::graphics::G>(g));
  drawing.setFont(Script::getFont(STATE_FONT));
  drawing.drawString(attributeText("Costume_Equipped"), 0, -18);
  drawing.drawString(_CostumeID.str(), 0, -12);
  drawing.drawString(_CostumeUnlocked ? "true" : "false", 0, -6);
}

void registerMenuBehaviours(runtime::Registry& registry) {
  registry
      .addAll<Design_653_653_CursorManager, Design_711_711_CursorLevelsManager, Design_450_450_BtnCostumesManager>();
}

}  // namespace scripts
