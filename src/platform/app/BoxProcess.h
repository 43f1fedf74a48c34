#pragma once
#include <functional>

namespace platform::app {

// Runs a modal box in a child process that ends with the program. The window
// system's box may fork a process of its own, which a signal to the program never
// reaches; so the child leads a process group of its own, asks to be told when the
// program dies (however it dies, SIGKILL too), and then ends the whole group.
class BoxProcess {
 public:
  // Runs `show` in the child and waits until it returns there. False when no child
  // could be made: the caller shows the box itself then.
  static bool run(const std::function<void()>& show);
};

}  // namespace platform::app
