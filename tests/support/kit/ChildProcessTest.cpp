// A test's child is ended as the kit promises: one held still takes the signal asked
// (not the kill that follows a grace), the children it started go with it, none is
// left unwaited for, and no pid of 0 or less is ever signalled (the test's own group).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <vector>

#include "support/process/ChildProcess.h"
#include "support/process/Processes.h"
#include "support/wait/Patience.h"

namespace {

using testsupport::ChildProcess;
using testsupport::environmentWith;
using testsupport::processState;
using testsupport::runs;
using testsupport::startProcess;
using testsupport::waitUntil;

// A program that ends with 3 on SIGTERM, as a window manager ends on it: by a handler
// of its own, which one held still runs only once it goes on.
pid_t startEndingOnTerm() {
  return startProcess({"sh", "-c", "trap 'exit 3' TERM; while :; do sleep 0.05; done"}, environmentWith({}));
}

TEST(ChildProcess, OneHeldStillTakesTheSignalAskedAndEndsByItsOwnHandler) {
  ChildProcess child(startEndingOnTerm());
  ASSERT_GT(child.pid(), 0);
  // Its handler is in place once the loop's first sleep runs.
  ASSERT_TRUE(waitUntil([&] { return !testsupport::childrenOf(child.pid()).empty(); }));
  ASSERT_TRUE(child.signal(SIGSTOP));
  ASSERT_TRUE(waitUntil([&] { return processState(child.pid()).state == 'T'; }));
  const std::optional<int> status = child.end(SIGTERM, testsupport::Patience::processToEnd);
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 3)
      << (WIFSIGNALED(*status) ? "killed by signal " + std::to_string(WTERMSIG(*status)) : "another end");
}

TEST(ChildProcess, AKillTakesTheChildrenItStarted) {
  ChildProcess child(startProcess({"sh", "-c", "sleep 120 & sleep 120 & wait"}, environmentWith({})));
  ASSERT_GT(child.pid(), 0);
  std::vector<pid_t> started;
  ASSERT_TRUE(waitUntil([&] { return (started = testsupport::childrenOf(child.pid())).size() == 2; }));
  ASSERT_TRUE(child.end());
  for (const pid_t pid : started) EXPECT_TRUE(waitUntil([&] { return !runs(pid); })) << pid << " outlived it";
}

TEST(ChildProcess, IsWaitedForWhenItGoesHoweverTheTestEnds) {
  pid_t pid = 0;
  {
    const ChildProcess child(startProcess({"sleep", "120"}, environmentWith({})));
    pid = child.pid();
    ASSERT_GT(pid, 0);
  }
  // Neither running nor a zombie: its entry is gone.
  EXPECT_EQ(processState(pid).pid, 0);
}

// The null signal only asks whether a signal could be sent: to pid 0 it would go to
// the test's own process group, and be said to have gone.
TEST(ChildProcess, ANoneIsNeverSignalled) {
  for (const pid_t none : {0, -1}) {
    const ChildProcess child(none);
    EXPECT_EQ(child.pid(), 0);
    EXPECT_FALSE(child.signal(0)) << none;
  }
}

TEST(ChildProcess, AnEndedOneIsSignalledUntilItIsWaitedForAndNeverAfter) {
  ChildProcess child(startProcess({"true"}, environmentWith({})));
  ASSERT_GT(child.pid(), 0);
  ASSERT_TRUE(waitUntil([&] { return processState(child.pid()).state == 'Z'; }));
  EXPECT_TRUE(child.signal(0)) << "an ended child not yet waited for is still the test's";
  ASSERT_TRUE(child.ended());
  EXPECT_FALSE(child.signal(0));
  ASSERT_TRUE(child.status());
  EXPECT_TRUE(WIFEXITED(*child.status()) && WEXITSTATUS(*child.status()) == 0);
}

}  // namespace
