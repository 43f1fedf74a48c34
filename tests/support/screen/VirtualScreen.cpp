#include "support/screen/VirtualScreen.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/process/Processes.h"

namespace testsupport {

namespace {

// Starts a program with the test's environment and these entries on top, its output
// thrown away. 0 when it could not start.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
  return startProcess(args, environmentWith(extraEnv));
}

// A window's property of 32-bit items, or none.
std::vector<unsigned long> property(Display* d, Window w, const char* name, Atom type) {
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> out;
  if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 16, False, type, &actual, &format, &count, &after,
                         &data) == Success &&
      data && format == 32) {
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    out.assign(items, items + count);
  }
  if (data) XFree(data);
  return out;
}

// A window can go between the moment it is listed and the moment it is read (a box
// closing, a program ending): the request then fails, and the test reads nothing
// rather than the default handler ending the test.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

bool viewable(Display* d, Window w) {
  XWindowAttributes a{};
  return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
}

bool exists(Display* d, Window w) {
  XWindowAttributes a{};
  return XGetWindowAttributes(d, w, &a) != 0;
}

// The window's parent; 0 when it cannot be told.
Window parentOf(Display* d, Window w) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(d, w, &root, &parent, &children, &count)) return 0;
  if (children) XFree(children);
  return parent;
}

// The first window below `from` (itself included) that the test accepts, depth first.
Window findBelow(Display* d, Window from, const std::function<bool(Window)>& accept) {
  if (accept(from)) return from;
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(d, from, &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) found = findBelow(d, children[i], accept);
  if (children) XFree(children);
  return found;
}

}  // namespace

VirtualScreen::VirtualScreen(int width, int height, bool windowManager, int depth, DisplayNumber number,
                             const std::vector<std::string>& serverOptions)
    : VirtualScreen(width, height, windowManager ? WindowManager::Openbox : WindowManager::NoManager, depth, number,
                    serverOptions) {}

VirtualScreen::VirtualScreen(int width, int height, WindowManager manager, int depth, DisplayNumber number,
                             const std::vector<std::string>& serverOptions) {
  if (!startServer(width, height, depth, number, serverOptions)) return;
  if (manager != WindowManager::NoManager && !startWindowManager(manager)) {
    XCloseDisplay(display_);
    display_ = nullptr;
  }
}

std::string nameOf(WindowManager manager) {
  switch (manager) {
    case WindowManager::Openbox: return "openbox";
    case WindowManager::Fluxbox: return "fluxbox";
    case WindowManager::NoManager: break;
  }
  return "no window manager";
}

VirtualScreen::~VirtualScreen() {
  for (Display* filler : fillers_) XCloseDisplay(filler);
  if (display_) XCloseDisplay(display_);
  manager_.end(SIGTERM);
  server_.end(SIGTERM);
  if (!managerConfig_.empty()) std::filesystem::remove_all(managerConfig_);
}

namespace {

// One start of Xvfb, on `display` (":N") or, empty, on the first number it can take.
int startXvfbOn(ChildProcess& server, const std::string& display, const std::vector<std::string>& options) {
  // Xvfb writes the number of the display it took to the descriptor once it serves.
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) return -1;
  fcntl(ready[1], F_SETFD, 0);
  std::vector<std::string> words{"Xvfb", "-displayfd", std::to_string(ready[1]), "-nolisten", "tcp"};
  if (!display.empty()) words.insert(words.begin() + 1, display);
  words.insert(words.end(), options.begin(), options.end());
  server = ChildProcess(spawn(words, {}));
  close(ready[1]);
  std::string number;
  pollfd p{ready[0], POLLIN, 0};
  char c = 0;
  while (server.pid() && number.find('\n') == std::string::npos &&
         poll(&p, 1, Patience::forPoll(Patience::serverToStart)) > 0 && read(ready[0], &c, 1) == 1)
    number += c;
  close(ready[0]);
  if (server.pid() && number.find('\n') != std::string::npos) return std::stoi(number);
  server.end();
  return -1;
}

}  // namespace

