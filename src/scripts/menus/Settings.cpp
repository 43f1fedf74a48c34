/*
 * Runs the buttons of the settings menu and the two that start a two-player match. An update
 * listener on each button watches the mouse, and a press leads to that button's click event, which
 * gives feedback and changes game attributes. Those attributes are the state the buttons share
 * with the rest of the game, and the settings buttons save after changing them. The two-player
 * buttons also share a pool of levels in "2P_Level_Order", which is emptied once per menu scene
 * before the first draw. The click events set "2P_Level_Limit" before they draw, because the draw
 * reads it.
 */
#include "scripts/menus/Settings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/Registry.h"
#include "scripts/menus/MenuScripts.h"
#include "scripts/support/Ids.h"
#include "zorbyne/engine/Engine.h"

namespace scripts {

using namespace menus;

namespace {

// The position picks the language, so this table and TWO_PLAYER must list the eight languages in
// the same order.
const ByLanguage LANGUAGE_NAMES = {"English", "简体中文", "繁體中文",  "Français",
                                   "Deutsch", "日本語",   "Português", "Español"};

}  // namespace

// ---- language buttons ----

void ActorEvents_1110::init() {
  self().makeAlwaysSimulate(true);
  // Only the button whose language matches the stored one changes its animation here, so the menu
  // opens with the current choice marked.
  after(100, [this] {
    if (Text::fromDynamic(getGameAttribute("Language")) == _SelectedLanguage) self().setAnimation("Selected");
  });
  addWhenDrawingListener(nullptr, handler("_event_Drawing"));
  addListener(self().whenUpdated, handler("_event_Updating"));
}

void ActorEvents_1110::_event_Updating(double) { clickOnMousePress(*this); }

void ActorEvents_1110::_event_Drawing(GRef g, double, double) {
  if (!behaviorEnabled()) return;
  g->setFont(getFont(MENU_FONT));
  if (_SelectedLanguage.isNull()) return;
  // A language outside the table has no label, and the button then draws no text.
  if (const char* name = label(_SelectedLanguage)) g->drawString(name, 18, 4);
}

const char* ActorEvents_1110::label(const std::string& language) { return localized(language, LANGUAGE_NAMES); }

void ActorEvents_1110::_customEvent_hover_event() { hoverUnderCursor(_Mouseover); }

void ActorEvents_1110::_customEvent_click_event() {
  playClick();
  // The loop reaches this button too, so "Clicked" has to be set after it; the other way round the
  // press would show as "Deselected".
  for (Actor& button : liveActorsOfType(LANGUAGE_BUTTON)) button.setAnimation("Deselected");
  self().setAnimation("Clicked");
  after(300, [this] { self().setAnimation("Selected"); });
  Script::setGameAttribute("Language", _SelectedLanguage.toDynamic());
  saveProgress();
}

// ---- volume buttons ----
//
// A stored volume outside the button's cycle (or none) is shown and applied as the
// cycle's first value, so the button always shows what is heard.

namespace {

// Describes one volume setting, so both buttons can run on the same functions. The values are
// percentages and the list must not be empty, since its first value is the fallback.
struct VolumeCycle {
  const char* attribute;
  std::vector<double> values;  // in the order of the cycle, the first one the start
  void (*apply)(double percent);

