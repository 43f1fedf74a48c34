/*
 * Runs a two-player race from its countdown to the next scene and turns screen touches into
 * control presses. init finds the heroes, places the score markers and holds both heroes for the
 * first three seconds. On completion the scores decide between the winner scene and a new draw,
 * whose index versusLevelScene turns into a scene id. The marks of played levels live in the game
 * attribute "2P_Level_Order", while delayed steps read fields such as _NextLevel when they fire.
 * The touch handlers share the button fields, and their presses and releases go through act.
 */
#include "scripts/flow/Design_471_471_2PSceneManager.h"

#include <cmath>

#include "runtime/Convert.h"
#include "runtime/Registry.h"
#include "scripts/flow/FlowScripts.h"
#include "scripts/flow/FlowToolkit.h"
#include "scripts/support/Ids.h"
#include "zorbyne/utils/Log.h"

namespace scripts {

using namespace flow;
using runtime::Dynamic;

namespace {

constexpr const char* WINNER_SCENE_NAME = "2P_Winner";
constexpr std::int32_t WINNER_SCENE = 114;
// The position in this table is the level index used by "2P_Level_Order" and _NextLevel, so moving
// an entry changes which level a mark stands for. The ids jump from 113 to 115 because 114 is the
// winner scene: index 7 gives 113 and index 8 gives 115.
constexpr std::int32_t VERSUS_LEVELS[] = {106, 107, 108, 109, 110, 111, 112, 113, 115, 116, 121, 122, 123, 124};

// An entry of the level order: missing (beyond the end, null, or no list) reads
// as null.
Dynamic orderEntry(const Dynamic& order, std::int64_t i) {
  // The order of the tests matters: the list is dereferenced below only once it is known to exist,
  // and a negative index must not reach the unsigned cast, where it would become a huge number.
  if (!order.isArray() || !order.getArray() || i < 0) return Dynamic();
  const runtime::Array& list = *order.getArray();
  return static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : Dynamic();
}

// Null is ruled out before the number is read, so a gap in the list is never offered as a level
// that is still to be played.
bool unplayed(const Dynamic& entry) { return !entry.isNull() && Script::asNumber(entry) == 0; }

}  // namespace

std::int32_t versusLevelScene(double index) {
  // The range test is written as a negation so that NaN, for which each comparison is false, also
  // ends in 0. Index 13 gives 124, while 14, -1 and 2.5 give 0.
  if (!(index >= 0 && index < static_cast<double>(std::size(VERSUS_LEVELS))) || index != std::floor(index)) return 0;
  return VERSUS_LEVELS[static_cast<std::size_t>(index)];
}

// ---- set-up ----

void Design_471_471_2PSceneManager::init() {
  const std::string sceneName = Script::getCurrentSceneName();
  const double sceneWidth = Script::getSceneWidth();
  // If several actors of a type are alive, the last one found is kept; with none, the reference
  // keeps its value and holdHeroes skips it when empty.
  for (Actor& a : liveActorsOfType(FIRST_TWO_PLAYER_HERO)) _HeroP1 = a;
  for (Actor& a : liveActorsOfType(SECOND_TWO_PLAYER_HERO)) _HeroP2 = a;
  for (Actor& a : liveActorsOfType(804)) _P1Spawn = a;
  for (Actor& a : liveActorsOfType(806)) _P2Spawn = a;
  if (sceneName == WINNER_SCENE_NAME) {
    // A score of 5 is what ends a match, so it must not be carried into the next one. The delay
    // leaves the final scores in place for the first 2.1 seconds of the winner scene.
    after(2100, [] {
      Script::setGameAttribute("2P_Score_P1", 0);
      Script::setGameAttribute("2P_Score_P2", 0);
    });
  }
  // The rows start near the middle of each half of the scene. For a width of 640 the first starts
  // at (320 - 24) * 0.5 = 148 and the second at 320 + 160 - 24 = 456.
  createScoreMarkers(838, "ActorEvents_838", (sceneWidth * 0.5 - 24) * 0.5);
  createScoreMarkers(840, "ActorEvents_840", sceneWidth * 0.5 + sceneWidth * 0.25 - 24);
  // The heroes can move for the first 310 ms, then they are held. The release at 3000 ms is
  // scheduled only outside the winner scene, so there init leaves them held.
  after(310, [this] { holdHeroes(true); });
  if (sceneName != WINNER_SCENE_NAME) {
    create(1106, sceneWidth * 0.5 - 35, Script::getScreenHeight() * 0.5 - 18, Script::FRONT);
    after(3000, [this] { holdHeroes(false); });
  }
  centreCamera(0);
  Script::hideCursor();
  releaseMovementControls();
  Script::setGravity(0, 80);
  setGameAttribute("Recent_Level", sceneName);
  _ColorTransition = DARK_RED;
  // Both flags must be read here before they are cleared further down; either one being set skips
  // the opening curtains for this start.
  if (!isTrue("Game_Over_Occurred") && !isTrue("Just_Refreshing")) curtains("open", 0, Script::getSceneHeight() - 233);
  after(500, [] {
    Actor& button = create(PAUSE_TOGGLE, Script::getScreenX() + 4, 8, Script::FRONT);
    button.setScreenX(12);
    button.setScreenY(12);
    button.growTo(1.25, 1.25, 0.01, linear());
  });
  setGameAttribute("Game_Over_Occurred", false);
  setGameAttribute("Just_Refreshing", false);
  // The winner scene's name also begins with "2P", so it gets this world and colour too. The
  // colour differs from the 211, 79, 43 of the Springs row in FlowTables.cpp and cannot be looked
  // up there.
  if (sceneName.substr(0, 2) == "2P") {
    _World = "Springs";
    setGameAttribute("Recent_World", "Springs");
    setGameAttribute("Color_R", 158);
    setGameAttribute("Color_G", 22);
    setGameAttribute("Color_B", 0);
  }
  registerLevelControls();
}

// Five markers at y 4, each 10 pixels right of the last one's rounded x.
void Design_471_471_2PSceneManager::createScoreMarkers(ActorTypeId type, const char* behaviorName, double x) {
  // The markers carry the scores 1 to 5, and 5 is also the score that ends the match in
  // _customEvent_level_complete; the two limits belong together.
  for (std::int32_t score = 1; score <= 5; ++score) {
    Actor& marker = create(type, x, 4, Script::FRONT);
    setBehaviorField(marker, behaviorName, "_Score", score);
    x = marker.getX() + 10;
  }
}

// A hero that was not found is left out.
void Design_471_471_2PSceneManager::holdHeroes(bool held) {
  for (const ActorRef& hero : {_HeroP1, _HeroP2}) {
    if (!hero) continue;
    if (held) {
      hero->disableBehavior(TWO_PLAYER_MOVEMENT);
    } else {
      hero->enableBehavior(TWO_PLAYER_MOVEMENT);
    }
  }
}

// ---- the end of a race ----

void Design_471_471_2PSceneManager::_customEvent_level_complete() {
  // Set before anything is delayed, because _event_Refresh tests it and would otherwise still
  // allow a restart while the scene is closing.
  _LevelComplete = true;
  completionEffects(*this);
  after(1500, [] { curtains("close", -136, Script::getSceneHeight()); });
  after(2000, [this] { _customEvent_color_reset(); });
  // 2.01 s is 2009.9999999999998 ms, which the task cuts to 2009.
  after(2.01 * 1000, [] { saveProgress(); });
  const Dynamic p1 = gameAttribute("2P_Score_P1"), p2 = gameAttribute("2P_Score_P2");
  // Only a score of exactly 5 ends the match, and a missing score counts as not reached. The early
  // return below keeps a finished match from marking another level as played.
  const bool matchOver = (!p1.isNull() && Script::asNumber(p1) == 5) || (!p2.isNull() && Script::asNumber(p2) == 5);
  if (matchOver) {
    after(2000, [this] { fadeToScene(WINNER_SCENE, 0.25, _ColorTransition); });
    return;
  }
  drawNextLevel();
  after(2000, [this] {
    const std::int32_t scene = versusLevelScene(_NextLevel);
    // An index without a scene leaves the players in this level with a short shake instead of a
    // fade to scene 0.
    if (scene == 0) {
      Script::startShakingScreen(0.01, 1);
    } else {
      fadeToScene(scene, 0.25, _ColorTransition);
    }
  });
}

// The count adds onto the field; a cycle restarts once the count reaches the limit.
// The draw takes an unplayed index from 0 to the limit: when none is left (a short
// or broken list), the marks are cleared, and a list that still offers none is made
// anew, so the draw always ends.
void Design_471_471_2PSceneManager::drawNextLevel() {
  const double limit = numberOf("2P_Level_Limit");
  // A limit below zero becomes 0. With a limit of 0 and the count still at 0, nothing is added,
  // the count equals the limit at once, and index 0 is the one level that can be drawn.
  const std::int32_t last = std::max(whole(limit), 0);
  for (std::int32_t i = 0; i < last; ++i)
    _LevelsAlreadyPlayed = _LevelsAlreadyPlayed + Script::asNumber(orderEntry(gameAttribute("2P_Level_Order"), i));
  if (_LevelsAlreadyPlayed == limit) _customEvent_level_order();

  // The attribute is read again on each call because the steps between the calls clear or replace
  // the list. With a limit of 3, an order of 1, 0, 1, 0 yields the indices 1 and 3.
  auto candidates = [&] {
    std::vector<std::int32_t> out;
    const Dynamic order = gameAttribute("2P_Level_Order");
    const std::size_t size = order.isArray() && order.getArray() ? order.getArray()->size() : 0;
    for (std::int64_t i = 0; i <= last && static_cast<std::size_t>(i) < size; ++i)
      if (unplayed(orderEntry(order, i))) out.push_back(static_cast<std::int32_t>(i));
    return out;
  };
  std::vector<std::int32_t> open = candidates();
  if (open.empty()) {
    _customEvent_level_order();
    open = candidates();
  }
  if (open.empty()) {
    zorbyne::utils::Log::warn("The versus level order holds no level to draw; it starts again");
    const auto highest = static_cast<std::int32_t>(std::size(VERSUS_LEVELS)) - 1;
    // The new list has at least one entry, so the draw below has something to choose from, and at
    // most 14, so each index has a scene: a limit of 20 gives min(20, 13) + 1 = 14.
    const auto size = static_cast<std::size_t>(std::min(last, highest) + 1);
    setGameAttribute("2P_Level_Order", runtime::makeArray(runtime::Array(size, Dynamic(0))));
    open = candidates();
  }
  // Both bounds of the random number can be drawn, hence the size less one; the list must not be
  // empty here.
  _NextLevel = open[static_cast<std::size_t>(Script::randomInt(0, static_cast<std::int32_t>(open.size()) - 1))];
  // The level is marked as soon as it is drawn, before its scene starts. The index came from this
  // same list, so it lies within it.
  gameAttribute("2P_Level_Order").getArray()->at(static_cast<std::size_t>(_NextLevel)) = Dynamic(1);
}

void Design_471_471_2PSceneManager::_customEvent_level_order() {
  const Dynamic order = gameAttribute("2P_Level_Order");
  // A missing list is left missing and an existing one keeps its length; drawNextLevel makes a new
  // list when clearing was not enough.
  if (!order.isArray() || !order.getArray()) return;
  for (Dynamic& entry : *order.getArray()) entry = Dynamic(0);
}

// ---- restart, developer views ----

void Design_471_471_2PSceneManager::_event_Refresh(bool pressed, bool) {
  if (!behaviorEnabled() || !pressed) return;
  if (Script::getCurrentSceneName() == WINNER_SCENE_NAME || _LevelComplete || _TransitioningScenes) return;
  curtains("close", -120, Script::getSceneHeight());
  after(750, [] { Script::reloadCurrentScene(nullptr, Script::createCrossfadeTransition(0.1)); });
}

void Design_471_471_2PSceneManager::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  if (Script::isKeyPressed("enter") && Script::isKeyDown("Action1"))
    skipToDoor(_SkipDoorX, _SkipDoorY, {SECOND_TWO_PLAYER_HERO, FLYER});
}

