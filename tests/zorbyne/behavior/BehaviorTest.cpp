// Behaviours made from definitions: script classes found by name, attribute values
// converted by type name and written by display name, init run or held back.
#include "BehaviorFixture.h"

namespace behaviortest {
namespace {

// Each row gets a fresh Attribute, because a converted value that is not null is kept by the
// attribute and a shared one would answer later rows with the first result.
TEST_F(BehaviorTest, AttributeRealValuesByTypeName) {
  auto sound = std::make_shared<FakeSound>();
  auto font = std::make_shared<FakeFont>();
  auto scene = std::make_shared<FakeSound>();
  // Resource 0 is a font and resource 3 a sound, so the table can show both sides of the type
  // check: a null font attribute falls back to resource 0, while font 3 finds a sound and gives
  // null.
  engine->resources[0] = Dynamic(font);
  engine->resources[3] = Dynamic(sound);
  engine->scenes[4] = Dynamic(scene);
  struct Case {
    const char* type;
    Dynamic value;
    Dynamic expected;
  };
  // Numbers are cut toward zero: "12.9" gives 12 and -2.7 gives -2. A bool is true for 1 but not
  // for 0.5 or the text "true". Type names match by exact case, so "Int" gives null like an
  // unknown type. A list or map type given a plain value also gives null. Actor and region rows
  // yield only the id here; turning an id into an object happens when the script's fields are
  // filled.
  const Case cases[] = {
      {"int", Dynamic(), 0},
      {"int", "12.9", 12},
      {"int", -2.7, -2},
      {"float", "2.5", 2.5},
      {"number", Dynamic(), 0.0},
      {"bool", 1, true},
      {"boolean", 0, false},
      {"bool", Dynamic(), false},
      {"bool", 0.5, false},
      {"bool", "true", false},
      {"color", 0xFF00, 0xFF00},
      {"actorgroup", "4", 4},
      {"control", 32, "32"},
      {"animation", "Walk", "Walk"},
      {"game-attribute", "Coins", "Coins"},
      {"text", Dynamic(), Dynamic()},
      {"text", 1.5, "1.5"},
      {"actor", Dynamic(), Dynamic()},
      {"actor", 12, 12},
      {"region", "3", 3},
      {"joint", 2.2, 2},
      {"Int", 5, Dynamic()},
      {"vector", 5, Dynamic()},
      {"list", 5, Dynamic()},
      {"map", "x", Dynamic()},
      {"sound", 3, Dynamic(sound)},
      {"font", 3, Dynamic()},
      {"font", Dynamic(), Dynamic(font)},
      {"scene", 4, Dynamic(scene)},
      {"scene", 5, Dynamic()},
  };
  for (const auto& c : cases) {
    Attribute a(1, "f", "f", c.value, c.type);
    Dynamic got = a.getRealValue();
    // The kind is compared beside the value, so a row also fixes the type of the result: control
    // 32 has to come back as the text "32", not as a number.
    EXPECT_TRUE(runtime::equals(got, c.expected) && got.kind() == c.expected.kind())
        << c.type << " of " << c.value << " gave " << got;
  }
}

// The first result that is not null is final, while a null result is worked out anew on the next
// call.
TEST_F(BehaviorTest, RealValuesStickOnceNotNull) {
  Attribute n(1, "f", "f", Dynamic(), "int");
  EXPECT_EQ(n.getRealValue(), Dynamic(0));
  // The null int has already become 0, which counts as a result, so the new raw value 9 is not
  // looked at.
  n.value = 9;
  EXPECT_EQ(n.getRealValue(), Dynamic(0));

  Attribute list(2, "l", "l", Dynamic(), "list");
  Dynamic first = list.getRealValue();
  ASSERT_TRUE(first.isArray());
  EXPECT_TRUE(first.getArray()->empty());
  // The arrays are compared by pointer: a null list makes one empty array, and later calls return
  // that same array instead of a new one.
  EXPECT_EQ(list.getRealValue().getArray(), first.getArray());

  // A resource id of -1 is no resource and looks nothing up; a missing one is looked
  // up again on every call.
  Attribute none(3, "s", "s", -1, "sound");
  EXPECT_TRUE(none.getRealValue().isNull());
  // The counter is shared by the whole test, so this has to be read before the missing id 8 adds
  // its two lookups.
  EXPECT_EQ(engine->resourceLookups, 0);
  Attribute missing(4, "s", "s", 8, "sound");
  missing.getRealValue();
  missing.getRealValue();
  EXPECT_EQ(engine->resourceLookups, 2);
}

// Follows one behaviour from its definition to a running script: the class is found at
// construction, then initScript makes the script, converts each attribute, writes it to the field
// with that display name and runs init.
TEST_F(BehaviorTest, ScriptMadeByClassNameGetsItsAttributesByDisplayName) {
  FakeActor hero, target;
  FakeRegion zone;
  // Groups and resources are compared by identity only, so a FakeSound is enough to stand for a
  // group.
  auto group = std::make_shared<FakeSound>();
  auto sound = std::make_shared<FakeSound>();
  engine->actors[5] = Dynamic(&target);
  engine->regions[9] = Dynamic(&zone);
  engine->groups[0] = Dynamic(group);
  engine->resources[3] = Dynamic(sound);
  auto items = runtime::makeArray({1, "two"});
  auto table = runtime::makeMap({{"k", 1}});
  // Raw values are given in forms that need converting, such as the text "12.5" for a float and
  // 3.9 for an int that must arrive as 3. Actor 5 and region 9 are ids that must come out as
  // pointers to the objects registered above.
  auto b = actorBehavior(
      "Hero", hero,
      attrs({attr(1, "Jump Height", "float", "12.5"), attr(2, "Lives", "int", 3.9), attr(3, "Can Fly", "bool", 1),
             attr(4, "Jump Key", "control", 32), attr(5, "Target", "actor", 5), attr(6, "Zone", "region", 9),
             attr(7, "Items", "list", Dynamic(items)), attr(8, "Table", "map", Dynamic(table)),
             attr(9, "Group", "actorgroup", Dynamic()), attr(10, "Sound", "sound", 3)}));
  ASSERT_NE(b->cls, nullptr);
  b->initScript();
  // The cast gives null if a placeholder of another class was made, so the assertion below must
  // come before any field is read.
  auto* s = dynamic_cast<HeroScript*>(b->script.get());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->wrapper, b.get());
  EXPECT_EQ(s->actor, &hero);
  EXPECT_EQ(s->_JumpHeight, 12.5);
  EXPECT_EQ(s->_Lives, 3);
  EXPECT_TRUE(s->_CanFly);
  EXPECT_EQ(s->_JumpKey, "32");
  EXPECT_EQ(s->_Target, &target);
  EXPECT_EQ(s->_Zone, &zone);
  ASSERT_NE(s->_Items, nullptr);
  EXPECT_NE(s->_Items, items);  // each behaviour gets its own copy
  EXPECT_EQ(s->_Items->size(), 2u);
  ASSERT_NE(s->_Table, nullptr);
  EXPECT_NE(s->_Table, table);
  EXPECT_EQ(s->_Table->get("k"), Dynamic(1));
  EXPECT_EQ(s->_Group.getObject(), group.get());  // an empty group attribute is group 0
  EXPECT_EQ(s->_Sound.getObject(), sound.get());
  EXPECT_EQ(s->_Kept, 7);  // not entered: keeps its initial value
  EXPECT_EQ(s->inits, 1);
  EXPECT_TRUE(s->scriptInit);
  EXPECT_TRUE(logs.empty());

