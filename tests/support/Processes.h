// What a test reads of other processes from /proc: their parent and whether they
// still run, and a wait for a condition with a deadline (for a machine under load,
// never a timing to hold).
#pragma once

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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

// Whether the condition came true within the deadline.
inline bool waitUntil(const std::function<bool()>& condition,
                      std::chrono::seconds deadline = std::chrono::seconds(60)) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace testsupport
