// The menu scenes as shipped: every title button of the hub leads to its scene and
// every menu scene leads back; a world whose levels are not in the game stays shut;
// the buttons say what they do in every language; the three hubs link to one another
// and carry their part's portals; the ending scene's doors lead on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "Sources.h"
#include "runtime/Convert.h"
#include "scripts/flow/FlowTables.h"
#include "scripts/flow/FlowToolkit.h"
#include "scripts/menus/HudDisplays.h"
#include "support/gamekit/GameKit.h"
#include "support/process/GameLog.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/graphics/fonts/Font.h"
#include "zorbyne/models/GameModel.h"
#include "zorbyne/utils/Log.h"

namespace {

namespace fs = std::filesystem;
using gamekit::Actor;
using gamekit::Game;
using zorbyne::behavior::Script;

constexpr std::int32_t HUB = 49, BACK_TO_HUB = 917;

// A mouse click on the middle of the first actor of the type, as a player makes it.
void click(Game& g, std::int32_t type) {
  ASSERT_FALSE(g.actorsOfType(type).empty()) << "no actor of type " << type << " in scene " << g.sceneID();
  Actor& a = g.first(type);
  g.mouseMove(a.getScreenX() + a.getWidth() / 2, a.getScreenY() + a.getHeight() / 2);
  g.step();
  g.mouseDown();
  g.step();
  g.mouseUp();
}

using gamekit::expectNoErrors;

TEST(MenuScenes, EachTitleButtonLeadsToItsSceneAndBack) {
  struct Case {
    std::int32_t button, scene;
  };
  for (const Case& c : {Case{772, 103}, Case{1114, 248}, Case{755, 102}, Case{1063, 205}}) {
    auto game = Game::shipped(HUB);
    game->run(1000);
    click(*game, c.button);
    game->run(2000);
    EXPECT_EQ(game->sceneID(), c.scene) << "button " << c.button;
    game->run(1000);
    click(*game, BACK_TO_HUB);
    game->run(2000);
    EXPECT_EQ(game->sceneID(), HUB) << "back from " << c.scene;
    expectNoErrors(*game);
  }
}

// The first world opens from the hub; a world opened by the progress whose first scene
// the game's data lacks keeps the locked look, and a click on it stays in the hub. The
// second world's first scene is taken out of the loaded game to stand for such a world.
TEST(MenuScenes, OnlyTheWorldsInTheGameOpenFromTheHub) {
  auto game = Game::shipped(HUB);
  const std::string missing = "Spikes";
  const auto* row = scripts::flow::portalWorldFor(missing);
  ASSERT_NE(row, nullptr);
  auto& scenes = zorbyne::models::GameModel::get()->scenes;
  ASSERT_EQ(scenes.erase(row->entryScene), 1u);
  zorbyne::behavior::Script::setGameAttribute("World_" + missing, true);
  zorbyne::behavior::Script::reloadCurrentScene();
  game->run(1000);
  ASSERT_EQ(game->sceneID(), HUB);
  Actor* pits = nullptr;
  Actor* shut = nullptr;
  for (Actor* p : game->actorsOfType(680)) {
    auto* b = p->behaviors->getBehavior("Portals_Manager");
    ASSERT_NE(b, nullptr);
    const std::string world = runtime::toText(b->getFieldByName("_World"));
    if (world == "Pits") pits = p;
    if (world == missing) shut = p;
  }
  ASSERT_NE(pits, nullptr);
  ASSERT_NE(shut, nullptr) << missing;
  EXPECT_EQ(pits->getAnimation(), "Pits");
  EXPECT_EQ(shut->getAnimation(), "Default");
  shut->shout("_customEvent_click_event", nullptr);
  game->run(2000);
  EXPECT_EQ(game->sceneID(), HUB);
  pits->shout("_customEvent_click_event", nullptr);
  game->run(2000);
  EXPECT_EQ(game->sceneID(), 14);
  expectNoErrors(*game);
}

// The second costume, opened at the end of the first world, is taken and put on from
// its button in the hub; the first one's button then offers it again, and the hero
// standing in the hub wears the new one at once.
TEST(MenuScenes, TheHubsCostumeButtonsTakeAndWearACostume) {
  auto game = Game::shipped(HUB);
  zorbyne::behavior::Script::setGameAttribute("Costume_B_Visible", true);
  for (Actor* b : game->actorsOfType(770)) b->shout("_customEvent_update", nullptr);
  game->run(500);
  std::map<std::string, Actor*> buttons;
  for (Actor* b : game->actorsOfType(770))
    buttons[runtime::toText(b->behaviors->getBehavior("Btn_Costumes_Manager")->getFieldByName("_CostumeID"))] = b;
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons["A"]->getAnimation(), "Equipped");
  EXPECT_EQ(buttons["B"]->getAnimation(), "Get");
  EXPECT_EQ(buttons["C"]->getAnimation(), "Default");
  EXPECT_EQ(game->first(590).getAnimation(), "A_Idle");
  Actor& b = *buttons["B"];
  game->mouseMove(b.getScreenX() + 12, b.getScreenY() + 12);
  game->step();
  game->mouseDown();
  game->step();
  game->mouseUp();
  game->run(500);
  EXPECT_EQ(runtime::toText(game->gameAttribute("Costume_Equipped")), "B");
  EXPECT_TRUE(runtime::toBool(game->gameAttribute("Costume_B")));
  EXPECT_EQ(buttons["B"]->getAnimation(), "Equipped");
  EXPECT_EQ(buttons["A"]->getAnimation(), "Equip");
  EXPECT_EQ(game->first(590).getAnimation(), "B_Idle");
  ASSERT_NE(game->saved(), nullptr);
  expectNoErrors(*game);
}

