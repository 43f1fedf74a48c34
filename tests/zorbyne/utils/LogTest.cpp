// Log levels, stamps, the command-line level and the trace output.
#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/Clock.h"
#include "runtime/Errors.h"
#include "runtime/Registry.h"
#include "zorbyne/utils/Log.h"

namespace {

using runtime::CallSite;
using runtime::Dynamic;
using zorbyne::utils::ExtraInfo;
using zorbyne::utils::Log;

// Replaces the trace output and the millisecond timer, both process-wide, so that messages land in
// texts and time stands still at clock. The hooks capture this fixture, so TearDown has to remove
// them before the object is destroyed.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime::setTraceOutput([this](const std::string& text, const CallSite& site) {
      texts.push_back(text);
      lastSite = site;
    });
    runtime::setMillisSource([this] { return clock; });
    Log::level = 3;
  }
  void TearDown() override {
    runtime::setTraceOutput(nullptr);
    runtime::setMillisSource(nullptr);
    runtime::setLogRoute(nullptr);
    Log::level = 3;
  }

  // Returns the stamp at position i of the site's parameters, or null if there is no list, the
  // index is too large or the entry is not an ExtraInfo. The pointer is borrowed from the list and
  // is valid only while the list holds that entry.
  static ExtraInfo* stampAt(const CallSite& site, std::size_t i) {
    if (!site.customParams || i >= site.customParams->size()) return nullptr;
    const Dynamic& v = (*site.customParams)[i];
    return v.isObject() ? dynamic_cast<ExtraInfo*>(v.getObject()) : nullptr;
  }

  std::vector<std::string> texts;
  CallSite lastSite;
  std::int32_t clock = 0;
};

using Op = void (*)(const Dynamic&, CallSite&);
struct OpCase {
  const char* name;
  Op op;
  int opLevel;
};
// opLevel is the lowest level at which the operation logs, and also the level written into its
// stamp. error and fullError share level 1.
const OpCase kOps[] = {
    {"error", [](const Dynamic& v, CallSite& s) { Log::error(v, s); }, 1},
    {"fullError", [](const Dynamic& v, CallSite& s) { Log::fullError(v, std::runtime_error("e"), s); }, 1},
    {"warn", [](const Dynamic& v, CallSite& s) { Log::warn(v, s); }, 2},
    {"info", [](const Dynamic& v, CallSite& s) { Log::info(v, s); }, 3},
    {"debug", [](const Dynamic& v, CallSite& s) { Log::debug(v, s); }, 4},
    {"verbose", [](const Dynamic& v, CallSite& s) { Log::verbose(v, s); }, 5},
};

TEST_F(LogTest, EachOperationActsFromItsLevelUp) {
  // Level 0 silences the six operations and level 5 lets them all through.
  for (int level = 0; level <= 5; ++level) {
    for (const OpCase& c : kOps) {
      Log::level = level;
      texts.clear();
      // A new record each time, because stamps accumulate on a site and would spoil the count of
      // one.
      CallSite site("File.cpp", 1, "C", "m");
      c.op("msg", site);
      bool logged = level >= c.opLevel;
      EXPECT_EQ(texts.size(), logged ? 1u : 0u) << c.name << " at level " << level;
      if (logged) {
        ExtraInfo* s = stampAt(site, 0);
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(s->level, c.opLevel) << c.name;
        EXPECT_EQ(site.customParams->size(), 1u);
      } else {
        // A suppressed message must not even create the parameter list.
        EXPECT_EQ(site.customParams, nullptr) << c.name << " at level " << level;
      }
    }
  }
}

TEST_F(LogTest, DefaultLevelPassesInfoButNotDebug) {
  CallSite site;
  Log::error("a", site);
  Log::warn("b", site);
  Log::info("c", site);
  Log::debug("d", site);
  Log::verbose("e", site);
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(site.customParams->size(), 3u);  // one stamp per logged message
}

TEST_F(LogTest, LevelFromCommandLine) {
  struct Case {
    std::vector<std::string> args;
    int level;
  };
  // The switch has to match a whole argument, case included, and may stand anywhere in the list.
  // Near misses such as -vv or --verbose keep the default of 3.
  const Case cases[] = {
      {{}, 3},
      {{"game"}, 3},
      {{"game", "-v"}, 5},
      {{"-verbose", "x"}, 5},
      {{"a", "b", "-v", "c"}, 5},
      {{"-vv"}, 3},
      {{"x-v"}, 3},
      {{"-verbosely"}, 3},
      {{"-V"}, 3},
      {{"-Verbose"}, 3},
      {{"--verbose"}, 3},
  };
  for (const auto& c : cases) EXPECT_EQ(Log::levelFromArgs(c.args), c.level);

  const char* argv[] = {"skarnveil", "-v"};
  Log::initLevel(2, argv);
  EXPECT_EQ(Log::level, 5);
  // A count of 1 hides the -v, so the level goes back to the default instead of keeping the 5 set
  // just before.
  Log::initLevel(1, argv);
  EXPECT_EQ(Log::level, 3);
}

