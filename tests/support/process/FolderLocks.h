// Whether a process holds a lock of a file or folder, as a game holds its data folder;
// and a program other than a game that holds one, as a shell's flock does.
#pragma once

#include <sys/types.h>

#include <algorithm>
#include <filesystem>

#include "platform/files/OpenFolder.h"
#include "support/process/ChildProcess.h"
#include "support/process/Processes.h"

namespace testsupport {

inline bool holdsLock(pid_t pid, const std::filesystem::path& file) {
  const auto what = platform::files::OpenFolder::identityOf(file);
  if (!what) return false;
  const auto holders = platform::files::OpenFolder::lockHolders();
  const auto [from, to] = holders.equal_range(*what);
  return std::any_of(from, to, [&](const auto& h) { return h.second == pid; });
}

// `flock --close FILE sleep 120` as a child: flock holds the lock (its command, which it
// waits for, holds none) until the object goes, which kills both, however the test
// ends.
class FlockHolder {
 public:
  explicit FlockHolder(const std::filesystem::path& file)
      : flock_(startProcess({"flock", "--close", file.string(), "sleep", "120"}, environmentWith({}))) {
    const pid_t pid = flock_.pid();
    held_ = pid > 0 && waitUntil([&] { return holdsLock(pid, file) || !runs(pid); }) && holdsLock(pid, file);
  }

  // flock's process; 0 when it did not start.
  pid_t pid() const { return flock_.pid(); }
  // Whether it took the lock.
  bool holds() const { return held_; }

 private:
  ChildProcess flock_;
  bool held_ = false;
};

}  // namespace testsupport