// The eight language buttons stand inside the screen, clear of one another, and each
// language's name, drawn at (18, 4) of its button, stays inside the button.
TEST(MenuScenes, EveryLanguageButtonAndItsLabelAreInsideTheScreen) {
  auto game = Game::shipped(248);
  game->run(1000);
  const std::map<std::string, std::string> labels = {
      {"English", "English"}, {"Schinese", "简体中文"}, {"Tchinese", "繁體中文"},    {"French", "Français"},
      {"German", "Deutsch"},  {"Japanese", "日本語"},   {"Portuguese", "Português"}, {"Spanish", "Español"}};
  auto font = zorbyne::behavior::Script::getFont(1113);
  ASSERT_NE(font, nullptr);
  const double scale = zorbyne::EngineStatics::SCALE;
  const auto buttons = game->actorsOfType(1110);
  ASSERT_EQ(buttons.size(), 8u);
  for (Actor* b : buttons) {
    const std::string language =
        runtime::toText(b->behaviors->getBehavior("ActorEvents_1110")->getFieldByName("_SelectedLanguage"));
    SCOPED_TRACE(language);
    const double x = b->getScreenX(), y = b->getScreenY(), w = b->getWidth(), h = b->getHeight();
    EXPECT_GE(x, 0);
    EXPECT_GE(y, 0);
    EXPECT_LE(x + w, zorbyne::behavior::Script::getScreenWidth());
    EXPECT_LE(y + h, zorbyne::behavior::Script::getScreenHeight());
    ASSERT_TRUE(labels.count(language));
    EXPECT_LE(18 + font->getTextWidth(labels.at(language)).value_or(1000) / scale, w);
    EXPECT_LE(4 + font->getHeight().value_or(1000) / scale, h);
    for (Actor* o : buttons)
      if (o != b)
        EXPECT_FALSE(x < o->getScreenX() + o->getWidth() && o->getScreenX() < x + w &&
                     y < o->getScreenY() + o->getHeight() && o->getScreenY() < y + h);
  }
  expectNoErrors(*game);
}

// Each hub's hero, walked against either side for five seconds, stays in the hub alive.
TEST(MenuScenes, TheHubsHeroCannotLeaveTheHub) {
  for (const std::int32_t hub : {HUB, 174, 241})
    for (const char* control : {"P1left", "P1right"}) {
      auto game = Game::shipped(hub);
      game->run(500);
      game->press(control);
      game->run(5000);
      game->release(control);
      game->run(500);
      ASSERT_EQ(game->actorsOfType(590).size(), 1u) << hub << " " << control;
      Actor& hero = game->first(590);
      EXPECT_GE(hero.getScreenX(), 0) << hub << " " << control;
      EXPECT_LE(hero.getScreenX() + hero.getWidth(), zorbyne::behavior::Script::getScreenWidth())
          << hub << " " << control;
      EXPECT_LT(hero.getScreenY() + hero.getHeight(), zorbyne::behavior::Script::getScreenHeight())
          << hub << " " << control;
    }
}

// The costume buttons' three state lines, 6 pixels apart, are drawn in a font whose
// lines are no taller than that.
TEST(MenuScenes, TheCostumeStateLinesDoNotOverlap) {
  auto game = Game::shipped(HUB);
  auto font = zorbyne::behavior::Script::getFont(761);
  ASSERT_NE(font, nullptr);
  ASSERT_TRUE(font->getHeight().has_value());
  EXPECT_LE(*font->getHeight() / zorbyne::EngineStatics::SCALE, 6);
}

// ---- what the menus show ----

// The content's sources: the sprite of each actor type, and each sprite's frame and
// the looks of its animations ("family:argument", as the picture generator reads them).
struct Art {
  struct Sprite {
    int w = 0, h = 0;
    std::vector<std::string> looks;
  };
  std::map<std::int32_t, std::int32_t> spriteOf;
  std::map<std::int32_t, Sprite> sprites;

  static const Art& shipped() {
    static const Art art = [] {
      Art a;
      const fs::path content = fs::path(SKV_SOURCE_DIR) / "content";
      const auto actors = gen::readMerged(content, "actors"), art = gen::readMerged(content, "art");
      for (const auto& t : actors.at("actorTypes")) a.spriteOf[t.at("id")] = t.at("sprite");
      for (const auto& s : art.at("sprites")) {
        Sprite& sprite = a.sprites[s.at("id")];
        sprite.w = s.at("frame").at(0);
        sprite.h = s.at("frame").at(1);
        for (const auto& anim : s.at("animations")) sprite.looks.push_back(anim.at("look"));
      }
      return a;
    }();
    return art;
  }
  const Sprite& ofType(std::int32_t type) const { return sprites.at(spriteOf.at(type)); }
};

