// The program's error box in a window goes with the program: started on a scene it
// does not have, the program shows its "Error" box; ended then by a signal, whether
// it may answer it or not, it leaves no process of the box on the screen (the box runs
// in a process of its own, and SDL's box, where it stands in, in one that SDL forks
// from that: the signal reaches neither by itself).
// Needs an X display; without one there is no box to end.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

#include "support/files/TempFolder.h"
#include "support/process/GameProcess.h"
#include "support/process/Processes.h"

namespace {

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

// The program in a window on the X display, on a scene the game does not have, with
// the folder for its saves and what it says.
bool startOnAMissingScene(testsupport::GameProcess& program, const testsupport::TempFolder& folder) {
  return program.start({.arguments = {"--scene", "999999"},
                        .data = folder.path,
                        .display = std::getenv("DISPLAY"),
                        .errors = folder.path / "said.txt"});
}

class ErrorBox : public ::testing::TestWithParam<int> {};

TEST_P(ErrorBox, EndsWithTheProgram) {
  if (!displayReachable()) GTEST_SKIP() << "no X display";
  testsupport::TempFolder folder;
  testsupport::GameProcess program;
  ASSERT_TRUE(startOnAMissingScene(program, folder));
  testsupport::BoxProcesses box;
  bool ended = false;
  const bool shown = waitUntil([&] {
    if (program.ended()) return ended = true;
    return static_cast<bool>(box = testsupport::boxProcessesOf(program.pid()));
  });
  if (!shown || ended) {
    if (!ended) program.stop();
    FAIL() << (ended ? "the program ended without its box" : "no box came from a process of its own") << " ("
           << program.how() << "): " << program.errors();
  }
  ASSERT_TRUE(program.signal(GetParam()));
  ASSERT_TRUE(program.waitForEnd());
  EXPECT_TRUE(program.how().starts_with("signal ")) << program.how();
  EXPECT_TRUE(testsupport::goneWithin(box, testsupport::Patience::processToEnd))
      << "the box's processes " << box.box << " and " << box.drawing << " outlived the program";
}

INSTANTIATE_TEST_SUITE_P(Signals, ErrorBox, ::testing::Values(SIGTERM, SIGKILL),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == SIGTERM ? "Term" : "Kill");
                         });

}  // namespace
