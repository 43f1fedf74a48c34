// Displays of a test's own that nobody answers on, for a program that is to find out
// that no player could see its window: an X display whose server was stopped, or at
// whose socket nobody listens, and a Wayland display whose socket nobody listens on.
// An X display's number is held as X servers hold theirs, so that no server of another
// test takes it meanwhile: by a lock file that names a live process (the test's), and
// by its abstract socket, bound by the test; the Wayland socket lies in a folder of the
// test's own. Nobody's display is touched.
// A connection to any of them is refused at once. All goes when the object goes.
#pragma once

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "support/files/TempFolder.h"
#include "support/screen/VirtualScreen.h"

namespace testsupport {

// A Unix socket bound at a path (an abstract one when it starts with '\0') that never
// listens: a connect there is refused.
class DeafSocket {
 public:
  explicit DeafSocket(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (fd_ < 0 || path.size() >= sizeof address.sun_path) return;
    std::memcpy(address.sun_path, path.data(), path.size());
    bound_ = ::bind(fd_, reinterpret_cast<const sockaddr*>(&address),
                    static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size())) == 0;
  }
  ~DeafSocket() {
    if (fd_ >= 0) ::close(fd_);
  }
  DeafSocket(const DeafSocket&) = delete;
  DeafSocket& operator=(const DeafSocket&) = delete;
  bool bound() const { return bound_; }

 private:
  int fd_;
  bool bound_ = false;
};

// An X display of the test's own that no server answers on.
class UnansweredXDisplay {
 public:
  enum class Shape {
    // A server of the test's own ran there and was killed: its socket file stays, with
    // nobody behind it, as a server's crash leaves it (nobody's abstract socket either).
    ServerStopped,
    // A socket nobody listens on stands where the server's would.
    NobodyListens,
  };

  explicit UnansweredXDisplay(Shape shape) {
    std::filesystem::create_directories(kSockets);
    ::chmod(kSockets, 01777);
    if (shape == Shape::ServerStopped) stopAServer();
    else standDeafSockets();
  }
  ~UnansweredXDisplay() {
    if (number_ < 0) return;
    std::error_code ec;
    std::filesystem::remove(socketFile(number_), ec);
    std::filesystem::remove(lockFile(number_), ec);
  }
  UnansweredXDisplay(const UnansweredXDisplay&) = delete;
  UnansweredXDisplay& operator=(const UnansweredXDisplay&) = delete;

  bool ready() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // The DISPLAY value: ":N".
  std::string name() const { return ":" + std::to_string(number_); }

 private:
  static constexpr const char* kSockets = "/tmp/.X11-unix";
  // Far above the numbers X servers take first, which start at 0.
  static constexpr int kFirst = 700, kLast = 999;
  static constexpr int kServerTries = 3;

  static std::string lockFile(int n) { return "/tmp/.X" + std::to_string(n) + "-lock"; }
  static std::string socketFile(int n) { return std::string(kSockets) + "/X" + std::to_string(n); }
  // The lock file's text as an X server writes it: its pid in 10 columns.
  static std::string lockText() {
    std::string pid = std::to_string(::getpid());
    return std::string(pid.size() < 10 ? 10 - pid.size() : 0, ' ') + pid + "\n";
  }

  // A server that starts with -displayfd takes the first number whose sockets it can
  // bind, lock file or none: the stopped server's abstract socket, free once it is gone,
  // is taken at once by a deaf one of the test's. Should another server have come first,
  // the test stops one more of its own.
  void stopAServer() {
    for (int tries = 0; tries < kServerTries; ++tries) {
      VirtualScreen screen(64, 64, false);
      if (!screen.running()) return (void)(error_ = "no server to stop: " + screen.error());
      const int n = std::stoi(screen.name().substr(1));
      // The lock file names the test's process from before the server's end, written
      // beside and renamed over: a server started by number passes over it.
      const std::string mine = lockFile(n) + ".skv";
      std::ofstream(mine) << lockText();
      if (std::rename(mine.c_str(), lockFile(n).c_str()) != 0)
        return (void)(error_ = "the server's lock file stayed its own");
      screen.endServer(SIGKILL);
      abstract_ = std::make_unique<DeafSocket>(std::string(1, '\0') + socketFile(n));
      if (abstract_->bound()) return (void)(number_ = n);
      // Another's now, its socket file too: only the lock file is the test's.
      std::error_code ec;
      std::filesystem::remove(lockFile(n), ec);
    }
    error_ = "other servers took the number of each server stopped";
  }

  void standDeafSockets() {
    for (int n = kFirst; n <= kLast; ++n) {
      const int fd = ::open(lockFile(n).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
      if (fd < 0) continue;
      const std::string text = lockText();
      const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
      ::close(fd);
      number_ = n;
      // Xlib tries the abstract socket first, then the file.
      abstract_ = std::make_unique<DeafSocket>(std::string(1, '\0') + socketFile(n));
      if (written && !std::filesystem::exists(socketFile(n)) && abstract_->bound()) {
        file_ = std::make_unique<DeafSocket>(socketFile(n));
        if (!file_->bound()) error_ = "no socket at " + socketFile(n);
        return;
      }
      // Another's, without a lock file: left to it.
      abstract_.reset();
      std::error_code ec;
      std::filesystem::remove(lockFile(n), ec);
      number_ = -1;
    }
    error_ = "no display number free from " + std::to_string(kFirst) + " to " + std::to_string(kLast);
  }

  int number_ = -1;
  std::unique_ptr<DeafSocket> abstract_, file_;
  std::string error_;
};

// A Wayland display nobody listens on: a socket in a folder of the test's own, named by
// its whole path. The folder (mode 700, as a session's) stands for the session's runtime
// folder (XDG_RUNTIME_DIR), where a Wayland client looks for its display by default.
class UnansweredWaylandDisplay {
 public:
  UnansweredWaylandDisplay() : socket_((folder_.path / "wayland-skv").string()) {}
  bool ready() const { return socket_.bound(); }
  // The WAYLAND_DISPLAY value.
  std::string name() const { return (folder_.path / "wayland-skv").string(); }
  std::string runtimeFolder() const { return folder_.path.string(); }

 private:
  TempFolder folder_;
  DeafSocket socket_;
};

}  // namespace testsupport
