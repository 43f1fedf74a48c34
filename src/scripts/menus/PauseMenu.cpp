/*
 * Runs the pause menu from opening to leaving, along with the cursors, curtain panels and
 * game-over prompt around it. The scripts mostly share one shape: init sets the look and registers
 * listeners, a step handler polls the input, and a click event does the work behind a flag that
 * stops it running twice. The pause button creates the backdrop, the three buttons and the
 * selector; the buttons then find each other by actor type and clear the menu away. Delayed
 * callbacks carry much of the sequence, so their times and order matter.
 */
#include "scripts/menus/PauseMenu.h"

#include <algorithm>

#include "runtime/Registry.h"
#include "scripts/flow/FlowTables.h"
#include "scripts/menus/MenuScripts.h"
#include "scripts/support/CursorWord.h"
#include "scripts/support/Ids.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/input/Input.h"
#include "zorbyne/statics/EngineStatics.h"
#include "zorbyne/utils/motion/Easing.h"

namespace scripts {

using namespace menus;
using zorbyne::behavior::ScriptImages;
using zorbyne::utils::motion::Easing;

namespace {

constexpr ActorTypeId RESUME_BUTTON = 784;
constexpr ActorTypeId BACKDROP = 1071;
constexpr ActorTypeId DECORATION = 1104;
constexpr SoundId PANEL_SOUND = 735;

bool paused() { return engineEvents().isPaused(); }
void unpauseIfPaused() {
  if (paused()) Script::unpause();
}

// "Blue" in the levels whose names begin "y_", "Red" elsewhere; the normal look
// follows the theme.
Text colourTheme(Actor& button) {
  Text theme = startsWith(Script::getCurrentSceneName(), "y_") ? "Blue" : "Red";
  button.setAnimation("A_" + theme.str());
  return theme;
}

// ---- the curtain panels ----

// A panel covers what the scene shows, so it lies in front of all of it: of the actors
// made or brought to the front after it and of what the scene and its actors draw. It
// keeps its place on the screen, as its own steps have it do in any case.
template <class Panel>
void panelInit(Panel& p) {
  // The listener is added at once, but panelUpdate does nothing until a slide has started, so
  // setUp can place the panel 20 ms later without being overruled.
  Actor& self = p.self();
  self.coverScreen();
  self.makeAlwaysSimulate();
  p.after(20, [&p] { p.setUp(); });
  const std::string name = Script::getCurrentSceneName();
  if (name == "Z_Title_Part_2") self.setAnimation("Wide_B");
  if (startsWith(name, "y")) self.setAnimation("Wide_B");
  // A name that begins "yy" also passes the test for "y", so this one has to come last for Wide_C
  // to win.
  if (startsWith(name, "yy")) self.setAnimation("Wide_C");
  p.addListener(self.whenUpdated, p.handler("_event_Updating"));
}

// Centred on the camera's view, `offset` pixels to the right; in screen pixels, which
// are the covering panel's own.
void centreOnScreen(Actor& panel, double offset) {
  // With a screen 480 wide, a panel 500 wide and an offset of 1, the left edge goes to 240 + 1 -
  // 250 = -9.
  panel.setScreenX(Script::getScreenWidth() * 0.5 + offset - panel.getWidth() * 0.5);
}

// Puts the panel at its start and reads the place back into _yPos, so that the tween sets out from
// where the panel is. The tween changes only the number; panelUpdate carries it to the actor in
// each step once _Started is set. Times come in milliseconds and the tween takes seconds, so 400
// becomes 0.4.
template <class Panel>
void panelSlide(Panel& p, double startScreenY, double end, double ms, bool removeLater) {
  Actor& self = p.self();
  self.setScreenY(startScreenY);
  p._yPos = self.getScreenY();
  p.after(50, [&p, end, ms] {
    p.tweenNumber("_yPos", end, runtime::Dynamic(ms / 1000), Easing::expoIn);
    p._Started = true;
  });
  // Counted from the call, so it must stay longer than the 50 ms wait and the slide together: 550
  // ms for an opening of 500.
  if (removeLater) p.after(2000, [&p] { Script::recycleActor(&p.self()); });
}

template <class Panel>
void panelUpdate(Panel& p) {
  if (p.behaviorEnabled() && p._Started) p.self().setScreenY(p._yPos);
}

}  // namespace

// ---- menu cursor and in-level pointer ----

void MenuCursor::_event_Updating(double) {
  // The steps run in order: velocity from the keys, the mouse's place if it has the cursor, then
  // the question of who has it next. A change of hands therefore shows in the following step.
  if (!behaviorEnabled() || Script::getCurrentSceneName() == "Z_Controls") return;
  Actor& cursor = self();
  const bool up = Script::isKeyDown("Nav_Up"), down = Script::isKeyDown("Nav_Down");
  // With both opposite keys held no branch applies, and the cursor keeps the velocity it had.
  if (up && !down) cursor.setYVelocity(-_Speed);
  else if (down && !up) cursor.setYVelocity(_Speed);
  else if (!up && !down) cursor.setYVelocity(0);
  const bool left = Script::isKeyDown("Nav_Left"), right = Script::isKeyDown("Nav_Right");
  if (right && !left) cursor.setXVelocity(_Speed);
  else if (left && !right) cursor.setXVelocity(-_Speed);
  else if (!left && !right) cursor.setXVelocity(0);
  if (_UsingMouse) {
    cursor.setScreenX(Script::getMouseX());
    cursor.setScreenY(Script::getMouseY());
  }
  // Has to come before the comparison with _xMouse and _yMouse below, which would otherwise take a
  // shift caused by the window for a move of the mouse.
  const PointerChange change = carryRememberedPointer();
  const bool navPressed = Script::isKeyPressed("Nav_Up") || Script::isKeyPressed("Nav_Down") ||
                          Script::isKeyPressed("Nav_Left") || Script::isKeyPressed("Nav_Right");
  // A navigation press takes the cursor from the mouse. The pointer's place is noted as the one it
  // must leave to take the cursor back.
  if (navPressed && _UsingMouse) {
    _UsingMouse = false;
    _xMouse = Script::getMouseX();
    _yMouse = Script::getMouseY();
    if (tellsItsPlace_) CursorWord::handedTo(false);
    return;
  }
  // Both coordinates must differ from the remembered place: from (100, 50), a pointer at (120, 50)
  // leaves the cursor to the keys, and one at (120, 51) takes it.
  if (Script::getMouseX() != _xMouse && Script::getMouseY() != _yMouse && !_UsingMouse) {
    _UsingMouse = true;
    Script::hideCursor();
    if (tellsItsPlace_) CursorWord::handedTo(true);
    return;
  }
  if (tellsItsPlace_ && !_UsingMouse && change != PointerChange::None)
    CursorWord::keptByTheKeys(change == PointerChange::ByHand);
}

// Only the player's hand takes the cursor: a pointer at rest that the window moved,
// resized or switched under shows at another place in the game, and the place remembered
// goes with it, by as much, so that what the hand moved of it before stays.
MenuCursor::PointerChange MenuCursor::carryRememberedPointer() {
  // Example: remembered 100, last seen 103 after a small move of the hand, now 203 because the
  // window moved. The remembered place becomes 203 - (103 - 100) = 200, and the hand's 3 pixels
  // still count.
  const double x = Script::getMouseX(), y = Script::getMouseY();
  const bool byHand = zorbyne::Input::pointerHandMoves != seenHandMoves_;
  const bool seen = seenPointer_, moved = x != seenX_ || y != seenY_;
  if (seen && !byHand && !_UsingMouse) {
    _xMouse = x - (seenX_ - _xMouse);
    _yMouse = y - (seenY_ - _yMouse);
  }
  // Overwrites the seen place and the move count, so everything that compares with them is worked
  // out above.
  seePointer();
  if (!seen || !moved) return PointerChange::None;
  return byHand ? PointerChange::ByHand : PointerChange::ByWindow;
}

void MenuCursor::seePointer() {
  seenPointer_ = true;
  seenX_ = Script::getMouseX();
  seenY_ = Script::getMouseY();
  seenHandMoves_ = zorbyne::Input::pointerHandMoves;
}

// The cursor starts where the scene puts it: the pointer, wherever it rests when the
// scene starts, takes it over only once the hand moves it, from the first step on. Where
// it rests may be told a moment late (a new window hears of the pointer over it when it
// gets the pointer), which is no move of the hand: the place remembered goes with it.
void ActorEvents_749::init() {
  self().makeAlwaysSimulate();
  tellsItsPlace_ = true;
  CursorWord::startAnew();
  after(500, [this] { self().bringToFront(); });
  _Speed = 15;
  _xMouse = getMouseX();
  _yMouse = getMouseY();
  // Noting the pointer now gives the very first step something to compare with; without it that
  // step could not carry the remembered place along.
  seePointer();
  // Other scripts can read the cursor's place from these attributes, which may be up to a quarter
  // of a second old.
  every(250, [this] {
    Script::setGameAttribute("Cursor_X", self().getX());
    Script::setGameAttribute("Cursor_Y", self().getY());
  });
  addListener(self().whenUpdated, handler("_event_Updating"));
}

// The remembered place stays at its default of (0, 0), so the mouse takes this pointer in the
// first step in which neither of its coordinates is 0. tellsItsPlace_ stays false, which keeps it
// off CursorWord.
void ActorEvents_1069::init() {
  self().setAnimation("B");
  self().setScreenX(getMouseX());
  self().setScreenY(getMouseY());
  self().makeAlwaysSimulate();
  every(160, [this] { self().bringToFront(); });
  _Speed = 12;
  addListener(self().whenUpdated, handler("_event_Updating"));
}

void StayOnScreen::init() { addListener(self().whenUpdated, handler("_event_Updating")); }

// Runs after the actor's own script has set this step's velocity; the edges are the
// screen's, whatever the camera does.
void StayOnScreen::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  Actor& a = self();
  // The velocity is turned into the pixels one 10 ms step covers, so the check looks at where the
  // actor is about to be: 150 pixels a second is 1.5 a step.
  constexpr double STEP_SECONDS = 0.01;
  const double stepX = zorbyne::EngineStatics::toPixelUnits(a.getXVelocity()) * STEP_SECONDS;
  const double stepY = zorbyne::EngineStatics::toPixelUnits(a.getYVelocity()) * STEP_SECONDS;
  // The furthest place for the actor's left and top edges: 464 for an actor 16 wide on a screen of
  // 480. The actor must fit the screen, as std::clamp needs an upper bound no lower than 0.
  const double right = Script::getScreenWidth() - a.getWidth(), bottom = Script::getScreenHeight() - a.getHeight();
  const double x = a.getScreenX(), y = a.getScreenY();
  // At 463 with a step of 1.5, 464.5 is past 464: the actor is set to 464, and its velocity is
  // cleared so that it is not carried on from there.
  if (x + stepX < 0 || x + stepX > right) {
    a.setXVelocity(0);
    a.setScreenX(std::clamp(x + stepX, 0.0, right));
  }
  if (y + stepY < 0 || y + stepY > bottom) {
    a.setYVelocity(0);
    a.setScreenY(std::clamp(y + stepY, 0.0, bottom));
  }
}

