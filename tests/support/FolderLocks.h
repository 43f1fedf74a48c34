// Whether a process holds a lock of a file or folder, as a game holds its data folder.
#pragma once

#include <sys/types.h>

#include <algorithm>
#include <filesystem>

#include "platform/files/OpenFolder.h"

namespace testsupport {

inline bool holdsLock(pid_t pid, const std::filesystem::path& file) {
  const auto what = platform::files::OpenFolder::identityOf(file);
  if (!what) return false;
  const auto holders = platform::files::OpenFolder::lockHolders();
  const auto [from, to] = holders.equal_range(*what);
  return std::any_of(from, to, [&](const auto& h) { return h.second == pid; });
}

}  // namespace testsupport
