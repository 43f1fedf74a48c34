#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::files {

// The 64-bit FNV-1a hash of the bytes, the same in every run.
std::uint64_t hashOf(std::string_view bytes);
// Its 16 hex digits: the tag of a name cut short or of a copy kept.
std::string hashTag(std::string_view bytes);

}  // namespace platform::files
