// The millisecond clock that engine time and log stamps read. Tests and the
// platform can install their own source.
#pragma once

#include <cstdint>
#include <functional>

namespace runtime {

// Milliseconds since the process started, or whatever the installed source says.
std::int32_t millis();
// An empty function restores the steady clock.
void setMillisSource(std::function<std::int32_t()> source);

}  // namespace runtime
