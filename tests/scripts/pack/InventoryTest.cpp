// "Inventory" and "Money": adding, removing, spilling and the limits as tables, the
// questions and slot moves, the addition message, damaged saved inventories and item
// databases, the HUD's canvas; money's multiplier, bound and rounding.
#include <gtest/gtest.h>

#include "PackCourse.h"
#include "platform/bitmap/BitmapData.h"
#include "runtime/Convert.h"
#include "scripts/pack/items/Inventory.h"
#include "scripts/pack/items/Money.h"
#include "support/gamekit/GameKit.h"
#include "zorbyne/engine/Engine.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using gamekit::SceneBuilder;
using gamekit::Value;
using gamekit::Values;
using runtime::Dynamic;
using Inventory = scripts::Design_662_662_Inventory;
using Money = scripts::Design_664_664_Money;

constexpr const char* INVENTORY = "scripts.Design_662_662_Inventory";
constexpr const char* MONEY = "scripts.Design_664_664_Money";
constexpr int HOLDER = 700;

// The item database of the tables: Gem spills into further stacks of 99, Arrow into
// stacks of 5, Sand has no cap of its own; the others are single stacks.
Value database() {
  return Value::list({"ID=>Apple|Name=>Red Apple|Colour=>red|AddKeys=>Colour,Shape", "ID=>Pear|Name=>Pear",
                      "ID=>Gem|MultiStack=>yes", "ID=>Arrow|AmountCap=>5|MultiStack", "ID=>Sand|MultiStack=>"});
}

struct Holder {
  std::unique_ptr<Game> game;
  Inventory* inventory = nullptr;
  Inventory& operator*() { return *inventory; }
  Inventory* operator->() { return inventory; }
};

Holder holder(Values values, SceneBuilder& s) {
  s.actorType(HOLDER).size(16, 16).group(0).behavior(INVENTORY, std::move(values), "Inventory");
  auto placed = s.place(HOLDER, 40, 40);
  Holder h;
  h.game.reset();
  h.game = Game::build(s);
  h.inventory = &h.game->script<Inventory>(*h.game->actor(placed));
  return h;
}

Holder withDatabase(Values values) {
  SceneBuilder s;
  s.gameAttribute("Item Database", database());
  return holder(std::move(values), s);
}

// "ID:Amount" per stack, "null" per empty slot, joined by ",".
std::string stacks(const runtime::ArrayRef& list) {
  std::string out;
  for (std::size_t i = 0; list && i < list->size(); ++i) {
    if (i) out += ",";
    const Dynamic& e = (*list)[i];
    out += e.isMap() ? runtime::toText(e.getMap()->get("ID")) + ":" + runtime::toText(e.getMap()->get("Amount"))
                     : runtime::toText(e);
  }
  return out;
}

Value entries(std::vector<std::string> texts) {
  std::vector<Value> v(texts.begin(), texts.end());
  return Value::list(v);
}

// How many pixels of the image's scene rectangle [x0, x1) x [y0, y1) are not clear.
int inked(const scripts::Image& image, double x0, double y0, double x1, double y1) {
  const double k = zorbyne::EngineStatics::SCALE;
  int n = 0;
  for (int y = static_cast<int>(y0 * k); y < static_cast<int>(y1 * k); ++y)
    for (int x = static_cast<int>(x0 * k); x < static_cast<int>(x1 * k); ++x)
      n += (image.picture()->getPixel32(x, y) >> 24) != 0;
  return n;
}

