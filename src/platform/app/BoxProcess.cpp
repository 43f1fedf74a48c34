#include "platform/app/BoxProcess.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace platform::app {

namespace {

// Set once the child leads its own group: never end the group it came from.
volatile sig_atomic_t gOwnGroup = 0;

// The child and everything it forked: the signal that told of the program's end, or
// of an end asked of the child, takes the whole group.
void endGroup(int) {
  if (gOwnGroup) kill(0, SIGKILL);
  _exit(1);
}

void endWithTheProgram(pid_t program) {
  struct sigaction action {};
  action.sa_handler = endGroup;
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  // The program may have died before the request was made.
  if (getppid() != program) endGroup(0);
}

}  // namespace

bool BoxProcess::run(const std::function<void()>& show) {
  const pid_t program = getpid();
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    gOwnGroup = setpgid(0, 0) == 0;
    endWithTheProgram(program);
    show();
    _exit(0);
  }
  // Also from this side, so that the group stands before anything is forked in it.
  setpgid(child, child);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return true;
}

}  // namespace platform::app
