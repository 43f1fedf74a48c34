#include "platform/app/Application.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Trace.h"
#include "platform/app/Devices.h"
#include "platform/app/box/BoxProcess.h"
#include "platform/app/box/ErrorBox.h"
#include "platform/app/waysout/ProgramEnd.h"
#include "platform/app/waysout/StopSignals.h"
#include "platform/app/waysout/XErrors.h"
#include "platform/app/x11/Connection.h"
#include "platform/input/InputDevices.h"
#include "platform/store/StoreFiles.h"
#include "runtime/Trace.h"

namespace platform::app {

namespace {
// Read at exit, on whichever thread calls exit().
std::atomic<Application*> gCurrent{nullptr};

// An exit() from inside the run (a library's own fatal path) would run the exit
// handlers under the frame or the call that is still running: they would free the
// game, the window and the sound it runs in, while the sound's thread plays on. While
// an application lives, the process ends there, with the code exit() was given.
void endAtOnceWhileRunning(int status, void*) {
  if (gCurrent.load()) ProgramEnd::atOnce(status);
}

// Exit handlers run the last one first: registered again once the loop runs, it also
// comes before those of what the start-up loaded (the GL driver's among them).
void registerEndAtOnce() { on_exit(endAtOnceWhileRunning, nullptr); }

// The bounds of the game window's display (of the first without a window), in whose
// work area the box stands; none when SDL cannot tell.
WindowPlacement::Rect displayOf(SDL_Window* window) {
  SDL_Rect b{0, 0, 0, 0};
  if (SDL_WasInit(SDL_INIT_VIDEO))
    SDL_GetDisplayBounds(window ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0, &b);
  return {b.x, b.y, b.w, b.h};
}

void showErrorBox(const std::string& title, const std::string& text) {
  // The box is modal and the program is ending on an error: a terminating signal
  // ends it as a signal does, at once, and not as a way out that gives 0.
  StopSignals::endAtOnceFromNow();
  Application* app = gCurrent.load();
  // A start that found no display to show a window on has none for a box either: what it
  // said on standard error is all, and no box is tried where it cannot show (an X server
  // that refused the game would refuse each box, and say so each time).
  if (app && !app->noDisplay().empty()) return;
  // A game that cannot play on holds no save while its box waits: another game started
  // meanwhile saves as ever. Before the box's process, which would keep the lock.
  store::StoreFiles::letGoOfDataFolder();
  SDL_Window* parent = app && app->window() ? app->window()->sdlWindow() : nullptr;
  const WindowPlacement::Rect display = displayOf(parent);
  // Ours on an X display; SDL's elsewhere.
  auto show = [&] {
    if (!ErrorBox::show(title, text, display))
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), parent);
  };
  // From a child that ends with the game, with whatever SDL forks for its box; the game
  // ends at once should its own connection to the X server be lost meanwhile (xkill of
  // its window, the server gone).
  const BoxProcess::Watch connection{XErrors::watchedConnection(), XErrors::connectionClosed};
  const bool shown = BoxProcess::run(
      [&] {
        XErrors::markBoxProcess();
        show();
      },
      connection);
  if (!shown) show();
}

Application::MessageBoxFn gMessageBox = showErrorBox;

// An environment variable's value; null when it is not set or empty.
const char* named(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value ? value : nullptr;
}

// SDL's video drivers that draw into memory and show nothing: SDL falls back to one
// when no display it knows answers.
bool showsNothing(const char* driver) {
  for (const char* unseen : {"offscreen", "dummy", "evdev"})
    if (driver && std::strcmp(driver, unseen) == 0) return true;
  return false;
}

// What is said of an X display that took no connection of the game's: why, what to do
// about it, and whether that was that nobody answers there.
struct XDisplayWords {
  std::string why{}, advice{};
  bool nobody = false;
};

