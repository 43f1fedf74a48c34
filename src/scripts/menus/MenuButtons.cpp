/*
 * Runs the buttons, portals and links of the menu screens: how they look, what they sound like and
 * which scene they lead to. For a portal, hub link or scene button, init() adds an update
 * listener, the update handler polls the mouse, and a press runs the click steps, which play a
 * sound, close the panels and schedule the scene change with after(). The templates in the unnamed
 * namespaces hold the shared steps and work directly on the script's own fields, such as
 * _Mouseover and _Clicked. No event tells a portal that the mouse has left; a repeating task takes
 * the hover look back instead. Game attributes carry unlocks, the speedrun mode and the music
 * hand-over into the next scene, so they are set before the change to it starts.
 */
#include "scripts/menus/MenuButtons.h"

#include "runtime/Registry.h"
#include "scripts/flow/FlowToolkit.h"
#include "scripts/menus/MenuScripts.h"
#include "scripts/support/Ids.h"

namespace scripts {

using namespace menus;

namespace {

// The level behind the key portal of the second hub.
constexpr std::int32_t KEY_PORTAL_TARGET = 249;

// ---- world portals ----

// Every 100 ms the hover look falls back to the normal one; a cursor or mouse that
// stays puts it back in the same step.
template <class Portal>
void startResetTask(Portal& p, const char* normal) {
  // The task outlives this call and keeps p by reference and normal as a bare pointer, so the look
  // must be a string literal or other text that lasts as long as the task.
  p.every(100, [&p, normal] {
    p._Mouseover = false;
    p.self().setAnimation(normal);
  });
}

// Portal can be any script with _Mouseover, _Clicked and the two custom events. Once _Clicked is
// set, neither hover nor press gets through, so a portal on its way out cannot schedule a second
// scene change from here.
template <class Portal>
void portalUpdating(Portal& p) {
  if (!p.behaviorEnabled()) return;
  if (p.self().isMouseOver() && !p._Mouseover && !p._Clicked) p._customEvent_hover_event();
  if (p.self().isMousePressed() && !p._Clicked) p._customEvent_click_event();
}

// Setting _Mouseover keeps portalUpdating() from calling the hover event again in the next step;
// the reset task clears it, so the cursors are brought forward about once per 100 ms and not in
// each step. After a click the reset still runs but the mouse no longer brings the hover look
// back, so the normal look shows until the scene changes.
template <class Portal>
void portalHover(Portal& p, const char* hoverLook) {
  p._Mouseover = true;
  p.self().setAnimation(hoverLook);
  bringCursorsToFront();
}

void placeCompanion(Actor& portal, double below) {
  create(PORTAL_DECORATION, portal.getX(), portal.getY() + below, Script::BACK);
}

// The hub's cursor starts on the portal the hub names.
void placeCursorsOn(Actor& portal) {
  // This moves every live cursor, so several cursors all start on the same portal, and with none
  // the loop does nothing.
  for (Actor& cursor : liveActorsOfType(MENU_CURSOR)) {
    cursor.setX(portal.getXCenter());
    cursor.setY(portal.getYCenter());
  }
}

// The music steps of a portal into a level: the next scene starts its own track.
void handOverTitleMusic() {
  // The position is read at the press, just after the fade-out is started, and not a second later
  // when the scene change begins.
  Script::setGameAttribute("Track_Needs_To_Change", true);
  Script::fadeOutSoundOnChannel(MUSIC_CHANNEL, 1);
  Script::setGameAttribute("Track_Title_Pos", Script::getPositionForChannel(MUSIC_CHANNEL));
}

// Sound, panels and, a second later, the level behind a boss or key portal.
void enterThroughPortal(ActorBase& p, std::int32_t target) {
  // There is no guard against a second call here: the caller sets _Clicked first. The target is
  // copied into the delayed step, which therefore needs nothing from the portal's setup.
  playOnChannel(CLICK_SOUND, TRAP_CHANNEL);
  closePanels();
  p.after(1000, [target] { fadeToScene(target, 0.25, BLACK); });
}

// The same for a link between hubs, which leaves the music playing.
void followHubLink(ActorBase& p, std::int32_t hub) {
  playOnChannel(CLICK_SOUND, TRAP_CHANNEL);
  closePanels();
  p.after(1000, [hub] { switchToScene(hub, nullptr, Script::createCrossfadeTransition(0.3)); });
}

}  // namespace

// Open with its world's flag, and only when the game has the level behind it: a
// switch to a scene the data lacks would stop the game.
bool BossPortal::open() const { return isTrue(setup_.gate) && flow::sceneInGame(setup_.target); }

// The look and the reset task are settled once here, while hover and click ask open() again each
// time. A closed portal keeps the look it was made with but still gets its companion and its
// listener.
void BossPortal::init() {
  Actor& portal = self();
  if (open()) {
    portal.setAnimation("Unlocked");
    startResetTask(*this, "Unlocked");
  }
  if (setup_.companionBelow > 0) placeCompanion(portal, setup_.companionBelow);
  // With highlight "Boss_B" and unlessPart2Done true, the cursors go to the portal while
  // "Game_Part_2_Conquered" is unset and stay where they are once it is set. With unlessPart2Done
  // false the second test always passes and the highlight alone decides.
  if (attributeText("Portal_Highlight") == setup_.highlight &&
      !(setup_.unlessPart2Done && isTrue("Game_Part_2_Conquered")))
    placeCursorsOn(portal);
  addListener(portal.whenUpdated, handler("_event_Updating"));
}

void BossPortal::_event_Updating(double) { portalUpdating(*this); }

void BossPortal::_customEvent_hover_event() {
  // On a closed portal _Mouseover stays false, so this is called in each step under the mouse and
  // changes nothing.
  if (open()) portalHover(*this, "Hover");
}

void BossPortal::_customEvent_click_event() {
  // The return comes before _Clicked is set, so a press on a closed portal does not use it up, and
  // a later press works if the portal has opened by then.
  if (!open()) return;
  _Clicked = true;
  handOverTitleMusic();
  enterThroughPortal(*this, setup_.target);
}

// The key count picks one of three states. With null or 0 keys neither flag is set and the portal
// keeps its first look; with 1 to 9, say 4, it shows "Locked" and ignores hover and press; with
// exactly 10 it unlocks, provided the game has the target scene. Ten keys without that scene set
// neither flag.
void ActorEvents_1123::init() {
  const runtime::Dynamic keys = getGameAttribute("Keys_2_Acquired");
  const double count = asNumber(keys);
  if (!keys.isNull() && count > 0 && count < 10) _LockedButVisible = true;
  if (count == 10 && flow::sceneInGame(KEY_PORTAL_TARGET)) _Unlocked = true;
  if (_LockedButVisible) self().setAnimation("Locked");
  if (_Unlocked) {
    self().setAnimation("Unlocked");
    startResetTask(*this, "Unlocked");
  }
  // The companion is placed in all of these states, 21 below the portal's own y.
  placeCompanion(self(), 21);
  addListener(self().whenUpdated, handler("_event_Updating"));
}
void ActorEvents_1123::_event_Updating(double) { portalUpdating(*this); }
void ActorEvents_1123::_customEvent_hover_event() {
  if (_Unlocked) portalHover(*this, "Hover");
}
void ActorEvents_1123::_customEvent_click_event() {
  if (!_Unlocked) return;
  _Clicked = true;
  handOverTitleMusic();
  enterThroughPortal(*this, KEY_PORTAL_TARGET);
}

void HubLink::init() {
  // Nothing here sets the normal look at once; that is left to the reset task. A derived link that
  // needs its look or its flag from the start sets them before it calls this.
  startResetTask(*this, setup_.normalLook);
  addListener(self().whenUpdated, handler("_event_Updating"));
}
void HubLink::_event_Updating(double) { portalUpdating(*this); }
void HubLink::_customEvent_hover_event() {
  if (open()) portalHover(*this, setup_.hoverLook);
}
void HubLink::_customEvent_click_event() {
  _Clicked = true;
  if (open()) followHubLink(*this, setup_.hub);
}

// ---- scene-change buttons ----

namespace {

// Grows to 125 % on the part-1 title.
void growOnTitle(Actor& button) {
  if (Script::getCurrentSceneName() == "Z_Title") button.growTo(1.25, 1.25, 0.01, linear());
}

// The common press: sound, panels, the way out after 500 ms and the look back to "A"
// in the same step (the way out was scheduled first and runs first).
template <class Button, class Leave>
void press(Button& b, Leave leave) {
  playClick();
  // The button's own scene_change event closes the panels, so each Button type must have one. It
  // runs at the press, while the scene itself is left 500 ms later.
  b._customEvent_scene_change();
  b.after(500, leave);
  b.self().setAnimation("B");
  b.after(500, [&b] { b.self().setAnimation("A"); });
}

void fadeRedTo(std::int32_t scene) { fadeToScene(scene, 0.25, DARK_RED); }

void clickAndClosePanels() {
  playClick();
  closePanels();
}

}  // namespace

void ActorEvents_764::init() { addListener(self().whenUpdated, handler("_event_Updating")); }
void ActorEvents_764::_event_Updating(double) { clickOnMousePress(*this); }
// This keeps its own timing and does not use press(): the look is back to "A" at 500 ms and the
// reload starts at 750 ms, so the button is seen released for 250 ms. The screen shake starts with
// the press.
void ActorEvents_764::_customEvent_click_event() {
  startShakingScreen(0.01, 1);
  playClick();
  _customEvent_scene_change();
  self().setAnimation("B");
  after(500, [this] { self().setAnimation("A"); });
  after(750, [] { reloadCurrentScene(nullptr, createCrossfadeTransition(0.1)); });
}
void ActorEvents_764::_customEvent_scene_change() { clickAndClosePanels(); }

void ActorEvents_854::init() { addListener(self().whenUpdated, handler("_event_Updating")); }
void ActorEvents_854::_event_Updating(double) { clickOnMousePress(*this); }
void ActorEvents_854::_customEvent_click_event() {
  press(*this, [] {
    // The flag is read when the delay ends, not at the press. It is cleared and saved before the
    // switch, so the first visit to scene 14 counts as the first start even if the level is never
    // finished.
    if (isTrue("First_Time_Playing")) {
      Script::setGameAttribute("First_Time_Playing", false);
      saveProgress();
      switchToScene(14, createFadeOut(0.75, DARK_RED), createFadeIn(0.5, DARK_RED));
    } else {
      switchToScene(49, nullptr, createCrossfadeTransition(0.1));
    }
  });
}
void ActorEvents_854::_customEvent_scene_change() { closePanels(); }

void ActorEvents_772::init() { addListener(self().whenUpdated, handler("_event_Updating")); }
void ActorEvents_772::_event_Updating(double) {
  // There is no click event on this script, so the handler checks the enabled state and the press
  // itself and calls press() directly.
  if (behaviorEnabled() && self().isMousePressed()) press(*this, [] { fadeRedTo(103); });
}
void ActorEvents_772::_customEvent_scene_change() { clickAndClosePanels(); }

void ActorEvents_1114::init() {
  growOnTitle(self());
  addListener(self().whenUpdated, handler("_event_Updating"));
}
void ActorEvents_1114::_event_Updating(double) { clickOnMousePress(*this); }
void ActorEvents_1114::_customEvent_click_event() {
  press(*this, [] { fadeRedTo(248); });
}
void ActorEvents_1114::_customEvent_scene_change() { clickAndClosePanels(); }

void ActorEvents_755::init() {
  growOnTitle(self());
  addListener(self().whenUpdated, handler("_event_Updating"));
}
void ActorEvents_755::_event_Updating(double) { clickOnMousePress(*this); }
void ActorEvents_755::_customEvent_click_event() {
  press(*this, [] { fadeRedTo(102); });
}
void ActorEvents_755::_customEvent_scene_change() { clickAndClosePanels(); }

void ActorEvents_1063::init() { addListener(self().whenUpdated, handler("_event_Updating")); }
void ActorEvents_1063::_event_Updating(double) { clickOnMousePress(*this); }
void ActorEvents_1063::_customEvent_click_event() {
  press(*this, [] { fadeRedTo(205); });
}
void ActorEvents_1063::_customEvent_scene_change() { clickAndClosePanels(); }

// ---- quit ----

void ActorEvents_963::init() {
  addListener(self().whenUpdated, handler("_event_Updating"));
  addListener(self().whenCollided, handler("_event_HitsCursor"));
}
void ActorEvents_963::_event_Updating(double) { clickOnMousePress(*this); }
void ActorEvents_963::_event_HitsCursor(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  if (isOfType(event->otherActor, MENU_CURSOR) && !_InZone) _InZone = true;
}
void ActorEvents_963::_customEvent_click_event() {
  playClick();
  self().setAnimation("B");
  // The save is made before the exit is even scheduled; the 100 ms delay leaves time for the "B"
  // look to be seen.
  saveProgress();
  after(100, [] { exitGame(); });
}

// ---- speedrun title buttons ----

void SpeedrunButton::init() {
  // A locked button keeps the look it was made with; only the unlocked one is set to "A".
  if (isTrue("Speedrun_Unlocked")) self().setAnimation("A");
  growOnTitle(self());
  addMouseOverActorListener(&self(), handler("_event_Clicked"));
}

void SpeedrunButton::_event_Clicked(std::int32_t mouseState) {
  // _Clicked is set for a locked button too, so it answers one press with the sound and "Locked_B"
  // and then stays that way.
  if (!behaviorEnabled() || mouseState != 3 || _Clicked) return;
  _Clicked = true;
  playClick();
  if (isTrue("Speedrun_Unlocked")) {
    // The mode is set before the fade starts, so it already holds when the first level begins.
    Script::setGameAttribute("Speedrunning", true);
    self().setAnimation("B");
    fadeToScene(setup_.firstLevel, 0.25, setup_.fadeColour);
  } else {
    self().setAnimation("Locked_B");
  }
}

void ActorEvents_961::init() {
  const std::string name = getCurrentSceneName();
  if (name == "Z_Title" && !isTrue("Game_Conquered")) recycleActor(&self());
  if (name == "Z_Title_Part_2" && !isTrue("Game_Part_2_Conquered")) recycleActor(&self());
  if (name == "Z_Title_Part_3") recycleActor(&self());
  self().setAnimation("A");
  // Unlike growOnTitle(), this does not ask for the scene, so the button also grows on the part-2
  // title.
  self().growTo(1.25, 1.25, 0.01, linear());
  // This replaces the "A" set above. The looks come in pairs, "A" pressed to "B" on the first
  // title and "C" pressed to "D" on the second, and the click handler relies on the same scene
  // names.
  if (name == "Z_Title_Part_2") self().setAnimation("C");
  addMouseOverActorListener(&self(), handler("_event_Clicked"));
}
void ActorEvents_961::_event_Clicked(std::int32_t state) {
  if (behaviorEnabled() && state == 3) _customEvent_click_event();
}
void ActorEvents_961::_customEvent_click_event() {
  // A press during a transition is dropped before _Clicked is set, so the button can still be used
  // afterwards.
  if (_Clicked || isTransitioning()) return;
  _Clicked = true;
  playClick();
  Script::setGameAttribute("Speedrunning", true);
  const std::string name = getCurrentSceneName();
  if (name == "Z_Title") {
    self().setAnimation("B");
    fadeToScene(14, 0.25, BLACK);
  } else if (name == "Z_Title_Part_2") {
    self().setAnimation("D");
    fadeToScene(117, 0.25, BLACK);
  }
}

// ---- title decorations ----

namespace {
void titleLook(Actor& decoration) {
  // On any other scene, "Z_Title" included, the decoration keeps the look it was made with.
  const std::string name = Script::getCurrentSceneName();
  if (name == "Z_Title_Part_2") decoration.setAnimation("B");
  if (name == "Z_Title_Part_3") decoration.setAnimation("C");
}
}  // namespace

void ActorEvents_724::init() { titleLook(self()); }
void ActorEvents_967::init() { titleLook(self()); }

// ---- screen-bottom marker and control-hints toggle ----

void ActorEvents_794::init() { addListener(self().whenUpdated, handler("_event_Updating")); }
void ActorEvents_794::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  // The screen position is set again in each step, so the marker stays in place on the screen when
  // the camera moves.
  self().setScreenX(0);
  self().setScreenY(240);
}

