// The scene manager's set-up and speedrun timer, game over and the "r" restart, and
// its keys, music, colour-reset, skip and trap-display events.
#include "runtime/Convert.h"
#include "runtime/Registry.h"
#include "scripts/flow/Design_236_236_SceneManager.h"
#include "scripts/flow/FlowScripts.h"
#include "scripts/flow/FlowToolkit.h"
#include "scripts/support/Ids.h"
#include "zorbyne/graphics/G.h"

namespace scripts {

using namespace flow;
using runtime::Dynamic;

namespace {

constexpr ActorTypeId SKIP_OFFER = 762;
constexpr ActorTypeId PROMPT = 781;
constexpr FontId TIMER_FONT = 545;

// The order of the two tests does not matter: "yy_" has a y where "y_" has its underscore, so no
// name matches both.
std::int32_t transitionColorOf(const std::string& sceneName) {
  if (startsWith(sceneName, "y_")) return 0x320F70;
  if (startsWith(sceneName, "yy_")) return 0x2F1509;
  return 0x6D1102;
}

}  // namespace

// ---- set-up ----

void Design_236_236_SceneManager::init() {
  const std::string sceneName = Script::getCurrentSceneName();
  // Without the flag the music is left alone, so a track can play on across levels. The start-up
  // and _customEvent_switch_music set it.
  if (isTrue("Track_Needs_To_Change")) {
    setGameAttribute("Track_Needs_To_Change", false);
    after(0, [this] { startTrack(); });
  }
  _MouseX = Script::getMouseX();
  _MouseY = Script::getMouseY();
  every(2000, [this] { checkCursorIdle(); });
  // Must come before the key counters and the timer are set up, since both read Speedrunning: this
  // ending is shown as in normal play, with no timer.
  if (sceneName == "y_Ending_7") setGameAttribute("Speedrunning", false);
  createKeyCounters(sceneName);
  _customEvent_keys_manager();
  centreCamera(0);
  releaseMovementControls();
  Script::setGravity(0, 80);
  setGameAttribute("Recent_Level", sceneName);
  _ColorTransition = transitionColorOf(sceneName);
  // Either flag means the level is being started again after a game over or a restart, and the
  // curtains are then not opened anew. Both are cleared further down, so this test has to stay
  // above that.
  if (!isTrue("Game_Over_Occurred") && !isTrue("Just_Refreshing")) curtains("open", 0, 0);
  // Attempts goes up with each game over and back to 0 in a hub, so the offer first appears when a
  // level starts after the fourth game over.
  if (!gameAttribute("Attempts").isNull() && numberOf("Attempts") >= 4 && !isTrue("Speedrunning") && !_PopupAdShowing)
    after(300, [this] { offerSkip(); });
  after(500, [this] { showPauseToggle(); });
  after(500, [this] { showLevelNumbers(); });
  setGameAttribute("Game_Over_Occurred", false);
  setGameAttribute("Just_Refreshing", false);
  applyWorld(sceneName);
  startSpeedrunTimer(sceneName);
  registerListeners();
}

// Names without a prefix get the first counter and "y_" names the second, if it has been turned
// on; "yy_" names get none. A speedrun shows neither.
void Design_236_236_SceneManager::createKeyCounters(const std::string& sceneName) {
  if (!startsWith(sceneName, "y_") && !startsWith(sceneName, "yy_")) {
    if (!isTrue("Speedrunning")) create(KEY_COUNTER, 249, 16, Script::FRONT);
    // Reaching this level turns the counter on for good, and hub 49 reads the same attribute.
    if (sceneName == "Boss_Exit" && !isTrue("Key_Counter_Visible")) {
      setGameAttribute("Key_Counter_Visible", true);
      saveProgress();
    }
  }
  if (startsWith(sceneName, "y_") && isTrue("Key_Counter_2_Visible") && !isTrue("Speedrunning"))
    create(KEY_COUNTER_2, 246, 16, Script::FRONT);
}

void Design_236_236_SceneManager::offerSkip() {
  const double screenWidth = Script::getScreenWidth();
  Actor& offer = create(SKIP_OFFER, screenWidth - 56, Script::getScreenY() - 16, Script::FRONT);
  offer.setScreenX(screenWidth - 60);
}

void Design_236_236_SceneManager::showPauseToggle() {
  Actor& toggle = create(PAUSE_TOGGLE, Script::getScreenX() + 4, 8, Script::FRONT);
  toggle.setScreenX(12);
  toggle.setScreenY(12);
  toggle.growTo(1.25, 1.25, 0.01, linear());
  // The pointer starts hidden; checkCursorIdle shows it once the mouse has moved.
  create(MOUSE_POINTER, Script::getMouseX(), Script::getMouseY(), Script::FRONT).disableActorDrawing();
}

void Design_236_236_SceneManager::showLevelNumbers() {
  // Places are reckoned from the left: in a scene 640 wide the first stands at 296, and each next
  // one 10 to the right of where the last one stands.
  double x = (Script::getSceneWidth() - 48) * 0.5;
  for (std::int32_t level = 1; level <= 5; ++level) {
    Actor& number = create(LEVEL_PIP, x, 4, Script::FRONT);
    setBehaviorField(number, "ActorEvents_848", "_Level", level);
    x = number.getX() + 10;
  }
}

void Design_236_236_SceneManager::applyWorld(const std::string& sceneName) {
  const WorldRow* row = worldRowFor(sceneName);
  // A scene without a row changes nothing, so the colours and Recent_World of the level before
  // remain. A null name in a row likewise leaves its value alone.
  if (!row) return;
  if (row->world) _World = row->world;
  if (row->recentWorld) setGameAttribute("Recent_World", row->recentWorld);
  setGameAttribute("Color_R", row->r);
  setGameAttribute("Color_G", row->g);
  setGameAttribute("Color_B", row->b);
}

void Design_236_236_SceneManager::startSpeedrunTimer(const std::string& sceneName) {
  if (!isTrue("Speedrunning")) return;
  // The running time passes from level to level through this attribute, which each tick writes
  // back.
  _SpeedrunTimer = numberOf("Speedrun_Timer");
  _TimerX = 80;
  _TimerY = 18;
  _SpeedrunTimerText = timeText(_SpeedrunTimer);
  // These two scenes show the time reached but do not count on.
  if (sceneName == "Boss_Exit" || sceneName == "y_Ending_6") return;
  every(100, [this] { tickSpeedrunTimer(); });
  every(1000, [this] {
    if (_LevelComplete) after(250, [this] { _TimerY = -32; });
  });
}

void Design_236_236_SceneManager::registerListeners() {
  addWhenDrawingListener(nullptr, handler("_event_Drawing"));
  registerLevelControls();
}

// Runs every 2 s and compares the mouse with the place last noted. A move is noticed at the next
// check and stillness at the one after, so the pointer disappears between 2 and 4 s after the last
// move.
void Design_236_236_SceneManager::checkCursorIdle() {
  const double mouseX = Script::getMouseX(), mouseY = Script::getMouseY();
  if (mouseX == _MouseX && mouseY == _MouseY) {
    for (Actor& cursor : liveActorsOfType(MOUSE_POINTER)) {
      cursor.disableActorDrawing();
      cursor.setAnimation("B");
    }
  } else {
    for (Actor& cursor : liveActorsOfType(MOUSE_POINTER)) {
      cursor.enableActorDrawing();
      cursor.setAnimation("A");
    }
    _MouseX = mouseX;
    _MouseY = mouseY;
  }
}

// Each tick adds exactly 0.1: the time counts ticks, not the clock.
void Design_236_236_SceneManager::tickSpeedrunTimer() {
  // Time stands still during a pause, a transition or the popup.
  if (isPaused() || Script::isTransitioning() || _PopupAdShowing) return;
  _SpeedrunTimer += 0.1;
  setGameAttribute("Speedrun_Timer", _SpeedrunTimer);
  _SpeedrunTimerText = timeText(_SpeedrunTimer);
}

void Design_236_236_SceneManager::_event_Drawing(Dynamic g, double, double) {
  if (!behaviorEnabled() || !isTrue("Speedrunning")) return;
  auto& drawing = runtime::notNull(runtime::castObject<zorbyne::graphics::G>(g));
  drawing.setFont(Script::getFont(TIMER_FONT));
  // Centres the text by its own width: 100 wide on a screen of 640, it starts at 270.
  const double x = (Script::getScreenWidth() - textWidth(TIMER_FONT, _SpeedrunTimerText)) * 0.5;
  drawing.drawString(_SpeedrunTimerText, x, 38);
}

// ---- game over and restart ----

void Design_236_236_SceneManager::_customEvent_game_over() {
  // Further calls in the same scene end here, so one game over adds only one attempt and one
  // death.
  if (_GameOver) return;
  releaseMovementControls();
  _GameOver = true;
  for (Actor& toggle : liveActorsOfType(PAUSE_TOGGLE))
    setBehaviorField(toggle, "ActorEvents_1067", "_Activated", false);
  after(500, [] { create(PROMPT, 0, 0, Script::FRONT); });
  Script::startShakingScreen(0.005, 0.5);
  setGameAttribute("Game_Over_Occurred", true);
  setGameAttribute("Attempts", oneMore(gameAttribute("Attempts"), HIGHEST_COUNT));
  // Read before the count is raised, so null or 0 means that this is the player's first death.
  const Dynamic deaths = gameAttribute("Deaths_Total");
  if (deaths.isNull() || Script::asNumber(deaths) == 0) grantAchievement("First_Death");
  if (!deaths.isNull() && Script::asNumber(deaths) >= 1000) grantAchievement("1000_Deaths");
  setGameAttribute("Deaths_Total", oneMore(deaths, HIGHEST_COUNT));
  playOnChannel(DEATH_SOUND, CUE_CHANNEL);
  // Comes after the counts have been raised, so the save includes this death.
  saveProgress();
}

void Design_236_236_SceneManager::_event_Refresh(bool pressed, bool) {
  if (!behaviorEnabled() || !pressed) return;
  playOnChannel(CLICK_SOUND, CLICK_CHANNEL);
  // Set before the reload, because the init that follows reads it to leave the curtains alone. A
  // restart by key does not raise Attempts.
  setGameAttribute("Just_Refreshing", true);
  after(10, [] { Script::reloadCurrentScene(nullptr, Script::createCrossfadeTransition(0.05)); });
}

// ---- keys, music, colour reset, skip, traps ----

void Design_236_236_SceneManager::_customEvent_keys_manager() {
  const std::string sceneName = Script::getCurrentSceneName();
  // Removes the keys of this scene that the player already holds, so that a level played again
  // does not offer them twice.
  for (const KeyRow& row : keyTable()) {
    if (sceneName != row.scene || !isTrue(row.keyAttribute)) continue;
    recycleAll(row.keyType);
  }
}

void Design_236_236_SceneManager::startTrack() {
  const TrackRow track = trackFor(Script::getCurrentSceneName());
  // Goes on from the position stored when this track was last left; the start-up sets these
  // positions to 0.
  startMusic(track.sound, numberOf(track.positionAttribute));
}

void Design_236_236_SceneManager::_customEvent_switch_music() {
  setGameAttribute("Track_Needs_To_Change", true);
  const TrackRow track = trackFor(Script::getCurrentSceneName());
  // The position is read while the track still plays, before the fade below, and stored under the
  // track of the scene being left. The flag set above makes the next level's init start its own
  // track.
  setGameAttribute(track.positionAttribute, Script::getPositionForChannel(MUSIC_CHANNEL));
  Script::fadeOutSoundOnChannel(MUSIC_CHANNEL, 1);
}

void registerSceneManager(runtime::Registry& registry) { registry.addAll<Design_236_236_SceneManager>(); }

}  // namespace scripts
