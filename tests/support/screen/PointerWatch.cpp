/*
 * A background thread samples the pointer over its own X connection and records departures from
 * the resting place. One mutex serialises each sample with the hand's moves and with the stop
 * flag. Stopping ends the thread, then hands back what it recorded.
 */
#include "support/screen/PointerWatch.h"

#include <X11/Xlib.h>

#include <string>

namespace testsupport {

namespace {
bool same(const ScreenPoint& a, const ScreenPoint& b) { return a.x == b.x && a.y == b.y; }
}  // namespace

PointerWatch::PointerWatch(const std::string& display, ScreenPoint rest) : rest_(rest) {
  display_ = XOpenDisplay(display.c_str());
  if (display_) thread_ = std::thread([this] { run(); });
}

PointerWatch::~PointerWatch() { stop(); }

ScreenPoint PointerWatch::now() const { return VirtualScreen::pointerOf(display_); }

void PointerWatch::run() {
  ScreenPoint last = rest_;
  for (;;) {
    {
      const std::lock_guard<std::mutex> held(lock_);
      if (stopping_) return;
      const ScreenPoint at = now();
      ++looks_;
      const auto since = std::chrono::steady_clock::now() - start_;
      // Only arrivals count: with rest (5, 5), looks at (9, 9), (9, 9), (5, 5), (9, 9) record two
      // strays.
      if (!same(at, rest_) && !same(at, last))
        strays_.push_back({at, rest_, std::chrono::duration_cast<std::chrono::milliseconds>(since)});
      last = at;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void PointerWatch::handMoves(ScreenPoint to, const std::function<void()>& move) {
  const std::lock_guard<std::mutex> held(lock_);
  move();
  // Still under the lock, so no look compares the new position with the old rest.
  rest_ = to;
}

std::vector<PointerStray> PointerWatch::stop() {
  {
    const std::lock_guard<std::mutex> held(lock_);
    stopping_ = true;
  }
  // Joined with the lock released, since run() needs it to see the flag; the connection closes
  // only after its last look. A second call, as from the destructor, skips both.
  if (thread_.joinable()) thread_.join();
  if (display_) XCloseDisplay(display_);
  display_ = nullptr;
  return strays_;
}

std::string text(const std::vector<PointerStray>& strays) {
  std::string out;
  for (std::size_t i = 0; i < strays.size() && i < 6; ++i) {
    const PointerStray& s = strays[i];
    out += (i ? ", " : "") + std::string("(") + std::to_string(s.at.x) + ", " + std::to_string(s.at.y) + ") at " +
           std::to_string(s.since.count()) + " ms";
  }
  if (strays.size() > 6) out += " and " + std::to_string(strays.size() - 6) + " more";
  return out;
}

}  // namespace testsupport
