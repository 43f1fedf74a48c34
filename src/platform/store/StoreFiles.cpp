#include "platform/store/StoreFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>

namespace platform::store {

namespace fs = std::filesystem;

std::function<void(const fs::path&)> StoreFiles::beforeRename;

namespace {

fs::path& folderOverride() {
  static fs::path folder;
  return folder;
}

std::string errnoText(int err) { return std::strerror(err); }

uint64_t fnv1a(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

void syncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: some file systems refuse folder syncs
  ::close(fd);
}

// The folders between the data folder and the file must be real folders: a
// link among them would carry saves outside. The data folder itself may be a
// link the user chose.
void refuseLinkedFolders(const fs::path& file) {
  const fs::path base = StoreFiles::dataFolder().lexically_normal();
  const fs::path rel = file.parent_path().lexically_normal().lexically_relative(base);
  if (rel.empty() || *rel.begin() == "..") return;  // not below the data folder
  fs::path at = base;
  for (const fs::path& part : rel) {
    if (part == ".") continue;
    at /= part;
    std::error_code ec;
    if (fs::symlink_status(at, ec).type() == fs::file_type::symlink)
      throw StoreError("store folder " + at.string() + " is a symbolic link");
  }
}

// A name for a save's temporary file that no earlier save used: the process and a
// random part.
fs::path temporaryName(const fs::path& file) {
  static std::mt19937_64 random(std::random_device{}() ^
                                static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  char part[32];
  std::snprintf(part, sizeof part, "%ld-%08llx", static_cast<long>(::getpid()),
                static_cast<unsigned long long>(random() & 0xFFFFFFFFull));
  return fs::path(file.string() + ".tmp-" + part);
}

// Whether a name in the file's folder is a temporary file of a save of that file
// that did not finish: the one name older builds used, or one of ours whose
// process is this one or is gone. Another running process may still be saving.
bool isLeftover(const std::string& name, const std::string& file) {
  const std::string base = file + ".tmp";
  if (name == base) return true;
  if (name.size() <= base.size() + 1 || name.compare(0, base.size() + 1, base + "-") != 0) return false;
  const char* first = name.data() + base.size() + 1;
  const char* last = name.data() + name.size();
  long pid = 0;
  const auto r = std::from_chars(first, last, pid);
  if (r.ec != std::errc() || r.ptr == last || *r.ptr != '-' || pid <= 0) return false;
  if (pid == static_cast<long>(::getpid())) return true;
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Removes the files (or links, never followed) that unfinished saves of the file
// left beside it; a folder of the same name is not the store's and stays.
void clearLeftovers(const fs::path& file) {
  const std::string name = file.filename().string();
  std::error_code ec;
  fs::directory_iterator it(file.parent_path(), ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const fs::path& p = it->path();
    if (!isLeftover(p.filename().string(), name)) continue;
    struct stat st {};
    if (::lstat(p.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) ::unlink(p.c_str());
  }
}

}  // namespace

fs::path StoreFiles::dataFolder() {
  if (!folderOverride().empty()) return folderOverride();
  if (const char* d = std::getenv("SKARNVEIL_DATA_DIR"); d && *d) return fs::path(d);
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x && fs::path(x).is_absolute())
    return fs::path(x) / "skarnveil";
  if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local" / "share" / "skarnveil";
  return fs::path(".skarnveil");
}

void StoreFiles::setDataFolder(const fs::path& folder) { folderOverride() = folder; }

std::string StoreFiles::safeFileName(const std::string& storeName) {
  static const char* hex = "0123456789ABCDEF";
  if (storeName.empty()) return "~";
  std::string out;
  for (unsigned char c : storeName) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  if (out.size() > kMaxNameLength) {
    // Cut at a whole escape and tag with the hash of the full name, so two
    // long names that share a prefix stay apart. '~' never comes out of the
    // escaping, so a cut name cannot equal a short one.
    size_t keep = kMaxNameLength - 17;
    while (keep > 0 && keep < out.size() && (out[keep - 1] == '%' || (keep >= 2 && out[keep - 2] == '%'))) --keep;
    char tag[18];
    std::snprintf(tag, sizeof tag, "~%016llx", static_cast<unsigned long long>(fnv1a(storeName)));
    out = out.substr(0, keep) + tag;
  }
  return out;
}

fs::path StoreFiles::pathFor(const std::string& storeName, const std::string& localPath) {
  fs::path folder = dataFolder();
  if (!localPath.empty()) folder /= safeFileName(localPath);
  return folder / (safeFileName(storeName) + ".json");
}

StoreFiles::ReadResult StoreFiles::read(const fs::path& file, std::size_t maxBytes) {
  ReadResult r;
  try {
    refuseLinkedFolders(file);
  } catch (const StoreError& e) {
    r.status = ReadStatus::Unreadable;
    r.error = e.what();
    return r;
  }
  // Never through a link, and never waiting on a pipe put in the file's place.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) {  // no such file, or no such folder
      r.status = ReadStatus::Missing;
    } else {
      r.status = ReadStatus::Unreadable;
      r.error = errno == ELOOP ? "it is a symbolic link" : errnoText(errno);
    }
    return r;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    r.status = ReadStatus::Unreadable;
    r.error = "not a regular file";
    return r;
  }
  auto tooLarge = [&](uint64_t size) {
    ::close(fd);
    r.status = ReadStatus::Unreadable;
    r.error =
        "it holds " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) + " that can be read";
    r.bytes.clear();
    r.bytes.shrink_to_fit();
    return r;
  };
  if (static_cast<uint64_t>(st.st_size) > maxBytes) return tooLarge(static_cast<uint64_t>(st.st_size));
  r.bytes.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      r.status = ReadStatus::Unreadable;
      r.error = errnoText(errno);
      r.bytes.clear();
      ::close(fd);
      return r;
    }
    // It may grow while read.
    if (r.bytes.size() + static_cast<size_t>(n) > maxBytes) return tooLarge(r.bytes.size() + static_cast<size_t>(n));
    r.bytes.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  r.status = ReadStatus::Ok;
  return r;
}