// ---- button-row selector ----

namespace {
constexpr const char* BTN_BACK = "Btn_Back";
constexpr const char* BTN_REFRESH = "Btn_Refresh_Sm";
constexpr const char* BTN_CONTINUE = "Btn_Continue";
}  // namespace

// Starts on continue because the pause button creates the selector over the resume button; the two
// have to agree.
void ActorEvents_1108::init() {
  self().growTo(0.75, 0.75, 0.01, linear());
  _CurrentButton = BTN_CONTINUE;
  addListener(self().whenUpdated, handler("_event_Updating"));
}

// Moves one button at a time and does not wrap: at either end a press only starts the lock. A key
// held down moves on again each time the lock ends.
void ActorEvents_1108::_event_Updating(double) {
  if (!behaviorEnabled() || _SwitchingButtons) return;
  const bool left = isKeyDown("Nav_Left"), right = isKeyDown("Nav_Right");
  if (right && !left) {
    lockSwitching();
    if (_CurrentButton == BTN_BACK) {
      _CurrentButton = BTN_REFRESH;
      moveOnto(RESTART_BUTTON);
    } else if (_CurrentButton == BTN_REFRESH) {
      _CurrentButton = BTN_CONTINUE;
      moveOnto(RESUME_BUTTON);
    }
  }
  if (left && !right) {
    lockSwitching();
    if (_CurrentButton == BTN_CONTINUE) {
      _CurrentButton = BTN_REFRESH;
      moveOnto(RESTART_BUTTON);
    } else if (_CurrentButton == BTN_REFRESH) {
      _CurrentButton = BTN_BACK;
      moveOnto(LEAVE_BUTTON);
    }
  }
}

