// Another game's hold of a data folder, as a running game takes it: its own lock of
// the folder itself. Let go when the object goes.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

namespace testsupport {

class OtherGame {
 public:
  explicit OtherGame(const std::filesystem::path& folder)
      : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~OtherGame() {
    if (fd_ >= 0) ::close(fd_);
  }
  OtherGame(const OtherGame&) = delete;
  OtherGame& operator=(const OtherGame&) = delete;
  // Takes the folder; false when another holds it.
  bool holds() const { return fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }

 private:
  int fd_;
};

}  // namespace testsupport
