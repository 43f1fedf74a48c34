// The program's error box in a window goes with the program: started on a scene it
// does not have, the program shows its "Error" box; ended then by a signal, whether
// it may answer it or not, it leaves no process of the box on the screen (SDL's X11
// box runs in a process SDL forks, which the signal never reaches by itself).
// Needs an X display; without one there is no box to end.
#include <SDL.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "support/Processes.h"

extern char** environ;

namespace {

using testsupport::childrenOf;
using testsupport::runs;
using testsupport::waitUntil;

// Asked once: SDL's video is set up and let go again in this process.
bool displayReachable() {
  static const bool up = [] {
    if (!std::getenv("DISPLAY")) return false;
    const bool opened = SDL_VideoInit("x11") == 0;
    if (opened) SDL_VideoQuit();
    return opened;
  }();
  return up;
}

// The program in a window on the X display, on a scene the game does not have.
pid_t startOnAMissingScene() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string kv = *e;
    if (kv.rfind("SDL_VIDEODRIVER=", 0) != 0 && kv.rfind("SDL_AUDIODRIVER=", 0) != 0) env.push_back(kv);
  }
  env.push_back("SDL_VIDEODRIVER=x11");
  env.push_back("SDL_AUDIODRIVER=dummy");
  std::vector<char*> envp;
  for (std::string& kv : env) envp.push_back(kv.data());
  envp.push_back(nullptr);
  std::string program = SKV_PROGRAM, scene = "--scene", id = "999999";
  char* argv[] = {program.data(), scene.data(), id.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return 0;
  return pid;
}

class ErrorBox : public ::testing::TestWithParam<int> {};

TEST_P(ErrorBox, EndsWithTheProgram) {
  if (!displayReachable()) GTEST_SKIP() << "no X display";
  const pid_t program = startOnAMissingScene();
  ASSERT_GT(program, 0);
  // The box's process, and the one SDL forks from it to draw the box.
  pid_t box = 0, forked = 0;
  bool ended = false;
  const bool shown = waitUntil([&] {
    int status = 0;
    if (waitpid(program, &status, WNOHANG) == program) return ended = true;
    for (pid_t child : childrenOf(program)) {
      const auto drawing = childrenOf(child);
      if (!drawing.empty()) {
        box = child;
        forked = drawing.front();
        return true;
      }
    }
    return false;
  });
  if (!shown || ended) {
    if (!ended) {
      for (pid_t child : childrenOf(program)) kill(child, SIGKILL);
      kill(program, SIGKILL);
      waitpid(program, nullptr, 0);
    }
    FAIL() << (ended ? "the program ended without its box" : "no box came from a process of its own");
  }
  ASSERT_EQ(kill(program, GetParam()), 0);
  int status = 0;
  ASSERT_EQ(waitpid(program, &status, 0), program);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_TRUE(waitUntil([&] { return !runs(box) && !runs(forked); }))
      << "the box's processes " << box << " and " << forked << " outlived the program";
  if (runs(box) || runs(forked)) kill(-box, SIGKILL);
}

INSTANTIATE_TEST_SUITE_P(Signals, ErrorBox, ::testing::Values(SIGTERM, SIGKILL),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == SIGTERM ? "Term" : "Kill");
                         });

}  // namespace
