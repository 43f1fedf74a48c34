// By-name creation, field access, calls and listing on small test classes.
#include <gtest/gtest.h>

#include "runtime/Object.h"
#include "runtime/Registry.h"

namespace {

using runtime::Args;
using runtime::Dynamic;

// Small classes declare fields, attributes, methods, a constructor and statics through the SKV
// macros, and the tests then reach them by text name. Object members go through the object itself,
// statics through the ClassInfo of the class, and creation through a Registry that knows only what
// was added to it. Values travel as Dynamic and are converted to the declared type on the way in.
// The classes form one chain, TestBase, TestScript and Custom, with Other outside it, so lookups
// that climb to a base and values of the wrong class can both be tried.
class TestBase : public runtime::Object {
  SKV_CLASS(TestBase, runtime::Object, "test.TestBase")

  double baseValue = 0;
  SKV_FIELD(baseValue);
  std::string baseName = "base";
  SKV_FIELD(baseName);

  int forwarded = 0;
  void forwardMessage(std::string) { ++forwarded; }
  SKV_METHOD(forwardMessage);
};

// Unrelated to TestBase and not added by the Reflection fixture, so it serves both as a name that
// is not found and as an object a TestBase field refuses.
class Other : public runtime::Object {
  SKV_CLASS(Other, runtime::Object, "test.Other")
};

// Holds fields of several types that convert differently, plus methods and statics.
// ListsOwnFieldsBeforeBase expects the fields in the order they are declared here, so adding,
// moving or renaming one means changing that list too.
class TestScript : public TestBase {
  SKV_CLASS(TestScript, TestBase, "scripts.TestScript")
  SKV_CONSTRUCTOR(int)

  explicit TestScript(int start = 0) : jumps(start) { ++created; }

  double _JumpHeight = 0;
  SKV_ATTRIBUTE("Jump Height", _JumpHeight);
  std::string _JumpKey;
  SKV_ATTRIBUTE("Jump Key", _JumpKey);
  int _Lives = 0;
  // The display name differs from the field's name. "Lives" becomes "_Lives" by the naming rule
  // and is found, while "LivesLeft" becomes "_LivesLeft", which is no field.
  SKV_ATTRIBUTE("Lives Left", _Lives);
  bool _Enabled = false;
  SKV_FIELD(_Enabled);
  int _Count = 0;
  SKV_FIELD(_Count);
  TestBase* _Target = nullptr;
  SKV_FIELD(_Target);
  Dynamic _Anything;
  SKV_FIELD(_Anything);
  // Being const, it can be read and is listed by name, but a write fails as an invalid field.
  const int version = 7;
  SKV_FIELD(version);

  int jumps = 0;
  void _customEvent_jump() { ++jumps; }
  SKV_METHOD(_customEvent_jump);
  double _customBlock_Add(double a, int b) const { return a + b; }
  SKV_METHOD(_customBlock_Add);
  std::string _event_Name(const std::string& s) { return s + "!"; }
  SKV_METHOD(_event_Name);

  // next(current, options, loop = true): a missing or null `loop` is true.
  std::string step(int by, bool loop, std::string tag) { return std::to_string(by) + (loop ? "L" : "-") + tag; }
  // The defaults belong to the last two parameters. `by` has none, so a missing `by` is a
  // converted null, which is 0.
  SKV_METHOD_DEFAULTS(step, true, "t");
  // The product is cut to a whole number: 3 with the default 10 gives 30, and 3 with 0.5 gives
  // 1.5, returned as 1.
  static int scaled(int x, double f) { return static_cast<int>(x * f); }
  SKV_STATIC_DEFAULTS(scaled, 10);

  // Raised by each construction, Custom objects included, over the whole process, so a test must
  // zero it before counting.
  static inline int created = 0;
  SKV_STATIC(created);
  static int twice(int x) { return 2 * x; }
  SKV_STATIC(twice);
};

// A class that answers one name itself before the table.
class Custom : public TestScript {
  SKV_CLASS(Custom, TestScript, "scripts.Custom")
  double own = 1;
  SKV_FIELD(own);