// The look's family and argument.
std::pair<std::string, std::string> splitLook(const std::string& look) {
  const auto colon = look.find(':');
  return {look.substr(0, colon), colon == std::string::npos ? "" : look.substr(colon + 1)};
}

// The pictogram a look draws: "icon:<name>[ mark]" and the pause family's
// "button:<name>:<theme>"; empty for other looks.
std::string iconOf(const std::string& look) {
  const auto [family, arg] = splitLook(look);
  if (family.rfind("icon", 0) == 0) return arg.substr(0, arg.find(' '));
  if (family == "button") return arg.substr(0, arg.find(':'));
  return "";
}

// Every plate of the menus and the HUD shows a pictogram, a letter or a number, never
// a word of one language; a label fits inside its plate's rim (the pixel font takes 6
// pixels a character, the last one 5).
TEST(MenuScenes, ThePlatesSpeakNoLanguageAndTheirLabelsFit) {
  const std::regex word("[A-Za-z]{2}");
  std::size_t plates = 0;
  for (const auto& [id, sprite] : Art::shipped().sprites)
    for (const std::string& look : sprite.looks) {
      const auto [family, arg] = splitLook(look);
      std::string shown;
      if (family == "label" || family == "label_lit" || family == "label_dim") {
        shown = arg;
        EXPECT_LE(int(arg.size()) * 6 - 1, sprite.w - 4) << "sprite " << id << ": " << look;
      } else if (family == "icon" || family == "icon_lit" || family == "icon_dim") {
        shown = arg.find(' ') == std::string::npos ? "" : arg.substr(arg.find(' ') + 1);
      } else {
        continue;
      }
      ++plates;
      EXPECT_FALSE(std::regex_search(shown, word)) << "sprite " << id << " writes a word: " << look;
    }
  EXPECT_GT(plates, 50u);
}

// The unicode code points of a UTF-8 text.
std::vector<char32_t> codePoints(const std::string& text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (int k = 1; k < n && i + k < text.size(); ++k) cp = cp << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

// The text of the README's part under "## <heading>".
std::string readmePart(const std::string& heading) {
  std::ifstream in(fs::path(SKV_SOURCE_DIR) / "README.md");
  std::string text;
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) inside = line.substr(3) == heading;
    else if (inside) text += line + "\n";
  }
  return text;
}

