// The waits of the kit: for a condition, looked at every few milliseconds until it
// holds or the bound of patience runs out; for something named, whose failure says what
// did not come and what came instead; and a bounded watch, where what holds for a
// span is itself the check.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "support/wait/Patience.h"

namespace testsupport {

// Whether the condition came true within the bound.
inline bool waitUntil(const std::function<bool()>& condition, std::chrono::seconds bound = Patience::anything) {
  const auto end = std::chrono::steady_clock::now() + bound;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// What a wait for something named found: whether it came, and if not, a story for the
// test's failure.
struct Awaited {
  bool came = false;
  std::string story{};
  explicit operator bool() const { return came; }
};

// Waits for `what` (a phrase: "the game's word of its cursor on the button") until
// `came` holds, or `gaveUp` says no answer can come any more (the program ended), or
// the bound runs out; a failure tells what did not come, within how long, and what
// `seen` (when given) tells of the last look.
inline Awaited awaitThat(const std::string& what, const std::function<bool()>& came, std::chrono::seconds bound,
                         const std::function<bool()>& gaveUp = {}, const std::function<std::string()>& seen = {}) {
  const auto start = std::chrono::steady_clock::now();
  bool ended = false;
  const bool ok = waitUntil(
      [&] {
        if (came()) return true;
        ended = gaveUp && gaveUp();
        return ended;
      },
      bound);
  if (ok && !ended) return {true, {}};
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  std::string story = what + (ended ? " did not come before the program ended, " : " did not come within ") +
                      std::to_string(waited.count() / 1000) + "." + std::to_string(waited.count() / 100 % 10) + " s";
  if (seen) story += "; " + seen();
  return {false, story};
}

// A watch over a span, where what holds all along is the check ("the pointer stays for
// a second"): whether `holds` held at every look until the span was over (looks every
// millisecond or so); it stops at the first look that finds it broken.
inline bool holdsThroughout(std::chrono::milliseconds span, const std::function<bool()>& holds) {
  const auto end = std::chrono::steady_clock::now() + span;
  while (std::chrono::steady_clock::now() < end) {
    if (!holds()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return holds();
}

}  // namespace testsupport
