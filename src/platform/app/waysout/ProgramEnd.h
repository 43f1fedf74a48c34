// How the program ends: each of its exit codes, named here once (the table of
// docs/ways-out.md tells a player what they mean), and the one way it ends at once.
#pragma once

namespace platform::app {

class ProgramEnd {
 public:
  ProgramEnd() = delete;

  // What was asked is done: a way out the player chose (the power sign, the window's
  // close, SIGTERM, SIGINT, SIGQUIT or SIGHUP, the end of --frames), the game taken down in
  // order, or a signal that ends it at once (in the start, the teardown, a frame that
  // does not end); or the usage or the version printed.
  static constexpr int kDone = 0;
  // --screenshot could not write its file, at the end of a run that went as asked.
  static constexpr int kScreenshotNotWritten = 1;
  // The X server refused a request of the game's: the game is taken down in order.
  static constexpr int kServerRefused = 3;
  // The connection to the X server was lost: the game ends at once.
  static constexpr int kServerLost = 4;
  // The command line, as its reader ends it: a value an option refuses, an argument it
  // does not know, an option's value missing or given twice. The game does not start.
  static constexpr int kValueRefused = 105;
  static constexpr int kUnknownArgument = 109;
  static constexpr int kValueMismatch = 114;
  // An error ended the start or the run, once its box is closed (255 to the shell).
  static constexpr int kError = -1;

  // Whether the caller is a signal's handler, which may take no lock of the standard
  // streams.
  enum class From { Program, Signal };
  // Ends the process now with the code, without its exit handlers (they would free the
  // game under a frame or a call that still runs in it). What the program wrote to
  // standard output and error goes out first, unless from a signal's handler.
  [[noreturn]] static void atOnce(int code, From from = From::Program);
};

}  // namespace platform::app
