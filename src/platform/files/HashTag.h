#pragma once

#include <string>
#include <string_view>

namespace platform::files {

// The 16 hex digits of a 64-bit hash of the bytes, the same in every run: the tag of a
// name cut short, of a copy kept or of a temporary file.
std::string hashTag(std::string_view bytes);

}  // namespace platform::files
