// SIGTERM, SIGINT and SIGHUP end the program with exit code 0 at any moment: outside the
// platform loop and in the frames of the game's start at once; in the loop after the
// start once the frame under way has ended, or 2 s after the signal when that frame
// does not end; at once on a second signal. Each case runs in
// a child process of its own, which the signal ends; a code other than 0 tells where
// the child went on that it should not have. SIGPIPE ends nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/app/Application.h"
#include "platform/app/waysout/StopSignals.h"
#include "platform/display/Stage.h"

namespace {

using platform::app::Application;
using platform::app::StopSignals;
using namespace std::chrono_literals;

// Went on past the signal.
constexpr int kWentOn = 3;

// The platform loop of a window without a display or GL, calling `frame` in each
// frame; then the exit code of the loop.
int runLoop(const std::function<void(int)>& frame) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Application app;
  platform::app::WindowAttributes attributes;
  attributes.context.type = "null";
  auto* window = app.createWindow(attributes);
  int frames = 0;
  window->stage()->addEventListener(platform::display::Event::ENTER_FRAME,
                                    [&](platform::display::Event&) { frame(++frames); });
  return app.exec();
}

TEST(StopSignalsDeathTest, OutsideTheLoopEndTheProgramAtOnce) {
  for (int sig : StopSignals::kSignals) {
    // In the start-up, and in the teardown once the loop has returned.
    EXPECT_EXIT(
        {
          StopSignals::install();
          raise(sig);
          std::_Exit(kWentOn);
        },
        ::testing::ExitedWithCode(0), "")
        << sig;
    EXPECT_EXIT(
        {
          StopSignals::install();
          runLoop([](int) { Application::current()->quit(0); });
          raise(sig);
          std::_Exit(kWentOn);
        },
        ::testing::ExitedWithCode(0), "")
        << sig;
  }
}

TEST(StopSignalsDeathTest, InTheFramesOfTheStartEndTheProgramAtOnce) {
  // The start reads the save in a frame, which may take seconds.
  EXPECT_EXIT(
      {
        StopSignals::install();
        runLoop([](int frame) {
          if (frame < 3) return;
          raise(SIGTERM);
          std::_Exit(kWentOn);
        });
        std::_Exit(kWentOn);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(StopSignalsDeathTest, InTheLoopEndItAfterTheFrame) {
  // The loop returns 0 after the frame in which the signal came; no deadline runs
  // out after that, while the program takes itself down.
  EXPECT_EXIT(
      {
        StopSignals::install();
        StopSignals::startIsOver();
        int last = 0;
        const int code = runLoop([&](int frame) {
          last = frame;
          if (frame == 2) raise(SIGTERM);
        });
        std::this_thread::sleep_for(std::chrono::seconds(StopSignals::kGraceSeconds) + 500ms);
        std::_Exit(code == 0 && last == 2 && StopSignals::asked() ? 7 : kWentOn);
      },
      ::testing::ExitedWithCode(7), "");
}

TEST(StopSignalsDeathTest, AFrameThatDoesNotEndIsEndedAfterTheGrace) {
  EXPECT_EXIT(
      {
        StopSignals::install();
        StopSignals::startIsOver();
        runLoop([](int) {
          raise(SIGINT);
          std::this_thread::sleep_for(std::chrono::seconds(StopSignals::kGraceSeconds) * 10);
          std::_Exit(kWentOn);
        });
        std::_Exit(kWentOn);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(StopSignalsDeathTest, ASecondSignalEndsTheProgramAtOnce) {
  EXPECT_EXIT(
      {
        StopSignals::install();
        StopSignals::startIsOver();
        runLoop([](int) {
          raise(SIGTERM);
          raise(SIGTERM);
          std::_Exit(kWentOn);
        });
        std::_Exit(kWentOn);
      },
      ::testing::ExitedWithCode(0), "");
}

// A shell's background job has SIGINT ignored, nohup SIGHUP: it stays so, also once
// the signals end the program at once (an error box up).
TEST(StopSignalsDeathTest, ASignalIgnoredFromTheStartStaysIgnored) {
  for (bool boxUp : {false, true}) {
    for (int sig : {SIGINT, SIGHUP}) {
      EXPECT_EXIT(
          {
            std::signal(sig, SIG_IGN);
            StopSignals::install();
            if (boxUp) StopSignals::endAtOnceFromNow();
            raise(sig);
            std::_Exit(5);
          },
          ::testing::ExitedWithCode(5), "")
          << sig << (boxUp ? " with the box up" : "");
    }
  }
}

// With an error box up, a signal ends the program as a signal does, not with 0.
TEST(StopSignalsDeathTest, WithAnErrorBoxUpASignalEndsTheProgramAsASignal) {
  for (int sig : StopSignals::kSignals) {
    EXPECT_EXIT(
        {
          StopSignals::install();
          StopSignals::endAtOnceFromNow();
          raise(sig);
          std::_Exit(kWentOn);
        },
        ::testing::KilledBySignal(sig), "")
        << sig;
  }
}

// A write to a pipe that nobody reads fails, and the program goes on.
TEST(StopSignalsDeathTest, APipeWithoutAReaderEndsNothing) {
  EXPECT_EXIT(
      {
        StopSignals::install();
        int ends[2];
        if (pipe(ends) != 0) std::_Exit(kWentOn);
        close(ends[0]);
        std::_Exit(write(ends[1], "x", 1) < 0 && errno == EPIPE ? 5 : kWentOn);
      },
      ::testing::ExitedWithCode(5), "");
}

}  // namespace
