// An X server of a test's own for a program's window: Xvfb on a display it picks
// itself (tests that run at once never share one), with a window manager when asked
// (openbox, or fluxbox as a second), and a client of it that finds the program's windows, reads what they
// show, and clicks and types with the server's own pointer and keyboard (XTest), as a
// person's mouse and keys do.
// That client stays connected, so the server never resets between the programs a
// test runs on it one after another.
// Xlib stays in the .cpp: its macros (None, Bool, Status) would reach the tests.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/process/ChildProcess.h"
#include "support/wait/Patience.h"

struct _XDisplay;

namespace testsupport {

struct ScreenPoint {
  int x = 0, y = 0;
};

struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenRect&) const = default;
};

// "W x H at (X, Y)", for a test's messages.
std::string text(const ScreenRect& r);

// What a wait for a program's window found: the window and its inside once the test
// took it; otherwise `story` says what the wait was for and what came (each inside and
// frame the window had, and when), for the test's failure.
struct AwaitedWindow {
  unsigned long window = 0;
  ScreenRect inside{};
  std::string story{};
  explicit operator bool() const { return window != 0; }
};

// What an area of the screen shows, row by row; `at` gives a pixel as 0xFFRRGGBB.
struct ScreenPicture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, with whatever stands in the top byte
  std::uint32_t at(int x, int y) const { return 0xFF000000u | pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Where the X servers' sockets and lock files are.
namespace xdisplays {
inline constexpr const char* kSockets = "/tmp/.X11-unix";
inline std::string lockFile(int n) { return "/tmp/.X" + std::to_string(n) + "-lock"; }
inline std::string socketFile(int n) { return std::string(kSockets) + "/X" + std::to_string(n); }
// The lock file's text as an X server writes it: its pid in 10 columns.
inline std::string lockText() {
  std::string pid = std::to_string(::getpid());
  return std::string(pid.size() < 10 ? 10 - pid.size() : 0, ' ') + pid + "\n";
}
}  // namespace xdisplays

// Which display number a test's server takes.
enum class DisplayNumber {
  // The first free one, as the server picks it itself.
  First,
  // One far above the numbers servers take first, which start at 0: a test that ends its
  // server under a program still starting, whose number the servers that other tests
  // start at that moment would otherwise take at once, so that the program reaches them.
  Far,
};

// The window manager a test's screen runs: none, openbox, or fluxbox (a second one, which
// frames, places and switches windows its own way).
enum class WindowManager { NoManager, Openbox, Fluxbox };
std::string nameOf(WindowManager manager);

// Starts an Xvfb of the test's own, on a display of that kind, with these options
// besides (its screen, its authorization): the display's number once it serves; -1,
// with nothing left running, when it did not start within its patience.
int startXvfb(ChildProcess& server, const std::vector<std::string>& options,
              DisplayNumber number = DisplayNumber::First);

class VirtualScreen {
 public:
  using WindowId = unsigned long;

  // A screen of width × height pixels at 24 bits (or `depth`), with openbox where
  // `windowManager` asks for one, or with the manager named, its server started with
  // the options besides ({"-extension", "GLX"} for one without GL, {"-maxclients", "64"});
  // error() says why it did not start.
  VirtualScreen(int width, int height, bool windowManager, int depth = 24, DisplayNumber number = DisplayNumber::First,
                const std::vector<std::string>& serverOptions = {});
  VirtualScreen(int width, int height, WindowManager manager, int depth = 24,
                DisplayNumber number = DisplayNumber::First, const std::vector<std::string>& serverOptions = {});
  ~VirtualScreen();
  VirtualScreen(const VirtualScreen&) = delete;
  VirtualScreen& operator=(const VirtualScreen&) = delete;

  bool running() const { return display_ != nullptr; }
  const std::string& error() const { return error_; }
  // The DISPLAY value of the server: ":N".
  std::string name() const { return ":" + std::to_string(number_); }

  // The viewable top-level window that the process shows, or of the title; 0 when none.
  WindowId windowOf(pid_t pid) const;
  // The window the process made, shown or not; 0 when none.
  WindowId windowMadeBy(pid_t pid) const;
  WindowId windowTitled(const std::string& title) const;
  // The inside of the window in screen pixels, and the window manager's frame around
  // it (the window itself without one).
  ScreenRect inside(WindowId window) const;
  ScreenRect frame(WindowId window) const;
  // The first desktop's work area as the window manager tells it (the screen less its
  // panels, fluxbox's toolbar); the whole screen where none is told.
  ScreenRect workArea() const;
  // The frame once the window manager has put one around the window (the window itself,
  // at once, on a screen without a manager); false should none come within the window's
  // patience to settle, `frame` then the window as it is.
  bool awaitFrame(WindowId window, ScreenRect& frame) const;
  // Waits until the process shows a window and it has an inside that `accepted` takes,
  // `what` naming that inside for the story; it gives up when `ended` says the process
  // has ended, or a step runs out of its patience.
  AwaitedWindow awaitWindow(pid_t pid, const std::string& what, const std::function<bool(const ScreenRect&)>& accepted,
                            const std::function<bool()>& ended, WindowPatience patience = {}) const;
  // The colour of a screen pixel as red, green, blue.
  std::array<int, 3> pixel(ScreenPoint at) const;
  // What the area shows (the whole screen when it is empty); empty when it cannot be read.
  ScreenPicture picture(ScreenRect area = {}) const;

  // Where the server's pointer is on the screen; the same asked on another connection.
  ScreenPoint pointer() const;
  static ScreenPoint pointerOf(_XDisplay* connection);
  // The window that has the keyboard (the server's input focus); 0 where keys go to no
  // window of a program's: to none, to the root, or to whichever the pointer is in.
  WindowId keyboardFocus() const;
  // Moves the pointer there, then, after it rested a moment, presses and releases the
  // left button, as a person's hand does; a touch screen, a tablet or a quick flick
  // press `rest` = 12 ms after the move. The rest and the press's length are the hand's
  // own, not a wait for the program: a test waits for what the click does.
  void click(ScreenPoint at, std::chrono::milliseconds rest = std::chrono::milliseconds(100)) const;
  // Presses and releases the left button where the pointer is, moving it not at all.
  void clickHere() const;
  // Moves the pointer there, as a hand does: in a few steps, a sixth of a second in
  // all; it returns once the server has it there.
  void movePointer(ScreenPoint to) const;
  // Moves the pointer by so many pixels at once.
  void nudgePointer(int dx, int dy) const;
  // Moves the pointer there at once, in one motion that the window system tells in one
  // event: a quick hand's move, which nothing waits after.
  void jumpPointer(ScreenPoint to) const;
  // Presses the left button there, moves with it held to `to` and lets it go, as a hand
  // drags: a drag of a window manager's frame resizes the window.
  void drag(ScreenPoint from, ScreenPoint to) const;
  // Presses or lets go of the key of that X key name ("Left", "Return", "q"), as a
  // person's keyboard does; a name of no key presses nothing.
  void key(const std::string& name, bool down) const;
  // Presses or lets go of the key at that place of the keyboard, by its XKB name ("AC01"
  // where a US keyboard has A, "AD02" its W), whatever the layout makes it type; a name
  // of no key presses nothing.
  void keyAt(const std::string& place, bool down) const;
  // Gives the server's keyboard a layout as setxkbmap's arguments name it ({"-layout",
  // "us", "-variant", "dvorak"}; "-option", "compose:rctrl" for a compose key), for the
  // programs on the screen from now on and for those that run; false, with why, when it
  // did not take it.
  bool setLayout(const std::vector<std::string>& arguments, std::string* why = nullptr) const;
  // Switches the keyboard to the layout of that group (0 the first of those setxkbmap
  // was given, 1 the second), as the player's switch keys do (Alt+Shift with
  // grp:alt_shift_toggle); the server has it once this returns. xdotool would not do:
  // it puts the first group back for the keys it sends.
  void lockGroup(int group) const;
  // The keyboard's group in use.
  int group() const;
  // Whether a key held down repeats, as the server's keyboard does by default.
  void autoRepeat(bool on) const;
  // Presses the key and lets it go after `held`: a person's tap of it, or a hold. It
  // waits for nothing of the program's: a test waits for what the key does.
  void tap(const std::string& name, std::chrono::milliseconds held = std::chrono::milliseconds(30)) const;
  // The same, then a pause of `after` before what comes next: the pace of a player's
  // keys one after another, which the game takes in turn however late it reads them.
  void tap(const std::string& name, std::chrono::milliseconds held, std::chrono::milliseconds after) const;
  // Holds one key while another is pressed (the game's level skip: Z held, Enter
  // pressed), both kept down until `answered` holds, however slow the game's frames;
  // then both are let go. Whether the answer came within the patience.
  bool chord(const std::string& held, const std::string& pressed, const std::function<bool()>& answered,
             std::chrono::seconds patience = Patience::gameToAnswer) const;
  // Asks the window to close as a window manager's close button does (WM_DELETE_WINDOW).
  void askToClose(WindowId window) const;
  // Asks the window manager to move the window's frame to the corner (x, y) with an inside
  // of width × height, or to maximise it, as a taskbar or the manager's own keys ask: the
  // pointer stays where it is.
  void askToPlace(WindowId window, ScreenRect frameCornerAndInside) const;
  void askToMaximize(WindowId window) const;
  // Asks the window manager to take the window out of maximised, as a second click of a
  // maximise button does: it comes back as it stood before.
  void askToUnmaximize(WindowId window) const;
  // Whether the window manager has the window maximised, both ways.
  bool maximized(WindowId window) const;
  // Moves and sizes the window's inside as another program of the desktop does it,
  // straight (xdotool's windowmove and windowsize): where no window manager runs, it
  // stands there.
  void placeWindow(WindowId window, ScreenRect inside) const;
  // The colour of the desktop behind the windows (0xRRGGBB): what shows of the screen
  // where no window draws.
  void paintDesktop(std::uint32_t rgb) const;
  // Starts the window manager on a screen that has none, as a desktop session starts it
  // together with the programs it opens, and returns at once: a program started now meets
  // a manager still in its own start. False, error() saying why, should it not start.
  bool startWindowManagerAlong(WindowManager manager);
  // Ends the window manager with the signal (SIGKILL should it outlast it) and waits
  // until it is gone; the server runs on with whatever it left behind.
  void endWindowManager(int signal);
  // Holds the window manager still, or lets it go on with what came meanwhile: one that
  // answers late, as on a loaded machine.
  void holdWindowManager(bool held) const;
  // What another program of the desktop may do to the window: destroy it (xdotool's
  // windowclose), or cut its program's connection to the server (xkill, a desktop's
  // force-quit).
  void destroy(WindowId window) const;
  void killClientOf(WindowId window) const;
  // A desktop's panel along the top of the screen, `rows` high (a dock that reserves them):
  // the window manager's work area is the screen less the panel once this returns true.
  bool addPanel(int rows) const;
  // Ends the server with the signal (SIGKILL should it outlast it), under the programs
  // that show on it; the screen no longer runs.
  void endServer(int signal);
  // Connects to the server until it takes no more clients, as it has as many as it takes
  // (an Xvfb's -maxclients): how many more it took, which stay until the screen goes.
  int fillWithClients();

 private:
  bool startServer(int width, int height, int depth, DisplayNumber number, const std::vector<std::string>& options);
  // The left button down or up where the pointer is.
  void button(bool down) const;
  // The pointer there, at rest for a moment, and the left button down.
  void pressAt(ScreenPoint at, std::chrono::milliseconds rest) const;
  bool startWindowManager(WindowManager manager);

  // Ended as the screen goes: asked with SIGTERM, then killed should they outlast it.
  ChildProcess server_, manager_;
  int number_ = -1;
  _XDisplay* display_ = nullptr;
  std::vector<_XDisplay*> fillers_;
  std::filesystem::path managerConfig_;
  std::string error_;
};

}  // namespace testsupport