TEST(Inventory, AddingFillsStacksUpToTheirCapsAndSpillsMultiStackItems) {
  struct Case {
    std::vector<std::string> held;
    const char* id;
    double amount;
    const char* after;
    Values settings = {};
  };
  const Case cases[] = {
      {{}, "Apple", 3, "Apple:3"},
      {{}, "Gem", 150, "Gem:99,Gem:51"},
      {{"Gem/99", "Gem/20"}, "Gem", 90, "Gem:99,Gem:99,Gem:11"},
      {{"Apple/90"}, "Apple", 20, "Apple:99"},
      // The walk does not visit the stack it appends, so a second spill stays whole.
      {{}, "Arrow", 12, "Arrow:5,Arrow:7"},
      {{"Arrow/5", "Arrow/1"}, "Arrow", 8, "Arrow:5,Arrow:5,Arrow:4"},
      {{"Arrow/4"}, "Arrow", 3, "Arrow:5,Arrow:2"},
      {{}, "Sand", 500, "Sand:500", {{"Maximum Amount", 0}}},
      {{"Apple/1", "Pear/1"}, "Gem", 5, "Apple:1,Pear:1", {{"Maximum Slots", 2}}},
      {{"Apple/1", "Pear/1"}, "Apple", 5, "Apple:6,Pear:1", {{"Maximum Slots", 2}}},
      // A full list keeps the spill of a multi-stack item out: the excess is gone.
      {{"Gem/90", "Pear/1"}, "Gem", 20, "Gem:99,Pear:1", {{"Maximum Slots", 2}}},
      {{"Apple/0"}, "Apple", 2, "Apple:0,Apple:2"},
      {{"Apple/5"}, "Apple", -8, "Apple:-3"},
      {{}, "Apple", 0, "Apple:0"},
      {{"Pear"}, "Pear", 1, "Pear:0,Pear:1"},
  };
  for (const Case& c : cases) {
    Values values = c.settings;
    values.push_back({"Inventory", entries(c.held)});
    auto h = withDatabase(values);
    h->_customBlock_AddItem(c.id, c.amount);
    EXPECT_EQ(stacks(h->_Inventory), c.after) << c.id << " " << c.amount;
    // Every addition is saved: the game attribute is the list itself.
    if (h.game->gameAttribute("Inventory").isArray())
      EXPECT_EQ(h.game->gameAttribute("Inventory").getArray(), h->_Inventory);
  }
}

TEST(Inventory, RemovingTakesFromTheLastStacksAndErasingClosesOrEmptiesSlots) {
  struct Case {
    std::vector<std::string> held;
    const char* id;
    double amount;  // NaN: erase
    bool emptySlots;
    const char* after;
  };
  const double erase = std::nan("");
  const Case cases[] = {
      {{"Gem/5", "Gem/5"}, "Gem", 8, false, "Gem:2"},
      {{"Gem/5", "Pear/1", "Gem/5"}, "Gem", 8, true, "Gem:2,Pear:1,null"},
      {{"Apple/5"}, "Apple", -2, false, "Apple:7"},
      {{"Apple/5"}, "Plum", 2, false, "Apple:5"},
      {{"Apple/1", "Pear/1"}, "Apple", 1, true, "null,Pear:1"},
      {{"Gem/5", "Pear/1", "Gem/5"}, "Gem", erase, false, "Pear:1"},
      {{"Gem/5", "Pear/1", "Gem/5"}, "Gem", erase, true, "null,Pear:1,null"},
  };
  for (const Case& c : cases) {
    auto h = withDatabase({{"Inventory", entries(c.held)}, {"Use Empty Slots", c.emptySlots}});
    if (std::isnan(c.amount)) {
      h->_customBlock_EraseItem(c.id);
    } else {
      h->_customBlock_RemoveItem(c.id, c.amount);
    }
    EXPECT_EQ(stacks(h->_Inventory), c.after) << c.id << " " << c.amount;
    EXPECT_TRUE(h.game->gameAttribute("Inventory").isArray());
  }
  // A new item takes the first empty slot.
  auto h =
      withDatabase({{"Inventory", entries({"Apple/1", "Pear/1"})}, {"Use Empty Slots", true}, {"Maximum Slots", 2}});
  h->_customBlock_EraseItem("Apple");
  EXPECT_FALSE(h->_customBlock_InventoryFull());
  h->_customBlock_AddItem("Plum", 1);
  EXPECT_EQ(stacks(h->_Inventory), "Plum:1,Pear:1");
  EXPECT_TRUE(h->_customBlock_InventoryFull());
}