void ActorEvents_1108::lockSwitching() {
  _SwitchingButtons = true;
  after(250, [this] { _SwitchingButtons = false; });
}

// The offsets are those the pause button uses when it creates the selector. With no live button of
// the type the selector stays where it is, though _CurrentButton has already changed.
void ActorEvents_1108::moveOnto(ActorTypeId buttonType) {
  for (Actor& button : liveActorsOfType(buttonType)) {
    self().setX(button.getX() + 12);
    self().setY(button.getY() + 11);
  }
}

// ---- pause button ----

void ActorEvents_1067::init() {
  _RedOrBlue = colourTheme(self());
  // The menu's buttons unpause the engine without touching _PauseMenuUp, so this check clears it,
  // and the pause button can then open the menu again.
  every(170, [this] {
    if (!paused() && _PauseMenuUp) _PauseMenuUp = false;
  });
  _Activated = true;
  addListener(self().whenUpdated, handler("_event_Updating"));
  addKeyStateListener("Esc", handler("_event_Esc"));
}

void ActorEvents_1067::_event_Updating(double) { clickOnMousePress(*this); }

void ActorEvents_1067::_event_Esc(bool pressed, bool) {
  if (pressed && behaviorEnabled() && _Activated) _customEvent_click_event();
}

// Opens the menu once; _PauseMenuUp turns away further clicks and Esc presses while it is up.
void ActorEvents_1067::_customEvent_click_event() {
  if (_PauseMenuUp) return;
  _PauseMenuUp = true;
  playClick();
  self().setAnimation("B");
  after(500, [this] { self().setAnimation("A_" + _RedOrBlue.str()); });
  pause();
  // The centre of the view in scene coordinates. With the view at 100 and 480 wide, cx is 340 and
  // the buttons stand at 308, 332 and 356, 24 apart.
  const double cx = getScreenX() + getScreenWidth() * 0.5;
  const double cy = getScreenY() + getScreenHeight() * 0.5;
  create(BACKDROP, cx - 40, cy - 32, FRONT);
  create(LEAVE_BUTTON, cx - 32, cy - 26, FRONT);
  create(RESTART_BUTTON, cx - 8, cy - 26, FRONT);
  create(RESUME_BUTTON, cx + 16, cy - 26, FRONT);
  // The resume button must exist by now, as the selector takes its place from it.
  for (Actor& resume : liveActorsOfType(RESUME_BUTTON)) create(SELECTOR, resume.getX() + 12, resume.getY() + 11, FRONT);
  hideCursor();
  // Lets go of both players' left and right, so that a direction held as the menu opens does not
  // stay pressed.
  for (const char* control : {P0_LEFT, P0_RIGHT, P1_LEFT, P1_RIGHT}) simulateKeyRelease(control);
}

