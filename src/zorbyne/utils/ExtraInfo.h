// The stamp a log call appends to its call site: the message's level and the time.
#pragma once

#include <cstdint>

#include "runtime/Object.h"

namespace zorbyne::utils {

class ExtraInfo : public runtime::Object {
  SKV_CLASS_EXTERN(ExtraInfo, runtime::Object, "com.zorbyne.utils.ExtraInfo")
  SKV_CONSTRUCTOR(std::int32_t, double)

  ExtraInfo() = default;
  ExtraInfo(std::int32_t level, double time) : level(level), time(time) {}

  std::int32_t level = 0;
  SKV_FIELD(level);
  // Seconds since the process started.
  double time = 0;
  SKV_FIELD(time);
};

}  // namespace zorbyne::utils