// The pictograms the README's "Playing" and "Controls" parts and the page on the window
// name are the ones the game draws on the buttons they name them for; a pictogram named
// that the game does not draw fails (the arrows of the keys aside).
TEST(MenuScenes, TheReadmesPictogramsAreTheButtonsPictures) {
  struct Named {
    char32_t symbol;
    std::int32_t type;
    const char* icon;
  };
  const Named known[] = {{U'◀', BACK_TO_HUB, "back"}, {U'▶', 784, "play"}, {U'⛶', 957, "full_screen"},
                         {U'⚙', 755, "options"},      {U'⌂', 759, "home"}, {U'↻', 796, "retry"}};
  const std::string playing = readmePart("Playing"), controls = readmePart("Controls");
  ASSERT_FALSE(playing.empty()) << "README.md has no \"Playing\" part";
  ASSERT_FALSE(controls.empty()) << "README.md has no \"Controls\" part";
  std::ifstream window(fs::path(SKV_SOURCE_DIR) / "docs/window.md");
  const std::string windowPage((std::istreambuf_iterator<char>(window)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(windowPage.empty()) << "docs/window.md is missing";
  std::size_t named = 0;
  for (char32_t cp : codePoints(playing + controls + windowPage)) {
    const bool pictogram = (cp >= 0x2190 && cp <= 0x2BFF) || cp >= 0x1F000;
    if (!pictogram || cp == U'←' || cp == U'→' || cp == U'↑' || cp == U'↓') continue;
    const Named* n = nullptr;
    for (const Named& k : known)
      if (k.symbol == cp) n = &k;
    if (!n) {
      ADD_FAILURE() << "the README or docs/window.md names the pictogram U+" << std::hex << std::uppercase
                    << std::uint32_t(cp) << ", which no button draws";
      continue;
    }
    ++named;
    bool drawn = false;
    for (const std::string& look : Art::shipped().ofType(n->type).looks) drawn = drawn || iconOf(look) == n->icon;
    EXPECT_TRUE(drawn) << "actor type " << n->type << " does not draw the \"" << n->icon << "\" the docs name";
  }
  EXPECT_GE(named, 4u);
}

// A switch from the hub to a menu scene, once the game attributes are set.
void enter(Game& game, std::int32_t scene) {
  Script::switchScene(scene);
  game.run(1500);
  ASSERT_EQ(game.sceneID(), scene);
}

bool onScreen(const Actor& a) {
  return a.getScreenX() >= 0 && a.getScreenY() >= 0 && a.getScreenX() + a.getWidth() <= Script::getScreenWidth() &&
         a.getScreenY() + a.getHeight() <= Script::getScreenHeight();
}

// Where the pointer happens to rest when a menu opens does not take the cursor, nor
// where it is told to rest a moment later: the cursor starts on the back link, as the
// options scene puts it, and Space goes back to the hub at once. Once the pointer
// moves, the cursor follows it.
TEST(MenuScenes, TheCursorStartsWhereTheScenePutsItWhereverThePointerRests) {
  constexpr std::int32_t OPTIONS = 102, CURSOR = 749;
  auto game = Game::shipped(OPTIONS);
  game->mouseMove(300, 100);
  Script::reloadCurrentScene();
  game->step();
  ASSERT_EQ(game->sceneID(), OPTIONS);
  Actor& cursor = game->first(CURSOR);
  const double placedX = cursor.getX(), placedY = cursor.getY();
  // A window hears where the pointer rests a moment late, when it gets the pointer.
  game->step(10);
  game->pointerCarried(305, 104);
  game->run(1000);
  EXPECT_EQ(cursor.getX(), placedX);
  EXPECT_EQ(cursor.getY(), placedY);
  // The engine reads the pointer once a frame, the cursor takes the mouse's mode in the
  // step after and goes to it in the next.
  game->mouseMove(310, 110);
  game->step(3);
  EXPECT_EQ(cursor.getScreenX(), 310);
  EXPECT_EQ(cursor.getScreenY(), 110);
  game->mouseMove(300, 100);
  Script::reloadCurrentScene();
  game->run(1000);
  game->press("Nav_Select");
  game->step();
  game->release("Nav_Select");
  game->run(2000);
  EXPECT_EQ(game->sceneID(), HUB);
  expectNoErrors(*game);
}

// The cursor's words on the log so far, as a test of the real program reads them.
std::vector<testsupport::CursorWord> cursorWords(const Game& g) {
  std::vector<testsupport::CursorWord> words;
  for (const std::string& line : g.log())
    if (const auto word = testsupport::CursorWord::of(line)) words.push_back(*word);
  return words;
}

// The menu cursor says where it is on the verbose log, in the words a test of the real
// program reads there: the item it comes onto, who holds it as the pointer and the keys
// hand it between them, and why the keys keep it as the pointer shows elsewhere. Below
// that level it says nothing.
TEST(MenuScenes, TheCursorSaysWhereItIsOnTheVerboseLog) {
  constexpr std::int32_t OPTIONS = 102;
  // The middle of the full-screen button, in the stage's pixels.
  constexpr double BUTTON_X = 273, BUTTON_Y = 152;
  auto game = Game::shipped(OPTIONS);
  // The scene makes its full-screen button half a second after it starts.
  game->run(600);
  game->mouseMove(100, 60);
  game->run(100);
  EXPECT_TRUE(cursorWords(*game).empty()) << "said below the verbose level";
  zorbyne::utils::Log::level = runtime::LogLevel::Verbose;
  game->mouseMove(BUTTON_X, BUTTON_Y);
  game->step(4);
  game->tap("Nav_Up");
  game->step(2);
  game->pointerCarried(BUTTON_X + 40, BUTTON_Y + 30);
  game->step(2);
  game->mouseMove(BUTTON_X + 40, BUTTON_Y + 60);
  game->step(2);
  using Why = testsupport::CursorWord::Why;
  struct Said {
    Why why;
    const char* item;
    bool pointerHolds;
  };
  const Said expected[] = {{Why::CameOnto, "Full Screen Button", true},
                           {Why::HandedOver, "Full Screen Button", false},
                           {Why::KeptAsThePointerShowedElsewhere, "Full Screen Button", false},
                           {Why::KeptAsTheHandMoved, "Full Screen Button", false}};
  // In this order, with others (such as what it came off) between.
  const std::vector<testsupport::CursorWord> words = cursorWords(*game);
  auto at = words.begin();
  for (const Said& e : expected) {
    at = std::find_if(at, words.end(), [&](const testsupport::CursorWord& w) {
      return w.why == e.why && w.item == e.item && w.pointerHolds == e.pointerHolds;
    });
    ASSERT_NE(at, words.end()) << "not said in its order: why " << static_cast<int>(e.why) << " on " << e.item;
  }
}

// The arrows held toward the middle of `target` until the cursor is over it, at most
// five seconds; true once it is.
bool steer(Game& g, Actor& cursor, const Actor& target) {
  auto over = [&] {
    return cursor.getX(false) < target.getX(false) + target.getWidth() &&
           target.getX(false) < cursor.getX(false) + cursor.getWidth() &&
           cursor.getY(false) < target.getY(false) + target.getHeight() &&
           target.getY(false) < cursor.getY(false) + cursor.getHeight();
  };
  for (int i = 0; i < 500 && !over(); ++i) {
    const double dx = target.getXCenter() - cursor.getXCenter(), dy = target.getYCenter() - cursor.getYCenter();
    for (const auto& [control, on] : {std::pair{"Nav_Right", dx > 2}, std::pair{"Nav_Left", dx < -2},
                                      std::pair{"Nav_Down", dy > 2}, std::pair{"Nav_Up", dy < -2}}) {
      if (on) g.press(control);
      else g.release(control);
    }
    g.step();
  }
  for (const char* control : {"Nav_Right", "Nav_Left", "Nav_Down", "Nav_Up"}) g.release(control);
  g.step();
  return over();
}

// In the options, beside the sound and the music, "Reset Progress": the cursor taken
// there by the arrows and Space arm it (no progress goes); Space again erases the
// progress, keeps the language and the music's volume, saves and goes to the hub.
TEST(MenuScenes, TheOptionsResetTheProgressOnASecondConfirm) {
  constexpr std::int32_t OPTIONS = 102, RESET = 757, CURSOR = 749;
  auto game = Game::shipped(OPTIONS);
  for (const auto& [name, value] : {std::pair<const char*, runtime::Dynamic>{"Game_Conquered", true},
                                    {"World_Spikes", true},
                                    {"Keys_Acquired", 3},
                                    {"Portal_Highlight", "Coins"},
                                    {"First_Time_Playing", false},
                                    {"Language", "German"},
                                    {"Volume_Music", 9}})
    Script::setGameAttribute(name, value);
  Script::reloadCurrentScene();
  game->run(1000);
  ASSERT_EQ(game->actorsOfType(RESET).size(), 1u) << "no reset button in the options";
  Actor& reset = game->first(RESET);
  EXPECT_TRUE(onScreen(reset));
  ASSERT_TRUE(steer(*game, game->first(CURSOR), reset));
  game->step(3);
  game->press("Nav_Select");
  game->step();
  game->release("Nav_Select");
  EXPECT_EQ(reset.getAnimation(), "B");
  game->run(600);
  EXPECT_EQ(reset.getAnimation(), "C");
  EXPECT_EQ(game->gameAttribute("Game_Conquered"), runtime::Dynamic(true));
  EXPECT_EQ(game->saved(), nullptr);
  game->press("Nav_Select");
  game->step();
  game->release("Nav_Select");
  EXPECT_EQ(reset.getAnimation(), "D");
  EXPECT_EQ(game->gameAttribute("Game_Conquered"), runtime::Dynamic(false));
  EXPECT_EQ(game->gameAttribute("World_Spikes"), runtime::Dynamic(false));
  EXPECT_EQ(runtime::toText(game->gameAttribute("Keys_Acquired")), "0");
  EXPECT_EQ(runtime::toText(game->gameAttribute("Portal_Highlight")), "Pits");
  EXPECT_EQ(game->gameAttribute("First_Time_Playing"), runtime::Dynamic(true));
  EXPECT_EQ(runtime::toText(game->gameAttribute("Language")), "German");
  EXPECT_EQ(runtime::toText(game->gameAttribute("Volume_Music")), "9");
  ASSERT_NE(game->saved(), nullptr);
  EXPECT_EQ(game->saved()->get("Game_Conquered"), runtime::Dynamic(false));
  game->run(2000);
  EXPECT_EQ(game->sceneID(), HUB);
  expectNoErrors(*game);
}

// Each hub offers the speedruns its data holds: the run-again button 961 of a hub's
// own part once that part is done (none in the third part's hub); the first hub's part-1
// button 708 is removed by the hub; the third part's hub holds both parts' buttons 708
// and 959, locked until the speedrun is unlocked. A press starts the run in its part's
// first level.
TEST(MenuScenes, EachHubOffersTheSpeedrunsOfItsFinishedParts) {
  struct Case {
    std::int32_t hub;
    std::vector<const char*> done;  // the progress flags set
    std::int32_t button;            // the button pressed
    const char* look;               // its look before the press
    std::int32_t first;             // where the press leads; 0: nowhere (locked)
  };
  const Case cases[] = {
      {HUB, {"Game_Conquered", "Speedrun_Unlocked"}, 961, "A", 14},
      {174, {"Game_Conquered", "Game_Part_2_Conquered", "Speedrun_Unlocked"}, 961, "C", 117},
      {241, {}, 959, "Locked_A", 0},
      {241, {"Speedrun_Unlocked"}, 708, "A", 14},
      {241, {"Speedrun_Unlocked"}, 959, "A", 117},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hub) + " button " + std::to_string(c.button));
    auto game = Game::shipped(c.hub);
    for (const char* flag : c.done) Script::setGameAttribute(flag, true);
    Script::reloadCurrentScene();
    game->run(1000);
    ASSERT_EQ(game->sceneID(), c.hub);
    EXPECT_EQ(game->actorsOfType(961).size(), c.hub == 241 ? 0u : 1u);
    EXPECT_EQ(game->actorsOfType(708).size(), c.hub == 241 ? 1u : 0u);
    EXPECT_EQ(game->actorsOfType(959).size(), c.hub == 241 ? 1u : 0u);
    ASSERT_EQ(game->actorsOfType(c.button).size(), 1u);
    Actor& button = game->first(c.button);
    EXPECT_TRUE(onScreen(button));
    EXPECT_EQ(button.getAnimation(), c.look);
    click(*game, c.button);
    game->run(1500);
    if (c.first) {
      EXPECT_EQ(game->sceneID(), c.first);
      EXPECT_EQ(game->gameAttribute("Speedrunning"), runtime::Dynamic(true));
    } else {
      EXPECT_EQ(game->sceneID(), c.hub);
      EXPECT_EQ(button.getAnimation(), "Locked_B");
      EXPECT_FALSE(runtime::toBool(game->gameAttribute("Speedrunning")));
    }
    expectNoErrors(*game);
  }
  // Not done, the hubs of the first two parts offer no run.
  for (const std::int32_t hub : {HUB, 174}) {
    auto game = Game::shipped(hub);
    game->run(1000);
    EXPECT_TRUE(game->actorsOfType(961).empty()) << hub;
    EXPECT_TRUE(game->actorsOfType(708).empty()) << hub;
  }
}

