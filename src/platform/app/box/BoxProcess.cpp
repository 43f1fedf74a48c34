#include "platform/app/box/BoxProcess.h"

#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/app/waysout/StopSignals.h"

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
  for (int sig : StopSignals::kSignals) sigaction(sig, &action, nullptr);
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  // The program may have died before the request was made.
  if (getppid() != program) endGroup(0);
}

}  // namespace

namespace {

// Waits for the child; meanwhile, a watched descriptor that the other end closes is
// told at once.
void waitFor(pid_t child, const BoxProcess::Watch& watch) {
  int status = 0;
  if (watch.descriptor < 0) {
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return;
  }
  constexpr int kLookMs = 100;
  for (;;) {
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child || (ended < 0 && errno != EINTR)) return;
    // Only the other end's closing: what there is to read stays for its reader.
    pollfd p{watch.descriptor, POLLRDHUP, 0};
    if (poll(&p, 1, kLookMs) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) && watch.closed) watch.closed();
  }
}

}  // namespace

bool BoxProcess::run(const std::function<void()>& show, const Watch& watch) {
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
  waitFor(child, watch);
  return true;
}

}  // namespace platform::app
