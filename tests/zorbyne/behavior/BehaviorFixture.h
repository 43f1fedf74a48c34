// Small stand-ins for the engine, actors, regions and the classes that cross the
// script surface, test scripts, and a log catcher.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Convert.h"
#include "runtime/Registry.h"
#include "runtime/Trace.h"
#include "zorbyne/behavior/ActorScript.h"
#include "zorbyne/behavior/Attribute.h"
#include "zorbyne/behavior/Behavior.h"
#include "zorbyne/behavior/BehaviorManager.h"
#include "zorbyne/behavior/SceneScript.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/behavior/TimedTask.h"
#include "zorbyne/utils/Log.h"

namespace behaviortest {

using runtime::Args;
using runtime::ArrayRef;
using runtime::Dynamic;
using runtime::MapRef;
using namespace zorbyne::behavior;
using zorbyne::event::Event;
using zorbyne::event::EventRef;

// Answers the script surface from plain fields that a test can set beforehand and read afterwards.
// It carries the engine's class name, so code that goes by class names takes it for the engine.
class FakeEngine : public ScriptHost {
  SKV_CLASS(FakeEngine, ScriptHost, "com.zorbyne.Engine")

  std::shared_ptr<BehaviorManager> behaviors = std::make_shared<BehaviorManager>();
  std::vector<TaskRef> tasks;
  bool paused = false;
  MapRef gameAttributes = runtime::makeMap();
  std::map<std::int32_t, Dynamic> actors, regions, groups, resources, scenes;

  // Only a plain pointer is handed out; the fake keeps the ownership, so the manager lives as long
  // as the fake does.
  BehaviorManager* sceneBehaviors() override { return behaviors.get(); }
  void addTask(const TaskRef& task) override { tasks.push_back(task); }
  bool isPaused() override { return paused; }
  // The full pause pauses the actors too; the fake only counts.
  int fullPauses = 0;
  // Counts every call, even when already paused. setPausedFlag changes the same flag without
  // counting, which lets a test tell the two ways of pausing apart.
  void pause() override {
    ++fullPauses;
    paused = true;
  }
  void unpause() override { paused = false; }
  void setPausedFlag(bool p) override { paused = p; }
  double timeScale = 1;
  void setTimeScale(double s) override { timeScale = s; }
  // The same 10 that step() hands to walkTasks; the two should be changed together.
  std::int32_t getStepSize() override { return 10; }
  double scale = 1;
  double getAssetScale() override { return scale; }
  MapRef savableAttributes = runtime::makeMap();
  MapRef getGameAttributes() override { return gameAttributes; }
  MapRef getSavableAttributes() override { return savableAttributes; }
  Dynamic getGameAttribute(const std::string& name) override { return gameAttributes->get(name); }
  void setGameAttribute(const std::string& name, const Dynamic& value) override { gameAttributes->set(name, value); }
  // Uses find, so an unknown ID gives a null value and adds no entry to the map.
  static Dynamic lookup(const std::map<std::int32_t, Dynamic>& m, std::int32_t id) {
    auto it = m.find(id);
    return it == m.end() ? Dynamic() : it->second;
  }
  Dynamic getActor(std::int32_t id) override { return lookup(actors, id); }
  Dynamic getRegion(std::int32_t id) override { return lookup(regions, id); }
  Dynamic getGroup(std::int32_t id) override { return lookup(groups, id); }
  Dynamic getResource(std::int32_t id) override {
    // Counted before the lookup, so misses count too. A test can see from it how often a resource
    // was really asked for.
    ++resourceLookups;
    return lookup(resources, id);
  }
  Dynamic getScene(std::int32_t id) override { return lookup(scenes, id); }
  int resourceLookups = 0;

  // One engine step's task walk.
  void step() { walkTasks(tasks, 10); }
};

// Owns a behavior manager, and attribute access, messages and disabling go straight to it. The
// alive and paused answers are set by hand, so a test can let the actor die or pause without an
// engine.
class FakeActor : public ScriptActor {
  SKV_CLASS(FakeActor, ScriptActor, "com.zorbyne.models.Actor")

  BehaviorManager behaviors;
  bool alive = true;
  bool pausedFlag = false;
  // Remembers which listener was put on which list, because the lists themselves do not belong to
  // the actor.
  std::vector<std::pair<EventRef, Dynamic>> record;

