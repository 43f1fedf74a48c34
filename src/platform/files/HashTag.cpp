#include "platform/files/HashTag.h"

#include <cstdint>
#include <cstdio>

namespace platform::files {

namespace {

// FNV-1a's steps from the start value the tags were first made with (FNV's own has one
// digit more): the names of files kept on disk carry them, so it stays.
std::uint64_t hashOf(std::string_view bytes) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

std::string hashTag(std::string_view bytes) {
  char tag[17];
  std::snprintf(tag, sizeof tag, "%016llx", static_cast<unsigned long long>(hashOf(bytes)));
  return tag;
}

}  // namespace platform::files
