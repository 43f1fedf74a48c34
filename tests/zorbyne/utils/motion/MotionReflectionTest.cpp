/*
 * Drives the motion classes through the runtime's name-based access: classes are looked up by full
 * name in a registry, instances are created from the class record, and members are read, written
 * and called with dynamic values. Results are then compared with the typed C++ objects and statics
 * behind them. Registration has to come before a lookup, and tweens started by name are advanced
 * through TweenManager, whose lists are static and are therefore emptied around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Convert.h"
#include "runtime/Registry.h"
#include "zorbyne/utils/motion/Easing.h"
#include "zorbyne/utils/motion/EasingConstants.h"
#include "zorbyne/utils/motion/MotionClasses.h"
#include "zorbyne/utils/motion/TweenFloat.h"
#include "zorbyne/utils/motion/TweenManager.h"

using namespace zorbyne::utils::motion;
using runtime::Args;
using runtime::Dynamic;

namespace {

class MotionReflection : public ::testing::Test {
 protected:
  void SetUp() override {
    // The registry is a new member for each test, so the classes have to be registered again
    // before a lookup can find them.
    registerMotionClasses(registry);
    TweenManager::resetStatics();
  }
  void TearDown() override { TweenManager::resetStatics(); }

  runtime::Registry registry;
};

TEST_F(MotionReflection, EasingClassesAreFoundAndCreatedByName) {
  for (std::string_view name : Easing::names()) {
    std::string cls(name);
    // Table names start in lower case and class names in upper case, so quadIn becomes QuadIn. The
    // shift only works for a first letter from a to z.
    cls[0] = static_cast<char>(cls[0] - 'a' + 'A');
    const runtime::ClassInfo* info = registry.find("com.zorbyne.utils.motion." + cls);
    ASSERT_NE(info, nullptr) << cls;
    EXPECT_EQ(info->shortName(), cls);
    EXPECT_EQ(info->base(), &EasingFunction::staticClass());
    ASSERT_EQ(info->methods().size(), 1u);
    EXPECT_EQ(info->methods()[0].name, "apply");
    EXPECT_TRUE(info->statics().empty());
    EXPECT_TRUE(info->fields().empty());
    runtime::ObjectRef made = info->create();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(&made->getClass(), info);
  }
  runtime::ObjectRef quad = registry.create("com.zorbyne.utils.motion.QuadIn");
  EXPECT_EQ(runtime::toNumber(quad->callMethod("apply", Args{0.5})), 0.25);
  // A method read as a field comes back as a function already bound to quad, so the call passes
  // only the number.
  Dynamic bound = quad->getFieldByName("apply");
  ASSERT_TRUE(bound.isFunction());
  EXPECT_EQ(runtime::toNumber(bound.call(Args{0.25})), 0.0625);
}

TEST_F(MotionReflection, EasingTableAnswersExactlyItsStaticNames) {
  const runtime::ClassInfo* info = registry.find("com.zorbyne.utils.motion.Easing");
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(info->statics().size(), Easing::COUNT);
  for (std::size_t i = 0; i < Easing::COUNT; ++i) {
    EXPECT_EQ(info->statics()[i].name, Easing::names()[i]);
  }
  Dynamic quadIn = info->getStatic("quadIn");
  ASSERT_TRUE(quadIn.isObject());
  // Compares addresses, not values: the static must hand out the same shared instance that C++
  // code uses.
  EXPECT_EQ(quadIn.getObject(), static_cast<const runtime::Object*>(Easing::quadIn));
  EXPECT_TRUE(info->getStatic("QuadIn").isNull());
  // A write is refused with false, and the lookup after it still gives the original instance.
  EXPECT_FALSE(info->setStatic("quadIn", Dynamic()));
  EXPECT_EQ(Easing::byName("quadIn"), Easing::quadIn);

  const runtime::ClassInfo* constants = registry.find("com.zorbyne.utils.motion.EasingConstants");
  ASSERT_NE(constants, nullptr);
  EXPECT_EQ(runtime::toNumber(constants->getStatic("period")), 0.0003);
  EXPECT_EQ(runtime::toNumber(constants->getStatic("LN_2_10")), 6.931471805599453);
}

TEST_F(MotionReflection, TweenFieldsAndMethodsByName) {
  runtime::ObjectRef made = registry.create("com.zorbyne.utils.motion.TweenFloat");
  ASSERT_NE(made, nullptr);
  auto* t = dynamic_cast<TweenFloat*>(made.get());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(made->fieldNames(),
            (std::vector<std::string>{"startValue", "endValue", "value", "easing", "time", "duration", "active",
                                      "paused", "updated", "finished", "onUpdate", "onComplete"}));

  int completions = 0;
  made->setFieldByName("onComplete", Dynamic(runtime::makeFunction([&](const Args&) {
                         ++completions;
                         return Dynamic();
                       })));
  Dynamic self = made->callMethod("tween", Args{0, 8, Dynamic(), 40.9});
  EXPECT_EQ(self.getObject(), made.get());
  EXPECT_EQ(t->duration, 40);  // converted to an integer
  EXPECT_EQ(t->easing, Easing::linear);

  // 10 of 40 is a quarter of the run, so the value is 8 * 0.25 = 2.
  TweenManager::update(10);
  EXPECT_EQ(runtime::toNumber(made->getFieldByName("value")), 2);
  made->setFieldByName("paused", true);
  TweenManager::update(10);
  // The update made while paused adds nothing, so the time is still that of the first one.
  EXPECT_EQ(runtime::toInt(made->getFieldByName("time")), 10);
  made->setFieldByName("paused", false);
  made->setFieldByName("easing", Dynamic(const_cast<QuadIn*>(Easing::quadIn)));
  EXPECT_EQ(t->easing, Easing::quadIn);
  // 10 + 30 reaches the duration of 40, so the run completes even though its easing was swapped
  // halfway.
  TweenManager::update(30);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(runtime::toBool(made->getFieldByName("finished")));
}

TEST_F(MotionReflection, ManagerOperationsByName) {
  const runtime::ClassInfo* info = registry.find("com.zorbyne.utils.motion.TweenManager");
  ASSERT_NE(info, nullptr);
  Dynamic timer = info->callStatic("timer", Args{25.7});
  auto* t = runtime::castObject<TweenTimer>(timer);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->duration, 25);
  // Arguments lose their fraction on the way in: 25.7 gave a duration of 25, and 10.9 advances by
  // 10.
  info->callStatic("update", Args{10.9});
  EXPECT_EQ(t->time, 10);
  info->callStatic("cancel", Args{Dynamic()});  // no tween at all
  info->callStatic("finish", Args{timer});
  EXPECT_TRUE(t->finished);
  info->callStatic("resetStatics");
  EXPECT_TRUE(TweenManager::finishedObjects().empty());
}

}  // namespace
