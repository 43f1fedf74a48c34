// What a test reads of other processes from /proc: their parent and whether they
// still run; and the start of a program that goes with the test, in the test's
// environment with some of it changed. The waits for them are the kit's own
// (support/wait/Wait.h).
#pragma once

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/wait/Wait.h"

extern char** environ;

namespace testsupport {

struct ProcessState {
  pid_t pid = 0, parent = 0, group = 0;
  char state = 0;  // 'R', 'S', ...; 'Z' once dead and not yet reaped
};

// The process as /proc tells it now; pid 0 when it is not there.
inline ProcessState processState(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return {};
  // "pid (name) state parent group ...": the name may hold spaces and brackets.
  const auto close = line.rfind(')');
  if (close == std::string::npos) return {};
  std::istringstream rest(line.substr(close + 1));
  ProcessState s;
  s.pid = pid;
  rest >> s.state >> s.parent >> s.group;
  return s;
}

// Dead processes (gone, or a zombie waiting for its parent) run no more.
inline bool runs(pid_t pid) {
  const ProcessState s = processState(pid);
  return s.pid != 0 && s.state != 'Z' && s.state != 'X';
}

// The running children of a process.
inline std::vector<pid_t> childrenOf(pid_t parent) {
  std::vector<pid_t> out;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = std::stoi(name);
    const ProcessState s = processState(pid);
    if (s.pid && s.parent == parent && runs(pid)) out.push_back(pid);
  }
  return out;
}

// The test's own environment with each entry ("NAME=value") in place of the variable
// of its name, and without the variables named in `unset`.
inline std::vector<std::string> environmentWith(const std::vector<std::string>& entries,
                                                const std::vector<std::string>& unset = {}) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  auto drop = [&](const std::string& name) {
    std::erase_if(env, [&](const std::string& old) { return old.rfind(name + "=", 0) == 0; });
  };
  for (const std::string& name : unset) drop(name);
  for (const std::string& kv : entries) {
    drop(kv.substr(0, kv.find('=')));
    env.push_back(kv);
  }
  return env;
}

// Starts a program (looked up on PATH when its name has no slash) with exactly this
// environment, its standard output and error going to the files (/dev/null for ""),
// in the working folder (the test's own for ""), SIGTERM, SIGINT, SIGQUIT, SIGHUP and SIGPIPE at
// their defaults and no signal blocked, as a shell's foreground job has them. Descriptors without
// close-on-exec stay open in it. It is killed when the thread that started it ends,
// however the test ends (a crash, a timeout's kill). 0 when it could not start.
inline pid_t startProcess(const std::vector<std::string>& args, const std::vector<std::string>& env,
                          const std::string& out = "", const std::string& err = "", const std::string& folder = "") {
  if (args.empty()) return 0;
  // Everything the child needs is made before the fork: after it, only calls that are
  // safe there.
  std::vector<std::string> words = args, entries = env;
  std::vector<char*> argv, envp;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  for (std::string& e : entries) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string outPath = out.empty() ? "/dev/null" : out, errPath = err.empty() ? "/dev/null" : err;
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid != 0) return pid < 0 ? 0 : pid;
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != parent) ::_exit(127);
  const int o = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int e = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0) ::_exit(127);
  if (o > 2) ::close(o);
  if (e > 2) ::close(e);
  if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(127);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int sig : {SIGTERM, SIGINT, SIGQUIT, SIGHUP, SIGPIPE}) ::signal(sig, SIG_DFL);
  ::execvpe(argv[0], argv.data(), envp.data());
  ::_exit(127);
}

// The processes of a program's error box: the box's own, a child of the program that
// leads a process group of its own and draws the box, and, where SDL draws it (no X
// display of the box's own), the one SDL forks from it to draw; none until the box's is
// there.
struct BoxProcesses {
  pid_t box = 0, drawing = 0;
  explicit operator bool() const { return box > 0; }
};

inline BoxProcesses boxProcessesOf(pid_t program) {
  for (const pid_t child : childrenOf(program))
    if (::getpgid(child) == child) {
      const std::vector<pid_t> drawing = childrenOf(child);
      return {child, drawing.empty() ? 0 : drawing.front()};
    }
  return {};
}

// Whether they have gone within the deadline; what still runs of them then is killed,
// with their group.
inline bool goneWithin(const BoxProcesses& processes, std::chrono::seconds deadline) {
  const bool gone = waitUntil([&] { return !runs(processes.box) && !runs(processes.drawing); }, deadline);
  if (!gone && processes.box > 1 && processes.box != ::getpgrp()) ::kill(-processes.box, SIGKILL);
  return gone;
}

}  // namespace testsupport