  // The stored value shows which path ran. Text "3" leaves -1 here, while the table's conversion
  // would have made it 3.
  void setFieldByName(std::string_view name, const Dynamic& value) override {
    if (name == "own") {
      own = value.isNumber() ? runtime::toNumber(value) : -1;
      return;
    }
    // Without this call inherited fields could not be written by name, and an unknown name would
    // pass without an error.
    TestScript::setFieldByName(name, value);
  }
};

class Reflection : public ::testing::Test {
 protected:
  // Runs before each test on a new fixture object, so every test starts with a registry holding
  // just these three classes.
  void SetUp() override {
    reg_.add<TestBase>();
    reg_.add<TestScript>();
    reg_.add<Custom>();
  }
  runtime::Registry reg_;
};

TEST_F(Reflection, CreatesByNameOnlyAfterRegistration) {
  EXPECT_EQ(reg_.find("test.Other"), nullptr);
  EXPECT_EQ(reg_.create("test.Other"), nullptr);
  EXPECT_EQ(reg_.find("scripts.Nope"), nullptr);

  runtime::ObjectRef o = reg_.create("scripts.TestScript", Args{Dynamic("5")});
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(&o->getClass(), &TestScript::staticClass());
  EXPECT_EQ(o->getClass().name(), "scripts.TestScript");
  auto* s = dynamic_cast<TestScript*>(o.get());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->jumps, 5);  // the argument converted to the constructor's int

  // A class without a declared constructor is made default-constructed.
  runtime::ObjectRef b = reg_.create("test.TestBase", Args{1, 2});
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(dynamic_cast<TestBase*>(b.get())->baseName, "base");
}

TEST_F(Reflection, WritesAttributesByDisplayNameWithConversion) {
  TestScript s;
  // Text given to a double field is parsed, and in the other direction the number 32 given to a
  // text field becomes "32".
  s.setAttribute("Jump Height", "12.5");
  EXPECT_EQ(s._JumpHeight, 12.5);
  s.setAttribute("Jump Key", 32);
  EXPECT_EQ(s._JumpKey, "32");
  EXPECT_EQ(runtime::toNumber(s.getAttribute("Jump Height")), 12.5);
  // A name that is not the declared display name still finds an attribute field
  // through the naming rule ("Lives" -> "_Lives"), but nothing else.
  EXPECT_THROW(s.setAttribute("LivesLeft", "3"), runtime::InvalidField);
  s.setAttribute("Lives", 2.7);
  EXPECT_EQ(s._Lives, 2);
  // Data writes attribute fields only, never other fields or names.
  EXPECT_THROW(s.setAttribute("Count", 1), runtime::InvalidField);
  EXPECT_EQ(s._Count, 0);
  EXPECT_TRUE(s.getAttribute("Count").isNull());

  struct Case {
    const char* field;
    Dynamic value;
    Dynamic expected;
  };
  TestBase target;
  Other other;
  // The rows run in order on one object, so null written to "_Count" must replace the 1 left by
  // the row before. Numbers are cut toward zero: 3.9 gives 3 and "-4.2" gives -4. A bool follows
  // the whole number, so 0.5 and "true" are false while 2 and "1" are true. An object of an
  // unrelated class is stored as null without an error, and one of a derived class is kept.
  const Case cases[] = {
      {"_Enabled", 0.5, false},
      {"_Enabled", 2, true},
      {"_Enabled", "true", false},
      {"_Enabled", "1", true},
      {"_Enabled", Dynamic(), false},
      {"_Count", 3.9, 3},
      {"_Count", "-4.2", -4},
      {"_Count", true, 1},
      {"_Count", Dynamic(), 0},
      {"_JumpHeight", "abc", 0.0},
      {"_JumpHeight", 2, 2.0},
      {"_JumpKey", 2.5, "2.5"},
      {"_JumpKey", Dynamic(), ""},
      {"_JumpKey", false, "false"},
      {"_Target", &other, Dynamic()},
      {"_Target", &target, &target},
      {"_Target", &s, &s},
      {"_Anything", "kept", "kept"},
  };
  for (const auto& c : cases) {
    s.setFieldByName(c.field, c.value);
    Dynamic got = s.getFieldByName(c.field);
    EXPECT_TRUE(runtime::equals(got, c.expected))
        << c.field << " <- " << runtime::toText(c.value) << " read " << runtime::toText(got);
  }
  // The kind read back is the field's, not that of the value written: "_JumpHeight" last received
  // the int 2 and still reads as a float.
  EXPECT_TRUE(s.getFieldByName("_Count").isInt());
  EXPECT_TRUE(s.getFieldByName("_JumpHeight").isFloat());
}

