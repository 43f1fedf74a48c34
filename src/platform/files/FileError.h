#pragma once

#include <cstring>
#include <stdexcept>
#include <string>

namespace platform::files {

// A file or folder could not be read, written, made or moved; the text says which and
// why.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Why a call failed, as the system says it for the error number.
inline std::string errnoText(int err) { return std::strerror(err); }

}  // namespace platform::files