TEST(Inventory, QuestionsSlotsAndSortingFollowTheStacks) {
  auto h = withDatabase({{"Inventory", entries({"Pear/2", "Gem/99", "Gem/7", "Apple/1"})}});
  Inventory& inv = *h;
  EXPECT_EQ(inv._customBlock_GetAmount("Gem"), 106);
  EXPECT_EQ(inv._customBlock_GetStacks("Gem"), 2);
  EXPECT_EQ(inv._NumberofStacks, 2);
  EXPECT_EQ(inv._customBlock_GetAmount("Plum"), 0);
  EXPECT_EQ(inv._customBlock_GetMaxCapacity("Arrow"), 5);
  EXPECT_EQ(inv._customBlock_GetMaxCapacity("Gem"), 99);
  // Only slot 0 is examined.
  EXPECT_FALSE(inv._customBlock_CheckMaximumAmount("Gem"));
  inv._customBlock_SwitchItems(0, 1);
  EXPECT_EQ(stacks(inv._Inventory), "Gem:99,Pear:2,Gem:7,Apple:1");
  EXPECT_FALSE(inv._customBlock_CheckMaximumAmount("Gem"));  // multi-stack, no slot limit
  inv._MaximumSlots = 4;
  EXPECT_TRUE(inv._customBlock_CheckMaximumAmount("Gem"));
  // Beyond the end: slot a and the positions passed over become empty slots.
  inv._customBlock_SwitchItems(3, 5);
  EXPECT_EQ(stacks(inv._Inventory), "Gem:99,Pear:2,Gem:7,null,null,Apple:1");
  inv._customBlock_SetInventoryIndexKey("Note", "7", 1);
  EXPECT_EQ(inv._Inventory->at(1).getMap()->get("Note"), Dynamic("7"));
  // Sorted by the database's order; empty slots drop out.
  inv._customEvent_Sort();
  EXPECT_EQ(stacks(inv._Inventory), "Apple:1,Pear:2,Gem:99,Gem:7");
  // Messages by name reach the same blocks.
  auto amount = scripts::pack::sayBlock(*h.game->actorsOfType(HOLDER).front(), "Inventory", "GetAmount",
                                        runtime::makeArray({Dynamic("Gem")}));
  EXPECT_EQ(amount, Dynamic(106.0));
  gamekit::expectNoErrors(*h.game);
}

TEST(Inventory, AnAdditionNamesTheItemAndCopiesItsAddKeys) {
  auto h = withDatabase({});
  h->_customBlock_AddItem("Apple", 3);
  EXPECT_EQ(h->_UsedItemName, "Red Apple");
  EXPECT_EQ(h->_TexttoDraw, "Red Apple x3");
  auto stack = h->_Inventory->at(0).getMap();
  EXPECT_EQ(stack->get("Colour"), Dynamic("red"));
  EXPECT_TRUE(stack->exists("Shape"));
  EXPECT_TRUE(stack->get("Shape").isNull());
  h->_customBlock_AddItem("Plum", 2.5);
  EXPECT_EQ(h->_TexttoDraw, "Plum x2.5");
  h->_customBlock_AddItem("Pear", 1);
  EXPECT_EQ(h->_TexttoDraw, "Pear x1");
  // The message goes to the actor's "Screen Message".
  std::size_t sent = 0;
  for (const auto& m : h.game->messages())
    sent += m.behavior == "Screen Message" && m.message == "_customBlock_ScreenMessage";
  EXPECT_EQ(sent, 3u);
}

runtime::MapRef stack(Dynamic id, Dynamic amount) {
  auto m = runtime::makeMap({});
  if (!id.isNull()) m->set("ID", id);
  m->set("Amount", amount);
  return m;
}

