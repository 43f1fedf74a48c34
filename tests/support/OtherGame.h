// Another game's hold of a data folder, as a running game takes it: its own lock of
// the folder's lock file. Let go when the object goes.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "platform/store/StoreFiles.h"

namespace testsupport {

class OtherGame {
 public:
  explicit OtherGame(const std::filesystem::path& folder)
      : fd_(::open((folder / platform::store::StoreFiles::kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {}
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
