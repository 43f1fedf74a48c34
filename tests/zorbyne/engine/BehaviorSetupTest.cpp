// Behaviours from stored uses on the shipped content: templates merged with the
// stored values, disabled uses and unknown ids skipped, event behaviours' lists and
// maps filled in, and the scene's scripts started before the actors' scripts.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/assets/Assets.h"
#include "zorbyne/behavior/Attribute.h"
#include "zorbyne/behavior/Behavior.h"
#include "zorbyne/behavior/BehaviorManager.h"
#include "zorbyne/behavior/SceneScript.h"

namespace enginetest {

using runtime::Args;
using runtime::Dynamic;
using zorbyne::Engine;
using zorbyne::behavior::Attribute;
using zorbyne::behavior::Behavior;
using zorbyne::behavior::BehaviorInstance;
using zorbyne::behavior::BehaviorManager;

// Records its start and listens for the creation of every actor of the scene.
class OrderScript : public zorbyne::behavior::SceneScript {
  SKV_CLASS(OrderScript, zorbyne::behavior::SceneScript, "enginetest.OrderScript")

  static inline Events* out = nullptr;
  void init() override {
    out->push_back("scene init");
    for (auto& [id, a] : Engine::engine->content->allActors)
      a->whenCreated->add(runtime::makeFunction([](const Args&) {
        out->push_back("actor created");
        return Dynamic();
      }));
  }
};

class BehaviorSetup : public ShippedContentTest {
 protected:
  static constexpr std::int32_t kEventID = 777001;
  static constexpr std::int32_t kOrderID = 777002;

  static Dynamic attribute(std::int32_t id, const std::string& type) {
    return Dynamic(
        std::make_shared<Attribute>(id, "_A" + std::to_string(id), "A" + std::to_string(id), Dynamic(), type));
  }
  // A template of the given script class and kind, filed in the game data.
  void addTemplate(std::int32_t id, const std::string& name, const std::string& classname, bool isEvent) {
    auto attrs =
        runtime::makeMap({{"1", attribute(1, "list")}, {"2", attribute(2, "map")}, {"3", attribute(3, "number")}});
    zorbyne::Data::get()->behaviors->set(
        id, std::make_shared<Behavior>(Dynamic(), nullptr, id, name, classname, true, false, attrs, "scene", isEvent));
  }
  static Dynamic use(std::int32_t id, runtime::MapRef values, bool enabled = true) {
    auto b = std::make_shared<BehaviorInstance>(id, std::move(values));
    b->enabled = enabled;
    return Dynamic(b);
  }
  bool loggedText(const std::string& part) const {
    for (const auto& l : logged)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(BehaviorSetup, StoredUsesBecomeBehaviours) {
  start(false);
  addTemplate(kEventID, "Event Thing", "scripts.NotWrittenYet", true);
  addTemplate(kEventID + 1, "Plain Thing", "scripts.NotWrittenYet", false);
  auto values = runtime::makeMap({
      {"0", use(kEventID, runtime::makeMap({{"3", 5}, {"9", 1}}))},
      {"1", use(kEventID + 1, runtime::makeMap({{"3", 6}}))},
      {"2", use(kEventID, runtime::makeMap(), false)},
      {"3", use(999999, nullptr)},
      {"4", Dynamic(12)},
  });
  BehaviorManager m;
  logged.clear();
  Engine::initBehaviors(m, values, Dynamic(static_cast<runtime::Object*>(engine.get())), engine.get(), false);
  ASSERT_EQ(m.behaviors->size(), 2u);  // the disabled use, the unknown id and the stray value add nothing
  EXPECT_TRUE(loggedText("Non-Existent Behavior ID (Init): 999999"));
  EXPECT_FALSE(loggedText("Could not init Behavior"));  // not started

  auto& ev0 = *(*m.behaviors)[0];
  EXPECT_EQ(ev0.name, "Event Thing");
  EXPECT_TRUE(ev0.enabled);
  EXPECT_EQ(ev0.engine, engine.get());
  auto attr = [](Behavior& b, const std::string& k) {
    return std::dynamic_pointer_cast<Attribute>(b.attributes->get(k).getObjectRef());
  };
  // Event behaviours get empty lists and maps for what the use does not store.
  ASSERT_NE(attr(ev0, "1"), nullptr);
  EXPECT_TRUE(attr(ev0, "1")->value.isArray());
  ASSERT_NE(attr(ev0, "2"), nullptr);
  EXPECT_TRUE(attr(ev0, "2")->value.isMap());
  EXPECT_EQ(runtime::toInt(attr(ev0, "3")->value), 5);
  EXPECT_EQ(attr(ev0, "3")->fieldName, "_A3");
  EXPECT_FALSE(ev0.attributes->exists("9"));  // no such attribute in the template

  auto& plain = *(*m.behaviors)[1];
  EXPECT_FALSE(plain.attributes->exists("1"));
  EXPECT_EQ(runtime::toInt(attr(plain, "3")->value), 6);

  // Started: the script class is not registered, which the behaviour reports.
  BehaviorManager started;
  Engine::initBehaviors(started, values, Dynamic(static_cast<runtime::Object*>(engine.get())), engine.get(), true);
  EXPECT_TRUE(loggedText("Could not init Behavior: Event Thing with scripts.NotWrittenYet"));

  // No stored uses: nothing at all.
  BehaviorManager none;
  Engine::initBehaviors(none, nullptr, Dynamic(), engine.get(), true);
  EXPECT_TRUE(none.behaviors->empty());
}

class OrderExtension : public zorbyne::Extension {
 public:
  runtime::MapRef values;
  void loadScene(zorbyne::models::Scene* s) override { s->behaviorValues = values; }
};

TEST_F(BehaviorSetup, SceneScriptsStartBeforeTheActorsScripts) {
  runtime::Registry::global().add<OrderScript>();
  OrderScript::out = &ev;
  auto ext = std::make_shared<OrderExtension>();
  start(false, {ext});
  addTemplate(kOrderID, "Order", "enginetest.OrderScript", false);
  ext->values = runtime::makeMap({{"0", use(kOrderID, runtime::makeMap())}});
  ev.clear();
  engine->switchScene(14);
  frame(16);
  ASSERT_EQ(engine->scene->ID, 14);
  ASSERT_FALSE(ev.empty());
  EXPECT_EQ(ev.front(), "scene init");
  EXPECT_GT(count("actor created"), 0u);
  EXPECT_EQ(engine->actorsToCreate, nullptr);
  ASSERT_EQ(engine->behaviors->behaviors->size(), 1u);
  EXPECT_NE((*engine->behaviors->behaviors)[0]->script, nullptr);
  OrderScript::out = nullptr;
}

}  // namespace enginetest