namespace {

// What stands at a path a user named, when it is not a regular file; nothing for a
// regular file or none at all. Never followed.
std::optional<std::string> notAFile(const fs::path& file) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0) {
    if (errno == ENOENT) return std::nullopt;
    return errno == ENOTDIR ? std::string("a part of its folder is not a folder") : errnoText(errno);
  }
  if (S_ISREG(st.st_mode)) return std::nullopt;
  if (S_ISLNK(st.st_mode)) return std::string("it is a symbolic link: name the file itself");
  if (S_ISDIR(st.st_mode)) return std::string("it is a folder");
  if (S_ISFIFO(st.st_mode)) return std::string("it is a pipe, not a regular file");
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return std::string("it is a device, not a regular file");
  return std::string("it is not a regular file");
}

// A save (`named` false) or a file the user named: a temporary file of a new name
// beside the target, synced, then renamed over it.
void writeThroughTemporary(const fs::path& file, const std::string& bytes, bool named) {
  const fs::path folder = file.parent_path();
  struct stat target {};
  bool replacing = false;
  if (named) {
    if (std::optional<std::string> why = StoreFiles::whyNotWritable(file)) throw StoreError(*why);
    replacing = ::lstat(file.c_str(), &target) == 0;
  } else {
    refuseLinkedFolders(file);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw StoreError("cannot create " + folder.string() + ": " + ec.message());
    refuseLinkedFolders(file);  // nothing made a link of it meanwhile
  }

  // Made afresh under a new name: whatever stands at a name tried (a leftover, a
  // folder, a link) is never opened, followed or written through.
  fs::path temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp = temporaryName(file);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) throw StoreError("cannot write " + temp.string() + ": " + errnoText(errno));
  }
  if (fd < 0) throw StoreError("cannot write beside " + file.string() + ": every temporary name tried is taken");

  auto fail = [&](const std::string& what, int err) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    throw StoreError(what + " " + temp.string() + ": " + errnoText(err));
  };
  // A file the user had kept to themselves stays so.
  if (replacing && ::fchmod(fd, target.st_mode & 07777) != 0) fail("cannot set the permissions of", errno);
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("cannot write", errno);
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) fail("cannot sync", errno);
  int closed = ::close(fd);
  fd = -1;
  if (closed != 0) fail("cannot close", errno);

  if (StoreFiles::beforeRename) {
    try {
      StoreFiles::beforeRename(temp);
    } catch (...) {
      ::unlink(temp.c_str());
      throw;
    }
  }
  if (named)
    if (std::optional<std::string> why = notAFile(file)) {  // it changed while the file was written
      ::unlink(temp.c_str());
      throw StoreError(*why);
    }
  if (::rename(temp.c_str(), file.c_str()) != 0) fail("cannot rename", errno);
  syncFolder(folder.empty() ? fs::path(".") : folder);
  if (!named) clearLeftovers(file);
}

}  // namespace

void StoreFiles::writeAtomic(const fs::path& file, const std::string& bytes) {
  writeThroughTemporary(file, bytes, false);
}

void StoreFiles::writeNamed(const fs::path& file, const std::string& bytes) {
  writeThroughTemporary(file, bytes, true);
}

std::optional<std::string> StoreFiles::whyNotWritable(const fs::path& file) {
  if (file.empty()) return std::string("an empty name names no file");
  if (!file.has_filename()) return std::string("it names a folder, not a file");
  if (std::optional<std::string> why = notAFile(file)) return why;
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    return "there is no folder " + folder.string() + " to write it in";
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return "its folder cannot be written: " + errnoText(errno);
  return std::nullopt;
}

std::optional<fs::path> StoreFiles::keepCopy(const fs::path& file, const std::string& bytes) {
  char tag[24];
  std::snprintf(tag, sizeof tag, "%016llx", static_cast<unsigned long long>(fnv1a(bytes)));
  const fs::path copy = file.string() + ".damaged-" + tag;
  std::error_code ec;
  if (fs::symlink_status(copy, ec).type() == fs::file_type::regular) return copy;
  try {
    writeAtomic(copy, bytes);
  } catch (const StoreError&) {
    return std::nullopt;
  }
  return copy;
}

std::optional<fs::path> StoreFiles::setAside(const fs::path& file) {
  try {
    refuseLinkedFolders(file);
  } catch (const StoreError&) {
    return std::nullopt;
  }
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  const std::string base = file.string() + ".corrupt-" + stamp;
  for (int n = 0; n < 100; ++n) {
    fs::path target = n == 0 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
    std::error_code ec;
    if (fs::symlink_status(target, ec).type() != fs::file_type::not_found) continue;  // taken, a link too
    if (::rename(file.c_str(), target.c_str()) == 0) return target;
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace platform::store
