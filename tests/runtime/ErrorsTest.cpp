// The runtime errors' texts, their stacks, and the trace output.
#include <gtest/gtest.h>

#include "runtime/Clock.h"
#include "runtime/Errors.h"
#include "runtime/Trace.h"

namespace {

// Checks the exact texts of the runtime errors, when a stack is recorded with them, how trace and
// log lines reach a replaceable output or route, and the replaceable clock. The capture switch,
// trace output, log route, log level and millisecond source are shared by the whole process. A
// test that changes one resets it, either by hand or in the fixture's TearDown, because the next
// test would otherwise start with it.
TEST(Errors, FixedTexts) {
  EXPECT_STREQ(runtime::NullObjectReference().what(), "Null Object Reference");
  EXPECT_STREQ(runtime::InvalidCast().what(), "Invalid Cast");
  EXPECT_STREQ(runtime::InvalidField("_Speed").what(), "Invalid field:_Speed");
  EXPECT_STREQ(runtime::ModByZero().what(), "Mod by 0 Error.");
  EXPECT_STREQ(runtime::AssertionFailed().what(), "Assertion Failed");
  EXPECT_STREQ(runtime::Error("Can't read vrk. Wrong version.").what(), "Can't read vrk. Wrong version.");
}

TEST(Errors, StackIsRecordedOnlyWhileCaptureIsOn) {
  bool was = runtime::CallStack::captureEnabled();
  runtime::CallStack::setCaptureEnabled(true);
  runtime::InvalidCast with;
  runtime::CallStack::setCaptureEnabled(false);
  runtime::InvalidCast without;
  runtime::CallStack::setCaptureEnabled(was);

  EXPECT_FALSE(with.stack().empty());
  // rfind with position 0 can match only at the very start, so a result of 0 means the details
  // begin with this text.
  EXPECT_EQ(with.details().rfind("Invalid Cast\nCalled from ", 0), 0u);
  EXPECT_TRUE(without.stack().empty());
  EXPECT_EQ(without.details(), "Invalid Cast");
  EXPECT_EQ(runtime::describe(without), "Invalid Cast");

  std::runtime_error foreign("boom");
  EXPECT_TRUE(runtime::stackOf(foreign).empty());
  EXPECT_EQ(runtime::describe(foreign), "boom");
}

class TraceOutput : public ::testing::Test {
 protected:
  void TearDown() override {
    runtime::setTraceOutput(nullptr);
    runtime::setLogRoute(nullptr);
    runtime::logLevel() = runtime::LogLevel::Info;
  }
};

TEST_F(TraceOutput, ReplaceableAndRoutesLevelledLogs) {
  std::vector<std::string> seen;
  runtime::setTraceOutput([&](const std::string& text, const runtime::CallSite& site) {
    seen.push_back(text + "@" + std::to_string(site.lineNumber));
  });
  runtime::CallSite site("Platform.cpp", 12, "platform.X", "run");
  runtime::trace("hello", site);
  runtime::logLevel() = runtime::LogLevel::Warn;
  runtime::log(runtime::LogLevel::Warn, "w", site);
  runtime::log(runtime::LogLevel::Info, "i", site);  // below the level
  runtime::log(runtime::LogLevel::Error, 2.5, site);
  EXPECT_EQ(seen, (std::vector<std::string>{"hello@12", "w@12", "2.5@12"}));

  int routed = 0;
  // A static local needs no capture, so the captureless route below reaches this run's count
  // through it.
  static int* counter;
  counter = &routed;
  runtime::setLogRoute([](std::int32_t, const runtime::Dynamic&, runtime::CallSite&) { ++*counter; });
  runtime::log(runtime::LogLevel::Verbose, "v", site);  // the route decides
  EXPECT_EQ(routed, 1);
  runtime::log(runtime::LogLevel::Verbose, "v");  // below the level: not even routed
  EXPECT_EQ(routed, 1);
  runtime::log(runtime::LogLevel::Warn, "w");
  EXPECT_EQ(routed, 2);
}

TEST_F(TraceOutput, DefaultCallSiteIsTheCaller) {
  runtime::CallSite captured;
  runtime::setTraceOutput([&](const std::string&, const runtime::CallSite& site) { captured = site; });
  // The log call must stay on the very next line, or the expected number is off.
  int line = __LINE__ + 1;
  runtime::log(runtime::LogLevel::Error, "x");
  EXPECT_EQ(captured.lineNumber, line);
  EXPECT_NE(captured.fileName.find("ErrorsTest.cpp"), std::string::npos);
}

TEST(Clock, InjectableSource) {
  runtime::setMillisSource([] { return 1500; });
  EXPECT_EQ(runtime::millis(), 1500);
  // Null brings back the default source. The upper bound is 25 minutes, which a clock counting
  // from 1970 would exceed.
  runtime::setMillisSource(nullptr);
  EXPECT_GE(runtime::millis(), 0);
  EXPECT_LT(runtime::millis(), 1500000);
}

}  // namespace
