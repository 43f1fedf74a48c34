// A child process of the test's, and the one way a test ends one: ended, with the
// children it started, and waited for when the object goes, however the test ends (a
// failed assertion before its end, a thrown error), so that none stays on holding what
// the test gave it. It is signalled only while it is the test's own child not yet
// waited for: never by a pid of 0 or less, which a kill takes for a whole process
// group (the test's own, its X server's, ctest's), nor once it has been waited for,
// when its pid may be another process's.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/process/Processes.h"

namespace testsupport {

class ChildProcess {
 public:
  // 0 or less (a start that failed) for none.
  explicit ChildProcess(pid_t pid = 0) : pid_(pid > 0 ? pid : 0) {}
  ~ChildProcess() { end(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ChildProcess(ChildProcess&& other) noexcept
      : pid_(std::exchange(other.pid_, 0)), waited_(std::exchange(other.waited_, false)),
        status_(std::exchange(other.status_, std::nullopt)) {}
  // Ends the one it held first.
  ChildProcess& operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
      end();
      pid_ = std::exchange(other.pid_, 0);
      waited_ = std::exchange(other.waited_, false);
      status_ = std::exchange(other.status_, std::nullopt);
    }
    return *this;
  }

  // 0 for none; once it has ended, still the pid it had, for a test's messages.
  pid_t pid() const { return pid_; }
  // Whether it has ended and been waited for. False for none.
  bool ended() {
    if (!waited_ && pid_ > 0) wait(WNOHANG);
    return waited_;
  }
  // Whether it ended within the deadline (for a hang, never a timing to hold).
  bool waitForEnd(std::chrono::seconds deadline = Patience::processToEnd) {
    return pid_ > 0 && waitUntil([&] { return ended(); }, deadline);
  }
  // Its wait status once it has ended.
  std::optional<int> status() const { return status_; }
  // Its exit code once it has exited; none while it runs or when a signal ended it.
  std::optional<int> exitCode() {
    if (!ended() || !status_ || !WIFEXITED(*status_)) return std::nullopt;
    return WEXITSTATUS(*status_);
  }
  // How it ended, for a test's messages: "exit N", "signal N", or "running" ("gone"
  // should another have waited for it).
  std::string how() {
    if (!ended()) return "running";
    if (!status_) return "gone";
    if (WIFEXITED(*status_)) return "exit " + std::to_string(WEXITSTATUS(*status_));
    return "signal " + std::to_string(WTERMSIG(*status_));
  }

  // Sends it the signal unless it has been waited for (one that has just ended takes
  // it as a kill does, unharmed); whether it was sent.
  bool signal(int sig) const { return pid_ > 0 && !waited_ && ::kill(pid_, sig) == 0; }

  // Starts the program as startProcess does and waits for its end: its exit code; none
  // when it did not start, a signal ended it, or it outlasted the deadline (a hang,
  // ended then).
  static std::optional<int> exitCodeOf(const std::vector<std::string>& args, const std::vector<std::string>& env,
                                       std::chrono::seconds deadline = Patience::processToEnd) {
    ChildProcess child(startProcess(args, env));
    if (!child.waitForEnd(deadline)) return std::nullopt;
    return child.exitCode();
  }

  // Ends it if it still runs and waits until it is gone: SIGCONT, as one held still
  // keeps any other signal pending, then `sig`, and SIGKILL if it is not gone within
  // `grace`. A SIGKILL takes the children it started first: once it is gone they are
  // another's, and no longer to be found. Its wait status; none for no process.
  std::optional<int> end(int sig = SIGKILL, std::chrono::seconds grace = Patience::graceToEnd) {
    if (pid_ <= 0 || ended()) return status_;
    if (sig != SIGKILL) {
      ::kill(pid_, SIGCONT);
      ::kill(pid_, sig);
      if (waitForEnd(grace)) return status_;
    }
    for (const pid_t child : childrenOf(pid_)) ::kill(child, SIGKILL);
    ::kill(pid_, SIGKILL);
    wait(0);
    return status_;
  }

 private:
  // Waits for it (at once with WNOHANG). One that is no child of the test's to wait
  // for counts as waited for: it is never signalled again.
  void wait(int options) {
    int status = 0;
    pid_t got = 0;
    do got = ::waitpid(pid_, &status, options);
    while (got < 0 && errno == EINTR);
    if (got == pid_) status_ = status;
    waited_ = got == pid_ || (got < 0 && errno == ECHILD);
  }

  pid_t pid_ = 0;
  bool waited_ = false;
  std::optional<int> status_;
};

}  // namespace testsupport
