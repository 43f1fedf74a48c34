#pragma once

struct _XDisplay;

namespace platform::app {

// The program's own answers to the X server's faults, in place of Xlib's, which end the
// process with exit(1) from inside the call that met the fault: the exit handlers
// would then free the game under the frame that still runs in it.
// - A request the server refuses (most often one on the game's window after another
//   program destroyed it) is told once on standard error; the loop stops once the frame
//   under way has ended, and the program takes itself down in order and ends with
//   ProgramEnd::kServerRefused. What the server refuses later, in that frame or the
//   teardown, is passed over.
// - A lost connection (the program cut off by xkill or a desktop's force-quit, the
//   server gone) leaves no request that can be made, the teardown's included: it is
//   told on standard error and the process ends at once with ProgramEnd::kServerLost.
//   A save is written whole or not at all, so none is ever half written.
// - In the process of an error box (a child of the game's, Application's box) the game
//   is not run: a connection lost there is the box's, whose process ends then without a
//   word, and a refusal there is passed over.
// The handlers are in place while an application lives; a handler that SDL or the
// program puts in place for a while (where a refusal is expected) hands back to them.
// A refusal on a connection that is not the game window's goes to the handler that was
// in place before, when there was one of the process's own (a test's client of the
// server).
class XErrors {
 public:
  // Puts the handlers in place, before SDL opens its connection (SDL's own handler
  // then passes what it is given on to them), and forgets an earlier refusal.
  static void install();
  // Puts back the handlers that were in place before.
  static void uninstall();
  // The game window's connection, once the window is made.
  static void watch(_XDisplay* connection);
  // Whether the server refused a request since install(): the loop is to stop.
  static bool refused();
  // The game window's connection as a descriptor to watch while nothing reads it (an
  // error box is up); -1 before the window is made.
  static int watchedConnection();
  // The server closed that connection: the game ends as on any lost connection.
  static void connectionClosed();
  // Marks this process as the one that shows an error box for the game, which it forked
  // from: see above.
  static void markBoxProcess();

  // While one lives (the window's making, where SDL and the GL driver speak to the server
  // on SDL's connections before the game has a window to watch), a fault of the process
  // (SIGSEGV, SIGBUS) that comes once the server has closed a connection of the
  // process's to it ends the game as any lost connection does: said on standard error,
  // with ProgramEnd::kServerLost, and no core image. The GL driver reads some answers of
  // the server without a look at whether one came, and the server's end leaves none. Any
  // other fault is the program's own, and ends it as it would have without (a core image,
  // the sanitizers' report). One at a time.
  class LostServerFaults {
   public:
    LostServerFaults();
    ~LostServerFaults();
    // Where what was being made failed: should the server have ended meanwhile, the game
    // ends as on any lost connection, not as on a window that cannot be made.
    void endIfLost() const;
    LostServerFaults(const LostServerFaults&) = delete;
    LostServerFaults& operator=(const LostServerFaults&) = delete;
  };
};

}  // namespace platform::app