TEST(Inventory, ASavedListTakesOverAndItsBadEntriesAreLoggedAndSkipped) {
  SceneBuilder s;
  s.gameAttribute("Item Database", Value::list({"ID=>Apple|AmountCap=>3", 7, Value::list({"ID=>Pear"}),
                                                "ID=>Pear|AmountCap=>lots", "ID=>Plum|AmountCap=>-1"}));
  auto h = holder({{"Inventory", entries({"Gem/1"})}}, s);
  EXPECT_EQ(packtest::savedDataWarnings(*h.game), 4u);
  EXPECT_EQ(h->_customBlock_GetMaxCapacity("Apple"), 3);
  EXPECT_EQ(h->_customBlock_GetMaxCapacity("Pear"), 99);
  h->_customBlock_AddItem("Plum", 150);
  EXPECT_EQ(stacks(h->_Inventory), "Gem:1,Plum:99");
  // A list put into the game attribute (a loaded game, another behaviour) is taken
  // over within a step, without the entries that are no stacks.
  auto saved = runtime::makeArray({Dynamic(stack("Apple", 2)), Dynamic("null"), Dynamic(5), Dynamic("Pear/3"),
                                   Dynamic(stack(7, 1)), Dynamic(stack("Pear", "x")), Dynamic(stack("Pear", 1e300)),
                                   Dynamic(stack(nullptr, 1)), Dynamic(stack("Pear", std::nan(""))),
                                   Dynamic(stack("Plum", "3"))});
  scripts::setGameAttribute("Inventory", saved);
  h.game->step();
  EXPECT_EQ(stacks(h->_Inventory), "Apple:2,null,Plum:3");
  EXPECT_EQ(h->_customBlock_GetAmount("Plum"), 3);
  EXPECT_EQ(h.game->gameAttribute("Inventory").getArray(), h->_Inventory);
  EXPECT_EQ(packtest::savedDataWarnings(*h.game), 4u + 7u);
  // A good list is the inventory itself.
  auto good = runtime::makeArray({Dynamic(stack("Pear", 4))});
  scripts::setGameAttribute("Inventory", good);
  h.game->step();
  EXPECT_EQ(h->_Inventory, good);
  h.game.reset();
  // A saved inventory that is no list leaves the data's stacks.
  SceneBuilder t;
  t.gameAttribute("Inventory", "broken");
  auto k = holder({{"Inventory", entries({"Gem/1"})}}, t);
  EXPECT_EQ(stacks(k->_Inventory), "Gem:1");
  EXPECT_EQ(packtest::savedDataWarnings(*k.game), 1u);
  gamekit::expectNoErrors(*k.game);
}

TEST(Inventory, TheHudCanvasAndTheIndexesOfTheStacks) {
  SceneBuilder s;
  s.gameAttribute("Item Database", database());
  auto h =
      holder({{"Inventory", entries({"Apple/7", "Gem/1234"})},
              {"Draw HUD", true},
              {"Display Spaces", "3"},
              {"Item Name Font", Value::typed("font", 545)},
              {"Item Amount Font", Value::typed("font", 545)},
              {"Item Display Positions",
               Value::map({{"Apple", "-|Text,0,4,0,2,0|0.5,0,0,16,0.5"}, {"[Slot]1", "[Empty]|Text,0,40,0,2,0|-"}})}},
             s);
  Inventory& inv = *h;
  ASSERT_TRUE(inv._DisplayImage);
  EXPECT_EQ(inv._UsedX, scripts::Script::getScreenWidth());
  EXPECT_EQ(inv._UsedY, 32);
  EXPECT_EQ(runtime::toText(inv._UsedPositions->get("AmountXApple")),
            runtime::formatNumber(scripts::Script::getScreenWidth() * 0.5));
  EXPECT_EQ(inv._UsedPositions->get("AmountYApple"), Dynamic(16.0));
  h.game->step(2);
  EXPECT_EQ(inv._Inventory->at(1).getMap()->get("Index"), Dynamic(1.0));
  EXPECT_EQ(inv._AmounttoDraw, "1234");  // four digits stay as they are
  // The apple's amount, "007", centred on the canvas's middle at y = 16; nothing at
  // the right end.
  const double middle = scripts::Script::getScreenWidth() * 0.5;
  EXPECT_GT(inked(inv._DisplayImage, middle - 12, 16, middle + 12, 32), 0);
  EXPECT_EQ(inked(inv._DisplayImage, middle + 40, 0, middle + 80, 32), 0);
  inv._customEvent_KillHUD();
  EXPECT_FALSE(inv._DisplayImage);
  EXPECT_FALSE(inv._DrawHUD);
  inv._customEvent_CreateHUD();
  EXPECT_TRUE(inv._DisplayImage);
  gamekit::expectNoErrors(*h.game);
}