void ActorEvents_798::init() {
  if (isTrue("Hide_Controls")) self().setAnimation("B");
  if (!isTrue("HTML5_Mobile_Browser")) recycleActor(&self());
  recycleActor(&self());
  addListener(self().whenUpdated, handler("_event_Updating"));
}
void ActorEvents_798::_event_Updating(double) {
  if (!behaviorEnabled() || !isTrue("HTML5_Mobile_Browser") || !self().isMousePressed()) return;
  playClick();
  if (isTrue("Hide_Controls")) {
    Script::setGameAttribute("Hide_Controls", false);
    self().setAnimation("A");
  } else {
    Script::setGameAttribute("Hide_Controls", true);
    self().setAnimation("B");
  }
  saveProgress();
}

// ---- music-changing hub buttons ----

namespace {

template <class Button>
void musicButtonInit(Button& b) {
  // This is the same fall-back as startResetTask(), with "A" as the fixed normal look.
  b.every(100, [&b] {
    b._Mouseover = false;
    b.self().setAnimation("A");
  });
  b.addListener(b.self().whenUpdated, b.handler("_event_Updating"));
}

template <class Button>
void musicButtonUpdating(Button& b) {
  if (!b.behaviorEnabled()) return;
  // The hover is handled in place; _customEvent_hover_event() makes the same two changes for
  // whoever calls it by name.
  if (b.self().isMouseOver() && !b._Mouseover) {
    b._Mouseover = true;
    b.self().setAnimation("B");
  }
  if (b.self().isMousePressed()) b._customEvent_click_event();
}

// A scene the game's data lacks is not left for: the switch would stop the game.
void leaveHubWithMusic(ActorBase& b, std::int32_t target, std::int32_t colour) {
  // The check comes before everything else, so a press without a target scene makes no sound,
  // leaves the panels open and lets the music play on.
  if (!flow::sceneInGame(target)) return;
  playClick();
  closePanels();
  Script::setGameAttribute("Track_Needs_To_Change", true);
  Script::fadeOutSoundOnChannel(MUSIC_CHANNEL, 1);
  Script::setGameAttribute("Track_Title_Pos", Script::getPositionForChannel(MUSIC_CHANNEL));
  b.after(1000, [target, colour] { fadeToScene(target, 0.25, colour); });
}

}  // namespace