// ---- the movement keys ----

// ---- the touch buttons ----

namespace {

// A button's horizontal extent, read afresh: its rounded left edge and that plus its
// width. An empty button attribute has none, and its tests are skipped.
struct Extent {
  bool present = false;
  double x = 0, r = 0;
};
Extent extentOf(const ActorRef& button) {
  if (!button) return {};
  const double x = button->getX();
  return {true, x, x + button->getWidth()};
}
// The zone is 8 pixels wider than the button on both sides, with the right end left out: a button
// at x 100 and 40 wide takes 92 up to, but not including, 148.
bool within(const ActorRef& button, double tx) {
  const Extent e = extentOf(button);
  return e.present && e.x - 8 <= tx && tx < e.r + 8;
}

void show(const ActorRef& button, const char* animation) {
  if (button) button->setAnimation(animation);
}

// The touch is passed on as the control itself, which is why the drag handler can ask isKeyDown
// whether a button is held.
void act(const char* control, const ActorRef& button, bool press) {
  if (press) {
    Script::simulateKeyPress(control);
    show(button, "B");
  } else {
    Script::simulateKeyRelease(control);
    show(button, "A");
  }
}

}  // namespace

void Design_471_471_2PSceneManager::touchButtons(double tx, double ty, bool press, double movementLimit) {
  if (ty > movementLimit) {
    const Extent left = extentOf(_BtnP1Left);
    // The leftmost button reaches the screen's left edge.
    if (left.present && tx <= left.r + 8) {
      act(P0_LEFT, _BtnP1Left, press);
    } else if (within(_BtnP1Right, tx)) {
      act(P0_RIGHT, _BtnP1Right, press);
    }
    // Tested apart from the first player's pair, so a touch is matched against both players'
    // buttons; within a pair the left button wins where the zones overlap.
    if (within(_BtnP2Left, tx)) {
      act(P1_LEFT, _BtnP2Left, press);
    } else if (within(_BtnP2Right, tx)) {
      act(P1_RIGHT, _BtnP2Right, press);
    }
  }
  if (ty > 120) {
    if (within(_BtnP1Jump, tx)) act(P0_JUMP, _BtnP1Jump, press);
    if (within(_BtnP2Jump, tx)) act(P1_JUMP, _BtnP2Jump, press);
  }
}