// ---- resume ----

void ActorEvents_784::init() {
  self().makeAlwaysSimulate(true);
  _RedOrBlue = colourTheme(self());
  addListener(self().whenUpdated, handler("_event_Updating"));
}

void ActorEvents_784::_event_Updating(double) { clickOnMousePress(*this); }

void ActorEvents_784::_customEvent_click_event() {
  // The flag is not cleared again in this script. The leave button sets it too, so that resume
  // cannot run once leaving has begun.
  if (_ClickEventOccurred) return;
  _ClickEventOccurred = true;
  playClick();
  self().setAnimation("B");
  // The wait leaves the pressed look on screen for a moment. This button recycles itself last,
  // when the rest of the menu is gone and the engine runs again; the pointer is only hidden and
  // stays alive.
  after(100, [this] {
    for (ActorTypeId type : ActorTypes{LEAVE_BUTTON, RESTART_BUTTON, DECORATION, BACKDROP, SELECTOR}) recycleAll(type);
    for (Actor& pointer : liveActorsOfType(MOUSE_POINTER)) pointer.disableActorDrawing();
    unpauseIfPaused();
    recycleActor(&self());
  });
}

// ---- restart ----

void ActorEvents_796::init() {
  self().makeAlwaysSimulate(true);
  _RedOrBlue = colourTheme(self());
  addListener(self().whenUpdated, handler("_event_Updating"));
}

