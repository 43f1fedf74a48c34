// The hubs and the options as the program draws them, in English and in other
// languages, new and with the progress that brings out every button: every button,
// box and counter inside the screen, clear of the walls and of one another, the spot
// above each world portal where its markers stand left free, and the box showing one
// name at a time. Each run leaves its picture in the game folder
// (hub-<scene>-<language>-<state>.png), to be looked at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/bitmap/PNG.h"
#include "platform/store/SharedObject.h"
#include "runtime/Convert.h"
#include "support/gamekit/AppRun.h"
#include "zorbyne/behavior/BehaviorManager.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/graphics/fonts/Font.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/models/scene/layers/RegularLayer.h"
#include "zorbyne/scenecontent/SceneContent.h"

namespace {

namespace fs = std::filesystem;
using zorbyne::behavior::Script;
using zorbyne::models::Actor;

constexpr std::int32_t PORTAL = 680, MARKER = 774, CURSOR = 749, BOX = 967, BEST_TIME = 751, COSTUME = 770, LABEL = 744,
                       RESET = 757;

std::vector<Actor*> live(std::int32_t type) { return testsupport::liveActors(type); }

// A rectangle on the screen, in screen pixels.
struct Box {
  double x, y, w, h;
  bool overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
  bool inside(double width, double height) const { return x >= 0 && y >= 0 && x + w <= width && y + h <= height; }
};

// Where an actor is drawn: its frame about its centre at its scale.
Box drawn(const Actor& a) {
  const double w = a.getWidth() * a.realScaleX, h = a.getHeight() * a.realScaleY;
  return {a.getScreenX() + (a.getWidth() - w) / 2, a.getScreenY() + (a.getHeight() - h) / 2, w, h};
}

double textWidth(std::int32_t font, const std::string& text) {
  auto f = Script::getFont(font);
  return f ? f->getTextWidth(text).value_or(1000) / zorbyne::EngineStatics::SCALE : 1000;
}

std::string text(Actor& a, const char* behavior, const char* field) {
  auto* b = a.behaviors ? a.behaviors->getBehavior(behavior) : nullptr;
  return b ? runtime::toText(b->getFieldByName(field)) : "";
}

// A piece of a screen: what a player reads or presses there.
struct Piece {
  std::string what;
  Box box;
  std::int32_t type;
};

// The pieces the screen shows: buttons and portals (group 9), the name box, the counters,
// the best time with its text and the costume buttons with their lines above them.
std::vector<Piece> pieces() {
  std::vector<Piece> out;
  for (Actor* a : testsupport::liveActors()) {
    if (!a->drawActor) continue;
    const std::int32_t type = a->typeID;
    Box b = drawn(*a);
    const bool shown = a->getGroupID() == 9 || type == BOX || type == 887 || type == 1121 || type == BEST_TIME;
    if (!shown) continue;
    if (type == BEST_TIME) {
      const std::string t =
          text(*a, "ActorEvents_751", "_BestWordLoc") + text(*a, "ActorEvents_751", "_SpeedrunBestText");
      b.w = std::max(b.w, 4 + textWidth(932, t));
    }
    if (type == COSTUME) {  // the three state lines, 6 pixels apart, above the button
      b.y -= 18;
      b.h += 18;
    }
    if (type == RESET) {  // its label, 18 pixels below its top
      auto font = Script::getFont(543);
      b.w = std::max(b.w, textWidth(543, "Reset Progress"));
      b.h = std::max(b.h, 18 + (font ? font->getHeight().value_or(1000) / zorbyne::EngineStatics::SCALE : 1000));
    }
    std::ostringstream name;
    name << "actor type " << type;
    if (type == PORTAL) name << " (" << text(*a, "Portals_Manager", "_World") << ")";
    out.push_back({name.str(), b, type});
  }
  return out;
}

// The spot above a world portal where the hover marker and the go-on sign stand.
Box markSpot(const Actor& portal) { return {portal.getScreenX() + 2, portal.getScreenY() - 15, 20, 12}; }

// What is wrong with the layout of the screen as it stands.
std::vector<std::string> layoutFaults() {
  std::vector<std::string> faults;
  const double W = Script::getScreenWidth(), H = Script::getScreenHeight();
  const auto all = pieces();
  auto* tiles = dynamic_cast<zorbyne::models::scene::layers::RegularLayer*>(Script::getLayerByOrder(1));
  const double camX = Script::getScreenX(), camY = Script::getScreenY();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Piece& p = all[i];
    if (!p.box.inside(W, H)) faults.push_back(p.what + " leaves the screen");
    if (tiles) {
      const double tw = Script::getTileWidth(), th = Script::getTileHeight();
      for (int row = int((p.box.y + camY) / th); row * th < p.box.y + camY + p.box.h; ++row)
        for (int col = int((p.box.x + camX) / tw); col * tw < p.box.x + camX + p.box.w; ++col)
          if (row >= 0 && col >= 0 && Script::tileCollisionAt(row, col, tiles))
            faults.push_back(p.what + " stands in the wall or the ground at tile " + std::to_string(col) + ", " +
                             std::to_string(row));
    }
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      const Piece& q = all[j];
      // The key counter of the second part stands on the top edge of the key portal.
      const bool keyPair = (p.type == 1121 && q.type == 1123) || (p.type == 1123 && q.type == 1121);
      if (!keyPair && p.box.overlaps(q.box)) faults.push_back(p.what + " overlaps " + q.what);
    }
  }
  for (Actor* portal : live(PORTAL)) {
    const Box spot = markSpot(*portal);
    for (const Piece& p : all)
      if (p.box.overlaps(spot))
        faults.push_back("the spot above " + text(*portal, "Portals_Manager", "_World") + "'s portal is taken by " +
                         p.what);
  }
  for (Actor* label : live(LABEL)) {
    const Box b = drawn(*label);
    bool inSpot = false;
    for (Actor* portal : live(PORTAL)) {
      const Box spot = markSpot(*portal);
      inSpot =
          inSpot || (b.x >= spot.x && b.y >= spot.y && b.x + b.w <= spot.x + spot.w && b.y + b.h <= spot.y + spot.h);
    }
    if (!inSpot) faults.push_back("the go-on sign is not in the spot above its portal");
    for (const Piece& p : all)
      if (b.overlaps(p.box)) faults.push_back("the go-on sign covers " + p.what);
  }
  return faults;
}