TEST_F(LogTest, TextOfValues) {
  Log::info(Dynamic());
  Log::info(5.0);
  Log::info(0.5);
  Log::info(true);
  // Must stay directly above the call, since the recorded line number is compared with it.
  int line = __LINE__ + 1;
  Log::info("Switching to scene " + std::to_string(14));
  EXPECT_EQ(texts, (std::vector<std::string>{"null", "5", "0.5", "true", "Switching to scene 14"}));
  // Without a record the calling place is the site, stamped like any other.
  EXPECT_EQ(lastSite.lineNumber, line);
  EXPECT_NE(lastSite.fileName.find("LogTest.cpp"), std::string::npos);
  ASSERT_NE(stampAt(lastSite, 0), nullptr);
  EXPECT_EQ(stampAt(lastSite, 0)->level, 3);
}

#if defined(__cpp_lib_source_location)
TEST_F(LogTest, StandardSourceLocationNamesTheSite) {
  int line = __LINE__ + 1;
  Log::warn("w", std::source_location::current());
  EXPECT_EQ(lastSite.lineNumber, line);
}
#endif

TEST_F(LogTest, StampAppendsToExistingParams) {
  CallSite site;
  // Two parameters are already present, so the stamp goes to index 2 and leaves p and q in place.
  site.customParams = runtime::makeArray({"p", "q"});
  Log::warn("x", site);
  ASSERT_EQ(site.customParams->size(), 3u);
  EXPECT_EQ((*site.customParams)[0].getString(), "p");
  ASSERT_NE(stampAt(site, 2), nullptr);
  EXPECT_EQ(stampAt(site, 2)->level, 2);
  // The traced call site is the same record, stamp included.
  ASSERT_NE(lastSite.customParams, nullptr);
  EXPECT_EQ(lastSite.customParams->size(), 3u);
}

TEST_F(LogTest, StampTimeFromMillisecondTimer) {
  // Milliseconds become seconds: 1500 gives 1.5 and 1 gives 0.001. A negative timer value is
  // raised to 0.
  const std::pair<std::int32_t, double> cases[] = {{0, 0.0}, {1500, 1.5}, {-20, 0.0}, {1, 0.001}};
  for (auto [ms, seconds] : cases) {
    clock = ms;
    CallSite site;
    Log::error("x", site);
    ASSERT_NE(stampAt(site, 0), nullptr);
    EXPECT_EQ(stampAt(site, 0)->time, seconds) << ms;
  }
}

TEST_F(LogTest, FullErrorWithAndWithoutStack) {
  bool was = runtime::CallStack::captureEnabled();
  // Whether an exception carries a stack depends on this switch at the moment it is constructed,
  // so one is made with capture off and one with it on. The earlier setting is restored at once
  // because it is process-wide.
  runtime::CallStack::setCaptureEnabled(false);
  runtime::InvalidCast bare;
  runtime::CallStack::setCaptureEnabled(true);
  runtime::InvalidCast traced;
  runtime::CallStack::setCaptureEnabled(was);

  CallSite site;
  Log::fullError("Error in when created for behavior: Hero", bare, site);
  Log::fullError("Oops", traced, site);
  Log::fullError(Dynamic(), std::runtime_error("plain"), site);
  ASSERT_EQ(texts.size(), 3u);
  // Without a stack the hint about Debug mode is appended to the message and the exception's own
  // text follows on a new line. A standard exception, as in the third message, is treated the same
  // way.
  EXPECT_EQ(texts[0],
            "Error in when created for behavior: Hero (Run in Debug mode to see the exception "
            "stack.)\nInvalid Cast");
  EXPECT_EQ(texts[1], "Oops\n" + traced.details());
  // rfind with position 0 can match only at the start, so this is a prefix test; the rest of the
  // stack text varies.
  EXPECT_EQ(texts[1].rfind("Oops\nInvalid Cast\nCalled from ", 0), 0u);
  EXPECT_EQ(texts[2], "null (Run in Debug mode to see the exception stack.)\nplain");
  EXPECT_EQ(stampAt(site, 0)->level, 1);
}

