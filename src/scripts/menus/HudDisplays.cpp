/*
 * Drives small displays of the menus and levels: pips, a countdown, best times, counters, part
 * banners, title text and credits. A script's init typically reads game attributes and the scene's
 * name, then sets a look, starts timers or registers handlers. Text reaches the screen in two
 * ways: drawn anew by a drawing handler, or made once into a picture and attached to the actor.
 * Localized words and best times are read at init and kept in fields for later drawing, while the
 * key counters poll their attributes on a repeating timer.
 */
#include "scripts/menus/HudDisplays.h"

#include <cmath>

#include "runtime/Registry.h"
#include "scripts/menus/MenuScripts.h"
#include "scripts/support/Ids.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/utils/motion/Easing.h"

namespace scripts {

using namespace menus;
using zorbyne::behavior::ScriptImages;
using zorbyne::utils::motion::Easing;

namespace {

// The actor whose position the key counter takes in Boss_Exit.
constexpr ActorTypeId ENDING_MARKER = 728;
constexpr FontId BEST_FONT = 932;
constexpr FontId TEASER_FONT = 776;

// A pip lights and pulses once its count reaches its index: up and back, each half a
// tenth of a second per step of the index.
void lightPip(ActorBase& pip, double index, double grow) {
  Actor& self = pip.self();
  self.setAnimation("B");
  // The duration grows with the index: pip 3 takes 0.3 s to grow, pip 5 takes 0.5 s.
  self.growTo(grow, grow, index / 10, Easing::backIn);
  // Easing times are in seconds but after takes milliseconds, hence the factor 1000: for index 3
  // the shrink starts at 300 ms, just as the growth ends. The capture refers to the actor itself,
  // not to a local of lightPip, so the actor must still exist then.
  pip.after(index / 10 * 1000, [&self, index] { self.growTo(1, 1, index / 10, Easing::backOut); });
}

// The two lines a scene's name chooses; one word per language. An actor script takes
// no attribute values from the data, so the English label is here with the others.
const ByLanguage BEST_WORD = {"Best Time ", "最快时间",   "最快時間",     "Meilleur Temps",
                              "Bestzeit",   "最速タイム", "Melhor Tempo", "Mejor Tiempo"};
// The order of the entries is fixed and the same in each table: English, Simplified Chinese,
// Traditional Chinese, French, German, Japanese, Portuguese, Spanish. A new table must keep it, or
// a language gets another one's word.
const ByLanguage PART_2 = {"Part 2!", "第二部", "第二部分", "Partie 2", "Teil 2", "パート2", "Parte 2", "Parte 2"};
const ByLanguage PART_3 = {"Part 3", "第三部", "第三部分", "Partie 3", "Teil 3", "パート3", "Parte 3", "Parte 3"};
const ByLanguage STUDIO = {"by Drelk",  "游戏由Drelk制作",   "遊戲由Drelk製作", "par Drelk",
                           "von Drelk", "Drelk制作のゲーム", "por Drelk",       "por Drelk"};

// The time text of an attribute when it holds at least a second, else the empty form.
std::string timeOr(const char* attribute, bool trimmed, const char* none) {
  const runtime::Dynamic v = Script::getGameAttribute(attribute);
  // The null test comes first, so an unset attribute is not converted. A value of 0.9 gives the
  // empty form, and 1 gives a time.
  return !v.isNull() && Script::asNumber(v) >= 1 ? speedrunTimeText(Script::asNumber(v), trimmed) : none;
}

// A word centred on its actor, 30 pixels below its top.
void drawBannerWord(ActorBase& banner, GRef g, FontId font, const std::string& word) {
  g->translateToActor(&banner.self());
  g->setFont(Script::getFont(font));
  // Coordinates are relative to the actor after the translation. On a banner 100 wide, a word 40
  // wide starts at x 50 - 20 = 30.
  g->drawString(word, banner.self().getWidth() * 0.5 - textWidth(font, word) * 0.5, 30);
}

}  // namespace

// ---- pips ----

// A score pip looks at its player's score 750 ms after it is made, and again on each
// point scored.
void ActorEvents_838::init() {
  after(750, [this] { _customEvent_update_score(); });
}
void ActorEvents_838::_customEvent_update_score() {
  // The test is at least, not equal: at score 3 the pips with _Score 1, 2 and 3 all pass, so a pip
  // already lit pulses again at each update.
  if (numberOf("2P_Score_P1") >= _Score) lightPip(*this, _Score, 1.5);
}

void ActorEvents_840::init() {
  after(750, [this] { _customEvent_update_score(); });
}
void ActorEvents_840::_customEvent_update_score() {
  // Same test on the second player's score, with a smaller pulse.
  if (numberOf("2P_Score_P2") >= _Score) lightPip(*this, _Score, 1.25);
}

void ActorEvents_848::init() {
  const std::string name = getCurrentSceneName();
  if (name == "Boss_Exit" || name == "z_TikTok" || name == "z_Secret_C") self().disableActorDrawing();
  if (startsWith(name, "y_Ending")) self().disableActorDrawing();
  // The level check is scheduled even where the pip was hidden above; lightPip sets look and size
  // but does not turn drawing back on.
  after(400, [this] { _customEvent_update_level(); });
}

// The level number is the one character after the world's name and its separator
// ("Pits_3" in the world "Pits").
void ActorEvents_848::_customEvent_update_level() {
  const std::size_t w = attributeText("Recent_World").size();
  const std::string name = getCurrentSceneName();
  // For "Pits_3" in the world "Pits", w is 4, index 4 is the separator and index 5 the digit. The
  // bound test keeps substr from throwing on a name too short to hold one. Just one character is
  // taken, so "Pits_12" would read as level 1.
  const std::string digit = w + 1 < name.size() ? name.substr(w + 1, 1) : "";
  const double level = asNumber(runtime::Dynamic(digit));
  // Written as a negated comparison so that a NaN level also returns; a plain less-than test would
  // let it through to lightPip.
  if (!(level >= _Level)) return;
  lightPip(*this, _Level, 1.5);
}

// ---- two-player countdown ----

void ActorEvents_1106::init() {
  self().disableActorDrawing();
  // All these delays count from init, not from one another: the first look shows at 1500 ms, the
  // next three follow at half-second steps, and the actor is recycled at 3500 ms.
  after(1500, [this] { self().enableActorDrawing(); });
  after(2000, [this] { self().setAnimation("2"); });
  after(2500, [this] { self().setAnimation("1"); });
  after(3000, [this] { self().setAnimation("Go"); });
  after(3500, [this] { recycleActor(&self()); });
}

// ---- best times ----

void ActorEvents_751::init() {
  self().sendToBack();
  _SelectedLanguage = attributeText("Language");
  // When localized finds no word it gives null, and the field keeps the value it had.
  if (const char* word = localized(_SelectedLanguage, BEST_WORD)) _BestWordLoc = word;
  const std::string name = getCurrentSceneName();
  // The first two title scenes keep this actor only once their own conquered flag is true; the
  // third part's title never keeps it.
  if (name == "Z_Title" && !isTrue("Game_Conquered")) recycleActor(&self());
  if (name == "Z_Title_Part_2" && !isTrue("Game_Part_2_Conquered")) recycleActor(&self());
  if (name == "Z_Title_Part_3") recycleActor(&self());
  self().disableActorDrawing();
  if (name == "Boss_Exit" || name == "y_Ending_6") {
    // Centres the actor: in a scene 320 wide, an actor 100 wide goes to x 110.
    self().setX((getSceneWidth() - self().getWidth()) * 0.5);
    self().setAnimation("1");
  }
  if (name == "Z_Title_Part_2") self().setAnimation("2");
  // The ending scene and title scene of a part share one record: Speedrun_Best for the first pair,
  // Speedrun_Best_2 for the second. In other scenes the text is not set here.
  if (name == "Boss_Exit" || name == "Z_Title") _SpeedrunBestText = timeOr("Speedrun_Best", true, "--:--");
  if (name == "y_Ending_6" || name == "Z_Title_Part_2") _SpeedrunBestText = timeOr("Speedrun_Best_2", true, "--:--");
  addWhenDrawingListener(nullptr, handler("_event_Drawing"));
}

void ActorEvents_751::_event_Drawing(GRef g, double, double) {
  if (!behaviorEnabled()) return;
  g->translateToActor(&self());
  g->setFont(getFont(BEST_FONT));
  const std::string name = getCurrentSceneName();
  // Title scenes and ending scenes differ only in the offset from the actor; in other scenes
  // nothing is drawn.
  if (name == "Z_Title" || name == "Z_Title_Part_2") g->drawString(_BestWordLoc.str() + _SpeedrunBestText.str(), 4, 1);
  if (name == "Boss_Exit" || name == "y_Ending_6") g->drawString(_BestWordLoc.str() + _SpeedrunBestText.str(), 0, 4);
}

void ActorEvents_706::init() {
  _SpeedrunTimerText = timeOr("Speedrun_Timer", false, "- - - -");
  _SpeedrunBestText = timeOr("Speedrun_Best", false, "- - - -");
  const std::string name = getCurrentSceneName();
  if (name == "Title") {
    attachText("BEST TIME", 2, -8, _BestTimeImage, _BestTimeImageInstance);
    attachText(_SpeedrunBestText, 8, 2, _SpeedrunBestTimeImage, _SpeedrunBestTimeImageInstance);
  }
  if (name == "1") attachText("YOUR TIME", 1, -8, _YourTimeImage, _YourTimeImageInstance);
  if (name == "End") {
    // The scene "End" tells its time actors apart by exact rounded x: the one at 140 shows the
    // run's time, the one at 240 the best. Moving either in the scene means changing the number
    // here, or it shows nothing.
    if (self().getX() == 140) {
      attachText("YOUR TIME", 1, -8, _YourTimeImage, _YourTimeImageInstance);
      // The run's time borrows the best-time image fields; an actor takes just one of these two
      // branches, so they do not clash.
      attachText(_SpeedrunTimerText, 8, 2, _SpeedrunBestTimeImage, _SpeedrunBestTimeImageInstance);
    }
    if (self().getX() == 240) {
      attachText("BEST", 15, -8, _BestTimeImage, _BestTimeImageInstance);
      attachText(_SpeedrunBestText, 8, 2, _SpeedrunBestTimeImage, _SpeedrunBestTimeImageInstance);
    }
  }
}

void ActorEvents_706::attachText(const std::string& text, std::int32_t x, std::int32_t y, PictureRef& image,
                                 ImageInstance& instance) {
  // The picture must exist before its instance is made. Both land in the caller's fields, passed
  // by reference.
  image = textPicture(200, 32, text, LABEL_FONT);
  instance = displayInstance(image);
  // The offsets are relative to the actor, so a heading at y -8 stands above its time at y 2.
  ScriptImages::attachImageToActor(instance, &self(), x, y, 1);
}

// ---- key and death counters ----

void ActorEvents_887::init() {
  self().disableActorDrawing();
  _VisibleOnBossExit = true;
  // Polling means a new key count can show up to half a second late. When the attribute turns
  // false the updates stop, but the counter is not hidden again.
  every(500, [this] {
    if (isTrue("Key_Counter_Visible") && _VisibleOnBossExit) {
      self().enableActorDrawing();
      self().setAnimation(numberText(numberOf("Keys_Acquired")));
    }
  });
  if (getCurrentSceneName() == "Boss_Exit") {
    // The repeating task reads this field when it runs, so clearing it after the task was set up
    // still keeps the counter hidden in this scene.
    _VisibleOnBossExit = false;
    // With several markers the last one decides the place; with none the counter stays where it
    // was.
    for (Actor& marker : liveActorsOfType(ENDING_MARKER)) {
      self().setX(marker.getX() - 8);
      self().setY(marker.getY() - 13);
    }
  }
}

void ActorEvents_1121::init() {
  self().disableActorDrawing();
  // The same half-second polling as the first key counter, without an exception for a scene.
  every(500, [this] {
    if (isTrue("Key_Counter_2_Visible")) {
      self().enableActorDrawing();
      self().setAnimation(numberText(numberOf("Keys_2_Acquired")));
    }
  });
}

void ActorEvents_930::init() {
  const std::string text = attributeText("Deaths_Total");
  // The picture is made as wide as the measured text, cut to a whole number: 41.7 becomes 41.
  const auto width = runtime::truncToInt32(textWidth(BEST_FONT, text));
  _TextImage = textPicture(width, 32, text, BEST_FONT);
  _TextImageInstance = displayInstance(_TextImage);
  ScriptImages::attachImageToActor(_TextImageInstance, &self(), 23, 2, 1);
}

// ---- part banners ----

void ActorEvents_933::init() {
  self().sendToBack();
  self().makeAlwaysSimulate();
  _SelectedLanguage = attributeText("Language");
  if (const char* word = localized(_SelectedLanguage, PART_2)) _Part2Loc = word;
  addWhenDrawingListener(nullptr, handler("_event_Drawing"));
}

void ActorEvents_933::_customEvent_rise() {
  // The guard lets the sound and the rise happen once; a further call only schedules the text
  // again.
  if (!_AlreadyRoseUp) {
    _AlreadyRoseUp = true;
    playOnChannel(TRAP_SOUND, CUE_CHANNEL);
    // Counting from 0 to 22 gives 23 tasks, one every 20 ms, so the banner climbs 23 pixels by 440
    // ms. The divisor must stay 50.0: whole-number division would give 0 for each i and make the
    // banner jump at once.
    for (int i = 0; i <= 22; ++i) after(i / 50.0 * 1000, [this] { self().setY(self().getY() - 1); });
  }
  // Later than the last lift at 440 ms, so the word appears on a banner that has finished rising.
  after(750, [this] { _ShowText = true; });
}

void ActorEvents_933::_event_Drawing(GRef g, double, double) {
  if (behaviorEnabled() && _ShowText) drawBannerWord(*this, g, 1117, _Part2Loc);
}

void ActorEvents_1100::init() {
  self().sendToBack();
  self().makeAlwaysSimulate();
  _SelectedLanguage = attributeText("Language");
  if (const char* word = localized(_SelectedLanguage, PART_3)) _Part3Loc = word;
  // Unlike the part 2 banner, this one does not wait for a rise event: its text delay starts at
  // init.
  after(750, [this] { _ShowText = true; });
  addWhenDrawingListener(nullptr, handler("_event_Drawing"));
}

void ActorEvents_1100::_event_Drawing(GRef g, double, double) {
  if (behaviorEnabled() && _ShowText) drawBannerWord(*this, g, 1118, _Part3Loc);
}

// ---- blinking title text ----

void ActorEvents_744::init() {
  self().disableActorDrawing();
  after(650, [this] {
    self().enableActorDrawing();
    every(250, [this] { self().enableActorDrawing(); });
  });
  const std::string name = getCurrentSceneName();
  if (isTrue("Game_Conquered") && name == "Z_Title") after(760, [this] { self().disableActorDrawing(); });
  if (isTrue("Game_Part_2_Conquered") && name == "Z_Title_Part_2") after(760, [this] { self().disableActorDrawing(); });
  addListener(self().whenCollided, handler("_event_HitsCursor"));
}

void ActorEvents_744::_event_HitsCursor(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  if (!isOfType(event->otherActor, MENU_CURSOR)) return;
  // While the text is hidden by a hit, further hits are ignored, so a cursor resting on it cannot
  // stack up timers. The flag falls after 250 ms and the next hit may hide it again.
  if (_HitCursor || isTrue("Game_Conquered")) return;
  _HitCursor = true;
  self().disableActorDrawing();
  after(250, [this] {
    _HitCursor = false;
    self().enableActorDrawing();
  });
}

// ---- coming-soon sign ----

const char* ActorEvents_1090::teaser(double rng) {
  static const char* const lines[10] = {"Go touch grass.",
                                        "Get sunlight on that ugly face.",
                                        "Patience is a virtue.",
                                        "It's worth the wait. Trust me.",
                                        "Levels incubating...",
                                        "Go make your mom play it.",
                                        "If you made it this far, get therapy.",
                                        "Complaints go in the suggestion box. It's a shredder.",
                                        "For $9,000 I'll design a level for you.",
                                        "YOU try designing levels quickly."};
  // Only whole numbers from 1 to 10 match: 3 gives lines[2], while 0 or 2.5 falls through to null.
  for (int i = 1; i <= 10; ++i)
    if (rng == i) return lines[i - 1];
  return nullptr;
}

void ActorEvents_1090::init() {
  addWhenDrawingListener(nullptr, handler("_event_Drawing"));
  addListener(self().whenUpdated, handler("_event_Updating"));
}

void ActorEvents_1090::_customEvent_hover_event() {
  self().setAnimation("Hover");
  hoverUnderCursor(_Mouseover);
  // Zero means no line is showing. Any other value keeps the current line for its 4 seconds, so
  // hovering again does not swap it or start a second timer.
  if (_RNG != 0) return;
  _RNG = randomInt(1, 10);
  after(4000, [this] { _RNG = 0; });
}

void ActorEvents_1090::_event_Updating(double) {
  // This runs on every update, so a resting cursor starts the hover again only when _Mouseover is
  // false.
  if (behaviorEnabled() && self().isMouseOver() && !_Mouseover) _customEvent_hover_event();
}

void ActorEvents_1090::_event_Drawing(GRef g, double, double) {
  // Both lines disappear together when the timer sets _RNG back to 0.
  if (!behaviorEnabled() || _RNG == 0) return;
  g->setFont(getFont(TEASER_FONT));
  g->translateToActor(&self());
  g->drawString("Under Construction...", -40, 20);
  if (const char* line = teaser(_RNG)) g->drawString(line, -40, 28);
}

// ---- credits ----

const ByLanguage ActorEvents_786::GAME_CREDITS = {"A game by Drelk",  "游戏由Drelk制作",     "遊戲由Drelk製作",
                                                  "Un jeu de Drelk",  "Ein Spiel von Drelk", "Drelk制作のゲーム",
                                                  "Um jogo de Drelk", "Un juego de Drelk"};
const ByLanguage ActorEvents_786::MUSIC_CREDITS = {
    "Music by Kettlebrook",  "音乐：Kettlebrook", "音樂：Kettlebrook",   "Musique de Kettlebrook",
    "Musik von Kettlebrook", "音楽：Kettlebrook", "Música: Kettlebrook", "Música: Kettlebrook"};

void ActorEvents_786::init() {
  _Language = attributeText("Language");
  // The title line is chosen once here, while the two settings lines are looked up at each drawing
  // from the stored language.
  if (const char* line = localized(_Language, STUDIO)) _ByDrelk = line;
  addWhenDrawingListener(nullptr, handler("_event_Drawing"));
}

void ActorEvents_786::_event_Drawing(GRef g, double, double) {
  if (!behaviorEnabled()) return;
  auto centred = [](const std::string& line) { return (getSceneWidth() - textWidth(MENU_FONT, line)) * 0.5; };
  const std::string name = getCurrentSceneName();
  if (name == "Z_Title") {
    g->setFont(getFont(MENU_FONT));
    g->drawString(_ByDrelk, centred(_ByDrelk), 51);
  }
  if (name == "Z_Settings") {
    g->setFont(getFont(MENU_FONT));
    const char* gameLine = localized(_Language, GAME_CREDITS);
    const char* musicLine = localized(_Language, MUSIC_CREDITS);
    // Each line is tested by itself, so a language missing from one table still shows the other
    // line.
    if (gameLine) g->drawString(gameLine, centred(gameLine), 48);
    if (musicLine) g->drawString(musicLine, centred(musicLine), 56);
  }
}

// ---- controller hint ----

void ActorEvents_766::init() {
  // Read only at init, so a controller taken up later does not change this look.
  if (isTrue("Controller_Being_Used")) self().setAnimation("C");
}

void registerHudDisplays(runtime::Registry& registry) {
  // A new display class has to join this list, or this call does not register it.
  registry.addAll<ActorEvents_838, ActorEvents_840, ActorEvents_848, ActorEvents_1106, ActorEvents_768, ActorEvents_751,
                  ActorEvents_706, ActorEvents_887, ActorEvents_1121, ActorEvents_930, ActorEvents_933,
                  ActorEvents_1100, ActorEvents_744, ActorEvents_1090, ActorEvents_786, ActorEvents_766>();
}

}  // namespace scripts
