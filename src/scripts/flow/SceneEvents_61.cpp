#include "scripts/flow/SceneEvents_61.h"

#include "platform/app/waysout/StopSignals.h"
#include "platform/input/Joystick.h"
#include "platform/steam/SteamWrap.h"
#include "runtime/Convert.h"
#include "runtime/Registry.h"
#include "scripts/flow/FlowScripts.h"
#include "scripts/flow/FlowTables.h"
#include "scripts/flow/FlowToolkit.h"
#include "scripts/flow/SavedProgress.h"
#include "scripts/support/Languages.h"
#include "zorbyne/config/Config.h"
#include "zorbyne/input/Input.h"

namespace scripts {

using namespace flow;
using runtime::Dynamic;

namespace {

// Where the start-up goes on to.
constexpr std::int32_t kFirstLevel = 14, kHub = 49;

// The achievements the start-up sends again, in order. A row with a condition
// grants its achievement when the condition holds; "Second_Ending" is sent without
// its guard being written.
struct Resend {
  const char* id;
  bool (*condition)();
  bool writeGuard;
};

bool anyDeath() { return numberOf("Deaths_Total") > 0; }
bool firstPartConquered() { return isTrue("Game_Conquered"); }
bool secondPartConquered() { return isTrue("Game_Part_2_Conquered"); }
bool fiveKeys() { return !gameAttribute("Keys_Acquired").isNull() && numberOf("Keys_Acquired") == 5; }
bool thousandDeaths() { return numberOf("Deaths_Total") >= 1000; }

constexpr Resend RESENDS[] = {
    {"First_Death", anyDeath, true},
    {"All_Coins", nullptr, true},
    {"First_Ending", firstPartConquered, true},
    {"Second_Ending", secondPartConquered, false},
    {"Secret_Level", nullptr, true},
    {"Find_Five_Keys", fiveKeys, true},
    {"Speedrun_Part_1", nullptr, true},
    {"Speedrun_Part_2", nullptr, true},
    {"1000_Deaths", thousandDeaths, true},
    {"Bullet_Dodger", nullptr, true},
    {"Speedier_Part_1", nullptr, true},
    {"Speedier_Part_2", nullptr, true},
    {"Speediest_Part_1", nullptr, true},
    {"Speediest_Part_2", nullptr, true},
};

}  // namespace

void SceneEvents_61::init() {
  platform::SteamWrap::init(SKV_STORE_APP_ID);
  after(100, [this] { _customEvent_steam_achievements(); });
  // The mode the save holds, which the load applies, where the program opened its window
  // in it: the start never shows another. Otherwise the data's.
  setFullScreen(zorbyne::Config::savedFullScreen.value_or(isTrue(FULL_SCREEN)));
  // Where the save has been read ahead, the data folder's hold is known: a game that saves
  // nothing says so on its first picture, in the language the save holds.
  if (SavedProgress::readAhead()) {
    if (const Dynamic language = SavedProgress::savedValue("Language"); language.isString())
      setGameAttribute("Language", language);
    tellIfNotSaving();
  }
  after(50, [this] { load(); });
  prepareLevelOrder();
  after(100, [this] { languageDefault(); });
  after(50, [this] { detectGamepads(); });
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

// Two empty entries more; a new list, since the data's own is shared with the game.
void SceneEvents_61::prepareLevelOrder() {
  const Dynamic order = gameAttribute("2P_Level_Order");
  runtime::ArrayRef longer = runtime::makeArray();
  if (order.isArray() && order.getArray()) *longer = *order.getArray();
  longer->emplace_back();
  longer->emplace_back();
  setGameAttribute("2P_Level_Order", longer);
}

void SceneEvents_61::load() {
  Script::loadGame(SAVE, runtime::makeFunction([this](const runtime::Args&) {
                     onLoaded();
                     return Dynamic();
                   }));
}

void SceneEvents_61::onLoaded() {
  applyProgress();
  // The save is read: a stop from now on lets the frame under way end.
  platform::app::StopSignals::startIsOver();
  after(50, [] { Script::shoutToScene("_customEvent_LoadControls", nullptr); });
  _ReadyToTransition = true;
}

void SceneEvents_61::applyProgress() {
  // A save edited by hand or damaged must still give a working game.
  SavedProgress::repair();
  // A player who started this game from a desktop sees no standard error.
  tellIfNotSaving();
  setFullScreen(isTrue(FULL_SCREEN));
  if (!gameAttribute("Volume").isNull()) Script::setVolumeForAllSounds(numberOf("Volume") / 100);
}

void SceneEvents_61::startElsewhere() {
  prepareLevelOrder();
  Script::loadGame(SAVE, nullptr);
  applyProgress();
  platform::app::StopSignals::startIsOver();
  languageDefault();
  resetMusic();
}

void SceneEvents_61::languageDefault() {
  if (attributeText("Language") == NO_LANGUAGE_YET) setGameAttribute("Language", "English");
}

void SceneEvents_61::_customEvent_steam_achievements() {
  for (const Resend& row : RESENDS) {
    const std::string guard = std::string("Steam_Ach_") + row.id;
    const bool held = isTrue(guard);
    if (row.condition && row.condition() && !held) {
      if (row.writeGuard) setGameAttribute(guard, true);
      platform::SteamWrap::setAchievement(row.id);
    } else if (held) {
      platform::SteamWrap::setAchievement(row.id);
    }
  }
}

void SceneEvents_61::_event_Updating(double) {
  if (!behaviorEnabled() || !_ReadyToTransition) return;
  _ReadyToTransition = false;
  resetMusic();
  // Made ready during the wait.
  Script::prepareScene(nextScene());
  after(250, [this] { chooseScene(); });
}

void SceneEvents_61::resetMusic() {
  for (const char* track :
       {"Track_Title_Pos", "Track_Gameplay_1_Pos", "Track_Gameplay_2_Pos", "Track_Boss_1_Pos", "Track_Boss_2_Pos"})
    setGameAttribute(track, 0);
  setGameAttribute("Track_Needs_To_Change", true);
}

std::int32_t SceneEvents_61::nextScene() const { return isTrue("First_Time_Playing") ? kFirstLevel : kHub; }

void SceneEvents_61::chooseScene() {
  if (nextScene() == kFirstLevel) {
    setGameAttribute("First_Time_Playing", false);
    saveProgress();
    fadeToScene(kFirstLevel, 0.25, 0);
  } else {
    switchToScene(kHub, nullptr, Script::createCrossfadeTransition(0.1));
  }
}

// ---- the gamepad ----

void SceneEvents_61::detectGamepads() {
  _ConnectedControllers = runtime::makeArray();
  for (const auto& [id, joystick] : platform::Joystick::devices())
    if (joystick) _ConnectedControllers->push_back(Dynamic(joystick->name));
  setGameAttribute("Controller_Being_Used", !_ConnectedControllers->empty());
  after(150, [this] { chooseGamepadModel(); });
}

void SceneEvents_61::chooseGamepadModel() {
  std::string first;
  if (_ConnectedControllers && !_ConnectedControllers->empty()) first = runtime::toText(_ConnectedControllers->front());
  const char layout = padLayoutFor(first);
  after(50, [this, layout] { mapGamepad(layout); });
}

void SceneEvents_61::mapGamepad(char layout) {
  for (const PadBinding& b : padLayout(layout)) zorbyne::Input::mapJoystickButton(b.input, b.control);
}

void registerSceneEvents61(runtime::Registry& registry) { registry.addAll<SceneEvents_61>(); }

}  // namespace scripts