  // init registered a step listener on the script's own actor.
  zorbyne::event::dispatch(hero.whenUpdated, {10});
  EXPECT_EQ(s->steps, 1);
  EXPECT_EQ(s->lastElapsed, 10);
  EXPECT_EQ(hero.record.size(), 1u);
}

// Covers the ways an attribute can be passed over without stopping those after it. Hidden ones,
// the owning actor and ids that find nothing are skipped silently; only names without a matching
// attribute field are logged.
TEST_F(BehaviorTest, AttributesThatAreNotWritten) {
  FakeActor hero, other;
  // Actor 0 exists on purpose: if the attribute named "actor" were written, the field would point
  // to this other actor and the check against hero would fail.
  engine->actors[0] = Dynamic(&other);
  auto b = actorBehavior(
      "Hero", hero,
      attrs({attr(1, "Lives", "int", 4, true), attr(2, "actor", "actor", 0), attr(3, "Target", "actor", 77),
             attr(4, "Nope", "int", 1), attr(5, "steps", "int", 5), attr(6, "Jump Key", "text", "K")}));
  b->initScript();
  auto* s = dynamic_cast<HeroScript*>(b->script.get());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->_Lives, 0);         // hidden
  EXPECT_EQ(s->actor, &hero);      // the owning actor is never overwritten
  EXPECT_EQ(s->_Target, nullptr);  // no actor of that id
  EXPECT_EQ(s->steps, 0);          // data writes attribute fields only
  EXPECT_EQ(s->_JumpKey, "K");     // the rest still set
  EXPECT_EQ(logged("Could not init attribute: Nope"), 1);
  EXPECT_EQ(logged("Could not init attribute: steps"), 1);
  // Exactly two lines, from Nope and steps, prove that the other skipped attributes logged
  // nothing.
  EXPECT_EQ(logs.size(), 2u);
}