// An arrow held for three seconds takes the cursor to the screen's edge and no
// further, in the hub and in the options (which is wider than the screen); the arrow
// the other way brings it back at once.
// The third hub's two speedrun buttons answer the mouse only: the menu cursor resting
// on either, Space starts no run (the first two hubs' button takes the cursor's press,
// as the playthrough shows).
TEST(MenuScenes, TheThirdHubsSpeedrunButtonsAnswerTheMouseOnly) {
  constexpr std::int32_t CURSOR = 749;
  for (const std::int32_t type : {708, 959}) {
    SCOPED_TRACE(type);
    auto game = Game::shipped(241);
    Script::setGameAttribute("Speedrun_Unlocked", true);
    Script::reloadCurrentScene();
    game->run(1000);
    ASSERT_EQ(game->sceneID(), 241);
    Actor& button = game->first(type);
    Actor& cursor = game->first(CURSOR);
    cursor.setX(button.getXCenter());
    cursor.setY(button.getYCenter());
    game->run(100);
    game->press("Nav_Select");
    game->step(2);
    game->release("Nav_Select");
    game->run(1500);
    EXPECT_EQ(game->sceneID(), 241);
    EXPECT_FALSE(runtime::toBool(game->gameAttribute("Speedrunning")));
    expectNoErrors(*game);
  }
}