int startXvfb(ChildProcess& server, const std::vector<std::string>& options, DisplayNumber number) {
  if (number == DisplayNumber::First) return startXvfbOn(server, "", options);
  // A number picked at random among many, tried again where another server holds it (the
  // server refuses to start there).
  constexpr int kFirst = 1000, kCount = 8000, kTries = 8;
  std::random_device random;
  for (int tries = 0; tries < kTries; ++tries) {
    const int n = kFirst + static_cast<int>(random() % kCount);
    if (std::filesystem::exists(xdisplays::lockFile(n))) continue;
    if (const int took = startXvfbOn(server, ":" + std::to_string(n), options); took >= 0) return took;
  }
  return -1;
}

bool VirtualScreen::startServer(int width, int height, int depth, DisplayNumber number,
                                const std::vector<std::string>& options) {
  std::vector<std::string> words{"-screen", "0",
                                 std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth)};
  words.insert(words.end(), options.begin(), options.end());
  number_ = startXvfb(server_, words, number);
  if (number_ < 0) return (error_ = "Xvfb did not start"), false;
  XSetErrorHandler(ignoreErrors);
  display_ = XOpenDisplay(name().c_str());
  if (!display_) return (error_ = "no connection to Xvfb on " + name()), false;
  return true;
}

namespace {

// Starts the window manager with a configuration of its own in the folder, never a user's:
// openbox's shipped one; fluxbox's own, which it writes there at its first start, told to
// leave the desktop's background as it is (its wallpaper setter would open a message
// where it finds no picture to set).
pid_t spawnManager(WindowManager manager, const std::string& display, const std::filesystem::path& folder) {
  if (manager == WindowManager::Openbox)
    return spawn({"openbox"}, {"DISPLAY=" + display, "XDG_CONFIG_HOME=" + folder.string(), "HOME=" + folder.string()});
  const std::filesystem::path own = folder / ".fluxbox";
  std::filesystem::create_directories(own);
  std::ofstream(own / "overlay") << "background: none\n";
  std::ofstream(own / "init") << "session.styleOverlay: " << (own / "overlay").string() << "\n"
                              << "session.screen0.rootCommand:\n";
  return spawn({"fluxbox", "-rc", (own / "init").string()}, {"DISPLAY=" + display, "HOME=" + folder.string()});
}

}  // namespace

bool VirtualScreen::startWindowManagerAlong(WindowManager manager) {
  const std::string wm = nameOf(manager);
  if (manager_.pid()) return (error_ = "the screen has a window manager already"), false;
  std::string folder = (std::filesystem::temp_directory_path() / "skv-wm-XXXXXX").string();
  if (!mkdtemp(folder.data())) return (error_ = "no folder for " + wm), false;
  managerConfig_ = folder;
  manager_ = ChildProcess(spawnManager(manager, name(), folder));
  if (!manager_.pid()) return (error_ = wm + " did not start"), false;
  return true;
}

