#pragma once
#include <string>

#include "runtime/Errors.h"

namespace vrk::io {

// Every failure of the record format: bad data, writes on a reader, misuse.
class VrkError : public runtime::Error {
 public:
  explicit VrkError(const std::string& message) : runtime::Error(message) {}
};

// Addresses are 32-bit and come from the file; sums wrap instead of overflowing.
inline int addr(int base, int offset) {
  return static_cast<int>(static_cast<unsigned>(base) + static_cast<unsigned>(offset));
}

}  // namespace vrk::io
