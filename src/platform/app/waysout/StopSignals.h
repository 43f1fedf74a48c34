#pragma once

#include <csignal>

namespace platform::app {

// SIGTERM, SIGINT, SIGQUIT (Ctrl+\ in the terminal, as Ctrl+C is SIGINT) and SIGHUP
// (the terminal the game was started from closes, a desktop logs out) end the program
// at any moment with ProgramEnd::kDone: a player's way out, whichever key they know, and
// no core image of the game left behind for SIGQUIT. While the platform loop runs, once
// the game's start is over, a signal asks the loop to stop once its frame has ended, so
// the program takes itself down in order; should the loop not get there within
// kGraceSeconds (a frame that hangs), the process ends then.
// Outside the loop (the start-up, the teardown) and in the frames of the game's start
// (its pictures and its save read, which may take seconds) no frame runs that a stop
// in order would let end for anything, and a save is written whole or not at all, so
// the process ends at once, as it does on a second signal. A signal that the program
// was started with ignored (SIGINT and SIGQUIT in a script's background job, SIGHUP
// under nohup) stays ignored. SIGPIPE
// is ignored: a write to a pipe nobody reads any more (standard error into a pager
// that was left) fails, and the game plays on. So is SIGXFSZ: a write past the size a
// file may have (ulimit -f) fails, told as any failed save is, and never ends the
// game in the middle of one.
class StopSignals {
 public:
  static constexpr int kSignals[] = {SIGTERM, SIGINT, SIGQUIT, SIGHUP};
  static constexpr unsigned kGraceSeconds = 2;

  // Installs the handlers, before SDL starts, which then installs none of its own; the
  // game's start begins.
  static void install();
  // The game's start is over: from now on a signal in the loop lets its frame end.
  static void startIsOver();
  // Whether a signal asked the loop to stop.
  static bool asked();
  // From now on a signal ends the process as it would without the handlers (an error
  // box that waits for the player), killed by that signal, but for SIGQUIT's core image:
  // none is left; one ignored from the start stays ignored.
  static void endAtOnceFromNow();

  // The platform loop runs while one lives: a signal is a request to it.
  class Loop {
   public:
    Loop();
    ~Loop();
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;
  };
};

}  // namespace platform::app
