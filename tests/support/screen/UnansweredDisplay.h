// Displays of a test's own that nobody answers on, for a program that is to find out
// that no player could see its window: an X display whose server was stopped, or at
// whose socket nobody listens, and a Wayland display whose socket nobody listens on; and
// one whose server answers, with a refusal, every client without its authorization.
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
#include <random>
#include <string>

#include "support/files/TempFolder.h"
#include "support/process/ChildProcess.h"
#include "support/process/Processes.h"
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

// A display whose server the test ends, under a program that may still connect there:
// its number held from then on as servers hold theirs, so that no server of another test
// takes it meanwhile and the program finds nobody there. A server that starts with
// -displayfd takes the first number whose sockets it can bind, lock file or none: the
// ended server's abstract socket, free once it is gone, is taken at once by a deaf one
// of the test's; and a lock file names the test's process, which a server started by
// number passes over. All goes when the object goes.
class EndedServer {
 public:
  // Ends the screen's server with the signal (SIGKILL should it outlast it); held() is
  // false should another server have taken the number first.
  EndedServer(VirtualScreen& screen, int signal) : number_(std::stoi(screen.name().substr(1))) {
    // From before the server's end, and again after it: a server that ends of SIGTERM
    // takes its lock file away as it goes.
    if (!lock()) return;
    screen.endServer(signal);
    abstract_ = std::make_unique<DeafSocket>(std::string(1, '\0') + xdisplays::socketFile(number_));
    held_ = abstract_->bound() && lock();
    // Another's now, its socket file too: only the lock file is the test's.
    if (!held_) unlock();
  }
  ~EndedServer() {
    if (!held_) return;
    // The socket file a server killed leaves behind, with nobody behind it.
    std::error_code ec;
    std::filesystem::remove(xdisplays::socketFile(number_), ec);
    unlock();
  }
  EndedServer(const EndedServer&) = delete;
  EndedServer& operator=(const EndedServer&) = delete;

  bool held() const { return held_; }
  // The DISPLAY value: ":N".
  std::string name() const { return ":" + std::to_string(number_); }

 private:
  // Written beside and renamed over.
  bool lock() const {
    const std::string mine = xdisplays::lockFile(number_) + ".skv";
    std::ofstream(mine) << xdisplays::lockText();
    return std::rename(mine.c_str(), xdisplays::lockFile(number_).c_str()) == 0;
  }
  void unlock() const {
    std::error_code ec;
    std::filesystem::remove(xdisplays::lockFile(number_), ec);
  }

  int number_;
  std::unique_ptr<DeafSocket> abstract_;
  bool held_ = false;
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
    // A stopped server's number goes with the server's end.
    if (number_ < 0 || stopped_) return;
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
  static constexpr const char* kSockets = xdisplays::kSockets;
  // Far above the numbers X servers take first, which start at 0.
  static constexpr int kFirst = 700, kLast = 999;
  static constexpr int kServerTries = 3;

  static std::string lockFile(int n) { return xdisplays::lockFile(n); }
  static std::string socketFile(int n) { return xdisplays::socketFile(n); }
  static std::string lockText() { return xdisplays::lockText(); }

  // Should another server have taken the number of the one stopped, the test stops one
  // more of its own.
  void stopAServer() {
    for (int tries = 0; tries < kServerTries; ++tries) {
      VirtualScreen screen(64, 64, false, 24, DisplayNumber::Far);
      if (!screen.running()) return (void)(error_ = "no server to stop: " + screen.error());
      stopped_ = std::make_unique<EndedServer>(screen, SIGKILL);
      if (stopped_->held()) return (void)(number_ = std::stoi(stopped_->name().substr(1)));
    }
    stopped_.reset();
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
  std::unique_ptr<EndedServer> stopped_;
  std::unique_ptr<DeafSocket> abstract_, file_;
  std::string error_;
};

// An X server of the test's own that takes only clients with its cookie (as a desktop's
// server takes only its user's programs, which read the cookie from their XAUTHORITY):
// any other is refused, told so by the server. The cookie is in a folder of the test's
// own, where XAUTHORITY names no file.
class RefusingXDisplay {
 public:
  RefusingXDisplay() {
    std::random_device random;
    std::string cookie;
    for (int i = 0; i < 32; ++i) cookie += "0123456789abcdef"[random() % 16];
    const std::string file = (folder_.path / "cookie").string();
    if (ChildProcess::exitCodeOf({"xauth", "-q", "-f", file, "add", ":0", ".", cookie}, environmentWith({})) != 0) {
      error_ = "xauth made no cookie";
      return;
    }
    number_ = startXvfb(server_, {"-auth", file, "-screen", "0", "64x64x24"});
    if (number_ < 0) error_ = "Xvfb did not start";
  }
  bool ready() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  std::string name() const { return ":" + std::to_string(number_); }
  // What XAUTHORITY names for a client that has no cookie of the server's.
  std::string noAuthority() const { return (folder_.path / "none").string(); }

 private:
  TempFolder folder_;
  ChildProcess server_;
  int number_ = -1;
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
