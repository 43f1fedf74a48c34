/*
 * Sets up the hubs, the menu scenes and a few special scenes, and handles the input that some of
 * them watch for. An init reads the progress from the game attributes, creates or recycles actors
 * to match it, and leaves later steps to timers set with after(). The three hubs share the title
 * music, the curtains and the clearing of the attempt and speedrun values, so a level entered from
 * a hub starts afresh. Scene 102 rewrites the progress in bulk through the name tables and then
 * saves it. The update handlers poll the mouse or the jump key and do nothing while the behaviour
 * is disabled.
 */
#include "scripts/flow/SceneEvents_Menus.h"

#include "platform/steam/SteamWrap.h"
#include "runtime/Registry.h"
#include "scripts/flow/FlowScripts.h"
#include "scripts/flow/FlowToolkit.h"
#include "scripts/flow/MenuBehaviours.h"
#include "scripts/support/Ids.h"
#include "zorbyne/models/actor/ActorType.h"
#include "zorbyne/utils/Log.h"

namespace scripts {

using namespace flow;

namespace {

// The hubs' and the menu scenes' lower panel stands this far above the scene's
// bottom edge.
constexpr double HUB_LOWER_PANEL = 233;
constexpr double MENU_LOWER_PANEL = 135;

// The rise is counted up from the bottom edge, while the curtains take a height from the top: in a
// scene 480 high, a rise of 233 puts the lower panel at 247.
void openCurtains(double lowerPanelRise) { curtains("open", 0, Script::getSceneHeight() - lowerPanelRise); }

// The new-costume badge, once, half a second in, on the top right corner of each
// costume button that offers a costume to take, below the button's state lines. The
// costume buttons stand in the first hub alone: a hub without them leaves the news for it.
void showCostumeBadge(SceneBase& hub) {
  if (!isTrue("New_Costume_Badge") || liveActorsOfSceneType(COSTUME_BUTTON).empty()) return;
  Script::setGameAttribute("New_Costume_Badge", false);
  // The buttons are looked up again when the timer fires, so the half second does not keep
  // references to actors that have gone since.
  hub.after(500, [] {
    for (Actor& button : liveActorsOfSceneType(COSTUME_BUTTON))
      if (behavior<Design_450_450_BtnCostumesManager>(button, "Btn_Costumes_Manager").offersCostume())
        create(NEW_COSTUME_BADGE, button.getX() + 16, button.getY(), Script::FRONT);
  });
}

// The scene manager reads all three at a level's start: Attempts from 4 up brings the skip offer,
// Speedrunning starts the timer, and Speedrun_Timer is the time it goes on from.
void clearAttemptsAndSpeedrun() {
  Script::setGameAttribute("Attempts", 0);
  Script::setGameAttribute("Speedrunning", false);
  Script::setGameAttribute("Speedrun_Timer", 0);
}

}  // namespace

// ---- hub 49 ----

void SceneEvents_49::init() {
  resumeTitleMusic();
  centreCamera(0);
  for (Actor& a : liveActorsOfSceneType(790)) Script::recycleActor(&a);
  for (Actor& a : liveActorsOfSceneType(708)) Script::recycleActor(&a);
  // The same colour the scene manager gives to levels whose names start with neither "y_" nor
  // "yy_".
  _ColorTransition = 0x6D1102;
  openCurtains(HUB_LOWER_PANEL);
  showCostumeBadge(*this);
  clearAttemptsAndSpeedrun();
  if (isTrue("Game_Conquered")) {
    // This is the text "null", not a null value; the other hubs store a name such as "Balls" here.
    setGameAttribute("Portal_Highlight", "null");
    // Each timer holds its own ActorRef, since the loop variable is gone when it fires. A portal
    // at 100, 50 gets its marker at 67, 37.
    for (Actor& portal : liveActorsOfSceneType(722)) {
      after(400, [p = ActorRef(portal)] { create(746, p->getX() - 33, p->getY() - 13, Script::BACK).moveToBottom(); });
    }
    if (!isTrue("Key_Counter_Visible")) setGameAttribute("Key_Counter_Visible", true);
  }
  // Must follow the block above, which may only now have turned the counter on; read earlier, the
  // counter would be absent until the next visit.
  if (isTrue("Key_Counter_Visible")) create(KEY_COUNTER, 357, 88, Script::FRONT);
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
  addAnyGamepadPressedListener(handler("_event_PrintGamepadInput"));
}

// Two presses on the spot less than 500 ms apart open the language scene.
void SceneEvents_49::_event_Updating(double) {
  if (!behaviorEnabled() || !Script::isMousePressed()) return;
  const double x = Script::getMouseX(), y = Script::getMouseY();
  // The limits themselves are outside: x = 91 counts, x = 90 does not.
  if (!(90 < x && x < 106 && 0 < y && y < 16)) return;
  if (_TempBoolean) {
    fadeToScene(248, 0.1, 0);
  } else {
    _TempBoolean = true;
  }
  // Each press on the spot starts its own timer, and whichever fires first clears the flag. With
  // presses at 0 and 600 ms the flag is cleared at 500, so the second press counts as a first one
  // again.
  after(500, [this] { _TempBoolean = false; });
}

void SceneEvents_49::_event_PrintGamepadInput(Text input) {
  if (!behaviorEnabled()) return;
  zorbyne::utils::Log::info(input.str());
}

// ---- hub 174 ----

void SceneEvents_174::init() {
  resumeTitleMusic();
  // The highlight is set again on each visit until World_Crates is true; after that the attribute
  // keeps whatever it holds.
  if (isTrue("Game_Conquered") && !isTrue("World_Crates")) setGameAttribute("Portal_Highlight", "Balls");
  centreCamera(0);
  _ColorTransition = 0x320F70;
  openCurtains(HUB_LOWER_PANEL);
  showCostumeBadge(*this);
  clearAttemptsAndSpeedrun();
  if (isTrue("Game_Part_2_Conquered")) {
    for (Actor& portal : liveActorsOfSceneType(909))
      after(400, [p = ActorRef(portal)] { create(919, p->getX() - 36, p->getY() - 11, Script::MIDDLE); });
  }
  // One key of the second part is enough for these two actors; the counter below depends on its
  // own attribute instead.
  if (numberOf("Keys_2_Acquired") > 0) {
    after(400, [] {
      create(1123, 175, 167, Script::BACK).moveToBottom();
      create(1125, 174, 181, Script::BACK).moveToBottom();
    });
  }
  // Unlike hub 49 with the first counter, this hub only reads the attribute and does not turn it
  // on.
  if (isTrue("Key_Counter_2_Visible")) after(400, [] { create(KEY_COUNTER_2, 167, 156, Script::FRONT); });
}

// ---- hub 241 ----

void SceneEvents_241::init() {
  resumeTitleMusic();
  if (isTrue("Game_Part_2_Conquered") && !isTrue("World_Gaps")) setGameAttribute("Portal_Highlight", "Revolve");
  centreCamera(0);
  _ColorTransition = 0x320F70;
  openCurtains(HUB_LOWER_PANEL);
  clearAttemptsAndSpeedrun();
}

// ---- scene 102: unlock and erase ----

namespace {

// These are names of game attributes. A world added here must also go into the erase's list below,
// or an erase would leave it set.
constexpr const char* PART_1_WORLDS[] = {"World_Pits",     "World_Spikes",    "World_Push",       "World_Coins",
                                         "World_Controls", "World_Platforms", "World_Springs",    "World_Warps",
                                         "World_Scale",    "World_Doors",     "World_Saws",       "World_Flappy",
                                         "World_Gravity",  "World_Movement",  "World_Wraparound", "World_Boss"};
// The erase's own order of the same worlds.
constexpr const char* PART_1_WORLDS_ERASED[] = {
    "World_Boss",     "World_Coins",   "World_Controls",  "World_Doors",     "World_Flappy", "World_Gravity",
    "World_Movement", "World_Pits",    "World_Platforms", "World_Push",      "World_Saws",   "World_Scale",
    "World_Spikes",   "World_Springs", "World_Warps",     "World_Wraparound"};
constexpr const char* PART_2_WORLDS[] = {
    "World_Balls",   "World_Crates", "World_PushB",  "World_Levers", "World_Soko",    "World_Bombs", "World_Bullets",
    "World_Jumping", "World_Updown", "World_Invert", "World_Rhythm", "World_Jetpack", "World_Sharp", "World_Boss_B"};
constexpr const char* PART_3_WORLDS[] = {"World_Revolve", "World_Gaps", "World_Boom",  "World_Thorny",
                                         "World_Shove",   "World_Ride", "World_Hills", "World_Boss_C_Mini"};
// The same fourteen ids as the start-up's resend table. One missing here would keep its guard
// through an erase, and the next start would send it again.
constexpr const char* ERASED_ACHIEVEMENTS[] = {
    "First_Death",     "All_Coins",       "Bullet_Dodger",    "First_Ending",    "Second_Ending",
    "Secret_Level",    "Find_Five_Keys",  "1000_Deaths",      "Speedrun_Part_1", "Speedier_Part_1",
    "Speedrun_Part_2", "Speedier_Part_2", "Speediest_Part_1", "Speediest_Part_2"};

// Taking the array by reference lets the compiler work out N, so a table can grow without a count
// to keep in step.
template <std::size_t N>
void setAll(const char* const (&names)[N], bool value) {
  for (const char* name : names) Script::setGameAttribute(name, value);
}

// Keys are numbered from 1: "Key_" with a count of 5 writes Key_1_Got to Key_5_Got.
void setKeys(const char* prefix, int count, bool value) {
  for (int k = 1; k <= count; ++k) Script::setGameAttribute(prefix + std::to_string(k) + "_Got", value);
}

}  // namespace

void SceneEvents_102::init() {
  Script::hideCursor();
  centreCamera(0);
  openCurtains(MENU_LOWER_PANEL);
  after(500, [] {
    for (Actor& a : liveActorsOfSceneType(798)) Script::recycleActor(&a);
    create(957, 288, 144, Script::BACK);
  });
  if (isTrue("Secret_1_Unlocked")) {
    after(2000, [] { create(844, 432, 80, Script::BACK); });
  } else {
    // The secret is set and saved only when the 15 s are over; from then on a visit takes the 2 s
    // branch above.
    after(15000, [] {
      Script::setGameAttribute("Secret_1_Unlocked", true);
      create(844, 432, 80, Script::BACK);
      saveProgress();
    });
  }
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_102::_event_Updating(double) {
  if (!behaviorEnabled() || !Script::isMousePressed()) return;
  const double x = Script::getMouseX(), y = Script::getMouseY();
  if (x < 32 && y < 32) {
    countClick();
    if (_ClickCounter == 5) unlockAll();
  }
  // On a screen 640 wide this corner begins just right of x = 608.
  if (x > Script::getScreenWidth() - 32 && y < 32) {
    countClick();
    if (_ClickCounter == 5) erase();
  }
}

// One window of 2 s for both corners; the click that makes five picks the action.
void SceneEvents_102::countClick() {
  // The first click opens the window and later ones do not extend it. Clicks at 0, 400, 800, 1200
  // and 1600 ms make five; if the fifth comes at 2100 ms, the count has gone back to 0 and it is
  // the first of a new window.
  _ClickCounter = _ClickCounter + 1;
  if (_Clicked) return;
  _Clicked = true;
  after(2000, [this] {
    _Clicked = false;
    _ClickCounter = 0;
  });
}

// The second part's keys and Secret_1_Unlocked stay as they are. The first key counter needs no
// line here, because hub 49 turns it on once Game_Conquered is true.
void SceneEvents_102::unlockAll() {
  _ClickCounter = 0;
  setGameAttribute("Game_Conquered", true);
  setGameAttribute("Speedrun_Unlocked", true);
  setAll(PART_1_WORLDS, true);
  setKeys("Key_", 5, true);
  // Must agree with the five flags above; the start-up grants Find_Five_Keys only when this number
  // is exactly 5.
  setGameAttribute("Keys_Acquired", 5);
  setAll(PART_2_WORLDS, true);
  setGameAttribute("Game_Part_2_Conquered", true);
  setAll(PART_3_WORLDS, true);
  saveProgress();
  Script::startShakingScreen(0.0025, 0.25);
}

// Only what is named here is reset; the chosen language, for one, is kept. New progress attributes
// need a line here to be erased.
void SceneEvents_102::erase() {
  _ClickCounter = 0;
  setGameAttribute("Game_Conquered", false);
  setGameAttribute("Speedrun_Unlocked", false);
  setAll(PART_1_WORLDS_ERASED, false);
  setGameAttribute("Speedrun_Best", 0);
  // A percentage: the start-up divides it by 100, so this is full volume.
  setGameAttribute("Volume", 100);
  setGameAttribute("Portal_Highlight", "Pits");
  setGameAttribute("Deaths_Total", 0);
  setGameAttribute("Secret_1_Unlocked", false);
  // Sends the next start to the first level instead of the hub.
  setGameAttribute("First_Time_Playing", true);
  setKeys("Key_", 5, false);
  setGameAttribute("Keys_Acquired", 0);
  setGameAttribute("Key_Counter_Visible", false);
  setGameAttribute("Speedrun_Best_2", 0);
  setGameAttribute("Game_Part_2_Conquered", false);
  setAll(PART_2_WORLDS, false);
  setKeys("Key2_", 10, false);
  setGameAttribute("Keys_2_Acquired", 0);
  setGameAttribute("Key_Counter_2_Visible", false);
  setAll(PART_3_WORLDS, false);
  // The guards go with the achievements, or the next start would send them again.
  for (const char* id : ERASED_ACHIEVEMENTS) {
    platform::SteamWrap::clearAchievement(id);
    setGameAttribute(std::string("Steam_Ach_") + id, false);
  }
  // Saved last, so that the file holds the whole erased state, guards included.
  saveProgress();
  Script::startShakingScreen(0.01, 0.5);
}

// ---- scene 248: languages ----

void SceneEvents_248::init() {
  struct Button {
    double x, y;
    const char* language;
  };
  // Two columns, at x 160 and 320, with rows 32 apart from y 96. The language text is handed to
  // the button unchanged, so it must be spelt as the Language attribute expects it.
  static constexpr Button BUTTONS[] = {{160, 96, "English"},     {160, 128, "Schinese"}, {160, 160, "Tchinese"},
                                       {160, 192, "French"},     {320, 96, "German"},    {320, 128, "Japanese"},
                                       {320, 160, "Portuguese"}, {320, 192, "Spanish"}};
  Script::hideCursor();
  centreCamera(0);
  openCurtains(MENU_LOWER_PANEL);
  for (const Button& b : BUTTONS)
    setBehaviorField(create(LANGUAGE_BUTTON, b.x, b.y, Script::BACK), "ActorEvents_1110", "_SelectedLanguage",
                     b.language);
}

// ---- small scenes ----

void SceneEvents_103::init() { openCurtains(MENU_LOWER_PANEL); }

void SceneEvents_125::init() {
  centreCamera(0);
  openCurtains(MENU_LOWER_PANEL);
}

void SceneEvents_205::init() {
  centreCamera(0);
  openCurtains(MENU_LOWER_PANEL);
}

void SceneEvents_107::init() {
  // Each block draws its own random number, so the layout can differ from one visit to the next.
  for (Actor& block : liveActorsOfType(600))
    if (Script::randomInt(0, 1) == 0) block.setX(block.getX() + 16);
}

void SceneEvents_54::init() {
  after(1000, [this] {
    _ActorTypesToReset = runtime::makeArray();
    for (ActorTypeId id : ActorTypes{EXIT_DOOR, 600})
      _ActorTypesToReset.getArray()->emplace_back(Script::getActorType(id));
    for (const runtime::Dynamic& type : *_ActorTypesToReset.getArray()) {
      // An entry that holds no object, or an object that is no Resource, gives null here and is
      // skipped.
      auto* resource = dynamic_cast<zorbyne::models::Resource*>(type.isObject() ? type.getObject() : nullptr);
      if (!resource) continue;
      // Unloading comes first, so that the load brings the images in afresh.
      resource->unloadGraphics();
      resource->loadGraphics();
    }
  });
  // Counted from init and not from the end of the reload, so the scene changes about a second
  // after the reload begins.
  after(2000, [] { switchToScene(49, nullptr, Script::createCrossfadeTransition(1)); });
}

void SceneEvents_104::init() {
  // With several heroes the last one is kept; with none _Hero stays null, which the handler checks
  // for.
  for (Actor& hero : liveActorsOfType(HERO)) _Hero = hero;
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void SceneEvents_104::_event_Updating(double) {
  if (!behaviorEnabled() || !Script::isKeyPressed(P1_JUMP)) return;
  // Makes the switch happen once: after the first jump the vertical gravity is 0, so later presses
  // end here.
  if (Script::getGravity()->y == 0) return;
  Script::setGravity(0, 0);
  if (_Hero) _Hero->setBounciness(1.0);
}

void registerMenuScenes(runtime::Registry& registry) {
  registry.addAll<Design_458_458_HTML5Resize, SceneEvents_49, SceneEvents_174, SceneEvents_241, SceneEvents_102,
                  SceneEvents_248, SceneEvents_103, SceneEvents_125, SceneEvents_205, SceneEvents_107, SceneEvents_54,
                  SceneEvents_104>();
}

}  // namespace scripts
