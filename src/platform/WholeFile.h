#pragma once
// Reading a file whole, its size taken first: nothing past a bound is ever read.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Largest file of the game read whole: past it a file is taken for damage, unread.
inline constexpr std::uint64_t kMaxWholeFileBytes = 512ull * 1024 * 1024;

// What stands in the way of reading a file whole.
struct WholeFileFault {
  enum class Kind { None, Missing, TooLarge, Unreadable };
  Kind kind = Kind::None;
  std::uint64_t size = 0;  // the file's, when known
  std::string why;         // for Unreadable
};

// The bytes of a regular file of at most `maxBytes` bytes, its size known from the
// open file before anything is read; never more than that size, should it grow. Null,
// with the fault, for a missing, larger or unreadable file (a folder, a device, a
// pipe, which is never waited on).
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path, std::uint64_t maxBytes,
                                                       WholeFileFault* fault = nullptr);

// The length and CRC-32 of a file, read in pieces (a file held against its sums
// without being kept). Null when it cannot be read.
struct FileDigest {
  std::uint64_t size = 0;
  std::uint32_t crc32 = 0;
};
std::optional<FileDigest> digestOfFile(const std::filesystem::path& path);

}  // namespace platform
