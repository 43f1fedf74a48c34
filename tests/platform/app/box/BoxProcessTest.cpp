// A box shown from its own child process ends with the program, also what the box
// forked for itself (as SDL's X11 box does): a program ended by a signal, caught or
// not, leaves no process of its box behind. A box that is answered lets the program
// go on.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>

#include "platform/app/box/BoxProcess.h"
#include "support/process/ChildProcess.h"
#include "support/process/Processes.h"

namespace {

using platform::app::BoxProcess;
using testsupport::runs;

struct BoxPids {
  pid_t box = 0, forked = 0;
};

// A program that shows a box which forks a process of its own and waits for it, as
// a box does while nobody answers it; the program writes both pids to `out`.
pid_t startProgramWithOpenBox(int out) {
  const pid_t program = fork();
  if (program != 0) return program;
  // As the program puts them before its box: a background start may have left some ignored.
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) std::signal(sig, SIG_DFL);
  BoxProcess::run([out] {
    const pid_t forked = fork();
    if (forked == 0) {
      for (;;) pause();
    }
    const BoxPids pids{getpid(), forked};
    if (write(out, &pids, sizeof pids) != sizeof pids) _exit(2);
    int status = 0;
    waitpid(forked, &status, 0);
  });
  _exit(0);
}

bool readPids(int in, BoxPids& pids) {
  pollfd p{in, POLLIN, 0};
  if (poll(&p, 1, testsupport::Patience::forPoll(testsupport::Patience::anything)) != 1) return false;
  return read(in, &pids, sizeof pids) == sizeof pids;
}

class BoxProcessEnd : public ::testing::TestWithParam<int> {};

TEST_P(BoxProcessEnd, AProgramEndedBySignalTakesItsBoxAndWhatTheBoxForked) {
  const int sig = GetParam();
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  testsupport::ChildProcess program(startProgramWithOpenBox(fds[1]));
  ASSERT_GT(program.pid(), 0);
  close(fds[1]);
  BoxPids pids;
  const bool opened = readPids(fds[0], pids);
  close(fds[0]);
  ASSERT_TRUE(opened) << "the box did not open";
  EXPECT_NE(pids.box, program.pid());
  EXPECT_TRUE(runs(pids.box));
  EXPECT_TRUE(runs(pids.forked));
  // The box's processes stand in a group of their own, apart from the program's.
  EXPECT_EQ(testsupport::processState(pids.box).group, pids.box);
  EXPECT_EQ(testsupport::processState(pids.forked).group, pids.box);

  ASSERT_TRUE(program.signal(sig));
  ASSERT_TRUE(program.waitForEnd());
  EXPECT_TRUE(program.status() && WIFSIGNALED(*program.status()));
  EXPECT_TRUE(testsupport::goneWithin({pids.box, pids.forked}, testsupport::Patience::processToEnd))
      << "the box (" << pids.box << ") or what it forked (" << pids.forked << ") outlived the program";
}

std::string signalName(const ::testing::TestParamInfo<int>& info) {
  switch (info.param) {
    case SIGTERM: return "Term";
    case SIGKILL: return "Kill";
    case SIGINT: return "Int";
    default: return "Hup";
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, BoxProcessEnd, ::testing::Values(SIGTERM, SIGKILL, SIGINT, SIGHUP), signalName);

TEST(BoxProcess, AnAnsweredBoxLetsTheProgramGoOn) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const bool shown = BoxProcess::run([&] {
    const pid_t self = getpid();
    if (write(fds[1], &self, sizeof self) != sizeof self) _exit(2);
  });
  close(fds[1]);
  pid_t boxPid = 0;
  ASSERT_EQ(read(fds[0], &boxPid, sizeof boxPid), static_cast<ssize_t>(sizeof boxPid));
  close(fds[0]);
  EXPECT_TRUE(shown);
  EXPECT_NE(boxPid, getpid());
  // The box's process has ended and been waited for: nothing of it is left.
  EXPECT_EQ(testsupport::processState(boxPid).pid, 0);
}

}  // namespace
