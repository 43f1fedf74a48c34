// The server's pointer watched without a pause, from a thread and a connection of its
// own, about every millisecond: every place it was seen at other than where the hand
// left it, however briefly. A program that moves the pointer and puts it back at once
// shows there. What the test's own hand does meanwhile is the hand's (handMoves).
// Xlib stays in the .cpp: its macros (None, Bool, Status) would reach the tests.
#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/screen/VirtualScreen.h"

struct _XDisplay;

namespace testsupport {

// A place the pointer was seen at away from where the hand left it, and when.
struct PointerStray {
  ScreenPoint at, rest;
  std::chrono::milliseconds since{};
};

class PointerWatch {
 public:
  // Watches the pointer of the X server `display` (":N") from now on, where the hand
  // has it at `rest`.
  PointerWatch(const std::string& display, ScreenPoint rest);
  ~PointerWatch();
  PointerWatch(const PointerWatch&) = delete;
  PointerWatch& operator=(const PointerWatch&) = delete;

  bool watching() const { return display_ != nullptr; }
  // The hand takes the pointer to `to` by `move` (a click there, a drag that ends there):
  // what the pointer does until it returns is the hand's, and it rests at `to` after.
  void handMoves(ScreenPoint to, const std::function<void()>& move);
  // Stops watching; the places it was seen at away from the rest, each time it came to
  // one, with the number of looks taken.
  std::vector<PointerStray> stop();
  int looks() const { return looks_; }

 private:
  void run();
  ScreenPoint now() const;

  _XDisplay* display_ = nullptr;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  // Held while a look is taken and while the hand moves: a look sees the pointer before
  // the hand moves it or after, at rest.
  std::mutex lock_;
  ScreenPoint rest_;
  bool stopping_ = false;
  int looks_ = 0;
  std::vector<PointerStray> strays_;
  std::thread thread_;
};

// "(x, y) at N ms" for each, the first few, for a test's messages.
std::string text(const std::vector<PointerStray>& strays);

}  // namespace testsupport
