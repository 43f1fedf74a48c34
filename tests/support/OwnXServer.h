// A virtual X server of the test's own (Xvfb), with no window manager, on a display
// number the server picks itself (-displayfd), so runs in parallel never share one.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

class OwnXServer {
 public:
  // `screen` as Xvfb takes it: "1280x800x24".
  explicit OwnXServer(const std::string& screen) {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<std::string> args = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten",
                                     "tcp",  "-noreset"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (pid_) display_ = readDisplay(fds[0]);
    close(fds[0]);
  }
  ~OwnXServer() {
    if (!pid_) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  OwnXServer(const OwnXServer&) = delete;
  OwnXServer& operator=(const OwnXServer&) = delete;

  bool up() const { return !display_.empty(); }
  // ":N", for DISPLAY.
  const std::string& display() const { return display_; }

 private:
  // The server writes its number and a newline once it takes connections.
  static std::string readDisplay(int fd) {
    std::string number;
    for (;;) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 30000) <= 0) return {};
      char c = 0;
      if (read(fd, &c, 1) != 1) return {};
      if (c == '\n') break;
      number += c;
    }
    return number.empty() ? std::string() : ":" + number;
  }

  pid_t pid_ = 0;
  std::string display_;
};

}  // namespace testsupport
