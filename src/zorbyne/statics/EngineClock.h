// The engine's millisecond clock: 64-bit and monotonic, so a game left running for
// weeks never sees the counter wrap and its frame loop never stalls. Tests install
// their own source to pump frames deterministically.
#pragma once

#include <cstdint>
#include <functional>

namespace zorbyne {

class EngineClock {
 public:
  EngineClock() = delete;

  // Milliseconds since the process started, or what the installed source says.
  static std::int64_t now();
  // An empty function restores the steady clock.
  static void setSource(std::function<std::int64_t()> source);
};

}  // namespace zorbyne