bool VirtualScreen::startWindowManager(WindowManager manager) {
  const std::string wm = nameOf(manager);
  if (!startWindowManagerAlong(manager)) return false;
  // A window manager names itself on the root window early in its start, and takes
  // windows only once the start is over: openbox leaves one shown in between unframed
  // and unshown (the game's own start waiting on it) until some other event comes to it,
  // as it read the request together with its start's answers and does not look again.
  // It is ready once it frames a window of the test's own and lists it among its
  // windows; meanwhile a property of the root changes now and then, an event that makes
  // it look. That window is shown only once the manager has named itself, as it then
  // takes the requests to show windows, and goes only once listed: fluxbox keeps the
  // frame of a window that went while it was still taking it, on the screen for good.
  const Window root = DefaultRootWindow(display_);
  const Window probe = XCreateSimpleWindow(display_, root, 0, 0, 16, 16, 0, 0, 0);
  const Atom wake = XInternAtom(display_, "SKV_WAKE", False);
  XSync(display_, False);
  bool named = false;
  int looks = 0;
  Window frame = 0;
  const bool framed = waitUntil(
      [&] {
        if (manager_.ended()) return true;
        if (!named) {
          named = !property(display_, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty();
          if (!named) return false;
          XMapWindow(display_, probe);
          XSync(display_, False);
        }
        frame = parentOf(display_, probe);
        if (frame && frame != root) {
          const auto listed = property(display_, root, "_NET_CLIENT_LIST", XA_WINDOW);
          if (std::find(listed.begin(), listed.end(), probe) != listed.end()) return true;
        }
        if (++looks % 10 == 0) {
          const unsigned char none = 0;
          XChangeProperty(display_, root, wake, XA_CARDINAL, 8, PropModeReplace, &none, 1);
          XSync(display_, False);
        }
        return false;
      },
      Patience::managerToStart);
  XDestroyWindow(display_, probe);
  XSync(display_, False);
  if (manager_.ended()) return (error_ = wm + " ended (" + manager_.how() + ") before it took the screen"), false;
  if (!framed)
    return (error_ = wm + " did not take the screen in " + std::to_string(Patience::managerToStart.count()) +
                     " s: it " +
                     (named ? "had named itself on the root window" : "had not named itself on the root window") +
                     ", and a window shown on the screen stayed without a frame or out of its list of windows"),
           false;
  // Once it has let the test's window go, no window of it stands in a test's way.
  if (!waitUntil([&] { return !exists(display_, frame); }, Patience::managerToStart))
    return (error_ = wm + " kept the frame of a window that had gone, " +
                     std::to_string(Patience::managerToStart.count()) + " s after"),
           false;
  return true;
}

namespace {
bool madeBy(Display* d, Window w, pid_t pid) {
  const auto owner = property(d, w, "_NET_WM_PID", XA_CARDINAL);
  return !owner.empty() && owner[0] == static_cast<unsigned long>(pid);
}
}  // namespace

VirtualScreen::WindowId VirtualScreen::windowOf(pid_t pid) const {
  return findBelow(display_, DefaultRootWindow(display_),
                   [&](Window w) { return madeBy(display_, w, pid) && viewable(display_, w); });
}

VirtualScreen::WindowId VirtualScreen::windowMadeBy(pid_t pid) const {
  return findBelow(display_, DefaultRootWindow(display_), [&](Window w) { return madeBy(display_, w, pid); });
}

VirtualScreen::WindowId VirtualScreen::windowTitled(const std::string& title) const {
  return findBelow(display_, DefaultRootWindow(display_), [&](Window w) {
    // The name's text as it is stored, in whatever encoding (SDL's is UTF-8).
    XTextProperty name{};
    const bool same = XGetWMName(display_, w, &name) && name.value &&
                      title == std::string(reinterpret_cast<const char*>(name.value), name.nitems);
    if (name.value) XFree(name.value);
    return same && viewable(display_, w);
  });
}

ScreenRect VirtualScreen::inside(WindowId window) const {
  XWindowAttributes a{};
  if (!XGetWindowAttributes(display_, window, &a)) return {};
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  return {x, y, a.width, a.height};
}

ScreenRect VirtualScreen::frame(WindowId window) const {
  // The window manager's frame is the window's ancestor just below the root.
  const Window root = DefaultRootWindow(display_);
  Window top = window;
  for (Window up = parentOf(display_, top); up && up != root; up = parentOf(display_, top)) top = up;
  // Its border too (fluxbox draws one round its frame), as a manager places a frame.
  XWindowAttributes a{};
  const ScreenRect r = inside(top);
  if (!XGetWindowAttributes(display_, top, &a)) return r;
  return {r.x - a.border_width, r.y - a.border_width, r.width + 2 * a.border_width, r.height + 2 * a.border_width};
}

ScreenRect VirtualScreen::workArea() const {
  const ScreenRect whole{0, 0, DisplayWidth(display_, DefaultScreen(display_)),
                         DisplayHeight(display_, DefaultScreen(display_))};
  const std::vector<unsigned long> area = property(display_, DefaultRootWindow(display_), "_NET_WORKAREA", XA_CARDINAL);
  if (area.size() < 4) return whole;
  return {static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]), static_cast<int>(area[3])};
}

std::string text(const ScreenRect& r) {
  return std::to_string(r.width) + " x " + std::to_string(r.height) + " at (" + std::to_string(r.x) + ", " +
         std::to_string(r.y) + ")";
}

