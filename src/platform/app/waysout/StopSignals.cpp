#include "platform/app/waysout/StopSignals.h"

#include <SDL.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

#include "platform/app/waysout/ProgramEnd.h"

namespace platform::app {

namespace {

// Read and written by the handlers, which may run on any thread.
std::atomic<bool> gLooping{false};
std::atomic<bool> gAsked{false};
std::atomic<bool> gStarting{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void endNow(int) { ProgramEnd::atOnce(ProgramEnd::kDone, ProgramEnd::From::Signal); }

// Ends the process as the signal's own action does, but with no core image (SIGQUIT's
// would be the whole game's memory): a process that may not be dumped is not, whatever
// the core limit or a core handler. The signal, blocked in its handler, comes once it
// is let through.
void endAsTheSignal(int sig) {
  prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
  std::signal(sig, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  raise(sig);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  _exit(128 + sig);
}

void onStop(int) {
  if (gAsked.exchange(true) || !gLooping.load() || gStarting.load()) endNow(0);
  alarm(StopSignals::kGraceSeconds);
}

bool ignoredNow(int sig) {
  struct sigaction old {};
  return sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN;
}

void handle(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
}

}  // namespace

void StopSignals::install() {
  gStarting = true;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  handle(SIGALRM, endNow);
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  for (int sig : kSignals) {
    if (!ignoredNow(sig)) handle(sig, onStop);
  }
}

void StopSignals::endAtOnceFromNow() {
  for (int sig : kSignals) {
    if (!ignoredNow(sig)) handle(sig, endAsTheSignal);
  }
}

void StopSignals::startIsOver() { gStarting = false; }

bool StopSignals::asked() { return gAsked.load(); }

StopSignals::Loop::Loop() { gLooping = true; }

// The loop took the request: the teardown that follows needs no deadline, and a
// second signal still ends the process at once.
StopSignals::Loop::~Loop() {
  gLooping = false;
  if (gAsked.load()) alarm(0);
}

}  // namespace platform::app