// ---- money ----

struct Purse {
  std::unique_ptr<Game> game;
  Money* money = nullptr;
  Actor* actor = nullptr;
  Money* operator->() { return money; }
  std::size_t messages() const {
    std::size_t n = 0;
    for (const auto& m : game->messages()) n += m.message == "_customBlock_ScreenMessage";
    return n;
  }
};

Purse purse(Values values, SceneBuilder& s) {
  s.actorType(HOLDER).size(16, 16).group(0).behavior(MONEY, std::move(values), "Money");
  auto placed = s.place(HOLDER, 40, 40);
  Purse p;
  p.game.reset();
  p.game = Game::build(s);
  p.actor = p.game->actor(placed);
  p.money = &p.game->script<Money>(*p.actor);
  return p;
}

Purse purse(Values values) {
  SceneBuilder s;
  return purse(std::move(values), s);
}

TEST(Money, GainsAreMultipliedBoundedAndAnnouncedAndProductsRoundHalfUp) {
  struct Case {
    double start;
    const char* multiplier;  // the text of "Money Multiplier"
    double actorValue;       // the actor value "MoneyMultiplier", when not NaN
    double maximum;
    bool multiply;
    double argument;
    double after;
    const char* message;  // null: none sent
  };
  const double none = std::nan("");
  const Case cases[] = {
      {0, "MoneyMultiplier", none, 0, false, 10, 10, "10 gold"},
      {20, "MoneyMultiplier", none, 0, false, -5, 15, nullptr},
      {20, "MoneyMultiplier", none, 0, false, 0, 20, nullptr},
      {0, "2", none, 0, false, 3, 6, "6 gold"},
      {10, "2", none, 0, false, -3, 7, nullptr},
      {0, "MoneyMultiplier", 2, 0, false, 3, 6, "6 gold"},
      {0, "1.5", none, 0, false, 3, 4.5, "4.5 gold"},
      // "2.0" is no number text: it names an actor value the actor lacks.
      {0, "2.0", none, 0, false, 3, 3, "3 gold"},
      {95, "MoneyMultiplier", none, 100, false, 10, 100, "10 gold"},
      {7, "MoneyMultiplier", none, 0, true, 1.5, 11, "4 gold"},
      {7, "MoneyMultiplier", none, 0, true, 0.5, 4, nullptr},
      {7, "MoneyMultiplier", none, 0, true, 1, 7, "0 gold"},
      {-5, "MoneyMultiplier", none, 0, true, 0.5, -2, nullptr},
      {90, "MoneyMultiplier", none, 100, true, 2, 100, "90 gold"},
  };
  for (const Case& c : cases) {
    auto p = purse({{"Current Money", c.start},
                    {"Money Multiplier", c.multiplier},
                    {"Maximum Money", c.maximum},
                    {"Create Display", false}});
    if (!std::isnan(c.actorValue)) p.actor->setActorValue("MoneyMultiplier", c.actorValue);
    if (c.multiply) {
      scripts::pack::sayBlock(*p.actor, "Money", "MultiplyMoney", runtime::makeArray({Dynamic(c.argument)}));
    } else {
      scripts::pack::sayBlock(*p.actor, "Money", "ModifyMoney", runtime::makeArray({Dynamic(c.argument)}));
    }
    const std::string what = std::string(c.multiplier) + " " + std::to_string(c.argument);
    EXPECT_EQ(p->_CurrentMoney, c.after) << what;
    EXPECT_EQ(p.game->gameAttribute("GlobalMoney"), Dynamic(c.after)) << what;
    EXPECT_EQ(p.messages(), c.message ? 1u : 0u) << what;
    if (c.message) EXPECT_EQ(p->_TexttoDraw, c.message) << what;
  }
  EXPECT_EQ(Money::rounded(2.5), 3);
  EXPECT_EQ(Money::rounded(-2.5), -2);
}