  void registerListener(const EventRef& list, const Dynamic& listener) override { record.emplace_back(list, listener); }
  // What the actor does when it goes.
  void removeRegisteredListeners() {
    // Takes off only what was recorded, so listeners others added to the same lists stay. The
    // record is then cleared, and a second call does nothing.
    for (auto& [list, listener] : record) list->remove(listener);
    record.clear();
  }
  Dynamic getValue(const std::string& b, const std::string& a) override { return behaviors.getAttribute(b, a); }
  void setValue(const std::string& b, const std::string& a, const Dynamic& v) override {
    behaviors.setAttribute(b, a, v);
  }
  Dynamic shout(const std::string& msg, const ArrayRef& args) override { return behaviors.call(msg, args); }
  void disableBehavior(const std::string& name) override { behaviors.disableBehavior(name); }
  bool isAlive() override { return alive; }
  bool isPaused() override { return pausedFlag; }
};

class FakeRegion : public ScriptRegion {
  SKV_CLASS(FakeRegion, ScriptRegion, "com.zorbyne.models.Region")
};

// Classes of other layers, by their names.
class FakeSound : public runtime::Object {
  SKV_CLASS(FakeSound, runtime::Object, "com.zorbyne.models.Sound")
};
class FakeFont : public runtime::Object {
  SKV_CLASS(FakeFont, runtime::Object, "com.zorbyne.models.Font")
};
class FakeCollision : public runtime::Object {
  SKV_CLASS(FakeCollision, runtime::Object, "com.zorbyne.models.actor.Collision")
};
class FakeG : public runtime::Object {
  SKV_CLASS(FakeG, runtime::Object, "com.zorbyne.graphics.G")
};
// Registered like the scripts below but derived from plain Object, so its name can be found
// although the class is no script.
class NotAScript : public runtime::Object {
  SKV_CLASS(NotAScript, runtime::Object, "scripts.NotAScript")
};

// Registered under the name that actorBehavior uses by default. Its attributes cover numbers,
// flags, text, actors, regions, lists, maps and untyped values, and its counters show which
// handlers ran.
class HeroScript : public ActorScript {
  SKV_ACTOR_SCRIPT(HeroScript, "scripts.Design_1_1_Hero")

  HeroScript(std::int32_t, ScriptActor* a, ScriptHost*) : ActorScript(a) {}

  // The quoted name is the attribute's spelling with spaces, separate from the field name, and the
  // last argument is its start value.
  SKV_SCRIPT_ATTRIBUTE(double, _JumpHeight, "Jump Height", 0);
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _Lives, "Lives", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _CanFly, "Can Fly", false);
  SKV_SCRIPT_ATTRIBUTE(std::string, _JumpKey, "Jump Key", "");
  SKV_SCRIPT_ATTRIBUTE(ScriptActor*, _Target, "Target", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ScriptRegion*, _Zone, "Zone", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ArrayRef, _Items, "Items", nullptr);
  SKV_SCRIPT_ATTRIBUTE(MapRef, _Table, "Table", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Dynamic, _Group, "Group", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Dynamic, _Sound, "Sound", nullptr);
  // Starts at 7, not 0, so a value that was left alone can be told from one that was overwritten
  // with zero.
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _Kept, "Kept", 7);
  // Has no leading underscore, unlike the other attribute fields, so code must not count on one.
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, TopSpeed, "Top Speed", 0);
  // Plain state, not data.
  std::int32_t steps = 0;
  SKV_FIELD(steps);

  int inits = 0;
  bool failInit = false;
  void init() override {
    // Counted before the possible throw, so a failed init is counted too. After the throw no step
    // listener has been added.
    ++inits;
    if (failInit) throw runtime::AssertionFailed();
    // The handler is fetched by its name, which works because SKV_METHOD makes _event_Step known
    // below.
    addWhenUpdatedListener(nullptr, getFieldByName("_event_Step"));
  }
  double lastElapsed = -1;
  void _event_Step(double elapsed, Dynamic) {
    ++steps;
    lastElapsed = elapsed;
  }
  SKV_METHOD(_event_Step);
  int hits = 0;
  std::vector<std::string> forwarded;
  void _customEvent_hit() { ++hits; }
  SKV_METHOD(_customEvent_hit);
  // Returns a value, for calls that must hand a result back to the caller: 2 and 3 give 5.
  double _customBlock_Add(double a, double b) { return a + b; }
  SKV_METHOD(_customBlock_Add);
  void _customEvent_fail() { throw runtime::InvalidCast(); }
  SKV_METHOD(_customEvent_fail);
  // Collects the messages in order, so a test can check what was forwarded.
  void forwardMessage(const std::string& m) override { forwarded.push_back(m); }
};

