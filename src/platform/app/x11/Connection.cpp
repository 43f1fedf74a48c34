#include "platform/app/x11/Connection.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/app/x11/Xlib.h"

namespace platform::app::native {

bool serverRefuses(const char* display) {
  const Xlib& x = xlib();
  int said[2];
  if (!x.openDisplay || pipe2(said, O_CLOEXEC) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    dup2(said[1], STDERR_FILENO);
    _exit(x.openDisplay(display) ? 0 : 1);
  }
  close(said[1]);
  bool answered = false;
  char reason[256];
  for (ssize_t n = 0; child > 0 && ((n = read(said[0], reason, sizeof reason)) > 0 || (n < 0 && errno == EINTR));)
    answered = answered || n > 0;
  close(said[0]);
  int status = 0;
  while (child > 0 && waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return child > 0 && answered && WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

}  // namespace platform::app::native