TEST(MenuScenes, TheArrowsKeepTheCursorOnTheScreen) {
  constexpr std::int32_t CURSOR = 749;
  const std::pair<const char*, const char*> arrows[] = {
      {"Nav_Up", "Nav_Down"}, {"Nav_Down", "Nav_Up"}, {"Nav_Left", "Nav_Right"}, {"Nav_Right", "Nav_Left"}};
  for (const std::int32_t scene : {HUB, 102})
    for (const auto& [arrow, back] : arrows) {
      SCOPED_TRACE(std::to_string(scene) + " " + arrow);
      auto game = Game::shipped(scene);
      game->run(700);
      Actor& cursor = game->first(CURSOR);
      game->press(arrow);
      bool reached = false;
      for (int i = 0; i < 300; ++i) {
        game->step();
        const double x = cursor.getScreenX(), y = cursor.getScreenY();
        ASSERT_TRUE(x >= 0 && y >= 0 && x + cursor.getWidth() <= Script::getScreenWidth() &&
                    y + cursor.getHeight() <= Script::getScreenHeight())
            << "off the screen at (" << x << ", " << y << ") after " << i + 1 << " steps";
        reached = reached || x == 0 || y == 0 || x + cursor.getWidth() == Script::getScreenWidth() ||
                  y + cursor.getHeight() == Script::getScreenHeight();
      }
      EXPECT_TRUE(reached);
      game->release(arrow);
      const double x = cursor.getScreenX(), y = cursor.getScreenY();
      game->press(back);
      game->step(5);
      game->release(back);
      EXPECT_NE(std::pair(cursor.getScreenX(), cursor.getScreenY()), std::pair(x, y));
      expectNoErrors(*game);
    }
}

// The "?" of the hub opens the intro: the game's title, and a picture of the controls
// for the keyboard, or for the pad when one is in use.
TEST(MenuScenes, TheIntroShowsTheControlsOfTheDeviceInUse) {
  for (const bool pad : {false, true}) {
    auto game = Game::shipped(HUB);
    Script::setGameAttribute("Controller_Being_Used", pad);
    enter(*game, 103);
    ASSERT_EQ(game->actorsOfType(766).size(), 1u) << "no controls picture";
    Actor& hint = game->first(766);
    EXPECT_EQ(hint.getAnimation(), pad ? "C" : "A");
    EXPECT_TRUE(hint.drawsImage());
    EXPECT_TRUE(onScreen(hint));
    ASSERT_EQ(game->actorsOfType(1230).size(), 1u) << "no title";
    EXPECT_TRUE(onScreen(game->first(1230)));
    expectNoErrors(*game);
  }
}

