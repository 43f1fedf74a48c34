/*
 * Checks how SteamWrap behaves with no store, with one that fails to start and with one that
 * works. Its state is static, so each test resets it first and last. Log lines are gathered
 * through the report sink, and a fake backend notes the calls that reach it, in order.
 */
#include <gtest/gtest.h>

#include "platform/assets/Report.h"
#include "platform/steam/SteamWrap.h"

using namespace platform;
using Call = SteamWrap::Call;

namespace {

// The sink holds `this`, so the destructor must remove it. It clears the sink without restoring an
// earlier one, so these must not be nested.
struct Captured {
  Captured() {
    setReportSink([this](ReportLevel, std::string_view t) { lines.emplace_back(t); });
  }
  ~Captured() { setReportSink(nullptr); }
  std::vector<std::string> lines;
};

TEST(SteamWrapTest, WithoutTheStoreLogsAndRunsOn) {
  SteamWrap::resetStatics();
  Captured log;
  EXPECT_FALSE(SteamWrap::init(480));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], "Running non-Steam version (no store library in this build)");
  EXPECT_FALSE(SteamWrap::active());
  SteamWrap::onEnterFrame();
  EXPECT_FALSE(SteamWrap::setAchievement("First_Death"));
  EXPECT_FALSE(SteamWrap::clearAchievement("First_Death"));
  // Calls are recorded even when they return false.
  std::vector<Call> want = {
      {"init", "480"}, {"onEnterFrame", ""}, {"setAchievement", "First_Death"}, {"clearAchievement", "First_Death"}};
  EXPECT_EQ(SteamWrap::calls(), want);
  SteamWrap::resetStatics();
}

struct FakeStore : StoreBackend {
  bool ok = true;
  // Not owned: SteamWrap owns the fake, so the vector must outlive it there.
  std::vector<std::string>* seen;
  explicit FakeStore(std::vector<std::string>* s) : seen(s) {}
  bool init(int appId, std::string* reason) override {
    seen->push_back("init " + std::to_string(appId));
    // This text ends up in parentheses in the logged line.
    if (!ok) *reason = "the store is not running";
    return ok;
  }
  void runCallbacks() override { seen->push_back("callbacks"); }
  bool setAchievement(const std::string& id) override {
    seen->push_back("set " + id);
    return true;
  }
  bool clearAchievement(const std::string& id) override {
    seen->push_back("clear " + id);
    return true;
  }
  void shutdown() override { seen->push_back("shutdown"); }
};

TEST(SteamWrapTest, BackendReceivesCallsOnlyWhenStarted) {
  SteamWrap::resetStatics();
  std::vector<std::string> seen;
  auto failing = std::make_unique<FakeStore>(&seen);
  failing->ok = false;
  SteamWrap::setBackend(std::move(failing));
  {
    Captured log;
    EXPECT_FALSE(SteamWrap::init(7));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "Running non-Steam version (the store is not running)");
  }
  EXPECT_FALSE(SteamWrap::setAchievement("All_Coins"));
  SteamWrap::setBackend(std::make_unique<FakeStore>(&seen));
  EXPECT_TRUE(SteamWrap::init(7));
  SteamWrap::onEnterFrame();
  EXPECT_TRUE(SteamWrap::setAchievement("All_Coins"));
  EXPECT_TRUE(SteamWrap::clearAchievement("All_Coins"));
  SteamWrap::shutdown();
  EXPECT_FALSE(SteamWrap::active());
  // The first "init 7" is the failed start. Nothing stands between it and the second, so the
  // refused achievement never reached the backend, and replacing that backend did not shut it
  // down.
  std::vector<std::string> want = {"init 7", "init 7", "callbacks", "set All_Coins", "clear All_Coins", "shutdown"};
  EXPECT_EQ(seen, want);
  SteamWrap::resetStatics();
}

}  // namespace