void ActorEvents_746::init() {
  // A horizontal scale of -1 mirrors the button left to right while its height stays the same, and
  // 0.001 makes the change practically instant.
  self().growTo(-1, 1, 0.001, linear());
  musicButtonInit(*this);
}
void ActorEvents_919::init() { musicButtonInit(*this); }
void ActorEvents_746::_event_Updating(double) { musicButtonUpdating(*this); }
void ActorEvents_919::_event_Updating(double) { musicButtonUpdating(*this); }
void ActorEvents_746::_customEvent_hover_event() {
  _Mouseover = true;
  self().setAnimation("B");
}
void ActorEvents_919::_customEvent_hover_event() {
  _Mouseover = true;
  self().setAnimation("B");
}
void ActorEvents_746::_customEvent_click_event() { leaveHubWithMusic(*this, 101, DARK_RED); }
void ActorEvents_919::_customEvent_click_event() { leaveHubWithMusic(*this, 199, DARK_BLUE); }

// ---- secret-unlock button ----

void ActorEvents_844::init() {
  after(500, [this] { self().setAnimation("B"); });
  // The repeating reset starts only after the first half second, and from then on it ends a hover
  // every 200 ms; the update handler restores "C" while the mouse stays.
  after(500, [this] {
    every(200, [this] {
      _Mouseover = false;
      self().setAnimation("B");
    });
  });
  addListener(self().whenUpdated, handler("_event_Updating"));
}
void ActorEvents_844::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  if (self().isMouseOver() && self().getAnimation() != "C" && !_Mouseover) {
    _Mouseover = true;
    self().setAnimation("C");
  }
  if (self().isMousePressed() && !_Clicked) _customEvent_click_event();
}
void ActorEvents_844::_customEvent_hover_event() {
  _Mouseover = true;
  self().setAnimation("C");
}
void ActorEvents_844::_customEvent_click_event() {
  _Clicked = true;
  // The unlock is saved at the press, before the level is entered, and a secret that is already
  // unlocked skips the extra save. Either way the panels close now and the fade starts a second
  // later.
  if (!isTrue("Secret_1_Unlocked")) {
    Script::setGameAttribute("Secret_1_Unlocked", true);
    saveProgress();
  }
  _customEvent_scene_change();
  after(1000, [] { fadeToScene(105, 0.25, DARK_RED); });
}
void ActorEvents_844::_customEvent_scene_change() { clickAndClosePanels(); }

void registerMenuButtons(runtime::Registry& registry) {
  // The list holds only the concrete scripts. BossPortal, HubLink and SpeedrunButton are bases
  // that need a Setup, so they appear through their derived classes; a new button class has to be
  // added here as well.
  registry.addAll<ActorEvents_722, ActorEvents_909, ActorEvents_1096, ActorEvents_1123, ActorEvents_1092,
                  ActorEvents_915, ActorEvents_1094, ActorEvents_917, ActorEvents_764, ActorEvents_854,
                  ActorEvents_1114, ActorEvents_755, ActorEvents_1063, ActorEvents_772, ActorEvents_963,
                  ActorEvents_708, ActorEvents_959, ActorEvents_961, ActorEvents_724, ActorEvents_967, ActorEvents_794,
                  ActorEvents_798, ActorEvents_746, ActorEvents_919, ActorEvents_844>();
}

}  // namespace scripts