  // Null is refused before the number is compared, because 0 is a real step of both cycles and a
  // missing value must not pass for it.
  bool holds(const runtime::Dynamic& stored) const {
    return !stored.isNull() && std::count(values.begin(), values.end(), Script::asNumber(stored)) > 0;
  }
  // The value after the stored one; anything outside the cycle starts it again.
  double next() const {
    const double now = numberOf(attribute);
    // The loop stops one short of the end, so the last value falls through to the first. Music
    // goes 25, 16, 9, 0 and back to 25; a stored 40 also gives 25.
    for (std::size_t i = 0; i + 1 < values.size(); ++i)
      if (now == values[i]) return values[i + 1];
    return values.front();
  }
};

// The cycle counts in percent while the engine call gets a fraction: 100 becomes 1 and the music's
// 25 becomes 0.25.
const VolumeCycle SOUND_VOLUME{"Volume", {100, 0}, [](double p) { Script::setVolumeForAllSounds(p / 100); }};
const VolumeCycle MUSIC_VOLUME{
    "Volume_Music", {25, 16, 9, 0}, [](double p) { Script::setVolumeForChannel(p / 100, MUSIC_CHANNEL); }};

void volumeInit(ActorBase& button, const VolumeCycle& cycle) {
  Actor& self = button.self();
  if (Script::getCurrentSceneName() == "Z_Title") self.growTo(1.25, 1.25, 0.01, linear());
  self.makeAlwaysSimulate(true);
  const runtime::Dynamic stored = Script::getGameAttribute(cycle.attribute);
  double volume = Script::asNumber(stored);
  // A stored value that fits the cycle is only shown here; just a replaced one is written back and
  // applied.
  if (!cycle.holds(stored)) {
    volume = cycle.values.front();
    Script::setGameAttribute(cycle.attribute, static_cast<std::int32_t>(volume));
    cycle.apply(volume);
  }
  // The volume's number serves as the animation name, so a value added to a cycle needs an
  // animation of that name on the button.
  self.setAnimation(numberText(volume));
  button.addListener(self.whenUpdated, button.handler("_event_Updating"));
}

void volumeConfirmed(Actor& button, const VolumeCycle& cycle) {
  playClick();
  // The next step is worked out from the stored attribute, so this must come before the attribute
  // is written. With 9 stored, the music goes to 0, and the same number is then stored, applied
  // and shown.
  const auto volume = static_cast<std::int32_t>(cycle.next());
  Script::setGameAttribute(cycle.attribute, volume);
  cycle.apply(volume);
  button.setAnimation(numberText(volume));
  saveProgress();
}

const VolumeCycle& cycleOf(VolumeButton::Volume volume) {
  return volume == VolumeButton::Volume::Music ? MUSIC_VOLUME : SOUND_VOLUME;
}

}  // namespace

void VolumeButton::init() { volumeInit(*this, cycleOf(volume_)); }
void VolumeButton::_event_Updating(double) { clickOnMousePress(*this); }
void VolumeButton::_customEvent_hover_event() { hoverUnderCursor(_Mouseover); }
void VolumeButton::_customEvent_click_event() { volumeConfirmed(self(), cycleOf(volume_)); }

// ---- full-screen toggle ----

void ActorEvents_957::init() { addListener(self().whenUpdated, handler("_event_Updating")); }

void ActorEvents_957::_event_Updating(double) { clickOnMousePress(*this); }

void ActorEvents_957::_customEvent_click_event() {
  playClick();
  self().setAnimation("B");
  after(400, [this] { self().setAnimation("A"); });
  // The switch waits until the button is back at "A", which happens at 400. The callback captures
  // nothing, so it doesn't depend on the button itself.
  after(600, [] {
    auto& engine = runtime::notNull(zorbyne::Engine::engine);
    engine.setFullScreen(!engine.isInFullScreen());
    // The attribute records the mode the window took, which the next start applies.
    Script::setGameAttribute("Fullscreen", engine.isInFullScreen());
    saveProgress();
  });
}

// ---- progress reset ----

void ActorEvents_757::init() {
  addWhenDrawingListener(nullptr, handler("_event_Drawing"));
  addListener(self().whenUpdated, handler("_event_Updating"));
}

void ActorEvents_757::_event_Drawing(GRef g, double, double) {
  if (!behaviorEnabled()) return;
  // Moves the origin to the button, so the label's coordinates count from the actor and not from
  // the screen.
  g->translateToActor(&self());
  g->setFont(getFont(LABEL_FONT));
  g->drawString("Reset Progress", 0, 18);
}

void ActorEvents_757::_event_Updating(double) { clickOnMousePress(*this); }

void ActorEvents_757::_customEvent_click_event() {
  playClick();
  // The first press only arms the button and shows the question animations; a press while armed
  // goes on to the reset.
  if (!_AreYouSure) {
    _AreYouSure = true;
    self().setAnimation("B");
    after(500, [this] { self().setAnimation("C"); });
    return;
  }
  // The attributes must be reset before the save starts, so that the erased state is what gets
  // written.
  resetProgress();
  // Leaving the menu hangs on the save's result: the panels close and the scene fades only if
  // savedOrTold accepts it. The shake and the animation below run either way.
  saveGame(SAVE, runtime::makeFunction([this](const runtime::Args& a) {
             if (savedOrTold(a)) {
               after(250, [this] { _customEvent_scene_change(); });
               after(750, [] { fadeToScene(49, 0.25, DARK_RED); });
             }
             return runtime::Dynamic();
           }));
  startShakingScreen(0.01, 0.5);
  self().setAnimation("D");
  after(500, [this] { self().setAnimation("A"); });
}

// Puts the progress attributes back to their starting values without saving; the caller does that.
// "Language", "Fullscreen", "Volume_Music" and the two-player attributes aren't listed and keep
// their values. A new progress attribute has to be added here, or it survives a reset.
void ActorEvents_757::resetProgress() {
  for (const char* a : {"Costume_A", "Costume_B", "Costume_C", "Costume_B_Visible", "Costume_C_Visible"})
    Script::setGameAttribute(a, false);
  Script::setGameAttribute("Costume_Equipped", "A");
  Script::setGameAttribute("Game_Conquered", false);
  Script::setGameAttribute("Speedrun_Unlocked", false);
  for (const char* a : {"World_Boss", "World_Coins", "World_Controls", "World_Doors", "World_Flappy", "World_Gravity",
                        "World_Movement", "World_Pits", "World_Platforms", "World_Push", "World_Saws", "World_Scale",
                        "World_Spikes", "World_Springs", "World_Warps", "World_Wraparound"})
    Script::setGameAttribute(a, false);
  Script::setGameAttribute("Speedrun_Best", 0);
  Script::setGameAttribute("Volume", 100);
  Script::setGameAttribute("Portal_Highlight", "Pits");
  Script::setGameAttribute("Deaths_Total", 0);
  Script::setGameAttribute("Secret_1_Unlocked", false);
  Script::setGameAttribute("First_Time_Playing", true);
  for (const char* a : {"Key_1_Got", "Key_2_Got", "Key_3_Got", "Key_4_Got", "Key_5_Got"})
    Script::setGameAttribute(a, false);
  // The count goes back together with the five key flags above, so the two agree.
  Script::setGameAttribute("Keys_Acquired", 0);
  Script::setGameAttribute("Key_Counter_Visible", false);
  Script::setGameAttribute("Speedrun_Best_2", 0);
  for (const char* a : {"Game_Part_2_Conquered", "World_Balls", "World_Crates", "World_PushB", "World_Levers",
                        "World_Soko", "World_Bombs", "World_Bullets", "World_Jumping", "World_Updown", "World_Invert",
                        "World_Rhythm", "World_Jetpack", "World_Sharp", "World_Boss_B"})
    Script::setGameAttribute(a, false);
}

void ActorEvents_757::_customEvent_scene_change() {
  playClick();
  closePanels();
}

// ---- two-player level order ----

namespace {

// The clicks set the limit to 13, the last index of this size. A change here has to go with the
// scene table and with that limit.
constexpr std::size_t POOL_SIZE = 14;
// A pool index is a position in this table, not an offset from the first scene, because the ids
// have gaps: index 7 is 113, 8 is 115 and 10 is 121.
constexpr std::int32_t LEVEL_SCENES[POOL_SIZE] = {106, 107, 108, 109, 110, 111, 112, 113, 115, 116, 121, 122, 123, 124};
// Far more draws than a pool with one level left needs (a miss is 13/14 at worst);
// past them the first level not yet played is taken.
constexpr int MAX_DRAWS = 1000;

const ByLanguage TWO_PLAYER = {"2-PLAYER",  "双人",        "雙人",        "2 Joueurs",
                               "2 Spieler", "2プレイヤー", "2 Jogadores", "2 Jugadores"};

}  // namespace

runtime::ArrayRef TwoPlayerPool::validPool() {
  runtime::Dynamic stored = Script::getGameAttribute("2P_Level_Order");
  runtime::ArrayRef pool = stored.isArray() ? stored.getArray() : nullptr;
  // A missing attribute or one that isn't a list gets a new list, stored at once so that marks
  // made through the returned reference belong to the attribute.
  if (!pool) {
    pool = runtime::makeArray();
    Script::setGameAttribute("2P_Level_Order", runtime::Dynamic(pool));
  }
  // Only short lists are changed; a longer one keeps its extra entries, which the draw never
  // reaches.
  if (pool->size() < POOL_SIZE) pool->resize(POOL_SIZE);
  // Anything but an exact 0 or 1 counts as not played: a 2 or a null becomes 0. Afterwards the
  // draw can read these entries as numbers without checking them.
  for (std::size_t i = 0; i < POOL_SIZE; ++i) {
    const runtime::Dynamic& entry = (*pool)[i];
    const bool played = entry.isNumber() && entry.getFloat() == 1;
    const bool open = entry.isNumber() && entry.getFloat() == 0;
    if (!played && !open) (*pool)[i] = runtime::Dynamic(0);
  }
  return pool;
}

void TwoPlayerPool::empty() {
  runtime::Dynamic stored = Script::getGameAttribute("2P_Level_Order");
  // With no list there is nothing to clear; validPool makes one at the next draw.
  if (!stored.isArray() || stored.getArray()->empty()) return;
  auto& pool = *stored.getArray();
  for (std::size_t i = 0; i < pool.size(); ++i) pool[i] = runtime::Dynamic(0);
}

// The limit the buttons set is 13: the draw reaches the indexes 0 to 13, and the sum
// that tells whether every level was played covers the same fourteen.
TwoPlayerPool::Draw TwoPlayerPool::drawLevel() {
  runtime::ArrayRef pool = validPool();
  // Drops the fraction and holds the limit within the entries validPool guarantees: 5.7 gives 5,
  // 20 gives 13 and -3 gives 0.
  auto limit = [] {
    const double l = std::trunc(numberOf("2P_Level_Limit"));
    return static_cast<std::int32_t>(std::clamp(l, 0.0, double(POOL_SIZE - 1)));
  };
  double sum = 0;
  for (std::int32_t i = 0; i <= limit(); ++i) sum += Script::asNumber((*pool)[static_cast<std::size_t>(i)]);
  // The entries are 0 or 1, so the sum reaches limit + 1 only when every reachable level was
  // played: 14 for a limit of 13. Emptying then leaves at least one level open, which the search
  // below relies on to end with a valid index.
  if (sum == limit() + 1) empty();
  auto open = [&pool](std::int32_t i) { return (*pool)[static_cast<std::size_t>(i)].getFloat() == 0; };
  std::int32_t level = -1;
  for (int draws = 0; draws < MAX_DRAWS && level < 0; ++draws) {
    const std::int32_t candidate = Script::randomInt(0, limit());
    if (open(candidate)) level = candidate;
  }
  // Runs only if the random draws all missed.
  for (std::int32_t i = 0; level < 0 && i <= limit(); ++i)
    if (open(i)) level = i;
  (*pool)[static_cast<std::size_t>(level)] = runtime::Dynamic(1);
  // The sum dates from before the emptying and the new mark, so it counts the levels played
  // earlier: 0 on a first draw, 14 when the pool had just run out.
  return {sum, level};
}

// Takes a double because the drawn index is kept in a double attribute. Only exact indexes match:
// 8 gives scene 115, while 2.5 or 14 falls back to 106.
std::int32_t TwoPlayerPool::sceneOf(double index) {
  for (std::size_t i = 0; i < POOL_SIZE; ++i)
    if (index == static_cast<double>(i)) return LEVEL_SCENES[i];
  return LEVEL_SCENES[0];
}

// The mark lives on each button, so both types are asked and one marked button is enough. Another
// type of start button would have to join this list.
bool TwoPlayerStart::poolEmptiedInScene() {
  for (ActorTypeId type : ActorTypes{842, 856})
    for (Actor& a : liveActorsOfType(type))
      if (behavior<TwoPlayerStart>(a, "ActorEvents_" + std::to_string(type)).poolEmptied()) return true;
  return false;
}

void TwoPlayerStart::_customEvent_level_order() {
  poolEmptied_ = true;
  TwoPlayerPool::empty();
}

// A match that starts from these menus starts with an empty pool: a press before the
// start-up reset empties it first, and the reset then leaves the mark alone.
void TwoPlayerStart::drawLevel() {
  if (!poolEmptiedInScene()) _customEvent_level_order();
  const TwoPlayerPool::Draw d = TwoPlayerPool::drawLevel();
  // Both results are kept in attributes, because the scene change runs later and reads _NextLevel
  // then.
  _LevelsAlreadyPlayed = d.sum;
  _NextLevel = d.level;
}

void ActorEvents_842::init() {
  _ColorTransition = DARK_RED;
  // Clears the hover state at intervals. If the cursor is still there, the next update sets it
  // again; if it has left, the button stays at "A", so no event for leaving is needed.
  every(100, [this] {
    _Mouseover = false;
    self().setAnimation("A");
  });
  // The button takes presses from 650 on, before this reset at 1000. The check keeps a draw made
  // in between from being wiped.
  after(1000, [this] {
    if (!poolEmptiedInScene()) _customEvent_level_order();
  });
  after(650, [this] { _Activated = true; });
  _SelectedLanguage = attributeText("Language");
  if (const char* label = localized(_SelectedLanguage, TWO_PLAYER)) _2PlayerTextLoc = label;
  addWhenDrawingListener(nullptr, handler("_event_Drawing"));
  addListener(self().whenUpdated, handler("_event_Updating"));
}

void ActorEvents_842::_event_Updating(double) {
  if (!behaviorEnabled() || !_Activated) return;
  // _Mouseover keeps the hover event from running on each update; it fires again once the timer in
  // init has cleared the flag.
  if (self().isMouseOver() && !_Mouseover) _customEvent_hover_event();
  if (self().isMousePressed()) _customEvent_click_event();
}

void ActorEvents_842::_customEvent_hover_event() {
  if (!_Activated) return;
  _Mouseover = true;
  self().setAnimation("B");
  bringCursorsToFront();
}

void ActorEvents_842::_event_Drawing(GRef g, double, double) {
  if (!behaviorEnabled() || !_Mouseover) return;
  g->translateToScreen();
  g->setFont(getFont(MENU_FONT));
  // Centres the text and shifts it 80 to the left: a scene width of 640 and a text width of 100
  // give x = 190.
  g->drawString(_2PlayerTextLoc, (getSceneWidth() - textWidth(MENU_FONT, _2PlayerTextLoc)) * 0.5 - 80, 90);
}

void ActorEvents_842::_customEvent_click_event() {
  Script::setGameAttribute("2P_Score_P1", 0);
  Script::setGameAttribute("2P_Score_P2", 0);
  // Must be set before drawLevel, which reads the limit for its range and its sum.
  Script::setGameAttribute("2P_Level_Limit", 13);
  // Stops the update event from handling a press that is still held, so one click draws one level.
  _Activated = false;
  playClick();
  after(10, [] { closePanels(); });
  drawLevel();
  after(1000, [this] {
    const std::int32_t scene = TwoPlayerPool::sceneOf(_NextLevel);
    fadeToScene(scene, 0.25, _ColorTransition);
  });
}

void ActorEvents_856::init() {
  _ColorTransition = DARK_RED;
  after(600, [this] {
    if (!poolEmptiedInScene()) _customEvent_level_order();
  });
  addListener(self().whenUpdated, handler("_event_Updating"));
}

void ActorEvents_856::_event_Updating(double) { clickOnMousePress(*this); }

void ActorEvents_856::_customEvent_click_event() {
  playClick();
  _customEvent_scene_change();
  self().setAnimation("B");
  after(500, [this] { self().setAnimation("A"); });
  after(500, [this] {
    Script::setGameAttribute("2P_Score_P1", 0);
    Script::setGameAttribute("2P_Score_P2", 0);
    Script::setGameAttribute("2P_Level_Limit", 13);
    // The save is made only when the first-start flag really changes.
    if (isTrue("First_Time_Playing")) {
      Script::setGameAttribute("First_Time_Playing", false);
      saveProgress();
    }
    drawLevel();
    // Counted from the draw, so the fade starts 1500 after the press.
    after(1000, [this] { fadeToScene(TwoPlayerPool::sceneOf(_NextLevel), 0.5, _ColorTransition); });
  });
}

void ActorEvents_856::_customEvent_scene_change() { closePanels(); }

// Only the concrete scripts are registered; VolumeButton and TwoPlayerStart serve as their bases.
// A new button script has to be added to this list.
void registerSettings(runtime::Registry& registry) {
  registry.addAll<ActorEvents_1110, ActorEvents_753, ActorEvents_1073, ActorEvents_957, ActorEvents_757,
                  ActorEvents_842, ActorEvents_856>();
}

}  // namespace scripts