// The cup of the hub opens the player's records: the deaths so far and, once each
// counter is shown, the keys found of the first part and of the second, one counter
// below the other.
TEST(MenuScenes, TheRecordsPageShowsTheDeathsAndTheKeysOfBothParts) {
  struct Case {
    double keys, keys2;  // the second part's counter shows from its first key
  };
  for (const Case& c : {Case{3, 0}, Case{5, 10}}) {
    SCOPED_TRACE(std::to_string(c.keys) + " and " + std::to_string(c.keys2) + " keys");
    auto game = Game::shipped(HUB);
    Script::setGameAttribute("Deaths_Total", 12);
    Script::setGameAttribute("Key_Counter_Visible", true);
    Script::setGameAttribute("Keys_Acquired", c.keys);
    if (c.keys2 > 0) {
      Script::setGameAttribute("Key_Counter_2_Visible", true);
      Script::setGameAttribute("Keys_2_Acquired", c.keys2);
    }
    enter(*game, 205);
    ASSERT_EQ(game->actorsOfType(930).size(), 1u) << "no death counter";
    Actor& deaths = game->first(930);
    EXPECT_TRUE(onScreen(deaths));
    auto font = Script::getFont(932);
    ASSERT_NE(font, nullptr);
    const auto& counter = game->script<scripts::ActorEvents_930>(deaths);
    ASSERT_NE(counter._TextImage, nullptr);
    EXPECT_EQ(counter._TextImage->data->width(),
              std::int32_t(font->getTextWidth("12").value_or(0) / zorbyne::EngineStatics::SCALE));
    ASSERT_EQ(game->actorsOfType(887).size(), 1u) << "no key counter";
    Actor& keys = game->first(887);
    EXPECT_TRUE(onScreen(keys));
    EXPECT_TRUE(keys.drawsImage());
    EXPECT_EQ(keys.getAnimation(), c.keys == 3 ? "3" : "5");
    ASSERT_EQ(game->actorsOfType(1121).size(), 1u) << "no key counter of the second part";
    Actor& keys2 = game->first(1121);
    EXPECT_EQ(keys2.drawsImage(), c.keys2 > 0);
    if (c.keys2 > 0) {
      EXPECT_TRUE(onScreen(keys2));
      EXPECT_EQ(keys2.getAnimation(), "10");
      // Below the first part's, clear of it.
      EXPECT_GE(keys2.getScreenY(), keys.getScreenY() + keys.getHeight());
    }
    expectNoErrors(*game);
  }
}

// In every language each hub's world name, drawn at the box's centre at the hub's
// line (y 90 in the first hub, 94 in the others), stays inside the box behind it, for
// every portal of the hub.
TEST(MenuScenes, EveryWorldNameFitsItsBoxInEveryLanguage) {
  auto game = Game::shipped(HUB);
  auto font = Script::getFont(1113);
  ASSERT_NE(font, nullptr);
  const double scale = zorbyne::EngineStatics::SCALE;
  const double lineHeight = font->getHeight().value_or(1000) / scale;
  const std::map<std::int32_t, std::pair<std::size_t, double>> hubs = {
      {HUB, {15, 90}}, {174, {13, 94}}, {241, {7, 94}}};
  for (const auto& [hub, portalsAndLine] : hubs)
    for (const char* language :
         {"English", "Schinese", "Tchinese", "French", "German", "Japanese", "Portuguese", "Spanish"}) {
      SCOPED_TRACE(std::to_string(hub) + " " + language);
      Script::setGameAttribute("Language", std::string(language));
      enter(*game, hub);
      ASSERT_EQ(game->actorsOfType(967).size(), 1u);
      const Actor& box = game->first(967);
      const double left = box.getScreenX(), top = box.getScreenY(), line = portalsAndLine.second;
      const auto portals = game->actorsOfType(680);
      ASSERT_EQ(portals.size(), portalsAndLine.first);
      for (Actor* p : portals) {
        auto* b = p->behaviors->getBehavior("Portals_Manager");
        EXPECT_EQ(runtime::toNumber(b->getFieldByName("_MarqueeY")), line);
        const std::string name = runtime::toText(b->getFieldByName("_WorldText"));
        const double w = font->getTextWidth(name).value_or(1000) / scale;
        const double x = left + (box.getWidth() - w) * 0.5;
        EXPECT_GE(x, left + 1) << name;
        EXPECT_LE(x + w, left + box.getWidth() - 1) << name;
        EXPECT_GE(line, top) << name;
        EXPECT_LE(line + lineHeight, top + box.getHeight()) << name;
      }
    }
  expectNoErrors(*game);
}

// to the third, 1094 back to the second and 917 back to the first.
TEST(MenuScenes, TheHubsLinkToOneAnother) {
  struct Case {
    std::int32_t from, link, to;
  };
  for (const Case& c :
       {Case{HUB, 915, 174}, Case{174, 1092, 241}, Case{241, 1094, 174}, Case{174, 917, HUB}, Case{241, 917, HUB}}) {
    auto game = Game::shipped(c.from);
    game->run(1000);
    click(*game, c.link);
    game->run(2000);
    EXPECT_EQ(game->sceneID(), c.to) << "link " << c.link << " from " << c.from;
    expectNoErrors(*game);
  }
}

// Each hub of parts 2 and 3 holds one portal per world of its part, in the order of the
// world table (row by row, left to right). With every world opened, a portal shows its
// world when the world's first scene ships and its hub's locked plate otherwise; a click
// on the first open one enters that world.
class HubPortals : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(HubPortals, OnePortalPerWorldOfThePartInTheTablesOrder) {
  const std::int32_t hub = GetParam();
  const std::string prefix = hub == 174 ? "y_" : "yy_", locked = hub == 174 ? "Locked_B" : "Locked_C";
  std::vector<const scripts::flow::PortalWorld*> worlds;
  for (const auto& row : scripts::flow::portalWorlds())
    if (row.prefix == prefix) worlds.push_back(&row);
  auto game = Game::shipped(hub);
  for (const auto* w : worlds) zorbyne::behavior::Script::setGameAttribute(std::string("World_") + w->key, true);
  zorbyne::behavior::Script::reloadCurrentScene();
  game->run(1000);
  ASSERT_EQ(game->sceneID(), hub);
  std::vector<Actor*> portals = game->actorsOfType(680);
  std::sort(portals.begin(), portals.end(),
            [](Actor* a, Actor* b) { return a->getY() != b->getY() ? a->getY() < b->getY() : a->getX() < b->getX(); });
  ASSERT_EQ(portals.size(), worlds.size());
  Actor* open = nullptr;
  std::int32_t entry = 0;
  for (std::size_t i = 0; i < worlds.size(); ++i) {
    auto* b = portals[i]->behaviors->getBehavior("Portals_Manager");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(runtime::toText(b->getFieldByName("_World")), worlds[i]->key) << "portal " << i;
    const bool ships = scripts::flow::sceneInGame(worlds[i]->entryScene);
    EXPECT_EQ(portals[i]->getAnimation(), ships ? worlds[i]->key : locked) << worlds[i]->key;
    if (ships && !open) {
      open = portals[i];
      entry = worlds[i]->entryScene;
    }
  }
  if (open) {
    open->shout("_customEvent_click_event", nullptr);
    game->run(2000);
    EXPECT_EQ(game->sceneID(), entry);
  }
  expectNoErrors(*game);
}