TEST_F(LogTest, StampAndEnsureStamped) {
  // With the level at 0, stamping still works, since it does not look at the level, and no text is
  // traced.
  Log::level = 0;
  CallSite a;
  Log::stamp(a, 4);
  Log::stamp(a, 2);
  ASSERT_EQ(a.customParams->size(), 2u);
  EXPECT_EQ(stampAt(a, 0)->level, 4);
  EXPECT_EQ(stampAt(a, 1)->level, 2);

  CallSite b;
  Log::ensureStamped(b, 5);
  // The second call finds a stamp and changes nothing, so the level stays 5. Plain stamp, by
  // contrast, adds one at each call.
  Log::ensureStamped(b, 1);
  ASSERT_EQ(b.customParams->size(), 1u);
  EXPECT_EQ(stampAt(b, 0)->level, 5);

  CallSite c;
  c.customParams = runtime::makeArray({"s"});
  // The string already in the list is not a stamp, so one is appended.
  Log::ensureStamped(c, 2);
  EXPECT_EQ(c.customParams->size(), 2u);
  EXPECT_TRUE(texts.empty());
}

TEST_F(LogTest, GetExtraInfo) {
  clock = 2500;
  CallSite site;
  site.customParams = runtime::makeArray({"x"});
  // No stamp is present, so a new one is returned with the current level 3 and 2500 ms as 2.5
  // seconds. It is not added to the site, whose list keeps its single entry.
  auto fresh = Log::getExtraInfo(site);
  EXPECT_EQ(fresh->level, 3);
  EXPECT_EQ(fresh->time, 2.5);
  EXPECT_EQ(site.customParams->size(), 1u);

  Log::stamp(site, 1);
  auto existing = Log::getExtraInfo(site);
  // An existing stamp is returned as the same object, not as a copy.
  EXPECT_EQ(existing.get(), stampAt(site, 1));

  CallSite none;
  EXPECT_EQ(Log::getExtraInfo(none)->level, 3);
  EXPECT_EQ(none.customParams, nullptr);
}

TEST_F(LogTest, TraceOutputErrorsReachTheCaller) {
  // Log does not swallow an error thrown by the output. At level 0 the output is not reached, so
  // nothing is thrown.
  runtime::setTraceOutput([](const std::string&, const CallSite&) { throw std::runtime_error("sink"); });
  EXPECT_THROW(Log::info("x"), std::runtime_error);
  Log::level = 0;
  EXPECT_NO_THROW(Log::info("x"));
}

TEST_F(LogTest, PlatformLogsRouteThroughLog) {
  // From here on, platform messages pass through Log and obey its level: Warn comes through
  // stamped as 2, while Debug stays hidden until the level reaches 4. TearDown takes the route out
  // again.
  Log::install();
  CallSite site("platform/assets/Report.cpp", 3, "platform.Report", "warn");
  runtime::log(runtime::LogLevel::Warn, "from the platform", site);
  runtime::log(runtime::LogLevel::Debug, "hidden", site);
  EXPECT_EQ(texts, (std::vector<std::string>{"from the platform"}));
  ASSERT_NE(stampAt(site, 0), nullptr);
  EXPECT_EQ(stampAt(site, 0)->level, 2);
  Log::level = 4;
  runtime::log(runtime::LogLevel::Debug, "shown", site);
  EXPECT_EQ(texts.back(), "shown");
}

TEST_F(LogTest, ByNameAccess) {
  const runtime::ClassInfo& log = Log::staticClass();
  EXPECT_EQ(runtime::toInt(log.getStatic("level")), 3);
  // Setting the level by name changes the same variable that C++ code and the platform read, as
  // the next two checks confirm.
  EXPECT_TRUE(log.setStatic("level", 0));
  EXPECT_EQ(Log::level, 0);
  EXPECT_EQ(runtime::logLevel(), 0);  // one level for engine and platform

  runtime::Registry reg;
  reg.addAll<ExtraInfo, Log>();
  EXPECT_EQ(reg.find("com.zorbyne.utils.Log"), &Log::staticClass());
  // The arguments are passed in the order level, time.
  runtime::ObjectRef o = reg.create("com.zorbyne.utils.ExtraInfo", {2, 1.5});
  auto* info = dynamic_cast<ExtraInfo*>(o.get());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->level, 2);
  EXPECT_EQ(info->time, 1.5);
  // The text 4 is converted to the number 4 on assignment, and the whole number 3 is accepted for
  // the time.
  info->setFieldByName("level", "4");
  info->setFieldByName("time", 3);
  EXPECT_EQ(runtime::toInt(info->getFieldByName("level")), 4);
  EXPECT_EQ(runtime::toNumber(info->getFieldByName("time")), 3.0);
  EXPECT_EQ(info->fieldNames(), (std::vector<std::string>{"level", "time"}));
}

}  // namespace
