#include "platform/app/waysout/XErrors.h"

#include <atomic>
#include <cstdio>
#include <string>

#include "platform/app/waysout/ProgramEnd.h"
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

int onRefused(Display* display, XErrorEvent* error) {
  if (gBox.load()) return 0;
  if (gPreviousError && display != gGame.load()) return gPreviousError(display, error);
  if (gRefused.exchange(true)) return 0;
  // The server's name for the error, as Xlib's own report gives it; no request is made.
  char name[256] = "";
  xlib().getErrorText(display, error->error_code, name, sizeof name);
  tell(runtime::printableText("The X server refused the game's request " + std::to_string(error->request_code) + "." +
                              std::to_string(error->minor_code) + ": " + name + ". The game ends.") +
       "\n");
  return 0;
}

int onLost(Display* display) {
  // The box's own connection (xkill of the box, the server gone) or the game's, which
  // the box's process only inherited: the box goes, and the game, which watches its
  // own, says what it has to say.
  if (gBox.load()) ProgramEnd::atOnce(ProgramEnd::kDone);
  const char* name = display ? DisplayString(display) : nullptr;
  tell(runtime::printableText(std::string("The connection to the X server ") + (name ? name : "") +
                              " was lost. The game ends.") +
       "\n");
  ProgramEnd::atOnce(ProgramEnd::kServerLost);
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

}  // namespace platform::app
