// "New Game": first-run values, the reset of the game attributes, and the move to
// the first scene.
#include "scripts/pack/entry/NewGame.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "scripts/pack/TextDatabase.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/utils/Log.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

// First-run mark: _event_Updating tests only whether this attribute is null, so the text firstRun
// stores in it does not matter.
constexpr const char* NEW_GAME_DATA = "NewGameData";

using Transitions = std::pair<Script::TransitionPtr, Script::TransitionPtr>;

}  // namespace

// An entry reads "when,attribute,value". "Always,GlobalMoney,0" sets GlobalMoney to the text "0"
// on the first run and, because of its first piece, again after each New Game reset.
runtime::ArrayRef Design_700_700_NewGame::defaultValues() { return runtime::makeArray({"Always,GlobalMoney,0"}); }

void Design_700_700_NewGame::_customEvent_TextFromFile() { textFromFile(*this); }

void Design_700_700_NewGame::init() {
  _TextDatabase = newMap();
  // The comma lists are cut once here and read from this map afterwards, so a later change to
  // _FadeTimes or _SpawnPoints has no effect until init runs again.
  _BehaviorSplitValues = newMap();
  _BehaviorSplitValues->set("OffscreenBounds", split(textOf(_OffscreenBounds), ","));
  _BehaviorSplitValues->set("FadeTimes", split(textOf(_FadeTimes), ","));
  _BehaviorSplitValues->set("SpawnPoints", split(textOf(_SpawnPoints), ","));
  // Keyed by the entry's whole text, which is how setGlobalValue and the New Game event find the
  // pieces again; equal entries share one key.
  for (std::size_t i = 0; i < sizeOf(_GlobalValues); ++i) {
    const std::string e = textOf(elementAt(_GlobalValues, i));
    _BehaviorSplitValues->set(e, split(e, ","));
  }
  const ArrayRef bounds = listOf(_BehaviorSplitValues->get("OffscreenBounds"));
  setOffscreenTolerance(whole(pieceNumber(bounds, 0)), whole(pieceNumber(bounds, 1)), whole(pieceNumber(bounds, 2)),
                        whole(pieceNumber(bounds, 3)));
  zorbyne::EngineStatics::preservePadding = true;
  if (isTransitioning()) gameEngine().unpause();
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
}

void Design_700_700_NewGame::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  // The mark is set only when firstRun runs, 100 ms later. Until then it is still null, and
  // _NewGameSet is what keeps the following updates from queueing firstRun again.
  if (Script::getGameAttribute(NEW_GAME_DATA).isNull() && !_NewGameSet) after(100, [this] { firstRun(); });
  _NewGameSet = true;
}

// Needs the split made in init. The value passes through _TexttoDraw because the file event takes
// no argument: the attribute gets whatever that field holds after the event, so the three steps
// must keep this order.
void Design_700_700_NewGame::setGlobalValue(const Dynamic& entry) {
  const ArrayRef parts = listOf(entryOf(_BehaviorSplitValues, textOf(entry)));
  _TexttoDraw = pieceText(parts, 2);
  if (contains(textOf(_TexttoDraw), "FromFile:")) _customEvent_TextFromFile();
  Script::setGameAttribute(pieceText(parts, 1), Dynamic(textOf(_TexttoDraw)));
}

void Design_700_700_NewGame::firstRun() {
  Script::setGameAttribute(NEW_GAME_DATA, Dynamic(std::string("created")));
  if (Script::sceneHasBehavior(SET_CONTROLS)) saySceneEvent(SET_CONTROLS, "SetupControls");
  // Sets every entry whatever its first piece, while the New Game event sets only those marked
  // "Always".
  for (std::size_t i = 0; i < sizeOf(_GlobalValues); ++i) setGlobalValue(elementAt(_GlobalValues, i));
}