namespace {

// Seconds since the start, to a hundredth.
std::string secondsSince(std::chrono::steady_clock::time_point start) {
  const auto cs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start) / 10;
  return std::to_string(cs.count() / 100) + "." + std::to_string(cs.count() / 10 % 10) +
         std::to_string(cs.count() % 10) + " s";
}

// Each inside and frame the window had, in order, for a story of what came; a window
// that changes all the time is told by its first looks and its last.
class WindowLooks {
 public:
  explicit WindowLooks(std::chrono::steady_clock::time_point start) : start_(start) {}
  void saw(const ScreenRect& inside, const ScreenRect& frame) {
    if (count_ > 0 && inside == inside_ && frame == frame_) return;
    inside_ = inside;
    frame_ = frame;
    std::string look = secondsSince(start_) + ": " + text(inside);
    if (!(frame == inside)) look += " in a frame of " + text(frame);
    if (++count_ <= kTold) told_ += (count_ > 1 ? "; " : "") + look;
    else last_ = look;
  }
  std::string story() const {
    if (count_ == 0) return "none showed";
    std::string out = "it showed at " + told_;
    if (count_ > kTold + 1) out += "; ... " + std::to_string(count_ - kTold - 1) + " more";
    if (!last_.empty()) out += "; " + last_;
    return out;
  }

 private:
  static constexpr int kTold = 12;
  std::chrono::steady_clock::time_point start_;
  ScreenRect inside_, frame_;
  int count_ = 0;
  std::string told_, last_;
};

}  // namespace

