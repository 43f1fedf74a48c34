// The behaviour manager: messages to every behaviour or to one, enabling, and
// attributes by name; the member-name cache.
#include "BehaviorFixture.h"

namespace behaviortest {
namespace {

// The helpers hand back raw pointers to scripts that the behaviours own through shared pointers.
// They stay valid only while something holds the behaviour, normally the manager's list, so a test
// that destroys the manager and still reads a script must hold the behaviours itself.
class ManagerTest : public BehaviorTest {
 protected:
  // A scene behaviour of the level script, added to the manager and initialised.
  LevelScript* addLevel(const std::string& name, bool enabled = true) {
    auto b = sceneBehavior(name);
    b->enabled = enabled;
    manager.add(b);
    // The flag is the inverse of `enabled`, so a disabled level is initialised with true. Its
    // script exists all the same: CallToOneBehaviour reads the log of a disabled one.
    b->initScript(!enabled);
    return dynamic_cast<LevelScript*>(b->script.get());
  }
  HeroScript* addHero(const std::string& name) {
    auto b = actorBehavior(name, actor);
    manager.add(b);
    b->initScript();
    return dynamic_cast<HeroScript*>(b->script.get());
  }

  BehaviorManager manager;
  FakeActor actor;
};

TEST_F(ManagerTest, CallReachesEveryEnabledBehaviourWithAHandler) {
  HeroScript* hero = addHero("Hero");
  LevelScript* level = addLevel("Level");
  // The hero has no such handler, so it only records the name as forwarded. The 7 comes from the
  // level, and the hero's missing answer does not replace it.
  Dynamic r = manager.call("_customBlock_Seven", nullptr);
  EXPECT_EQ(r, Dynamic(7));
  EXPECT_EQ(hero->forwarded, std::vector<std::string>{"_customBlock_Seven"});
  // The text argument is taken as a number: 2 + 3.5 gives 5.5.
  EXPECT_EQ(manager.call("_customBlock_Add", runtime::makeArray({2, "3.5"})), Dynamic(5.5));
  // A null argument list counts as empty.
  manager.call("_customEvent_hit", nullptr);
  EXPECT_EQ(hero->hits, 1);
  EXPECT_EQ(level->log, std::vector<std::string>{"hit"});
}

TEST_F(ManagerTest, ChangesDuringACall) {
  LevelScript* first = addLevel("First");
  LevelScript* second = addLevel("Second");
  LevelScript* third = nullptr;
  // `onPing` runs inside the dispatch, so each closure below changes the manager while it is
  // walking its behaviours. First was added first and acts before the others have their turn.
  first->onPing = [&] {
    // Without the guard the second ping would add another Third and move the pointer to one with
    // an empty log.
    if (!third) third = addLevel("Third");
  };
  manager.call("_customEvent_ping", nullptr);
  EXPECT_EQ(second->log.size(), 1u);
  EXPECT_TRUE(third->log.empty());  // added during the dispatch
  manager.call("_customEvent_ping", nullptr);
  EXPECT_EQ(third->log.size(), 1u);

  // First switches Second off before its turn in the same call. Second stays at two entries while
  // Third goes from one to two.
  first->onPing = [&] { manager.disableBehavior("Second"); };
  manager.call("_customEvent_ping", nullptr);
  EXPECT_EQ(second->log.size(), 2u);  // skipped

  // Destroying the manager ends the dispatch. (The test keeps the behaviours.)
  std::vector<std::shared_ptr<Behavior>> keep = *manager.behaviors;
  // Third comes after First, so it misses this ping and its log stays at two. That log is read
  // after the destroy, which is why `keep` must still hold the behaviours.
  first->onPing = [&] { manager.destroy(); };
  manager.call("_customEvent_ping", nullptr);
  EXPECT_EQ(third->log.size(), 2u);
  EXPECT_FALSE(manager.hasBehavior("First"));
  EXPECT_TRUE(manager.call("_customEvent_ping", nullptr).isNull());
}

TEST_F(ManagerTest, AFailingReceiverIsLoggedAndTheOthersStillGetTheMessage) {
  addHero("Hero");
  LevelScript* level = addLevel("Level");
  // The hero's handler fails, but the failure ends in the log and does not leave `call`, so the
  // manager can go on to the level and take the next message.
  manager.call("_customEvent_fail", nullptr);
  EXPECT_EQ(logged("Error in _customEvent_fail for behavior: Hero"), 1);
  EXPECT_EQ(level->log.size(), 0u);  // no such handler: forwarded, no error
  manager.call("_customEvent_hit", nullptr);
  EXPECT_EQ(level->log.size(), 1u);
}

TEST_F(ManagerTest, MessagesReachHandlersOnly) {
  HeroScript* hero = addHero("Hero");
  int initsBefore = hero->inits;
  // Some of these names are real members, others are a bare prefix or a handler that does not
  // exist. Had `init` or `disableThisBehavior` been run, the count of inits or the enabled state
  // below would differ; instead all six names end up in `forwarded`.
  for (const char* m :
       {"init", "steps", "_JumpHeight", "disableThisBehavior", "_customEvent_", "_customEvent_nothing"}) {
    EXPECT_TRUE(manager.call(m, runtime::makeArray({1})).isNull()) << m;
  }
  EXPECT_EQ(hero->inits, initsBefore);
  EXPECT_TRUE(manager.isBehaviorEnabled("Hero"));
  EXPECT_EQ(hero->forwarded.size(), 6u);
  // _event_ handlers are messages too.
  manager.call2("Hero", "_event_Step", runtime::makeArray({4}));
  EXPECT_EQ(hero->steps, 1);
}

TEST_F(ManagerTest, CallToOneBehaviour) {
  addLevel("Level");
  LevelScript* off = addLevel("Off", false);
  EXPECT_EQ(manager.call2("Level", "_customBlock_Seven", nullptr), Dynamic(7));
  // A disabled behaviour is found by name but not run: the answer is null and one warning is
  // logged. An absent name gives null too, with a warning of its own.
  EXPECT_TRUE(manager.call2("Off", "_customEvent_hit", nullptr).isNull());
  EXPECT_TRUE(off->log.empty());
  EXPECT_EQ(logged("Warning: Behavior is not enabled - Off (Run in Debug mode to see the call "
                   "stack.)"),
            1);
  EXPECT_TRUE(manager.call2("Absent", "_customEvent_hit", nullptr).isNull());
  EXPECT_EQ(logged("Warning: Behavior does not exist - Absent (Run in Debug mode to see the "
                   "call stack.)"),
            1);
}

TEST_F(ManagerTest, SameNameTwice) {
  LevelScript* a = addLevel("Level");
  LevelScript* b = addLevel("Level");
  // By name the one added last wins, yet the list keeps both, so a message to all behaviours
  // reaches each of them once.
  EXPECT_EQ(manager.getBehavior("Level"), b);
  manager.call("_customEvent_hit", nullptr);
  EXPECT_EQ(a->log.size(), 1u);
  EXPECT_EQ(b->log.size(), 1u);
}

TEST_F(ManagerTest, AttributesByName) {
  HeroScript* hero = addHero("Hero");
  hero->_JumpKey = "Z";
  EXPECT_EQ(manager.getAttribute("Hero", "Jump Key"), Dynamic("Z"));
  EXPECT_EQ(manager.getAttribute("Hero", "_JumpKey"), Dynamic("Z"));
  // An attribute that exists but holds null is read without a warning; only a name that is not an
  // attribute logs one. The null result alone does not tell the two apart.
  EXPECT_TRUE(manager.getAttribute("Hero", "_Target").isNull());
  EXPECT_TRUE(logs.empty());
  EXPECT_TRUE(manager.getAttribute("Hero", "Nothing").isNull());
  EXPECT_EQ(logged("Get Warning: Attribute Nothing does not exist for Hero"), 1);

  int changes = 0;
  hero->addPropertyChangeListener("_Lives", Dynamic(), Dynamic(runtime::makeFunction([&](const Args& a) {
                                    EXPECT_EQ(a.size(), 2u);
                                    ++changes;
                                    return Dynamic();
                                  })));
  // A write through the manager sets the script's member and also calls the listeners for that
  // member, here once and with two arguments.
  manager.setAttribute("Hero", "_Lives", 4);
  EXPECT_EQ(hero->_Lives, 4);
  EXPECT_EQ(changes, 1);
  // Display names are not mapped on writes, and methods are not attributes.
  manager.setAttribute("Hero", "Lives", 9);
  manager.setAttribute("Hero", "_customEvent_hit", 9);
  EXPECT_EQ(hero->_Lives, 4);
  EXPECT_EQ(logged("Set Warning: Attribute Lives does not exist for Hero"), 1);
  EXPECT_EQ(logged("Set Warning: Attribute _customEvent_hit does not exist for Hero"), 1);
  // A disabled behaviour's attributes are read and written all the same.
  manager.disableBehavior("Hero");
  manager.setAttribute("Hero", "_Lives", 5);
  EXPECT_EQ(manager.getAttribute("Hero", "Lives"), Dynamic(5));
}

TEST_F(ManagerTest, DestroyedManagerFindsNothingQuietly) {
  addLevel("Level");
  manager.destroy();
  // On a live manager an unknown name logs a warning. After `destroy` the same lookups, reads,
  // writes and calls answer false or null and log nothing.
  EXPECT_FALSE(manager.hasBehavior("Level"));
  EXPECT_FALSE(manager.isBehaviorEnabled("Level"));
  EXPECT_EQ(manager.getBehavior("Level"), nullptr);
  EXPECT_TRUE(manager.getAttribute("Level", "Hero").isNull());
  manager.setAttribute("Level", "_Hero", "x");
  manager.enableBehavior("Level");
  manager.initScripts();
  EXPECT_TRUE(manager.call2("Level", "_customEvent_hit", nullptr).isNull());
  EXPECT_TRUE(logs.empty());
}

TEST_F(ManagerTest, MemberNamesByClassName) {
  EXPECT_TRUE(ReflectionHelper::hasField("scripts.Design_1_1_Hero", "_JumpKey"));
  EXPECT_TRUE(ReflectionHelper::hasField("scripts.Design_1_1_Hero", "actor"));
  EXPECT_TRUE(ReflectionHelper::hasField("scripts.Design_1_1_Hero", "_customEvent_hit"));
  EXPECT_TRUE(ReflectionHelper::hasField("scripts.Design_1_1_Hero", "scriptInit"));
  EXPECT_FALSE(ReflectionHelper::hasField("scripts.Design_1_1_Hero", "Jump Key"));
  EXPECT_FALSE(ReflectionHelper::hasField("scripts.Unknown", "x"));
  // Asked twice on purpose: a class that cannot be loaded is reported each time, so the log holds
  // two lines.
  EXPECT_FALSE(ReflectionHelper::hasField("scripts.Unknown", "x"));
  EXPECT_EQ(logged("Could not load: scripts.Unknown"), 2);
}

}  // namespace
}  // namespace behaviortest