// A player's rebound keys and gamepad inputs are settings, not progress: they
// survive the reset of the game attributes unless the game's data defines them, and
// so does the mark with which "Set Controls" knows that they are set up, so that the
// next first run does not build them anew from the defaults.
void Design_700_700_NewGame::_customEvent_NewGame() {
  if (isTransitioning()) return;
  zorbyne::Engine& engine = gameEngine();
  // Holds the name of an attribute, not its value. It stays empty in a scene without Set Controls,
  // and then only the binding stores are carried over.
  std::string setUpMark;
  if (Script::sceneHasBehavior(SET_CONTROLS))
    setUpMark = textOf(Script::getValueForScene(SET_CONTROLS, "_SetupControlsValue"));
  // Copied out before the restore, which would otherwise lose them. Without an attribute map the
  // list stays empty, so the loop that puts them back touches nothing.
  std::vector<std::pair<std::string, Dynamic>> bindings;
  if (engine.gameAttributes)
    for (const auto& [name, value] : engine.gameAttributes->entries())
      if (isBindingStore(name) || (name == setUpMark && !setUpMark.empty())) bindings.emplace_back(name, value);
  engine.restoreGameAttributes();
  for (const auto& [name, value] : bindings)
    if (!engine.gameAttributes->exists(name)) engine.gameAttributes->set(name, value);
  playSoundOn(_NewGameSound, _SoundChannel.toDynamic());
  // The wait for the scene change starts only once the values are set: a _WaitTime of 1.5 calls
  // changeScene 1500 ms after this block, about 1520 ms after the event.
  after(20, [this] {
    for (std::size_t i = 0; i < sizeOf(_GlobalValues); ++i) {
      const Dynamic e = elementAt(_GlobalValues, i);
      if (pieceText(listOf(entryOf(_BehaviorSplitValues, textOf(e))), 0) == "Always") setGlobalValue(e);
    }
    if (_ChangeScenes) after(_WaitTime * 1000, [this] { changeScene(); });
  });
}

void Design_700_700_NewGame::changeScene() {
  const ArrayRef times = listOf(entryOf(_BehaviorSplitValues, "FadeTimes"));
  const double t0 = pieceNumber(times, 0), t1 = pieceNumber(times, 1);
  const std::int32_t c = _TransitionColor;
  // Each pair holds the leaving transition, then the entering one. The table is static and shared
  // by all instances, so its functions capture nothing and get times and colour as arguments.
  // Crossfade and the slides are a single transition: they leave the first place null and use only
  // the first time, so "0.5,2" lasts 0.5.
  static const std::map<std::string, std::function<Transitions(double, double, std::int32_t)>> kinds{
      {"Fade",
       [](double a, double b, std::int32_t k) {
         return Transitions{createFadeOut(a, k), createFadeIn(b, k)};
       }},
      {"Blinds",
       [](double a, double b, std::int32_t k) {
         return Transitions{createBlindsOut(a, k), createBlindsIn(b, k)};
       }},
      {"Bubbles",
       [](double a, double b, std::int32_t k) {
         return Transitions{createBubblesOut(a, k), createBubblesIn(b, k)};
       }},
      {"Spotlight",
       [](double a, double b, std::int32_t k) {
         return Transitions{createCircleOut(a, k), createCircleIn(b, k)};
       }},
      {"Blur",
       [](double a, double b, std::int32_t) {
         return Transitions{createPixelizeOut(a), createPixelizeIn(b)};
       }},
      {"Box",
       [](double a, double b, std::int32_t k) {
         return Transitions{createRectangleOut(a, k), createRectangleIn(b, k)};
       }},
      {"Crossfade",
       [](double a, double, std::int32_t) {
         return Transitions{nullptr, createCrossfadeTransition(a)};
       }},
      {"Slide Up",
       [](double a, double, std::int32_t) {
         return Transitions{nullptr, createSlideUpTransition(a)};
       }},
      {"Slide Down",
       [](double a, double, std::int32_t) {
         return Transitions{nullptr, createSlideDownTransition(a)};
       }},
      {"Slide Left",
       [](double a, double, std::int32_t) {
         return Transitions{nullptr, createSlideLeftTransition(a)};
       }},
      {"Slide Right",
       [](double a, double, std::int32_t) {
         return Transitions{nullptr, createSlideRightTransition(a)};
       }},
  };
  const auto kind = kinds.find(textOf(_TransitionType));
  // The name must match a key exactly; for any other, switchScene is not called.
  if (kind != kinds.end()) {
    const Transitions t = kind->second(t0, t1, c);
    if (!_InitialScene) zorbyne::utils::Log::error("New Game: no Initial Scene to move to");
    else pack::switchScene(_InitialScene->ID, t.first, t.second, "New Game Initial Scene");
  }
  // Does not depend on the branch above. Spawn points of "32,48" place the actor at x 32, y 48.
  if (_CreateActor && _ActorTypetoCreate) {
    const ArrayRef spawn = listOf(entryOf(_BehaviorSplitValues, "SpawnPoints"));
    createActorInNextScene(_ActorTypetoCreate, pieceNumber(spawn, 0), pieceNumber(spawn, 1), 1);
  }
}

}  // namespace scripts
