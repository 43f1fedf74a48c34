// The watch on code running for an object: each stretch's start and end, nested ones
// inside, calls through a function with a maker among them.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "runtime/RunningWatch.h"

namespace {

class Owner : public runtime::Object {
  SKV_CLASS(Owner, runtime::Object, "test.RunningWatchOwner")
};

std::vector<std::pair<const runtime::Object*, bool>> seen;

void watch(const runtime::Object* object, bool starting) { seen.emplace_back(object, starting); }

TEST(RunningWatch, IsToldOfEachStretchAndItsEndNestedOnesInside) {
  Owner outer, inner;
  seen.clear();
  runtime::setRunningWatch(watch);
  runtime::Dynamic f = runtime::makeFunction([&](const runtime::Args&) {
    EXPECT_EQ(runtime::runningFor(), &inner);
    return runtime::Dynamic();
  });
  f.getFunction()->madeBy = &inner;
  {
    runtime::RunningFor running(&outer);
    f.call({});
    EXPECT_EQ(runtime::runningFor(), &outer);
  }
  runtime::setRunningWatch(nullptr);
  { runtime::RunningFor unwatched(&outer); }
  const std::vector<std::pair<const runtime::Object*, bool>> want = {
      {&outer, true}, {&inner, true}, {&inner, false}, {&outer, false}};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(runtime::runningFor(), nullptr);
}

}  // namespace