XDisplayWords xDisplayWords(const char* x11) {
  using native::NotTaken;
  const std::string server = "the X server on DISPLAY=" + native::toldName(x11);
  switch (native::whyNotTaken(x11)) {
    case NotTaken::NamesNoDisplay:
      return {"DISPLAY is " + native::toldName(x11, true) +
              ", which names no display (one is named as :0, or host:0.1)"};
    case NotTaken::Refused:
      return {server + " refused the game's connection",
              "; start the game as the user whose desktop it is, or with XAUTHORITY naming that user's authority file"};
    case NotTaken::Full:
      return {server + " has no room for another program: it has as many clients as it takes",
              "; close some of the programs on that display, then start the game again"};
    case NotTaken::NoSuchScreen: return {server + " has no screen " + std::to_string(native::displayName(x11)->screen)};
    case NotTaken::NobodyAnswers: return {"no X server answers on DISPLAY=" + native::toldName(x11), "", true};
    case NotTaken::Untold: break;
  }
  return {"no X server answers on DISPLAY=" + native::toldName(x11) +
          ", or the one there refused the game's connection (which, the game could not tell)"};
}

// The displays the environment names that did not answer, or refused the game, and why.
std::string unanswered(const char* x11, const char* wayland) {
  const XDisplayWords x = x11 ? xDisplayWords(x11) : XDisplayWords{};
  std::string said = x.why;
  if (wayland)
    said += (said.empty() ? "no Wayland compositor answers"
             : x.nobody   ? ", nor a Wayland compositor"
                          : ", and no Wayland compositor answers") +
            std::string(" on WAYLAND_DISPLAY=") + native::toldName(wayland);
  return said + x.advice;
}

// Wayland's client library says that a session without a runtime folder has none, as it
// looks for a compositor there: named by neither WAYLAND_DISPLAY nor that folder, none
// can answer, and SDL is kept from looking (its other drivers in their order).
void passOverWaylandWhereNoneCanAnswer() {
  if (named("WAYLAND_DISPLAY") || named("XDG_RUNTIME_DIR")) return;
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
    if (const char* d = SDL_GetVideoDriver(i); d && std::strcmp(d, "wayland") != 0)
      drivers += (drivers.empty() ? "" : ",") + std::string(d);
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}
}  // namespace

Application::Application() : devices_(std::make_unique<Devices>()) {
  static const bool guarded = (registerEndAtOnce(), true);
  (void)guarded;
  XErrors::install();
  startVideo();
  gCurrent = this;
}

void Application::startVideo() {
  const bool chosen = named("SDL_VIDEODRIVER");
  const char* x11 = named("DISPLAY");
  const char* wayland = named("WAYLAND_DISPLAY");
  if (!chosen && !x11 && !wayland) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    noDisplay_ = std::string("no display to show a window on (DISPLAY is ") +
                 (std::getenv("DISPLAY") ? "empty" : "not set") + ")";
  }
  if (!chosen) passOverWaylandWhereNoneCanAnswer();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) == 0) {
    video_ = true;
  } else {
    trace(2, std::string("No video: ") + SDL_GetError());
    if (noDisplay_.empty()) noDisplay_ = std::string("no video driver could start (") + SDL_GetError() + ")";
    SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS);
  }
  // A display that is named but does not answer (its server ended, a socket nobody
  // listens on) leaves SDL on a driver of its own choosing that shows nothing; one
  // asked for by name is what was wanted (the tests', a headless run's).
  if (video_ && !chosen && noDisplay_.empty() && showsNothing(SDL_GetCurrentVideoDriver()))
    noDisplay_ = unanswered(x11, wayland);
}

std::string Application::noGL() {
  if (!video_ || glLoaded_) return {};
  // SDL and the GL driver speak to the server on connections of their own meanwhile.
  const XErrors::LostServerFaults lost;
  glLoaded_ = SDL_GL_LoadLibrary(nullptr) == 0;
  if (glLoaded_) return {};
  lost.endIfLost();
  return SDL_GetError();
}

