#pragma once

#include <stdexcept>

namespace platform::files {

// A file or folder could not be read, written, made or moved; the text says which and
// why.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace platform::files