AwaitedWindow VirtualScreen::awaitWindow(pid_t pid, const std::string& what,
                                         const std::function<bool(const ScreenRect&)>& accepted,
                                         const std::function<bool()>& ended, WindowPatience patience) const {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  Clock::time_point deadline = start + patience.toShow;
  WindowLooks looks(start);
  bool shown = false;
  AwaitedWindow found;
  WindowId window = 0;
  while (!ended()) {
    // Found once, the window is looked at alone; one that goes is looked for anew.
    if (window && !viewable(display_, window)) window = 0;
    if (!window) window = windowOf(pid);
    if (window) {
      if (!shown) deadline = Clock::now() + patience.toSettle;
      shown = true;
      const ScreenRect now = inside(window);
      looks.saw(now, frame(window));
      if (accepted(now)) {
        found.window = window;
        found.inside = now;
        return found;
      }
    }
    if (Clock::now() > deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  found.story = "waited for a window " + what + " (" + std::to_string(patience.toShow.count()) + " s to show, then " +
                std::to_string(patience.toSettle.count()) + " s to be that): " + looks.story() + "; " +
                (ended() ? "the program ended by " : "no more by ") + secondsSince(start);
  return found;
}

std::array<int, 3> VirtualScreen::pixel(ScreenPoint at) const {
  const ScreenPicture one = picture({at.x, at.y, 1, 1});
  if (one.pixels.empty()) return {-1, -1, -1};
  const std::uint32_t c = one.pixels[0];
  return {static_cast<int>(c >> 16 & 0xFF), static_cast<int>(c >> 8 & 0xFF), static_cast<int>(c & 0xFF)};
}

void VirtualScreen::key(const std::string& name, bool down) const {
  const KeySym symbol = XStringToKeysym(name.c_str());
  const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display_, symbol);
  if (!code) return;
  XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
  XSync(display_, False);
}

void VirtualScreen::keyAt(const std::string& place, bool down) const {
  XkbDescPtr keyboard = XkbGetMap(display_, 0, XkbUseCoreKbd);
  if (!keyboard) return;
  KeyCode code = 0;
  if (XkbGetNames(display_, XkbKeyNamesMask, keyboard) == Success && keyboard->names && keyboard->names->keys)
    for (int k = keyboard->min_key_code; k <= keyboard->max_key_code && !code; ++k)
      if (place.size() <= XkbKeyNameLength &&
          std::strncmp(keyboard->names->keys[k].name, place.c_str(), XkbKeyNameLength) == 0)
        code = static_cast<KeyCode>(k);
  XkbFreeKeyboard(keyboard, 0, True);
  if (!code) return;
  XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
  XSync(display_, False);
}

bool VirtualScreen::setLayout(const std::vector<std::string>& arguments, std::string* why) const {
  std::vector<std::string> words = {"setxkbmap", "-display", name()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  const std::optional<int> code = ChildProcess::exitCodeOf(words, {});
  if (code == 0) return true;
  if (why)
    *why = "setxkbmap (Debian package x11-xkb-utils) " +
           (code ? "ended with " + std::to_string(*code) : std::string("did not run to its end"));
  return false;
}

void VirtualScreen::lockGroup(int group) const {
  XkbLockGroup(display_, XkbUseCoreKbd, static_cast<unsigned>(group));
  XSync(display_, False);
}

int VirtualScreen::group() const {
  XkbStateRec state{};
  return XkbGetState(display_, XkbUseCoreKbd, &state) == Success ? state.group : -1;
}

void VirtualScreen::autoRepeat(bool on) const {
  if (on) XAutoRepeatOn(display_);
  else XAutoRepeatOff(display_);
  XSync(display_, False);
}

void VirtualScreen::tap(const std::string& name, std::chrono::milliseconds held) const {
  key(name, true);
  std::this_thread::sleep_for(held);
  key(name, false);
}

void VirtualScreen::tap(const std::string& name, std::chrono::milliseconds held,
                        std::chrono::milliseconds after) const {
  tap(name, held);
  std::this_thread::sleep_for(after);
}

bool VirtualScreen::chord(const std::string& held, const std::string& pressed, const std::function<bool()>& answered,
                          std::chrono::seconds patience) const {
  // Held first, as a hand does: the game sees it down before the other comes.
  using namespace std::chrono_literals;
  key(held, true);
  std::this_thread::sleep_for(100ms);
  key(pressed, true);
  const bool came = waitUntil(answered, patience);
  key(pressed, false);
  key(held, false);
  return came;
}

ScreenPicture VirtualScreen::picture(ScreenRect area) const {
  const Window root = DefaultRootWindow(display_);
  if (area.width <= 0 || area.height <= 0) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(display_, root, &a)) return {};
    area = {0, 0, a.width, a.height};
  }
  XImage* image = XGetImage(display_, root, area.x, area.y, static_cast<unsigned>(area.width),
                            static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
  if (!image) return {};
  ScreenPicture out{area.width, area.height, {}};
  if (image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 &&
      image->blue_mask == 0xFF && image->byte_order == LSBFirst) {
    // The server's own layout is the picture's: row by row, as it is.
    out.pixels.resize(static_cast<std::size_t>(area.width) * area.height);
    for (int y = 0; y < area.height; ++y)
      std::memcpy(&out.pixels[static_cast<std::size_t>(y) * area.width],
                  image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line,
                  static_cast<std::size_t>(area.width) * sizeof(std::uint32_t));
    XDestroyImage(image);
    return out;
  }
  out.pixels.reserve(static_cast<std::size_t>(area.width) * area.height);
  auto part = [](unsigned long v, unsigned long mask) {
    if (!mask) return 0ul;
    const int shift = __builtin_ctzl(mask);
    return ((v & mask) >> shift) * 255 / (mask >> shift);
  };
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      const unsigned long v = XGetPixel(image, x, y);
      out.pixels.push_back(static_cast<std::uint32_t>(0xFF000000ul | part(v, image->red_mask) << 16 |
                                                      part(v, image->green_mask) << 8 | part(v, image->blue_mask)));
    }
  }
  XDestroyImage(image);
  return out;
}

ScreenPoint VirtualScreen::pointer() const { return pointerOf(display_); }

ScreenPoint VirtualScreen::pointerOf(_XDisplay* connection) {
  Window root = 0, child = 0;
  ScreenPoint at;
  int wx = 0, wy = 0;
  unsigned mask = 0;
  XQueryPointer(connection, DefaultRootWindow(connection), &root, &child, &at.x, &at.y, &wx, &wy, &mask);
  return at;
}