// Both behaviours start from the same stored array. A push through the first script must show up
// neither in the second script nor in the stored definition, so each holds one element afterwards.
TEST_F(BehaviorTest, BehavioursOfOneDefinitionGetDistinctLists) {
  FakeActor a, b;
  auto stored = runtime::makeArray({1});
  auto first = actorBehavior("Hero", a, attrs({attr(7, "Items", "list", Dynamic(stored))}));
  auto second = actorBehavior("Hero", b, attrs({attr(7, "Items", "list", Dynamic(stored))}));
  first->initScript();
  second->initScript();
  auto* s1 = dynamic_cast<HeroScript*>(first->script.get());
  auto* s2 = dynamic_cast<HeroScript*>(second->script.get());
  s1->_Items->push_back(2);
  EXPECT_EQ(s2->_Items->size(), 1u);
  EXPECT_EQ(stored->size(), 1u);
}

// The attribute's field name is "_TopSpeed" but the script's member is TopSpeed, so a lookup by
// field name would miss it; "Top Speed" is what joins them.
TEST_F(BehaviorTest, AFieldNamedApartFromItsDisplayNameIsFoundByTheDisplayName) {
  FakeActor hero;
  // As the content build writes it: the field name made from the display name.
  auto b = actorBehavior("Hero", hero,
                         attrs({std::make_shared<Attribute>(1, "_TopSpeed", "Top Speed", 9, "int", Dynamic(), false)}));
  b->initScript();
  auto* s = dynamic_cast<HeroScript*>(b->script.get());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->TopSpeed, 9);
  EXPECT_TRUE(logs.empty());
}

// A behaviour always ends up with a script object here, even when its class is unusable, so
// callers can go on using it. The reason is logged once per behaviour.
TEST_F(BehaviorTest, PlaceholderScriptWhenTheClassCannotServe) {
  FakeActor hero;
  // Not registered, and registered but not a script class.
  for (const char* cls : {"scripts.Nope", "scripts.NotAScript"}) {
    auto b = sceneBehavior("Broken", attrs({attr(1, "Hero", "text", "x")}), cls);
    EXPECT_EQ(b->cls, nullptr);
    b->initScript();
    ASSERT_NE(b->script, nullptr);
    // Classes are compared by address, so the script must be a plain SceneScript and not one
    // derived from it.
    EXPECT_EQ(&b->script->getClass(), &SceneScript::staticClass());
    EXPECT_EQ(logged(std::string("Could not init Behavior: Broken with ") + cls), 1);
  }
  // An actor behaviour placed on the scene, and a scene behaviour on an actor.
  auto onScene = std::make_shared<Behavior>(Dynamic(engine.get()), engine.get(), 1, "Hero", "scripts.Design_1_1_Hero",
                                            true, false, attrs({attr(1, "Lives", "int", 3)}), "actor", false);
  onScene->initScript();
  EXPECT_EQ(&onScene->script->getClass(), &SceneScript::staticClass());
  EXPECT_EQ(logged("Actor behavior Hero failed to init because parent is scene.  Open and save "
                   "the scene to resolve this error."),
            1);
  auto onActor = std::make_shared<Behavior>(Dynamic(&hero), engine.get(), 2, "Level", "scripts.SceneEvents_14", true,
                                            false, runtime::makeMap(), "scene", false);
  onActor->initScript();
  EXPECT_EQ(&onActor->script->getClass(), &SceneScript::staticClass());
  EXPECT_EQ(logged("Scene behavior Level failed to init because parent is actor.  Open and save "
                   "the actor to resolve this error."),
            1);
  // A template never looks its class up.
  Behavior definition(Dynamic(), nullptr, 1, "Hero", "scripts.Design_1_1_Hero", true, true, runtime::makeMap(), "actor",
                      false);
  EXPECT_EQ(definition.cls, nullptr);
}

