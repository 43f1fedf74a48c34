// Stands in for the calls of the C library that some file systems lack (FAT, exFAT,
// NTFS, network folders: renameat2's flags, hard links, permissions), failing them as
// such a file system does wherever SKV_FAILING_CALLS names them ("renameat2=EINVAL
// linkat=EPERM fchmod=ENOSYS"), and making them as the C library does otherwise.
// Linked into a test program, it stands in for them there; preloaded (LD_PRELOAD), in
// the game's program run by a test. Each call failed is told by its name on a line of
// the file SKV_FAILED_CALLS names, when it names one, so that a test sees the program
// met the failure.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

struct Errno {
  const char* name;
  int value;
};
constexpr Errno kErrnos[] = {{"EINVAL", EINVAL}, {"EPERM", EPERM},           {"ENOSYS", ENOSYS},
                             {"EXDEV", EXDEV},   {"EOPNOTSUPP", EOPNOTSUPP}, {"EIO", EIO}};

// The errno the call is to fail with, 0 when it is made.
int failureOf(const char* call) {
  const char* calls = ::getenv("SKV_FAILING_CALLS");
  if (!calls) return 0;
  const size_t length = ::strlen(call);
  for (const char* at = ::strstr(calls, call); at; at = ::strstr(at + 1, call)) {
    if ((at != calls && at[-1] != ' ' && at[-1] != ',') || at[length] != '=') continue;
    const char* value = at + length + 1;
    for (const Errno& e : kErrnos) {
      const size_t n = ::strlen(e.name);
      if (::strncmp(value, e.name, n) == 0 && (value[n] == '\0' || value[n] == ' ' || value[n] == ',')) return e.value;
    }
  }
  return 0;
}

// The call failed, told where SKV_FAILED_CALLS asks; its errno.
int failed(const char* call, int err) {
  if (const char* told = ::getenv("SKV_FAILED_CALLS")) {
    const int fd =
        static_cast<int>(::syscall(SYS_openat, AT_FDCWD, told, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
    if (fd >= 0) {
      const size_t length = ::strlen(call);
      [[maybe_unused]] const ssize_t written = ::write(fd, call, length) + ::write(fd, "\n", 1);
      ::close(fd);
    }
  }
  return err;
}

}  // namespace

extern "C" {

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) noexcept {
  if (const int err = failureOf("renameat2")) {
    errno = failed("renameat2", err);
    return -1;
  }
  return static_cast<int>(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) noexcept {
  if (const int err = failureOf("linkat")) {
    errno = failed("linkat", err);
    return -1;
  }
  return static_cast<int>(::syscall(SYS_linkat, fromFolder, from, toFolder, to, flags));
}

int fchmod(int fd, mode_t mode) noexcept {
  if (const int err = failureOf("fchmod")) {
    errno = failed("fchmod", err);
    return -1;
  }
  return static_cast<int>(::syscall(SYS_fchmod, fd, mode));
}

}  // extern "C"
