// Level completion: the completion sequence, the chain of scenes with the world
// progress it writes, the two endings with their speedrun bests, and achievements.
#include <string>

#include "scripts/flow/Design_236_236_SceneManager.h"
#include "scripts/flow/FlowToolkit.h"
#include "scripts/support/Ids.h"
#include "zorbyne/utils/Log.h"

namespace scripts {

using namespace flow;

namespace {

const char* conqueredFlagOf(std::int32_t part) {
  return part == 3 ? "Game_Part_3_Conquered" : part == 2 ? "Game_Part_2_Conquered" : "Game_Conquered";
}

}  // namespace

void Design_236_236_SceneManager::_customEvent_level_complete() {
  _LevelComplete = true;
  completionEffects(*this);
  after(750, [] { curtains("close", 0, 0); });
  after(1500, [this] { _customEvent_color_reset(); });
  // 2.01 s in milliseconds is 2009.9999999999998, which the task cuts to 2009: the
  // save comes one step after the next-scene step and stores what it wrote.
  after(2.01 * 1000, [] { saveProgress(); });
  after(2000, [this] { nextScene(); });
}

void Design_236_236_SceneManager::nextScene() {
  setGameAttribute("Speedrun_Timer", _SpeedrunTimer);
  const std::string sceneName = Script::getCurrentSceneName();
  const ChainEntry entry = chainEntryFor(sceneName);
  switch (entry.kind) {
    case ChainEntry::Level: nextLevelInChain(entry.next); break;
    case ChainEntry::WorldEnd: worldEnd(*entry.world, sceneName); break;
    case ChainEntry::Row: chainRow(*entry.row); break;
    case ChainEntry::None: backToTheHub(sceneName); break;
  }
}

// A scene the chain does not name leads nowhere: rather than leave the player behind
// the closed curtains, the end goes back to the hub of its part, with the title music.
void Design_236_236_SceneManager::backToTheHub(const std::string& sceneName) {
  nextLevelInChain(hubOfPart(gamePartOf(sceneName)));
  _customEvent_switch_music();
}

void Design_236_236_SceneManager::switchInChain(std::int32_t sceneID) { fadeToScene(sceneID, 0.25, _ColorTransition); }

// The chain can lead on to a level this build does not ship; the player goes back to
// the hub then, not to a scene that is not there (the engine would stop the game).
void Design_236_236_SceneManager::nextLevelInChain(std::int32_t sceneID) {
  if (!sceneInGame(sceneID)) {
    std::int32_t hub = hubOfPart(gamePartOf(Script::getCurrentSceneName()));
    if (!sceneInGame(hub)) hub = hubOfPart(1);
    zorbyne::utils::Log::warn("Scene " + std::to_string(sceneID) + " is not in the game; back to scene " +
                              std::to_string(hub));
    sceneID = hub;
  }
  switchInChain(sceneID);
}

void Design_236_236_SceneManager::worldEnd(const ChainWorld& world, const std::string& sceneName) {
  const std::int32_t part = gamePartOf(sceneName);
  setGameAttribute("Recent_World", "null");
  if (sceneName == "Pits_5") setGameAttribute("Costume_B_Visible", true);
  if (sceneName == "Spikes_5") setGameAttribute("Costume_C_Visible", true);
  if (!isTrue(world.flag)) {
    setGameAttribute(world.flag, true);
    if (part == 1) setGameAttribute("New_Costume_Badge", true);
  }
  if (!isTrue(conqueredFlagOf(part))) setGameAttribute("Portal_Highlight", world.highlight);
  if (part != 3 && isTrue("Speedrunning")) {
    nextLevelInChain(world.speedrunScene);
    return;
  }
  if (sceneName == "y_Balls_5") _customEvent_switch_music();
  switchInChain(hubOfPart(part));
  if (sceneName != "y_Balls_5") _customEvent_switch_music();
}

void Design_236_236_SceneManager::chainRow(const ChainRow& row) {
  switch (row.step) {
    case ChainStep::EndingPart1: endingOfPart1(); break;
    case ChainStep::EndingPart2: endingOfPart2(); break;
    case ChainStep::BossExit:
      for (Actor& door : liveActorsOfType(DOOR_TO_PART_2)) {
        if (door.getAnimation() == "Level_Complete") {
          _customEvent_switch_music();
          switchInChain(174);
        } else if (!gameAttribute("Keys_Acquired").isNull() && numberOf("Keys_Acquired") == 5) {
          switchInChain(166);
        }
      }
      break;
    case ChainStep::BossMini:
      setGameAttribute("Recent_World", "null");
      if (!isTrue("Game_Part_3_Conquered")) setGameAttribute("Portal_Highlight", "null");
      switchInChain(row.target);
      _customEvent_switch_music();
      break;
    case ChainStep::SwitchAndMusic:
      switchInChain(row.target);
      _customEvent_switch_music();
      break;
    case ChainStep::Switch: switchInChain(row.target); break;
  }
}

// ---- the endings ----

void Design_236_236_SceneManager::endingOfPart1() {
  setGameAttribute("Recent_World", "null");
  setGameAttribute("Portal_Highlight", "null");
  if (!isTrue("Game_Conquered")) {
    setGameAttribute("Game_Conquered", true);
    setGameAttribute("New_Costume_Badge", true);
    setGameAttribute("World_Balls", true);
  }
  if (!isTrue("Speedrun_Unlocked")) setGameAttribute("Speedrun_Unlocked", true);
  grantAchievement("First_Ending");
  if (isTrue("Speedrunning")) speedrunRecord(1);
  switchInChain(101);
}

void Design_236_236_SceneManager::endingOfPart2() {
  setGameAttribute("Recent_World", "null");
  setGameAttribute("Portal_Highlight", "null");
  if (!isTrue("Game_Part_2_Conquered")) {
    setGameAttribute("Game_Part_2_Conquered", true);
    setGameAttribute("World_Revolve", true);
  }
  grantAchievement("Second_Ending");
  if (!isTrue("Speedrun_Unlocked")) setGameAttribute("Speedrun_Unlocked", true);
  if (isTrue("Speedrunning")) speedrunRecord(2);
  switchInChain(199);
}

void Design_236_236_SceneManager::speedrunRecord(std::int32_t part) {
  const std::string n = std::to_string(part);
  const char* time = part == 1 ? "Speedrun_Timer" : "Speedrun_Timer_2";
  const char* best = part == 1 ? "Speedrun_Best" : "Speedrun_Best_2";
  const double faster = part == 1 ? 1020 : 1320;
  const double fastest = part == 1 ? 900 : 1200;
  setGameAttribute(time, _SpeedrunTimer);
  const double t = numberOf(time);
  const double b = numberOf(best);
  if (b == 0) {
    setGameAttribute(best, t);
  } else if (b > t) {
    setGameAttribute(best, t);
    saveProgress();
  }
  grantAchievement("Speedrun_Part_" + n);
  if (numberOf(time) <= faster) grantAchievement("Speedier_Part_" + n);
  if (numberOf(time) <= fastest) grantAchievement("Speediest_Part_" + n);
}

}  // namespace scripts