VirtualScreen::WindowId VirtualScreen::keyboardFocus() const {
  Window focus = None;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  return focus == PointerRoot || focus == DefaultRootWindow(display_) ? 0 : focus;
}

void VirtualScreen::movePointer(ScreenPoint to) const {
  using namespace std::chrono_literals;
  const ScreenPoint from = pointer();
  constexpr int kSteps = 8;
  for (int i = 1; i <= kSteps; ++i) {
    XTestFakeMotionEvent(display_, -1, from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps,
                         CurrentTime);
    XSync(display_, False);
    std::this_thread::sleep_for(20ms);
  }
  // The server keeps the pointer on the screen: a place past its edge is the edge.
  const int lastX = DisplayWidth(display_, DefaultScreen(display_)) - 1;
  const int lastY = DisplayHeight(display_, DefaultScreen(display_)) - 1;
  waitUntil([&] {
    const ScreenPoint at = pointer();
    return at.x == std::clamp(to.x, 0, lastX) && at.y == std::clamp(to.y, 0, lastY);
  });
}

void VirtualScreen::nudgePointer(int dx, int dy) const {
  XTestFakeRelativeMotionEvent(display_, dx, dy, CurrentTime);
  XSync(display_, False);
}

void VirtualScreen::jumpPointer(ScreenPoint to) const {
  XTestFakeMotionEvent(display_, -1, to.x, to.y, CurrentTime);
  XSync(display_, False);
}

void VirtualScreen::drag(ScreenPoint from, ScreenPoint to) const {
  // A hand's drag: at rest on the frame, the button down a moment before the move and
  // let go a moment after it ends.
  using namespace std::chrono_literals;
  pressAt(from, 200ms);
  std::this_thread::sleep_for(100ms);
  movePointer(to);
  std::this_thread::sleep_for(200ms);
  button(false);
}

void VirtualScreen::button(bool down) const {
  XTestFakeButtonEvent(display_, 1, down ? True : False, CurrentTime);
  XSync(display_, False);
}

void VirtualScreen::pressAt(ScreenPoint at, std::chrono::milliseconds rest) const {
  XTestFakeMotionEvent(display_, -1, at.x, at.y, CurrentTime);
  XSync(display_, False);
  std::this_thread::sleep_for(rest);
  button(true);
}

void VirtualScreen::click(ScreenPoint at, std::chrono::milliseconds rest) const {
  // The button goes down and, a moment later, up.
  using namespace std::chrono_literals;
  pressAt(at, rest);
  std::this_thread::sleep_for(100ms);
  button(false);
}

void VirtualScreen::clickHere() const {
  using namespace std::chrono_literals;
  button(true);
  std::this_thread::sleep_for(100ms);
  button(false);
}

void VirtualScreen::askToClose(WindowId window) const {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &e);
  XSync(display_, False);
}

namespace {
// A request of the window manager about a window, as a pager or a user's tool sends it.
void askManager(Display* d, Window window, const char* what, const std::array<long, 5>& data) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(d, what, False);
  e.xclient.format = 32;
  for (std::size_t i = 0; i < data.size(); ++i) e.xclient.data.l[i] = data[i];
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XSync(d, False);
}
// Where a request comes from: a pager, or a user's tool, which the manager obeys.
constexpr long kFromUser = 2;
}  // namespace

void VirtualScreen::askToPlace(WindowId window, ScreenRect to) const {
  // North-west gravity, each of x, y, width and height given.
  constexpr long kGiven = NorthWestGravity | 1 << 8 | 1 << 9 | 1 << 10 | 1 << 11 | kFromUser << 12;
  askManager(display_, window, "_NET_MOVERESIZE_WINDOW", {kGiven, to.x, to.y, to.width, to.height});
}