// Goes through shout with the event's name, where the other buttons call their handler directly;
// renaming the handler means changing this string too.
void ActorEvents_796::_event_Updating(double) {
  if (behaviorEnabled() && self().isMousePressed()) self().shout("_customEvent_click_event", nullptr);
}

void ActorEvents_796::_customEvent_click_event() {
  if (_ClickEventOccurred) return;
  _ClickEventOccurred = true;
  playClick();
  Script::setGameAttribute("Just_Refreshing", true);
  self().setAnimation("B");
  // The reload is queued first but comes 10 ms later, after the menu is cleared and the engine
  // unpaused in this same callback. Its function captures nothing, so it does not depend on this
  // button.
  after(100, [this] {
    after(10, [] { reloadCurrentScene(nullptr, createCrossfadeTransition(0.05)); });
    for (ActorTypeId type : ActorTypes{LEAVE_BUTTON, RESUME_BUTTON, BACKDROP, SELECTOR, MOUSE_POINTER})
      recycleAll(type);
    unpauseIfPaused();
  });
}

// ---- leave ----

void ActorEvents_759::init() {
  // For its first 250 ms the button ignores clicks, since _Activated starts false.
  after(250, [this] { _Activated = true; });
  _RedOrBlue = colourTheme(self());
  addListener(self().whenUpdated, handler("_event_Updating"));
}

void ActorEvents_759::_event_Updating(double) { clickOnMousePress(*this); }

void ActorEvents_759::_customEvent_click_event() {
  if (!_Activated) return;
  _Activated = false;
  // Shuts the other two buttons by marking them as already clicked; a restart or resume during the
  // waits below would cut across the leaving.
  for (Actor& restart : liveActorsOfType(RESTART_BUTTON))
    behavior<ActorEvents_796>(restart, "ActorEvents_796")._ClickEventOccurred = true;
  for (Actor& resume : liveActorsOfType(RESUME_BUTTON))
    behavior<ActorEvents_784>(resume, "ActorEvents_784")._ClickEventOccurred = true;
  Script::setGameAttribute("Track_Needs_To_Change", true);
  // The position is read before the fade begins, while the channel still has its track.
  storeMusicPosition(getCurrentSceneName());
  fadeOutSoundOnChannel(MUSIC_CHANNEL, 1);
  playClick();
  self().setAnimation("B");
  // The panels are told to close at 100 ms, and the scene changes at 600 ms. A panel's close takes
  // 50 + 400 = 450 ms, so shortening the 500 ms wait could show the change before they meet.
  after(100, [this] {
    _customEvent_scene_change();
    after(500, [this] { resetColoursAndLeave(); });
    after(500, [this] {
      self().setAnimation("A_" + _RedOrBlue.str());
      unpauseIfPaused();
    });
  });
}

void ActorEvents_759::_customEvent_scene_change() { closePanels(); }

// The position goes to the attribute of the track that plays in this scene.
void ActorEvents_759::storeMusicPosition(const std::string& name) {
  Script::setGameAttribute(trackFor(name).positionAttribute, getPositionForChannel(MUSIC_CHANNEL));
}

void ActorEvents_759::resetColoursAndLeave() {
  // A scene may have either manager or neither, so each is looked up first. The transition flag is
  // set before the manager gets the colour reset.
  for (const char* manager : {SCENE_MANAGER, "2P Scene_Manager"}) {
    if (!sceneHasBehavior(manager)) continue;
    runtime::notNull(sceneBehaviorScript(manager)).setFieldByName("_TransitioningScenes", true);
    sayToScene(manager, "_customEvent_color_reset", nullptr);
  }
  // Back to the hub of the scene's part, whose portal leads here; through dark blue to
  // the second part's.
  const std::string name = getCurrentSceneName();
  const std::int32_t part = flow::gamePartOf(name);
  if (name == "Z_Controls") fadeToScene(102, 0.25, DARK_RED);
  else fadeToScene(flow::hubOfPart(part), 0.25, part == 2 ? DARK_BLUE : DARK_RED);
}

void ActorEvents_762::init() { recycleActor(&self()); }

// ---- curtain panels ----

void ActorEvents_710::init() { panelInit(*this); }
void ActorEvents_712::init() { panelInit(*this); }

