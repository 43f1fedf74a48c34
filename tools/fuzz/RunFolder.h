// The folder a fuzz target's run keeps its files in, named by its process. A run
// killed in an input (a crash, a timeout, kill -9) cannot remove its own: the next run
// removes every one whose process is gone.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fuzzrun {

// `beside / (prefix + this process)`, not made; the folders of that name whose process
// is gone are removed first.
inline std::filesystem::path runFolder(const std::filesystem::path& beside, const std::string& prefix) {
  std::error_code ec;
  std::vector<std::filesystem::path> gone;
  for (const auto& entry : std::filesystem::directory_iterator(beside, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string process = name.substr(prefix.size());
    if (process.size() > 9 || process.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(process));
    if (pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH)) gone.push_back(entry.path());
  }
  for (const std::filesystem::path& folder : gone) std::filesystem::remove_all(folder, ec);
  return beside / (prefix + std::to_string(::getpid()));
}

}  // namespace fuzzrun
