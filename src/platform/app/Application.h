#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Signal.h"
#include "platform/app/waysout/ProgramEnd.h"
#include "platform/app/window/Window.h"
#include "platform/app/window/WindowAttributes.h"

namespace platform::app {

class Devices;

// The one application: SDL set-up, its window, and the platform loop. With no
// display (no DISPLAY or WAYLAND_DISPLAY and no SDL_VIDEODRIVER chosen) SDL's
// offscreen driver is used, which still gives a GL context; so it is when the display
// named does not answer, and SDL falls back to it.
class Application {
 public:
  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application* current();

  std::map<std::string, std::string> meta;

  Window* createWindow(const WindowAttributes& attributes);
  Window* window() const { return window_.get(); }
  // The input, audio and network state of this application: current while it lives,
  // closed when it ends.
  Devices& devices() const { return *devices_; }
  bool videoAvailable() const { return video_; }
  // Why no player would see a window of this run, when none would: no display named,
  // the one named does not answer (said by its name), or no video at all. The program
  // runs, but nobody sees it. Empty when a display answered, or a driver that
  // SDL_VIDEODRIVER chose (an offscreen one too) started.
  const std::string& noDisplay() const { return noDisplay_; }
  // Why no window of this run could draw, as far as can be told before one is made: its
  // display has no GL (an X server without GLX). Empty otherwise; SDL's GL library,
  // loaded to tell, stays loaded for the window.
  std::string noGL();

  // Runs the loop until quit() or the window closes; returns the exit code.
  int exec();
  // Asks the loop to stop once the frame under way has ended: the program then takes
  // itself down in order. Ending the process from inside a frame would free what
  // that frame still runs in.
  void quit(int exitCode = ProgramEnd::kDone);
  bool quitting() const { return quit_; }
  // One pass of the loop without waiting: events, then a frame (the stage's
  // "enterFrame" and drawing).
  void frame();
  // Handles pending window and input events only.
  void pollEvents();

  // Milliseconds since start; tests may replace the clock.
  uint64_t getTimer() const;
  void setClock(std::function<uint64_t()> clock) { clock_ = std::move(clock); }

  // Headless runs: exec() runs frame after frame without waiting, and the
  // clock (getTimer) is a virtual one that starts at 0 and moves 1000 / frame
  // rate ms before each frame, so a run does the same whatever the machine's
  // speed.
  void useVirtualClock();
  bool virtualClock() const { return virtual_; }
  // Whether exec() draws each frame (on by default). Off, frames are stepped
  // but only a capture (Window::captureFrame) draws.
  void setDrawFrames(bool on) { drawFrames_ = on; }
  bool drawsFrames() const { return drawFrames_; }

  // Every SDL event, as a const SDL_Event*, before the window handles it.
  Signal<const void*> onEvent;
  Signal<> onExit;

  // The folder of the running program, ending in '/'; empty when unknown.
  static std::string basePath();

  // A modal message box, its text written to stderr as well.
  static void showMessageBox(const std::string& title, const std::string& text);
  // What shows the box after the text is on stderr: the error box by default (ErrorBox
  // on an X display, SDL's elsewhere), none when null (headless runs, tests). Set
  // before anything can fail.
  using MessageBoxFn = void (*)(const std::string& title, const std::string& text);
  static void setMessageBox(MessageBoxFn show);
  // An error that ends start-up: a message box titled "Error" with the text,
  // then the process ends with code -1.
  [[noreturn]] static void fatalError(const std::string& text);

 private:
  // The game time one frame stands for, in ms.
  double frameStep() const;
  // One frame: the virtual clock moves on, the stage's "enterFrame", drawing.
  void runFrame();
  void advanceVirtualClock();
  // SDL's video and events, and noDisplay_.
  void startVideo();

  std::unique_ptr<Devices> devices_;
  std::unique_ptr<Window> window_;
  std::function<uint64_t()> clock_;
  bool video_ = false;
  bool glLoaded_ = false;
  std::string noDisplay_;
  bool virtual_ = false;
  double virtualBase_ = 0;     // ms at the last change of frame rate
  int64_t virtualFrames_ = 0;  // frames since then
  double virtualRate_ = 60;
  bool drawFrames_ = true;
  bool quit_ = false;
  int exitCode_ = 0;
};

}  // namespace platform::app