Actor* portalOf(const std::string& world) {
  for (Actor* p : live(PORTAL))
    if (text(*p, "Portals_Manager", "_World") == world) return p;
  return nullptr;
}

// The progress a screen is shown with.
struct Progress {
  const char* name;
  std::vector<std::pair<const char*, runtime::Dynamic>> attributes;
};
const Progress kNew{"new", {}};
const Progress kDone{"done",
                     {{"Game_Conquered", true},
                      {"Game_Part_2_Conquered", true},
                      {"Speedrun_Unlocked", true},
                      {"Speedrun_Best", 3599.9},
                      {"Speedrun_Best_2", 3599.9},
                      {"Key_Counter_Visible", true},
                      {"Keys_Acquired", 5},
                      {"Key_Counter_2_Visible", true},
                      {"Keys_2_Acquired", 10},
                      {"Secret_1_Unlocked", true},
                      {"World_Boss", true},
                      {"World_Boss_B", true},
                      {"World_Boss_C_Mini", true}}};

class HubScreens : public ::testing::Test {
 protected:
  fs::path oldDir, data;
  static void SetUpTestSuite() { ApplicationMain::registerClasses(); }
  void SetUp() override {
    oldDir = testsupport::beginApplicationRun(SKV_GAME_DIR);
    data = testsupport::useOwnDataFolder("skv-hubscreens");
  }
  void TearDown() override {
    testsupport::endApplicationRun();
    fs::current_path(oldDir);
    testsupport::dropDataFolder(data);
  }

  // The program on `scene` with the language and progress set at its first frame;
  // `act` is called every frame from a second after the scene settled (frame 0) and
  // says when it is done; the picture of the last frame goes to `shot`.
  void show(std::int32_t scene, const std::string& language, const Progress& progress, const std::string& highlight,
            const std::function<bool(std::int32_t)>& act, const fs::path& shot) {
    platform::store::SharedObject::purge();
    ApplicationMain::options.headless = true;
    ApplicationMain::options.scene = scene;
    ApplicationMain::options.frames = 1200;
    ApplicationMain::options.screenshot = shot.string();
    std::int32_t frame = 0, settled = -1;
    bool done = false;
    ApplicationMain::frameObserver = [&] {
      if (done) return;
      ++frame;
      if (frame == 1) {
        Script::setGameAttribute("Language", language);
        for (const auto& [name, value] : progress.attributes) Script::setGameAttribute(name, value);
        if (!highlight.empty()) Script::setGameAttribute("Portal_Highlight", highlight);
        Script::switchScene(scene);
        return;
      }
      if (frame < 5) return;
      if (settled < 0) {
        if (Script::getCurrentScene() == scene && !Script::isTransitioning()) settled = frame;
        return;
      }
      if (frame < settled + 100 || !act(frame - settled - 100)) return;
      done = true;
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    };
    ASSERT_EQ(ApplicationMain::runGuarded(ApplicationMain::main), 0);
    testsupport::endApplicationRun();
    testsupport::beginApplicationRun(SKV_GAME_DIR);
    EXPECT_TRUE(done) << "scene " << scene << " did not settle";
  }
};