TEST_F(Reflection, UnknownNamesReadNullAndFailToWrite) {
  TestScript s;
  EXPECT_TRUE(s.getFieldByName("nope").isNull());
  EXPECT_TRUE(s.getFieldByName("_count").isNull());  // names match exactly
  // Caught by hand because the text is checked as well as the type. FAIL is reached only if
  // nothing was thrown.
  try {
    s.setFieldByName("nope", 1);
    FAIL() << "no error";
  } catch (const runtime::InvalidField& e) {
    EXPECT_STREQ(e.what(), "Invalid field:nope");
  }
  // Methods and read-only fields are not writable either.
  EXPECT_THROW(s.setFieldByName("_customEvent_jump", 1), runtime::InvalidField);
  EXPECT_THROW(s.setFieldByName("version", 1), runtime::InvalidField);
  EXPECT_EQ(runtime::toInt(s.getFieldByName("version")), 7);
  // The error names the field that was looked for, with the spaces dropped and an underscore in
  // front, not the display name passed in.
  try {
    s.setAttribute("Not There", 1);
    FAIL() << "no error";
  } catch (const runtime::InvalidField& e) {
    EXPECT_STREQ(e.what(), "Invalid field:_NotThere");
  }
}

TEST_F(Reflection, CallsCustomEventByName) {
  TestScript s;
  s.callMethod("_customEvent_jump");
  EXPECT_EQ(s.jumps, 1);
  s.callMethod("_customEvent_jump", Args{1, 2, 3});  // surplus arguments ignored
  EXPECT_EQ(s.jumps, 2);

  Dynamic f1 = s.getFieldByName("_customEvent_jump");
  ASSERT_TRUE(f1.isFunction());
  f1.call();
  EXPECT_EQ(s.jumps, 3);
  EXPECT_EQ(f1.getFunction()->arity, 0);
  // Two reads of one member of one object are the same listener; another object's is not.
  EXPECT_TRUE(runtime::equals(f1, s.getFieldByName("_customEvent_jump")));
  TestScript t;
  EXPECT_FALSE(runtime::equals(f1, t.getFieldByName("_customEvent_jump")));

  EXPECT_TRUE(s.hasMethod("_customEvent_jump"));
  EXPECT_FALSE(s.hasMethod("_customEvent_land"));
  // A missing method fails as a null reference, unlike a write to a missing field, which is an
  // invalid field.
  EXPECT_THROW(s.callMethod("_customEvent_land"), runtime::NullObjectReference);
  // A base method is reached through the derived object.
  s.callMethod("forwardMessage", Args{"x"});
  EXPECT_EQ(s.forwarded, 1);
}

TEST_F(Reflection, ConvertsCallArgumentsAndResults) {
  TestScript s;
  // Each argument takes its parameter's type: "2.5" becomes 2.5 and true becomes the int 1. Two
  // lines below, 2.9 is cut to 2 for the int, so the sum is 3.
  EXPECT_EQ(runtime::toNumber(s.callMethod("_customBlock_Add", Args{"2.5", true})), 3.5);
  EXPECT_EQ(runtime::toNumber(s.callMethod("_customBlock_Add", Args{})), 0.0);  // missing: null
  EXPECT_EQ(runtime::toNumber(s.callMethod("_customBlock_Add", Args{1, 2.9})), 3.0);
  EXPECT_EQ(runtime::toText(s.callMethod("_event_Name", Args{4})), "4!");
  EXPECT_TRUE(s.callMethod("_customEvent_jump").isNull());

  // A function value held in a field is called the same way.
  s._Anything =
      runtime::makeFunction([](const Args& a) { return Dynamic(runtime::toInt(runtime::argAt(a, 0)) + 1); }, 1);
  EXPECT_EQ(runtime::toInt(s.callMethod("_Anything", Args{41})), 42);
}

TEST_F(Reflection, OptionalParametersTakeTheirDefaultsForNull) {
  TestScript s;
  EXPECT_EQ(runtime::toText(s.callMethod("step", Args{2})), "2Lt");
  EXPECT_EQ(runtime::toText(s.callMethod("step", Args{2, Dynamic(), Dynamic()})), "2Lt");
  EXPECT_EQ(runtime::toText(s.callMethod("step", Args{2, false, "x"})), "2-x");
  EXPECT_EQ(runtime::toText(s.callMethod("step", Args{})), "0Lt");  // required ones convert null
  // The 0 is a real value and not null, so it converts to false instead of taking the default
  // true. The fourth argument is dropped.
  EXPECT_EQ(runtime::toText(s.callMethod("step", Args{1, 0, "y", "surplus"})), "1-y");
  const runtime::ClassInfo& k = TestScript::staticClass();
  EXPECT_EQ(runtime::toInt(k.callStatic("scaled", Args{3})), 30);
  EXPECT_EQ(runtime::toInt(k.callStatic("scaled", Args{3, 0.5})), 1);
}

TEST_F(Reflection, ListsOwnFieldsBeforeBase) {
  Custom c;
  // Each class gives its fields in declaration order, the most derived class first. Methods and
  // statics are not among them.
  EXPECT_EQ(c.fieldNames(), (std::vector<std::string>{"own", "_JumpHeight", "_JumpKey", "_Lives", "_Enabled", "_Count",
                                                      "_Target", "_Anything", "version", "baseValue", "baseName"}));
  TestBase b;
  EXPECT_EQ(b.fieldNames(), (std::vector<std::string>{"baseValue", "baseName"}));
  Other o;
  EXPECT_TRUE(o.fieldNames().empty());
}

