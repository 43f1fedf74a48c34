// How long a test waits, at most, for what it checks: the one home of the kit's bounds.
// A test waits for what it checks (a window's state, a file, a line the program
// writes), never a fixed time; a bound only ends a wait whose answer never comes (a
// hang, a fault), and a wait that runs out fails naming what did not come. So the
// bounds are wide: they are sized for a user's machine that builds something else
// meanwhile, loaded to four times its cores, where what comes in a tenth of a second
// on an idle machine may take ten.
#pragma once

#include <chrono>

namespace testsupport {

struct Patience {
  using seconds = std::chrono::seconds;
  // A program's start until its window shows; from then on, until the window has the
  // inside the test waits for (the game's sizing of it and the window manager's answer,
  // a few frames and requests). With half the cores busy besides a suite's window
  // tests, the sanitizer build's window showed within 4.3 s and took its size within
  // 0.9 s more (the normal build's within 1 s and 0.3 s).
  static constexpr seconds windowToShow{30}, windowToSettle{15};
  // The game's answer to a key, a click or a move of the pointer, in what it shows or
  // writes: a few frames.
  static constexpr seconds gameToAnswer{20};
  // A program's start until it is under way (its first scene shows, it holds its data
  // folder): a save read, a scene loaded, on a loaded machine.
  static constexpr seconds gameToStart{90};
  // A program's end once it is asked to end or its run is over, and a run to its end;
  // a child the kit ends, from the signal that asks it until it is killed.
  static constexpr seconds processToEnd{90}, graceToEnd{10};
  // A file the program is to write, from the moment it is asked.
  static constexpr seconds fileToBeWritten{60};
  // An X server's start, until it serves; a window manager's, until it takes windows
  // (openbox's takes a tenth of a second on an idle machine, at a hundredth of a core).
  static constexpr seconds serverToStart{60}, managerToStart{30};
  // Whatever else a test waits for.
  static constexpr seconds anything{60};
  // An answer of the window system that may never come (a maximise where no window
  // manager runs, a full screen that a manager may refuse), which a test does not
  // check but lets come before it goes on.
  static constexpr seconds unconfirmedAnswer{1};

  // A bound as poll(2) and SDL's clock take it, in milliseconds.
  static constexpr int forPoll(seconds bound) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(bound).count());
  }
};

// The bounds of a wait for a program's window, each step's own.
struct WindowPatience {
  std::chrono::seconds toShow{Patience::windowToShow}, toSettle{Patience::windowToSettle};
};

}  // namespace testsupport
