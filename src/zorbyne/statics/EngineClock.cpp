/*
 * Serves the millisecond count from one replaceable function: now() calls whatever source() holds,
 * and setSource() swaps it.
 */
#include "zorbyne/statics/EngineClock.h"

#include <chrono>

namespace zorbyne {

namespace {

// Zero point of steadyMillis(), fixed during static initialisation.
const auto kStart = std::chrono::steady_clock::now();

std::int64_t steadyMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - kStart).count();
}

std::function<std::int64_t()>& source() {
  static std::function<std::int64_t()> s = steadyMillis;
  return s;
}

}  // namespace

std::int64_t EngineClock::now() { return source()(); }

void EngineClock::setSource(std::function<std::int64_t()> s) {
  source() = s ? std::move(s) : std::function<std::int64_t()>(steadyMillis);
}

}  // namespace zorbyne
