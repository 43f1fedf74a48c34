#include "platform/app/x11/Connection.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>

#include "runtime/Trace.h"
// Last: Xlib's macros (Bool among them) would reach the headers after it.
#include "platform/app/x11/Xlib.h"

namespace platform::app::native {

namespace {

// What an X server answers a connection with once it has as many clients as it takes.
constexpr std::string_view kFull = "Maximum number of clients reached";
// As much of what a connection says as is read back: a server's reason is a line.
constexpr std::size_t kSaidBytes = 4096;
// As much of a name as a line tells.
constexpr std::size_t kToldBytes = 120;

// A number of DISPLAY's: decimal digits alone, no larger than an int holds.
std::optional<int> displayNumber(std::string_view digits) {
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  int n = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return n;
}

// xcb's answer to a connection to the display from this process: 0 once it took it, else
// why not (XCB_CONN_ERROR and the others).
int connectionError(const char* display) {
  const Xlib& x = xlib();
  int screen = 0;
  xcb_connection_t* c = x.xcbConnect(display, &screen);
  const int error = x.xcbConnectionHasError(c);
  x.xcbDisconnect(c);
  return error;
}

struct Tried {
  std::optional<int> error;  // none where the try's end could not be told
  std::string said;          // what the try wrote on standard error
};

// A connection tried where its standard error goes to `said`: in a child, else here.
Tried tryConnection(const char* display, int said) {
  Tried t;
  const pid_t child = fork();
  if (child == 0) {
    dup2(said, STDERR_FILENO);
    _exit(connectionError(display));
  }
  if (child > 0) {
    int status = 0;
    pid_t waited = 0;
    while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
    }
    if (waited == child && WIFEXITED(status)) t.error = WEXITSTATUS(status);
  } else if (const int kept = dup(STDERR_FILENO); kept >= 0) {
    if (dup2(said, STDERR_FILENO) >= 0) {
      t.error = connectionError(display);
      dup2(kept, STDERR_FILENO);
    }
    close(kept);
  }
  char bytes[kSaidBytes];
  const ssize_t n = pread(said, bytes, sizeof bytes, 0);
  if (n > 0) t.said.assign(bytes, static_cast<std::size_t>(n));
  return t;
}

}  // namespace

std::string toldName(std::string_view value, bool quoted) {
  std::string_view head = value.substr(0, kToldBytes);
  // Cut between characters.
  while (head.size() < value.size() && !head.empty() && (static_cast<unsigned char>(value[head.size()]) & 0xC0) == 0x80)
    head.remove_suffix(1);
  std::string escaped;
  for (const char c : head) {
    if (quoted && (c == '"' || c == '\\')) escaped += '\\';
    escaped += c;
  }
  std::string told = runtime::printableText(escaped);
  if (quoted) told = '"' + told + '"';
  if (head.size() < value.size()) told += "... (" + std::to_string(value.size()) + " bytes)";
  return told;
}

std::optional<DisplayName> displayName(std::string_view value) {
  if (const std::size_t slash = value.rfind('/'); slash != std::string_view::npos) value.remove_prefix(slash + 1);
  const std::size_t colon = value.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view numbers = value.substr(colon + 1);
  const std::size_t dot = numbers.find('.');
  const std::optional<int> number = displayNumber(numbers.substr(0, dot));
  const std::optional<int> screen = dot == std::string_view::npos ? 0 : displayNumber(numbers.substr(dot + 1));
  if (!number || !screen) return std::nullopt;
  return DisplayName{*number, *screen};
}

NotTaken whyNotTaken(const char* display) {
  if (!display || !displayName(display)) return NotTaken::NamesNoDisplay;
  if (!xlib().connects) return NotTaken::Untold;
  const int said = memfd_create("skv-connection", MFD_CLOEXEC);
  if (said < 0) return NotTaken::Untold;
  const Tried t = tryConnection(display, said);
  close(said);
  // The server's reason is all a connection writes there.
  if (t.said.find(kFull) != std::string::npos) return NotTaken::Full;
  if (!t.said.empty()) return NotTaken::Refused;
  if (t.error == XCB_CONN_ERROR) return NotTaken::NobodyAnswers;
  if (t.error == XCB_CONN_CLOSED_INVALID_SCREEN) return NotTaken::NoSuchScreen;
  if (t.error == XCB_CONN_CLOSED_PARSE_ERR) return NotTaken::NamesNoDisplay;
  // It took this one: why it took none of the game's could not be told.
  return NotTaken::Untold;
}

}  // namespace platform::app::native