Application::~Application() {
  // The devices close while SDL still runs.
  devices_.reset();
  window_.reset();
  if (glLoaded_) SDL_GL_UnloadLibrary();
  Application* self = this;
  gCurrent.compare_exchange_strong(self, nullptr);
  SDL_Quit();
  XErrors::uninstall();
}

Application* Application::current() { return gCurrent; }

Window* Application::createWindow(const WindowAttributes& attributes) {
  if (window_) return window_.get();
  window_.reset(new Window(this, attributes));
  return window_.get();
}

uint64_t Application::getTimer() const {
  if (virtual_) return static_cast<uint64_t>(virtualBase_ + virtualFrames_ * 1000.0 / virtualRate_);
  if (clock_) return clock_();
  return SDL_GetTicks64();
}

void Application::useVirtualClock() {
  virtual_ = true;
  virtualBase_ = 0;
  virtualFrames_ = 0;
  virtualRate_ = 1000.0 / frameStep();
}

void Application::advanceVirtualClock() {
  // Counted in frames at one rate, so frame n of 65 a second is exactly n * 1000 / 65 ms.
  double rate = 1000.0 / frameStep();
  if (rate != virtualRate_) {
    virtualBase_ += virtualFrames_ * 1000.0 / virtualRate_;
    virtualFrames_ = 0;
    virtualRate_ = rate;
  }
  ++virtualFrames_;
}

void Application::quit(int exitCode) {
  quit_ = true;
  exitCode_ = exitCode;
}

void Application::pollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    onEvent.dispatch(&e);
    if (e.type == SDL_QUIT) {
      quit(ProgramEnd::kDone);
    } else if (e.type == SDL_WINDOWEVENT && window_) {
      window_->handleWindowEvent(&e);
      if (window_->closed()) quit(ProgramEnd::kDone);
    }
  }
}

double Application::frameStep() const {
  double fps = window_ ? window_->frameRate() : 60.0;
  return 1000.0 / (fps > 0 ? fps : 60.0);
}

void Application::runFrame() {
  if (virtual_) advanceVirtualClock();
  if (!window_) return;
  InputDevices::lookAtPointer(window_->sdlWindow());
  window_->stage()->dispatchEnterFrame();
  if (drawFrames_) window_->render();
}

void Application::frame() {
  pollEvents();
  runFrame();
}

int Application::exec() {
  static const bool guarded = (registerEndAtOnce(), true);
  (void)guarded;
  const StopSignals::Loop loop;
  double next = static_cast<double>(getTimer());
  while (!quit_) {
    pollEvents();
    if (StopSignals::asked()) quit(ProgramEnd::kDone);
    if (XErrors::refused()) quit(ProgramEnd::kServerRefused);
    if (quit_) break;
    if (virtual_) {
      runFrame();
      continue;
    }
    double step = frameStep();
    double now = static_cast<double>(getTimer());
    if (now >= next) {
      next += step;
      if (now > next + 4 * step) next = now + step;  // fell behind: do not race to catch up
      runFrame();
    } else {
      SDL_Delay(static_cast<uint32_t>(std::min(next - now, 5.0)));
    }
  }
  onExit.dispatch();
  return exitCode_;
}

void Application::showMessageBox(const std::string& title, const std::string& text) {
  // On standard error first, for a terminal or a log, and in case no box can show; what
  // came from outside in it (a path, a name) with its control bytes written out.
  const std::string line = runtime::printableText(title + ": " + text, true) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
  if (gMessageBox) gMessageBox(title, text);
}

void Application::setMessageBox(MessageBoxFn show) { gMessageBox = show; }

std::string Application::basePath() {
  char* path = SDL_GetBasePath();
  if (!path) return {};
  std::string out = path;
  SDL_free(path);
  return out;
}

void Application::fatalError(const std::string& text) {
  showMessageBox("Error", text);
  std::exit(ProgramEnd::kError);
}

}  // namespace platform::app