using testsupport::pushPointer;

TEST_F(HubScreens, EveryPieceOfTheHubsAndTheOptionsStandsInsideTheScreenAndClearOfTheOthers) {
  struct Case {
    std::int32_t scene;
    const char* language;
    const Progress* progress;
  };
  // New, the sign stands over the last portal of the first row, by the box's right end.
  const std::map<std::int32_t, const char*> lastOfTheRow = {{49, "Warps"}, {174, "Bullets"}, {241, "Hills"}};
  std::vector<Case> cases;
  // Every language once the texts show that depend on it; two before.
  for (std::int32_t scene : {49, 174, 241, 102}) {
    for (const char* language : {"English", "German"}) cases.push_back({scene, language, &kNew});
    for (const char* language :
         {"English", "Schinese", "Tchinese", "French", "German", "Japanese", "Portuguese", "Spanish"})
      cases.push_back({scene, language, &kDone});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.scene) + " " + c.language + " " + c.progress->name);
    std::vector<std::string> faults;
    const fs::path shot = fs::path(SKV_GAME_DIR) /
                          ("hub-" + std::to_string(c.scene) + "-" + c.language + "-" + c.progress->name + ".png");
    // The secret button of the options comes two seconds in.
    const auto highlight = lastOfTheRow.find(c.scene);
    const bool signed_ = c.progress == &kNew && highlight != lastOfTheRow.end();
    std::size_t signs = 0;
    show(
        c.scene, c.language, *c.progress, signed_ ? highlight->second : "",
        [&](std::int32_t f) {
          if (f < 150) return false;
          faults = layoutFaults();
          signs = live(LABEL).size();
          // Each key counter shows its count.
          for (auto [type, count] : {std::pair{887, "Keys_Acquired"}, std::pair{1121, "Keys_2_Acquired"}})
            for (Actor* counter : live(type))
              if (counter->getAnimation() != runtime::toText(Script::getGameAttribute(count)))
                faults.push_back("the key counter " + std::to_string(type) + " shows " + counter->getAnimation() +
                                 " for " + runtime::toText(Script::getGameAttribute(count)) + " keys");
          return true;
        },
        shot);
    if (signed_) EXPECT_EQ(signs, 1u) << "no go-on sign over " << highlight->second;
    for (const std::string& f : faults) ADD_FAILURE() << f;
    EXPECT_TRUE(fs::exists(shot));
  }
}

// The picture of the frame drawn now.
void snap(const fs::path& shot) { ASSERT_TRUE(testsupport::saveScreen(shot)); }

// The part of a picture of a screen `width` x `height` where the box stands, as rows
// of pixels.
std::vector<std::uint32_t> boxPixels(const fs::path& shot, const Box& box, double width, double height) {
  auto img = platform::bitmap::loadPNG(shot.string());
  std::vector<std::uint32_t> out;
  if (!img) return out;
  const double sx = img->width() / width, sy = img->height() / height;
  for (int y = int(box.y * sy); y < int((box.y + box.h) * sy); ++y)
    for (int x = int(box.x * sx); x < int((box.x + box.w) * sx); ++x) out.push_back(img->getPixel32(x, y));
  return out;
}