void Design_471_471_2PSceneManager::_event_TouchButtonControls(Dynamic event) {
  if (!behaviorEnabled()) return;
  const Point p = touchPosition(event);
  touchButtons(p.x, p.y, true, 120);
}

void Design_471_471_2PSceneManager::_event_ReleaseButtonControls(Dynamic event) {
  if (!behaviorEnabled()) return;
  const Point p = touchPosition(event);
  // Movement buttons let go from y 64 downwards but are pressed only below 120, so a finger lifted
  // at y 100 still releases its movement button. The jump buttons use 120 for both.
  touchButtons(p.x, p.y, false, 64);
}

void Design_471_471_2PSceneManager::_event_DragButtonControls(Dynamic event) {
  if (!behaviorEnabled()) return;
  const Point p = touchPosition(event);
  const double tx = p.x;
  // A finger sliding 8 to 16 pixels past a button's zone lets go of it.
  enum Band { LeftOf, RightOpen, RightHalfOpen, RightClosed };
  struct Row {
    const char* control;
    ActorRef button;
    Band band;
  };
  // Each row is a strip just outside one side of a button. For a button from 100 to 140, LeftOf
  // covers 84 to 92 and the right-hand bands lie between 148 and 156. The first player's left
  // button has no LeftOf row because its press zone runs on to the screen's edge.
  const Row rows[] = {
      {P0_LEFT, _BtnP1Left, RightOpen},       {P0_RIGHT, _BtnP1Right, LeftOf},
      {P0_RIGHT, _BtnP1Right, RightClosed},   {P0_JUMP, _BtnP1Jump, LeftOf},
      {P0_JUMP, _BtnP1Jump, RightHalfOpen},   {P1_LEFT, _BtnP2Left, LeftOf},
      {P1_LEFT, _BtnP2Left, RightHalfOpen},   {P1_RIGHT, _BtnP2Right, LeftOf},
      {P1_RIGHT, _BtnP2Right, RightHalfOpen}, {P1_JUMP, _BtnP2Jump, LeftOf},
  };
  for (const Row& row : rows) {
    if (!Script::isKeyDown(row.control)) continue;
    const Extent e = extentOf(row.button);
    if (!e.present) continue;
    bool inBand = false;
    switch (row.band) {
      case LeftOf: inBand = e.x - 16 <= tx && tx <= e.x - 8; break;
      case RightOpen: inBand = e.r + 8 < tx && tx < e.r + 16; break;
      case RightHalfOpen: inBand = e.r + 8 < tx && tx <= e.r + 16; break;
      case RightClosed: inBand = e.r + 8 <= tx && tx <= e.r + 16; break;
    }
    if (inBand) act(row.control, row.button, false);
  }
  const std::pair<const char*, ActorRef> upward[] = {{P0_LEFT, _BtnP1Left},   {P0_RIGHT, _BtnP1Right},
                                                     {P0_JUMP, _BtnP1Jump},   {P1_LEFT, _BtnP2Left},
                                                     {P1_RIGHT, _BtnP2Right}, {P1_JUMP, _BtnP2Jump}};
  // There is no test of x here: a finger dragged above y 120 releases whichever of the six
  // controls are held.
  for (const auto& [control, button] : upward)
    if (Script::isKeyDown(control) && p.y < 120) act(control, button, false);
}

void registerTwoPlayerSceneManager(runtime::Registry& registry) { registry.addAll<Design_471_471_2PSceneManager>(); }

}  // namespace scripts