void VirtualScreen::askToMaximize(WindowId window) const {
  constexpr long kAdd = 1;
  askManager(display_, window, "_NET_WM_STATE",
             {kAdd, static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
              static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_HORZ", False)), kFromUser, 0});
}

void VirtualScreen::askToUnmaximize(WindowId window) const {
  constexpr long kRemove = 0;
  askManager(display_, window, "_NET_WM_STATE",
             {kRemove, static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
              static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_HORZ", False)), kFromUser, 0});
}

bool VirtualScreen::maximized(WindowId window) const {
  const std::vector<unsigned long> states = property(display_, window, "_NET_WM_STATE", XA_ATOM);
  const auto has = [&](const char* state) {
    return std::find(states.begin(), states.end(), XInternAtom(display_, state, False)) != states.end();
  };
  return has("_NET_WM_STATE_MAXIMIZED_VERT") && has("_NET_WM_STATE_MAXIMIZED_HORZ");
}

void VirtualScreen::placeWindow(WindowId window, ScreenRect inside) const {
  XMoveResizeWindow(display_, window, inside.x, inside.y, static_cast<unsigned>(inside.width),
                    static_cast<unsigned>(inside.height));
  XSync(display_, False);
}

void VirtualScreen::paintDesktop(std::uint32_t rgb) const {
  const Window root = DefaultRootWindow(display_);
  XSetWindowBackground(display_, root, rgb);
  XClearWindow(display_, root);
  XSync(display_, False);
}

void VirtualScreen::endWindowManager(int signal) { manager_.end(signal); }

void VirtualScreen::holdWindowManager(bool held) const { manager_.signal(held ? SIGSTOP : SIGCONT); }

void VirtualScreen::destroy(WindowId window) const {
  XDestroyWindow(display_, window);
  XSync(display_, False);
}

void VirtualScreen::killClientOf(WindowId window) const {
  XKillClient(display_, window);
  XSync(display_, False);
}

bool VirtualScreen::awaitFrame(WindowId window, ScreenRect& frame) const {
  const bool managed = manager_.pid() != 0;
  return waitUntil(
      [&] {
        frame = this->frame(window);
        return !managed || frame != inside(window);
      },
      Patience::windowToSettle);
}

bool VirtualScreen::addPanel(int rows) const {
  const int width = DisplayWidth(display_, DefaultScreen(display_));
  const Window root = DefaultRootWindow(display_);
  const Window panel = XCreateSimpleWindow(display_, root, 0, 0, static_cast<unsigned>(width),
                                           static_cast<unsigned>(rows), 0, 0, 0x303030);
  const Atom dock = XInternAtom(display_, "_NET_WM_WINDOW_TYPE_DOCK", False);
  XChangeProperty(display_, panel, XInternAtom(display_, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&dock), 1);
  // Left, right, top, bottom, then the ends of each side's strip.
  const long strut[12] = {0, 0, rows, 0, 0, 0, 0, 0, 0, width - 1, 0, 0};
  XChangeProperty(display_, panel, XInternAtom(display_, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 12);
  XChangeProperty(display_, panel, XInternAtom(display_, "_NET_WM_STRUT", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(strut), 4);
  XMapWindow(display_, panel);
  XSync(display_, False);
  const Atom workArea = XInternAtom(display_, "_NET_WORKAREA", False);
  return waitUntil([&] {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool reserved = false;
    if (XGetWindowProperty(display_, root, workArea, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data && count >= 4)
      reserved = reinterpret_cast<const long*>(data)[1] == rows;
    if (data) XFree(data);
    return reserved;
  });
}

void VirtualScreen::endServer(int signal) {
  // The test's own connections go first: Xlib would end the test on their loss.
  for (Display* filler : fillers_) XCloseDisplay(filler);
  fillers_.clear();
  if (display_) XCloseDisplay(display_);
  display_ = nullptr;
  server_.end(signal);
}

int VirtualScreen::fillWithClients() {
  // The server's refusal of the one too many is the test's to see, not to be told.
  const int kept = dup(STDERR_FILENO);
  const int none = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (kept >= 0 && none >= 0) dup2(none, STDERR_FILENO);
  const std::size_t before = fillers_.size();
  while (Display* filler = XOpenDisplay(name().c_str())) fillers_.push_back(filler);
  if (kept >= 0) dup2(kept, STDERR_FILENO);
  for (const int fd : {kept, none})
    if (fd >= 0) close(fd);
  return static_cast<int>(fillers_.size() - before);
}

}  // namespace testsupport