// With the pointer resting on one portal and the cursor, moved by the arrows, on
// another, the box shows the cursor's world alone, as it does with the pointer away;
// a locked portal under the pointer gives way to the cursor too. The box names the
// world the marker stands over and no other: a locked portal under the pointer, which
// gets no marker, leaves the box empty, also while the go-on sign stands over another
// portal.
TEST_F(HubScreens, TheBoxShowsOneNameAtATime) {
  const Progress open{"open", {{"World_Spikes", true}, {"World_Push", true}, {"World_Coins", true}}};
  struct Shot {
    const char* name;
    const char* pointer;  // the world the pointer rests on; none: an empty spot
    const char* cursor;   // the world the arrows leave the cursor on; none: it follows the pointer
  };
  const Shot shots[] = {{"lockedAlone", "Warps", nullptr}, {"away", nullptr, nullptr},
                        {"cursor", nullptr, "Coins"},      {"both", "Spikes", "Coins"},
                        {"locked", "Warps", "Coins"},      {"pointer", "Spikes", nullptr}};
  auto shotOf = [](const Shot& s) { return fs::path(SKV_GAME_DIR) / (std::string("hub-49-names-") + s.name + ".png"); };
  Box box{};
  double width = 0, height = 0;
  std::map<std::string, bool> pointerOn, signShown, marked;
  show(
      49, "English", open, "Pits",
      [&](std::int32_t f) {
        const std::size_t i = static_cast<std::size_t>(f / 50);
        if (i >= std::size(shots)) return true;
        const Shot& s = shots[i];
        Actor* pointed = s.pointer ? portalOf(s.pointer) : nullptr;
        Actor* target = s.cursor ? portalOf(s.cursor) : nullptr;
        switch (f % 50) {
          case 0:  // a move on both axes, so that a cursor in the arrows' hands follows it
            if (pointed) pushPointer(pointed->getScreenX() + 6 + 2 * i, pointed->getScreenY() + 6 + 2 * i);
            else pushPointer(200, 230);
            break;
          case 5:  // an arrow: the cursor leaves the pointer and goes where the arrows take it
            if (target) testsupport::pushKey(SDLK_DOWN, SDL_SCANCODE_DOWN, true);
            break;
          case 6:
            if (target) testsupport::pushKey(SDLK_DOWN, SDL_SCANCODE_DOWN, false);
            break;
          case 10:
            if (target)
              for (Actor* c : live(CURSOR)) {
                c->setX(target->getXCenter());
                c->setY(target->getYCenter());
              }
            break;
          case 40:
            pointerOn[s.name] = !pointed || drawn(*pointed).overlaps({Script::getMouseX(), Script::getMouseY(), 1, 1});
            for (Actor* sign : live(LABEL)) signShown[s.name] = sign->drawActor;
            for (Actor* marker : live(MARKER)) marked[s.name] = marker->getX() != -32;
            width = Script::getScreenWidth();
            height = Script::getScreenHeight();
            if (!live(BOX).empty()) box = drawn(*live(BOX).front());
            snap(shotOf(s));
            break;
          default: break;
        }
        return false;
      },
      fs::path(SKV_GAME_DIR) / "hub-49-names-end.png");
  std::map<std::string, std::vector<std::uint32_t>> seen;
  for (const Shot& s : shots) {
    EXPECT_TRUE(pointerOn[s.name]) << s.name << ": the pointer is not on "
                                   << (s.pointer ? s.pointer : "the empty spot");
    seen[s.name] = boxPixels(shotOf(s), box, width, height);
    ASSERT_FALSE(seen[s.name].empty()) << s.name;
  }
  EXPECT_TRUE(seen["both"] == seen["cursor"]) << "with the pointer on Spikes the box does not show Coins alone";
  EXPECT_TRUE(seen["locked"] == seen["cursor"]) << "with the pointer on Warps the box does not show Coins alone";
  EXPECT_FALSE(seen["pointer"] == seen["cursor"]) << "the pointer alone on Spikes shows what the cursor on Coins shows";
  EXPECT_FALSE(seen["away"] == seen["cursor"]) << "the box shows a name with no portal marked";
  EXPECT_FALSE(marked["lockedAlone"]) << "the locked Warps is marked";
  EXPECT_TRUE(signShown["lockedAlone"]) << "the go-on sign over Pits went away";
  EXPECT_TRUE(seen["lockedAlone"] == seen["away"]) << "with the pointer on the locked Warps the box shows a name";
}

