/*
 * Serves every clock read through one replaceable function; until another is installed, that is a
 * steady clock counted from this unit's static start-up, so changes to the system time do not move
 * it.
 */
#include "runtime/Clock.h"

#include <chrono>

namespace runtime {

namespace {

const auto kStart = std::chrono::steady_clock::now();

std::int32_t steadyMillis() {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - kStart);
  return static_cast<std::int32_t>(ms.count());
}

// Built on first use, so a caller finds the default source already in place.
std::function<std::int32_t()>& source() {
  static std::function<std::int32_t()> s = steadyMillis;
  return s;
}

}  // namespace

std::int32_t millis() { return source()(); }

void setMillisSource(std::function<std::int32_t()> s) {
  source() = s ? std::move(s) : std::function<std::int32_t()>(steadyMillis);
}

}  // namespace runtime