// Making a script and running its init are separate steps. A disabled behaviour gets its script
// and its attribute values at once, but init waits for enableBehavior, and scriptInit records
// whether it has succeeded.
TEST_F(BehaviorTest, InitHeldBackUntilEnabledAndRetriedAfterAFailure) {
  FakeActor hero;
  auto b = actorBehavior("Hero", hero, attrs({attr(2, "Lives", "int", 2)}));
  b->enabled = false;
  hero.behaviors.add(b);
  hero.behaviors.initScripts();
  auto* s = dynamic_cast<HeroScript*>(b->script.get());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->_Lives, 2);
  EXPECT_EQ(s->inits, 0);
  EXPECT_FALSE(s->scriptInit);
  hero.behaviors.enableBehavior("Hero");
  // The second call finds scriptInit already set, so init does not run again and the count stays
  // at 1.
  hero.behaviors.enableBehavior("Hero");
  EXPECT_EQ(s->inits, 1);
  EXPECT_TRUE(b->enabled);

  auto failing = actorBehavior("Failing", hero);
  failing->enabled = false;
  // The script has to exist before failInit can be set on it, so it is made here while init is
  // still held back.
  failing->initScript(true);
  auto* f = dynamic_cast<HeroScript*>(failing->script.get());
  f->failInit = true;
  hero.behaviors.add(failing);
  hero.behaviors.enableBehavior("Failing");
  // A failing init leaves the behaviour enabled but scriptInit false, which is what lets the next
  // enableBehavior try again.
  EXPECT_TRUE(failing->enabled);
  EXPECT_FALSE(f->scriptInit);
  EXPECT_EQ(logged("Error in when created for behavior: Failing"), 1);
  f->failInit = false;
  hero.behaviors.enableBehavior("Failing");
  EXPECT_TRUE(f->scriptInit);
  // Both attempts count, the one that failed and the one that succeeded.
  EXPECT_EQ(f->inits, 2);
}

// Writing by name converts or checks the value against the field's type: "12" becomes the number
// 12, and an object or container of the wrong kind is stored as null instead of throwing. Only an
// unknown name throws.
TEST_F(BehaviorTest, BehaviourFieldsByName) {
  Behavior b;
  FakeActor actor;
  b.setFieldByName("engine", Dynamic(&actor));
  EXPECT_EQ(b.engine, nullptr);
  b.setFieldByName("engine", Dynamic(engine.get()));
  EXPECT_EQ(b.engine, engine.get());
  b.setFieldByName("ID", "12");
  EXPECT_EQ(b.ID, 12);
  b.setFieldByName("attributes", Dynamic(runtime::makeArray()));
  EXPECT_EQ(b.attributes, nullptr);
  EXPECT_TRUE(b.getFieldByName("initScript").isFunction());
  EXPECT_THROW(b.setFieldByName("nope", 1), runtime::InvalidField);
  std::vector<std::string> names = b.fieldNames();
  const std::vector<std::string> expected = {"parent", "engine", "enabled",   "drawable", "isEvent", "ID",
                                             "name",   "type",   "classname", "cls",      "script",  "attributes"};
  // Order is compared as well as content, so adding or moving a field in Behavior means changing
  // this list.
  EXPECT_EQ(names, expected);

  BehaviorInstance inst(4, runtime::makeMap());
  EXPECT_TRUE(inst.enabled);
  // A number is no map, so it replaces the map given at construction with null.
  inst.setFieldByName("values", 3);
  EXPECT_EQ(inst.values, nullptr);
}

}  // namespace
}  // namespace behaviortest
