#include "platform/app/waysout/XErrors.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/app/waysout/ProgramEnd.h"
#include "platform/app/x11/Connection.h"
#include "runtime/Trace.h"
// Last: Xlib's macros (Bool among them) would reach the headers after it.
#include "platform/app/x11/Xlib.h"

namespace platform::app {

namespace {

using native::xlib;

// Xlib calls the handlers on the thread that met the fault; the loop reads the flag.
std::atomic<bool> gRefused{false};
std::atomic<Display*> gGame{nullptr};
// Set in the process of an error box.
std::atomic<bool> gBox{false};
// Null where it was Xlib's own.
XErrorHandler gPreviousError = nullptr;
XIOErrorHandler gPreviousLost = nullptr;
bool gInstalled = false;

void tell(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

// The window system asks for the keyboard's focus once the window is mapped, where it
// saw no window manager; a manager that came up at the same moment maps the window's
// frame after it, and the server refuses the focus of a window not yet seen. The
// manager gives the focus itself, so the game plays on.
constexpr unsigned char kSetInputFocus = 42;

bool harmless(const XErrorEvent& error) { return error.request_code == kSetInputFocus && error.error_code == BadMatch; }

int onRefused(Display* display, XErrorEvent* error) {
  if (gBox.load()) return 0;
  if (gPreviousError && display != gGame.load()) return gPreviousError(display, error);
  if (harmless(*error)) return 0;
  if (gRefused.exchange(true)) return 0;
  // The server's name for the error, as Xlib's own report gives it; no request is made.
  char name[256] = "";
  xlib().getErrorText(display, error->error_code, name, sizeof name);
  tell(runtime::printableText("The X server refused the game's request " + std::to_string(error->request_code) + "." +
                              std::to_string(error->minor_code) + ": " + name + ". The game ends.") +
       "\n");
  return 0;
}

// What is said of a lost connection to the server of that name.
std::string lostLine(const char* name) {
  return runtime::printableText("The connection to the X server " + native::toldName(name ? name : "") +
                                " was lost. The game ends.") +
         "\n";
}

int onLost(Display* display) {
  // The box's own connection (xkill of the box, the server gone) or the game's, which
  // the box's process only inherited: the box goes, and the game, which watches its
  // own, says what it has to say.
  if (gBox.load()) ProgramEnd::atOnce(ProgramEnd::kDone);
  tell(lostLine(display ? DisplayString(display) : nullptr));
  ProgramEnd::atOnce(ProgramEnd::kServerLost);
}

// ---- a lost server's faults ----

// The process's connections to an X server, as the guard found them, and what it says
// should the server end under them; read by the fault's handler, which may take no lock.
constexpr int kMostConnections = 16;
int gConnections[kMostConnections];
int gConnectionCount = 0;
std::string gLostLine;
struct sigaction gBefore[2];
constexpr int kFaults[2] = {SIGSEGV, SIGBUS};

// Whether the descriptor is a connection to an X server: a stream socket to one's local
// socket (/tmp/.X11-unix/X<n>, as a file or an abstract name) or to its TCP port (6000
// and the display's number).
bool toAnXServer(int fd) {
  sockaddr_storage peer{};
  socklen_t length = sizeof peer;
  if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) return false;
  constexpr int kFirstPort = 6000, kLastPort = 6063;
  switch (peer.ss_family) {
    case AF_UNIX: {
      const auto& local = reinterpret_cast<const sockaddr_un&>(peer);
      const std::size_t size = std::min<std::size_t>(length - offsetof(sockaddr_un, sun_path), sizeof local.sun_path);
      return std::string_view(local.sun_path, size).find("/.X11-unix/X") != std::string_view::npos;
    }
    case AF_INET: {
      const int port = ntohs(reinterpret_cast<const sockaddr_in&>(peer).sin_port);
      return port >= kFirstPort && port <= kLastPort;
    }
    case AF_INET6: {
      const int port = ntohs(reinterpret_cast<const sockaddr_in6&>(peer).sin6_port);
      return port >= kFirstPort && port <= kLastPort;
    }
    default: return false;
  }
}

// Whether the other end has closed one of the connections, or it was shut: the server
// is gone. Only calls a signal's handler may make.
bool aConnectionClosed() {
  for (int i = 0; i < gConnectionCount; ++i) {
    pollfd p{gConnections[i], POLLRDHUP, 0};
    if (poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL))) return true;
  }
  return false;
}

// The end of a lost connection, from a signal's handler too.
void endAsLost() {
  const ssize_t written = write(STDERR_FILENO, gLostLine.data(), gLostLine.size());
  (void)written;
  ProgramEnd::atOnce(ProgramEnd::kServerLost, ProgramEnd::From::Signal);
}

void onFault(int sig, siginfo_t* info, void*) {
  if (aConnectionClosed()) endAsLost();
  // The program's own: the handler before takes it as the faulting instruction runs
  // again; one sent by another process is sent anew, and comes as this returns.
  sigaction(sig, &gBefore[sig == SIGSEGV ? 0 : 1], nullptr);
  if (info->si_code <= 0) raise(sig);
}

}  // namespace

void XErrors::install() {
  gRefused = false;
  if (gInstalled || !xlib().handlers) return;
  // Xlib gives its own handler back for null: which is the one before is known so.
  const XErrorHandler before = xlib().setErrorHandler(nullptr);
  const XErrorHandler xlibsOwn = xlib().setErrorHandler(onRefused);
  gPreviousError = before == xlibsOwn ? nullptr : before;
  gPreviousLost = xlib().setIOErrorHandler(onLost);
  gInstalled = true;
}

void XErrors::uninstall() {
  if (!gInstalled) return;
  xlib().setErrorHandler(gPreviousError);
  xlib().setIOErrorHandler(gPreviousLost);
  gGame = nullptr;
  gInstalled = false;
}

void XErrors::watch(_XDisplay* connection) { gGame = connection; }

bool XErrors::refused() { return gRefused.load(); }

int XErrors::watchedConnection() {
  Display* game = gGame.load();
  return game ? ConnectionNumber(game) : -1;
}

void XErrors::connectionClosed() {
  if (Display* game = gGame.load()) onLost(game);
}

void XErrors::markBoxProcess() { gBox = true; }

XErrors::LostServerFaults::LostServerFaults() {
  gConnectionCount = 0;
  const long open = std::clamp(sysconf(_SC_OPEN_MAX), 0L, 1024L);
  for (int fd = 0; fd < open && gConnectionCount < kMostConnections; ++fd)
    if (toAnXServer(fd)) gConnections[gConnectionCount++] = fd;
  gLostLine = lostLine(std::getenv("DISPLAY"));
  struct sigaction action {};
  action.sa_sigaction = onFault;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < 2; ++i) sigaction(kFaults[i], &action, &gBefore[i]);
}

void XErrors::LostServerFaults::endIfLost() const {
  if (aConnectionClosed()) endAsLost();
}

XErrors::LostServerFaults::~LostServerFaults() {
  for (int i = 0; i < 2; ++i) sigaction(kFaults[i], &gBefore[i], nullptr);
}

}  // namespace platform::app