void ActorEvents_710::setUp() {
  // A panel still above the scene is closing: its sound comes while it slides in.
  if (self().getY() < 0) after(300, [] { playOnChannel(PANEL_SOUND, 6); });
  centreOnScreen(self(), 0);
}
void ActorEvents_712::setUp() { centreOnScreen(self(), 1); }

void ActorEvents_710::_event_Updating(double) { panelUpdate(*this); }
void ActorEvents_712::_event_Updating(double) { panelUpdate(*this); }

void ActorEvents_710::_customEvent_close() { panelSlide(*this, getScreenY() - 136, 0, 400, false); }
void ActorEvents_712::_customEvent_close() { panelSlide(*this, getScreenHeight(), 100, 400, false); }
void ActorEvents_710::_customEvent_open() { panelSlide(*this, getScreenY(), -136, 500, true); }
// Closing ends at 100, where opening sets out. The end lies 5 pixels below the screen's edge, so
// the panel is out of sight before it is recycled.
void ActorEvents_712::_customEvent_open() { panelSlide(*this, 100, getScreenHeight() + 5, 500, true); }

// ---- press-any-key prompt ----

void ActorEvents_781::init() {
  self().makeAlwaysSimulate(true);
  self().disableActorDrawing();
  self().setX((getScreenWidth() - self().getWidth()) * 0.5, true, true);
  self().setY((getScreenHeight() - self().getHeight()) * 0.5, true, true);
  _SelectedLanguage = attributeText("Language");
  // A language without this text gives null, and _PressAnyKey then keeps the value it had.
  if (const char* text = localized(_SelectedLanguage, PRESS_ANY_KEY)) _PressAnyKey = text;
  // Only the text depends on World_Coins; the listeners below are added in either case.
  if (!isTrue("World_Coins")) {
    _TextImage = textPicture(300, 32, _PressAnyKey, PROMPT_FONT);
    _TextImageInstance = displayInstance(_TextImage);
    // Centred by the measured text and not by the 300-pixel picture, which works because the text
    // is drawn from the picture's left edge: 120 pixels of text on a screen of 480 start at 180.
    const double x = (getScreenWidth() - textWidth(PROMPT_FONT, _PressAnyKey)) * 0.5;
    ScriptImages::attachImageToHUD(_TextImageInstance, runtime::truncToInt32(x),
                                   runtime::truncToInt32(self().getY() - 64));
  }
  addListener(self().whenUpdated, handler("_event_Updating"));
  addAnyKeyPressedListener(handler("_event_AnyKey"));
  addKeyStateListener(P1_JUMP, handler("_event_PCcontrollerUppressed"));
}

// Clicks in the top 32 pixels are left out. Animation "A" stands for a prompt not yet answered;
// the click event changes it to "B", which closes all three ways in.
void ActorEvents_781::_event_Updating(double) {
  if (behaviorEnabled() && isMousePressed() && getMouseY() > 32 && self().getAnimation() == "A")
    _customEvent_click_event();
}

// Esc is left out because it also works the pause button, and a key pressed in the pause menu must
// not reload the scene.
void ActorEvents_781::_event_AnyKey(runtime::Dynamic) {
  if (behaviorEnabled() && !isKeyPressed("Esc") && !paused() && self().getAnimation() == "A")
    _customEvent_click_event();
}

// A jump key can arrive here and as any key as well; whichever comes first changes the animation,
// and the other then does nothing.
void ActorEvents_781::_event_PCcontrollerUppressed(bool pressed, bool) {
  if (pressed && behaviorEnabled() && self().getAnimation() == "A") _customEvent_click_event();
}

void ActorEvents_781::_customEvent_click_event() {
  playClick();
  self().setAnimation("B");
  after(10, [] { reloadCurrentScene(nullptr, createCrossfadeTransition(0.05)); });
}

// A new script class in this file has to be added to this list to be registered. MenuCursor is not
// in it, being only the base of the two cursors that are.
void registerPauseMenu(runtime::Registry& registry) {
  registry
      .addAll<ActorEvents_749, ActorEvents_1069, StayOnScreen, ActorEvents_1108, ActorEvents_1067, ActorEvents_759,
              ActorEvents_796, ActorEvents_784, ActorEvents_762, ActorEvents_710, ActorEvents_712, ActorEvents_781>();
}

}  // namespace scripts