// The scene counterpart of HeroScript. Its log keeps the order in which messages arrived, not just
// their number.
class LevelScript : public SceneScript {
  SKV_SCENE_SCRIPT(LevelScript, "scripts.SceneEvents_14")

  LevelScript(std::int32_t, ScriptHost*) {}

  SKV_SCRIPT_ATTRIBUTE(std::string, _Hero, "Hero", "");
  // The name itself contains an underscore here, where "Can Fly" has a space, so both spellings
  // are covered.
  SKV_SCRIPT_ATTRIBUTE(bool, _GameOver, "Game_Over", false);

  int inits = 0;
  std::vector<std::string> log;
  void init() override { ++inits; }
  void _customEvent_hit() { log.push_back("hit"); }
  SKV_METHOD(_customEvent_hit);
  // A handler that changes the manager while a message is on its way.
  std::function<void()> onPing;
  void _customEvent_ping() {
    // Logged before the callback runs, so the entry is there even if the callback changes the
    // manager or throws.
    log.push_back("ping");
    // Calling an empty std::function throws, so a test that sets no callback needs this check.
    if (onPing) onPing();
  }
  SKV_METHOD(_customEvent_ping);
  std::int32_t _customBlock_Seven() { return 7; }
  SKV_METHOD(_customBlock_Seven);
};

// Behaviors name their script class by a string, so the classes must be registered before one is
// built. SetUp calls this for every test, so registering the same classes again has to be
// harmless.
inline void registerTestClasses() {
  runtime::Registry::global().addAll<Script, ActorScript, SceneScript, HeroScript, LevelScript, NotAScript>();
}

class BehaviorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTestClasses();
    zorbyne::utils::Log::level = 3;
    runtime::setTraceOutput([this](const std::string& text, const runtime::CallSite&) { logs.push_back(text); });
    engine = std::make_shared<FakeEngine>();
    // Script holds a plain pointer to the fake that the fixture owns. TearDown sets it to null
    // before the fixture, and the fake with it, is destroyed.
    Script::engine = engine.get();
  }
  void TearDown() override {
    Script::engine = nullptr;
    runtime::setTraceOutput(nullptr);
  }

  // How many log lines begin with the text.
  int logged(const std::string& start) const {
    int n = 0;
    // Position 0 limits the search to the beginning of the line; a text that appears further in
    // does not count.
    for (const auto& l : logs) n += l.rfind(start, 0) == 0 ? 1 : 0;
    return n;
  }

  static std::shared_ptr<Attribute> attr(std::int32_t id, const std::string& field, const std::string& type,
                                         Dynamic value, bool hidden = false) {
    // The field name is passed twice, so attributes made here have the same text for both names.
    return std::make_shared<Attribute>(id, field, field, std::move(value), type, Dynamic(), hidden);
  }
  static MapRef attrs(std::initializer_list<std::shared_ptr<Attribute>> list) {
    MapRef m = runtime::makeMap();
    // The key is the ID as text, so ID 3 is stored under "3". Two attributes with the same ID
    // would leave only the later one.
    for (const auto& a : list) m->set(std::to_string(a->ID), Dynamic(a));
    return m;
  }
  // The default map is made anew at each call, so two behaviors never share their attributes by
  // accident.
  std::shared_ptr<Behavior> actorBehavior(const std::string& name, FakeActor& actor,
                                          MapRef attributes = runtime::makeMap(),
                                          const std::string& cls = "scripts.Design_1_1_Hero") {
    return std::make_shared<Behavior>(Dynamic(&actor), engine.get(), 1, name, cls, true, false, std::move(attributes),
                                      "actor", false);
  }
  // Here the engine takes the place that the actor has in actorBehavior, and the kind is "scene".
  std::shared_ptr<Behavior> sceneBehavior(const std::string& name, MapRef attributes = runtime::makeMap(),
                                          const std::string& cls = "scripts.SceneEvents_14") {
    return std::make_shared<Behavior>(Dynamic(engine.get()), engine.get(), 2, name, cls, true, false,
                                      std::move(attributes), "scene", false);
  }

  std::shared_ptr<FakeEngine> engine;
  std::vector<std::string> logs;
};

}  // namespace behaviortest