TEST_F(Reflection, OverrideAnswersItsNamesAndPassesOthersOn) {
  Custom c;
  c.setFieldByName("own", "3");
  EXPECT_EQ(c.own, -1);
  c.setFieldByName("own", 3);
  EXPECT_EQ(c.own, 3);
  c.setFieldByName("baseValue", "1.25");
  EXPECT_EQ(c.baseValue, 1.25);
  EXPECT_THROW(c.setFieldByName("nope", 1), runtime::InvalidField);
}

TEST_F(Reflection, ClassQueries) {
  Custom c;
  TestBase b;
  EXPECT_TRUE(runtime::instanceOf(Dynamic(&c), TestBase::staticClass()));
  EXPECT_TRUE(runtime::instanceOf(Dynamic(&c), Custom::staticClass()));
  EXPECT_FALSE(runtime::instanceOf(Dynamic(&b), TestScript::staticClass()));
  EXPECT_FALSE(runtime::instanceOf(Dynamic(), TestBase::staticClass()));
  // The text of an object is the last part of its class name, "Custom" from "scripts.Custom".
  EXPECT_EQ(runtime::toText(Dynamic(&c)), "Custom");
  EXPECT_EQ(c.getClass().base(), &TestScript::staticClass());

  // Checked casts: null passes, another class or a non-object fails.
  EXPECT_EQ(runtime::castObject<TestScript>(Dynamic(&c)), &c);
  EXPECT_EQ(runtime::castObject<TestScript>(Dynamic()), nullptr);
  // A TestBase object is not a TestScript, so casting down fails. The Custom object above passes
  // because its class derives from TestScript.
  EXPECT_THROW(runtime::castObject<TestScript>(Dynamic(&b)), runtime::InvalidCast);
  EXPECT_THROW(runtime::castObject<TestScript>(Dynamic(3)), runtime::InvalidCast);
  TestBase* none = nullptr;
  EXPECT_THROW(runtime::notNull(none), runtime::NullObjectReference);
  EXPECT_EQ(&runtime::notNull(&b), &b);
}

TEST(Registry, AddsSeveralAndCreatesOwnedObjects) {
  runtime::Registry reg;
  reg.addAll<TestBase, Other>();
  EXPECT_EQ(reg.size(), 2u);
  runtime::ObjectRef o = reg.create("test.Other");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o.use_count(), 1);  // the caller owns what it creates
  Dynamic held(o);
  EXPECT_EQ(o.use_count(), 2);
}

// A class's table is built when the class is first found, not when it is added.
int tableBuilds = 0;
// Counts how often it is asked, and hands back the table of Other under whatever name it was
// added.
const runtime::ClassInfo& countedTable() {
  ++tableBuilds;
  return Other::staticClass();
}

TEST(Registry, BuildsATableOnlyWhenItsClassIsFound) {
  runtime::Registry reg;
  tableBuilds = 0;
  // Only the function's address is handed over here. Looking up a different name does not call it
  // either, so the count stays 0 until "test.Counted" itself is found.
  reg.add("test.Counted", &countedTable);
  EXPECT_EQ(tableBuilds, 0);
  EXPECT_EQ(reg.find("test.Nope"), nullptr);
  EXPECT_EQ(tableBuilds, 0);
  EXPECT_EQ(reg.find("test.Counted"), &Other::staticClass());
  EXPECT_EQ(tableBuilds, 1);
  EXPECT_NE(reg.create("test.Counted"), nullptr);
}

TEST_F(Reflection, StaticsByName) {
  const runtime::ClassInfo& k = TestScript::staticClass();
  TestScript::created = 0;
  TestScript a, b;
  EXPECT_EQ(runtime::toInt(k.getStatic("created")), 2);
  EXPECT_TRUE(k.setStatic("created", "9"));
  EXPECT_EQ(TestScript::created, 9);
  // An unknown static is reported by a false result, not by the exception that an unknown object
  // field raises.
  EXPECT_FALSE(k.setStatic("nope", 1));
  EXPECT_TRUE(k.getStatic("nope").isNull());
  EXPECT_EQ(runtime::toInt(k.callStatic("twice", Args{21})), 42);
  // Read by name, a static method is a function value that can be called later: 2 * 4 is 8.
  EXPECT_EQ(runtime::toInt(k.getStatic("twice").call(Args{4})), 8);
}

}  // namespace
