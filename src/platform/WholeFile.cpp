/*
 * Reads regular files through raw descriptors, either whole into memory or piece by piece into a
 * CRC-32. Both ways open without blocking, check the type on the open descriptor, then loop over
 * short reads until the buffer is full or the file ends. The whole read tells through the fault
 * what stopped it; the digest gives only null.
 */
#include "platform/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// Closes the descriptor when it goes.
struct Descriptor {
  int fd;
  ~Descriptor() {
    // A failed open leaves a negative value here, with nothing to close.
    if (fd >= 0) ::close(fd);
  }
};

int openForReading(const std::filesystem::path& path, WholeFileFault* fault) {
  // Never waiting on a pipe put in the file's place.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0 && fault) {
    fault->kind =
        errno == ENOENT || errno == ENOTDIR ? WholeFileFault::Kind::Missing : WholeFileFault::Kind::Unreadable;
    fault->why = std::strerror(errno);
  }
  return fd;
}

// Reads up to `n` bytes; the count read, or -1 on an error.
long long readUpTo(int fd, std::uint8_t* out, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    const ssize_t got = ::read(fd, out + done, n - done);
    if (got == 0) break;
    if (got < 0) {
      // A signal came before any byte was read: the same read is tried again.
      if (errno == EINTR) continue;
      return -1;
    }
    done += static_cast<std::size_t>(got);
  }
  return static_cast<long long>(done);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path, std::uint64_t maxBytes,
                                                       WholeFileFault* fault) {
  WholeFileFault none;
  // Without a caller's fault a local one takes the writes, so no step below checks for null.
  WholeFileFault& f = fault ? *fault : none;
  f = {};
  Descriptor file{openForReading(path, &f)};
  if (file.fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    f.kind = WholeFileFault::Kind::Unreadable;
    f.why = "not a regular file";
    return std::nullopt;
  }
  f.size = static_cast<std::uint64_t>(st.st_size);
  if (f.size > maxBytes) {
    f.kind = WholeFileFault::Kind::TooLarge;
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(f.size));
  const long long got = readUpTo(file.fd, bytes.data(), bytes.size());
  if (got < 0) {
    f.kind = WholeFileFault::Kind::Unreadable;
    f.why = std::strerror(errno);
    return std::nullopt;
  }
  // A file that shrank after fstat gives fewer bytes: the zeroed tail is cut off.
  bytes.resize(static_cast<std::size_t>(got));
  return bytes;
}

std::optional<FileDigest> digestOfFile(const std::filesystem::path& path) {
  Descriptor file{openForReading(path, nullptr)};
  if (file.fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  FileDigest digest;
  uLong crc = crc32(0L, Z_NULL, 0);
  std::vector<std::uint8_t> piece(1 << 16);
  for (;;) {
    const long long got = readUpTo(file.fd, piece.data(), piece.size());
    if (got < 0) return std::nullopt;
    // Only an empty piece ends the loop, not a short one: 70000 bytes come as 65536, then 4464,
    // then 0.
    if (got == 0) break;
    crc = crc32(crc, piece.data(), static_cast<uInt>(got));
    digest.size += static_cast<std::uint64_t>(got);
  }
  digest.crc32 = static_cast<std::uint32_t>(crc);
  return digest;
}

}  // namespace platform
