/*
 * Fixes one version number as a compile-time constant, usable without an instance.
 */
#pragma once

namespace vrk::io {

struct VrkInternalVersion {
  static constexpr int VERSION = 2;
};

}  // namespace vrk::io