INSTANTIATE_TEST_SUITE_P(Parts2And3, HubPortals, ::testing::Values(174, 241),
                         [](const auto& info) { return "Hub" + std::to_string(info.param); });

// The ending scene of the first part: with the five keys of the part the first touch of
// its trigger raises the door to the second part at once; the hero walking on goes
// through it to the second hub, and the hidden exit beyond it leads to the secret scene
// 166.
TEST(EndingScene, TheDoorToPartTwoAndTheHiddenExitLeadOn) {
  constexpr std::int32_t ENDING = 101, HERO = 590;
  for (const bool throughTheDoor : {true, false}) {
    auto game = Game::shipped(ENDING);
    zorbyne::behavior::Script::setGameAttribute("Keys_Acquired", 5);
    zorbyne::behavior::Script::reloadCurrentScene();
    game->run(500);
    ASSERT_EQ(game->sceneID(), ENDING);
    game->sendToScene("trigger_1");
    game->run(1000);
    if (throughTheDoor) {
      game->press("P1right");
      // Over the block in the way.
      for (int i = 0; i < 200 && game->first(HERO).getX() < 150; ++i) game->step();
      game->press("P1jump");
      game->run(300);
      game->release("P1jump");
    } else {
      // Dropped onto the hidden exit, past the door.
      Actor& hero = game->first(HERO);
      hero.setX(416);
      hero.setY(100);
    }
    const std::size_t before = game->switches().size();
    for (int i = 0; i < 800 && game->switches().size() == before; ++i) game->step();
    ASSERT_GT(game->switches().size(), before) << (throughTheDoor ? "door" : "hidden exit");
    EXPECT_EQ(game->switches().back().scene, throughTheDoor ? 174 : 166);
    expectNoErrors(*game);
  }
}

// The demo's end scenes: the scene manager gives them the colour (211, 79, 43) and
// leaves the world of the scene before. They have no door; were one finished, the
// chain, which names neither, would lead back to the first hub.
TEST(EndingScene, TheDemoEndScenesTakeTheirColourAndKeepTheWorld) {
  using zorbyne::behavior::Script;
  for (const std::int32_t scene : {206, 207}) {
    auto game = Game::shipped(scene);
    Script::setGameAttribute("Recent_World", "y_Crates");
    Script::reloadCurrentScene();
    game->run(500);
    ASSERT_EQ(game->sceneID(), scene);
    EXPECT_EQ(Script::getCurrentSceneName(), scene == 206 ? "Z_Demo_CTA_A" : "Z_Demo_CTA_B");
    EXPECT_EQ(runtime::toText(game->gameAttribute("Recent_World")), "y_Crates");
    EXPECT_EQ(runtime::toInt(game->gameAttribute("Color_R")), 211);
    EXPECT_EQ(runtime::toInt(game->gameAttribute("Color_G")), 79);
    EXPECT_EQ(runtime::toInt(game->gameAttribute("Color_B")), 43);
    EXPECT_TRUE(game->actorsOfType(598).empty()) << "a door";
    const std::size_t before = game->switches().size();
    game->sendToScene("level_complete");
    game->run(3000);
    ASSERT_EQ(game->switches().size(), before + 1);
    EXPECT_EQ(game->switches().back().scene, HUB);
    expectNoErrors(*game);
  }
}

// The hub's two-player button starts a versus match: the scores start at 0 and one of
// the fourteen versus levels of the draw opens.
TEST(MenuScenes, TheTwoPlayerButtonStartsAVersusMatch) {
  constexpr std::int32_t VERSUS_LEVELS[] = {106, 107, 108, 109, 110, 111, 112, 113, 115, 116, 121, 122, 123, 124};
  auto game = Game::shipped(HUB);
  zorbyne::behavior::Script::setGameAttribute("2P_Score_P1", 3);
  game->run(1500);
  click(*game, 842);
  game->run(3000);
  EXPECT_NE(std::find(std::begin(VERSUS_LEVELS), std::end(VERSUS_LEVELS), game->sceneID()), std::end(VERSUS_LEVELS))
      << "scene " << game->sceneID();
  EXPECT_EQ(runtime::toText(game->gameAttribute("2P_Score_P1")), "0");
  expectNoErrors(*game);
}

}  // namespace