TEST(Money, TheGameAttributeIsTheMasterCopyAndABadSavedValueIsReplaced) {
  SceneBuilder s;
  s.gameAttribute("GlobalMoney", 42);
  auto p = purse({{"Current Money", 5}, {"Create Display", false}}, s);
  EXPECT_EQ(p->_CurrentMoney, 42);
  p->_CurrentMoney = 1000;
  p.game->step();
  EXPECT_EQ(p->_CurrentMoney, 42);
  // The text a "Set Value" pick-up stores reads as its number.
  scripts::setGameAttribute("GlobalMoney", Dynamic("70"));
  p.game->step();
  EXPECT_EQ(p->_CurrentMoney, 70);
  EXPECT_EQ(packtest::savedDataWarnings(*p.game), 0u);
  p.game.reset();
  const Value bad[] = {Value("lots"), Value(1e20), Value::list({1})};
  for (const Value& v : bad) {
    SceneBuilder t;
    t.gameAttribute("GlobalMoney", v);
    auto q = purse({{"Current Money", 5}, {"Create Display", false}}, t);
    EXPECT_EQ(q->_CurrentMoney, 5);
    EXPECT_EQ(q.game->gameAttribute("GlobalMoney"), Dynamic(5.0));
    EXPECT_EQ(packtest::savedDataWarnings(*q.game), 1u);
    gamekit::expectNoErrors(*q.game);
  }
}

TEST(Money, TheCounterStepsTowardsTheMoneyWithLeadingZeros) {
  auto p = purse({{"Current Money", 40},
                  {"Maximum Money", 99999},
                  {"Display Spaces", "5"},
                  {"Money Display Speeds", "1,0,10%,0"},
                  {"Money X and Y Positions", "1,-8,0,4,1"},
                  {"Font to Use", Value::typed("font", 545)}});
  ASSERT_TRUE(p->_DisplayImage);
  EXPECT_EQ(p->_DisplayMoney, 40);
  p->_customBlock_ModifyMoney(2);
  p.game->step();
  EXPECT_EQ(p->_DisplayMoney, 41);
  EXPECT_EQ(p->_TexttoDraw, "00041");
  p.game->step();
  EXPECT_EQ(p->_TexttoDraw, "00042");
  // Down by 10% of the maximum, never below the money.
  p->_customBlock_ModifyMoney(-30);
  p.game->step();
  EXPECT_EQ(p->_DisplayMoney, 12);
  // Hidden, the counter follows at once.
  p->_customEvent_KillHUD();
  EXPECT_FALSE(p->_DisplayImage);
  p->_customBlock_ModifyMoney(50);
  p.game->step();
  EXPECT_EQ(p->_DisplayMoney, 62);
  p->_customEvent_CreateHUD();
  p->_customEvent_CreateHUD();
  EXPECT_TRUE(p->_DisplayImage);
  gamekit::expectNoErrors(*p.game);
}

}  // namespace