// The changed pixels of two pictures of a screen `width` x `height` in the rows of
// `band`, as a rectangle in screen pixels; zero wide when none changed.
Box changedIn(const fs::path& one, const fs::path& other, const Box& band, double width, double height) {
  auto a = platform::bitmap::loadPNG(one.string()), b = platform::bitmap::loadPNG(other.string());
  if (!a || !b || a->width() != b->width() || a->height() != b->height()) return {};
  const double sx = a->width() / width, sy = a->height() / height;
  int left = a->width(), right = -1, top = a->height(), bottom = -1;
  for (int y = std::max(0, int(band.y * sy)); y < std::min(a->height(), int((band.y + band.h) * sy)); ++y)
    for (int x = 0; x < a->width(); ++x)
      if (a->getPixel32(x, y) != b->getPixel32(x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  if (right < 0) return {};
  return {left / sx, top / sy, (right + 1 - left) / sx, (bottom + 1 - top) / sy};
}

// With the pointer on the two-player button its label shows on the world names' line, to
// the left of the middle: in every language it stands clear of the name box, which the
// hub places to the right of the longest label.
TEST_F(HubScreens, TheTwoPlayerLabelStandsClearOfTheNameBox) {
  constexpr std::int32_t TWO_PLAYER = 842;
  for (const char* language :
       {"English", "Schinese", "Tchinese", "French", "German", "Japanese", "Portuguese", "Spanish"}) {
    SCOPED_TRACE(language);
    const fs::path on = fs::path(SKV_GAME_DIR) / (std::string("hub-49-two-player-") + language + ".png");
    const fs::path away = fs::path(SKV_GAME_DIR) / (std::string("hub-49-two-player-away-") + language + ".png");
    Box box{}, button{};
    double width = 0, height = 0;
    show(
        49, language, kNew, "",
        [&](std::int32_t f) {
          if (f == 0) {
            for (Actor* b : live(TWO_PLAYER)) button = drawn(*b);
            pushPointer(button.x + button.w / 2, button.y + button.h / 2);
          }
          if (f == 40) {
            width = Script::getScreenWidth();
            height = Script::getScreenHeight();
            if (!live(BOX).empty()) box = drawn(*live(BOX).front());
            snap(on);
          }
          // Away on the floor, where nothing shows on the names' line.
          if (f == 41) pushPointer(200, 230);
          if (f == 80) snap(away);
          return f >= 80;
        },
        fs::path(SKV_GAME_DIR) / "hub-49-two-player-end.png");
    ASSERT_GT(button.w, 0) << "no two-player button";
    ASSERT_GT(box.w, 0) << "no name box";
    // The label, and only it, comes and goes with the pointer on the line of the box.
    const Box label = changedIn(on, away, {0, box.y - 8, width, box.h + 16}, width, height);
    ASSERT_GT(label.w, 0) << "no label shows with the pointer on the button";
    EXPECT_FALSE(label.overlaps(box)) << "the label, from x " << label.x << " to " << label.x + label.w
                                      << ", crosses the box from x " << box.x << " to " << box.x + box.w;
    EXPECT_TRUE(label.inside(width, height));
  }
}

// The records behind the hub's cup, with every part's keys found: both key counters
// show their counts, inside the screen and clear of each other and of the buttons.
TEST_F(HubScreens, TheRecordsShowTheKeysOfBothParts) {
  std::vector<std::string> faults;
  std::map<std::int32_t, std::string> shown;
  const fs::path shot = fs::path(SKV_GAME_DIR) / "records-205-done.png";
  show(
      205, "English", kDone, "",
      [&](std::int32_t f) {
        if (f < 60) return false;
        faults = layoutFaults();
        for (std::int32_t type : {887, 1121})
          for (Actor* counter : live(type))
            if (counter->drawActor) shown[type] = counter->getAnimation();
        snap(shot);
        return true;
      },
      shot);
  for (const std::string& f : faults) ADD_FAILURE() << f;
  EXPECT_EQ(shown[887], "5");
  EXPECT_EQ(shown[1121], "10");
}

// A new costume to take: the badge shows at the top right of that costume's button,
// not at the "?" (whose type the hubs' script names for it) nor at the costumes already
// taken or not shown yet.
TEST_F(HubScreens, TheNewCostumeBadgeStandsAtTheCostumeToTake) {
  const Progress news{"badge", {{"New_Costume_Badge", true}, {"Costume_B_Visible", true}}};
  constexpr std::int32_t BADGE = 779, INTRO = 772;
  std::vector<Box> badges;
  std::map<std::string, Box> buttons;
  Box intro{};
  const fs::path shot = fs::path(SKV_GAME_DIR) / "hub-49-badge.png";
  show(
      49, "English", news, "",
      [&](std::int32_t f) {
        if (f < 0) return false;
        for (Actor* b : live(BADGE)) badges.push_back(drawn(*b));
        for (Actor* c : live(COSTUME)) buttons[text(*c, "Btn_Costumes_Manager", "_CostumeID")] = drawn(*c);
        if (!live(INTRO).empty()) intro = drawn(*live(INTRO).front());
        snap(shot);
        return true;
      },
      shot);
  ASSERT_EQ(badges.size(), 1u) << "one costume is there to take";
  ASSERT_EQ(buttons.count("B"), 1u);
  const Box& badge = badges.front();
  const Box& b = buttons["B"];
  EXPECT_TRUE(badge.overlaps(b)) << "the badge is not at costume B's button";
  EXPECT_GE(badge.x + badge.w, b.x + b.w) << "the badge is not at the button's right";
  EXPECT_LE(badge.y, b.y) << "the badge is not at the button's top";
  EXPECT_FALSE(badge.overlaps(intro)) << "the badge is at the \"?\"";
  for (const char* other : {"A", "C"}) EXPECT_FALSE(badge.overlaps(buttons[other])) << other;
}

}  // namespace
