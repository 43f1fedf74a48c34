#pragma once
#include <functional>

namespace platform::app {

// Runs a modal box in a child process that ends with the program. The window
// system's box may fork a process of its own, which a signal to the program never
// reaches; so the child leads a process group of its own, asks to be told when the
// program dies (however it dies, SIGKILL too), and then ends the whole group.
class BoxProcess {
 public:
  // A descriptor that the program watches while it waits (its X connection, which
  // nothing reads while the box is up), and what it does when the other end closes it.
  struct Watch {
    int descriptor = -1;
    std::function<void()> closed;
  };
  // Runs `show` in the child and waits until it returns there, or the program ends of
  // what `watch` does. False when no child could be made: the caller shows the box
  // itself then.
  static bool run(const std::function<void()>& show, const Watch& watch);
  static bool run(const std::function<void()>& show) { return run(show, Watch{}); }
};

}  // namespace platform::app
