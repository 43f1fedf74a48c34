#include "platform/files/OpenFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>

#include "platform/files/FileError.h"
#include "platform/files/HashTag.h"

namespace platform::files {

namespace fs = std::filesystem;

namespace {

// What follows a stem in a temporary file's name at the most: ".tmp-", a process id
// of up to 10 digits, '-' and the 8 digits of the tag.
constexpr std::size_t kTemporaryTail = 5 + 10 + 1 + 8;
// What a long name's stem ends with: '~' and 16 hex digits of the hash of the whole.
constexpr std::size_t kHashTail = 17;

// The names a write tries for its temporary file, one after another while the one
// before is taken.
constexpr int kTemporaryNames = 100;

// The tag of the temporary file a process makes at its try: of the process, the stem
// and the try, so that the file bears it from the moment it is made, and a write
// killed at any moment leaves a file told for this program's own. The low 32 bits of
// the hash: the last 8 of its hex digits.
std::string tagOf(long process, const std::string& stem, int attempt) {
  return hashTag(std::to_string(process) + ":" + stem + ":" + std::to_string(attempt)).substr(8);
}

std::string temporaryName(const std::string& stem, long process, int attempt) {
  return stem + ".tmp-" + std::to_string(process) + "-" + tagOf(process, stem, attempt);
}

// The stem of the temporary files of a name: the name itself, or, when the name is too
// long to take their tail within the longest name a folder holds, its start and a hash
// of the whole.
std::string temporaryStem(const std::string& name) {
  if (name.size() + kTemporaryTail <= NAME_MAX) return name;
  std::size_t keep = NAME_MAX - kTemporaryTail - kHashTail;
  // Cut at a whole character, so that a name of UTF-8 stays one.
  while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  return name.substr(0, keep) + "~" + hashTag(name);
}

// Whether the process is this one or is gone: its temporary files are written no more.
bool processGone(long process) {
  if (process == static_cast<long>(::getpid())) return true;
  return ::kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH;
}

// Adds the folder and every folder above it, up to the root, to `out`, but those it
// holds already; above one it held before the folder itself, all are there already.
// Walked up by "..", which no link can lead astray; a path-only descriptor needs no
// right to read a folder on the way.
void walkUp(int fd, std::vector<OpenFolder::Identity>& out) {
  int at = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  std::optional<OpenFolder::Identity> child;
  for (std::size_t depth = 0; at >= 0 && depth < PATH_MAX / 2; ++depth) {
    struct stat st {};
    if (::fstat(at, &st) != 0) break;
    const OpenFolder::Identity here{st.st_dev, st.st_ino};
    if (here == child) break;  // the root is its own parent
    const bool known = std::find(out.begin(), out.end(), here) != out.end();
    if (known && child) break;
    if (!known) out.push_back(here);
    child = here;
    const int up = ::openat(at, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
    ::close(at);
    at = up;
  }
  if (at >= 0) ::close(at);
}

// A path of /proc/self/mountinfo, whose spaces, tabs, line breaks and backslashes are
// written as a backslash and three octal digits.
fs::path mountPath(const std::string& field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const std::string digits = field.substr(i + 1, 3);
    if (field[i] == '\\' && digits.size() == 3 && digits.find_first_not_of("01234567") == std::string::npos) {
      out += static_cast<char>(std::stoi(digits, nullptr, 8));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

// A mount as /proc/self/mountinfo lists it: its file system's device, the folder of
// that file system it shows, and where it shows it.
struct Mount {
  std::string device;
  fs::path root, place;
};

std::vector<Mount> mountsOfThisProcess() {
  std::vector<Mount> out;
  std::ifstream in("/proc/self/mountinfo");
  // "36 35 98:0 /mnt1 /mnt2 rw,noatime master:1 - ext3 /dev/root rw"
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string id, parent, device, root, place;
    if (fields >> id >> parent >> device >> root >> place) out.push_back({device, mountPath(root), mountPath(place)});
  }
  return out;
}

// Whether `path` is `base` or lies below it, as the paths are written.
bool below(const fs::path& path, const fs::path& base) {
  const fs::path rel = path.lexically_relative(base);
  return !rel.empty() && *rel.begin() != "..";
}

// A folder a bind mount shows: what it is, and a path that reaches it where it lies in
// its own file system (through a mount of the whole file system, or of a folder
// closer to it); no path where none does.
struct ShownFolder {
  OpenFolder::Identity identity;
  fs::path place;
};

std::vector<ShownFolder> shownByBindMounts() {
  const std::vector<Mount> mounts = mountsOfThisProcess();
  std::vector<ShownFolder> out;
  for (const Mount& bind : mounts) {
    if (bind.root == "/") continue;  // a whole file system
    struct stat st {};
    if (::stat(bind.place.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
    // The mount of the same file system whose folder holds the one shown most closely.
    const Mount* through = nullptr;
    for (const Mount& m : mounts)
      if (&m != &bind && m.device == bind.device && m.root != bind.root && below(bind.root, m.root) &&
          (!through || below(m.root, through->root)))
        through = &m;
    if (through) out.push_back({{st.st_dev, st.st_ino}, through->place / bind.root.lexically_relative(through->root)});
  }
  return out;
}

}  // namespace

OpenFolder::OpenFolder(int fd, fs::path path) : fd_(fd), path_(std::move(path)) {}

OpenFolder::~OpenFolder() {
  if (fd_ >= 0) ::close(fd_);
}

OpenFolder::OpenFolder(OpenFolder&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) { other.fd_ = -1; }

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    path_ = std::move(other.path_);
    other.fd_ = -1;
  }
  return *this;
}

OpenFolder OpenFolder::open(const fs::path& folder, int* error, Use use) {
  const fs::path at = folder.empty() ? fs::path(".") : folder;
  int fd = ::open(at.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder the user may write in but not list is still one to write in by name; a
  // descriptor of its path alone takes no lock.
  if (fd < 0 && errno == EACCES && use == Use::ByName) fd = ::open(at.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = errno;
    return {};
  }
  return OpenFolder(fd, at);
}

OpenFolder OpenFolder::duplicate() const {
  if (fd_ < 0) return {};
  const int fd = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) throw FileError("cannot open " + path_.string() + " again: " + errnoText(errno));
  return OpenFolder(fd, path_);
}

OpenFolder OpenFolder::child(const std::string& name, bool make) const {
  const fs::path shown = path_ / name;
  for (bool made = false;; made = true) {
    const int fd = ::openat(fd_, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) return OpenFolder(fd, shown);
    const int err = errno;
    const std::optional<struct stat> st = statOf(name);
    if (st && S_ISLNK(st->st_mode)) throw FileError("folder " + shown.string() + " is a symbolic link");
    if (err == ENOENT && make && !made) {
      if (::mkdirat(fd_, name.c_str(), 0755) != 0 && errno != EEXIST)
        throw FileError("cannot create " + shown.string() + ": " + errnoText(errno));
      continue;
    }
    if (!make && (err == ENOENT || err == ENOTDIR)) return {};
    throw FileError((make ? "cannot create " : "cannot open ") + shown.string() + ": " + errnoText(err));
  }
}

std::multimap<OpenFolder::Identity, long> OpenFolder::lockHolders() {
  std::multimap<Identity, long> out;
  std::ifstream in("/proc/locks");
  for (std::string line; std::getline(in, line);) {
    // "1: FLOCK  ADVISORY  WRITE 1234 fe:00:5678 0 EOF"; a waiter's has "->".
    std::istringstream fields(line);
    std::string place, kind, advisory, mode, device;
    long holder = 0;
    fields >> place >> kind >> advisory >> mode >> holder >> device;
    if (kind != "FLOCK") continue;
    unsigned major = 0, minor = 0;
    unsigned long long inode = 0;
    if (std::sscanf(device.c_str(), "%x:%x:%llu", &major, &minor, &inode) != 3) continue;
    out.emplace(Identity{::makedev(major, minor), static_cast<ino_t>(inode)}, holder);
  }
  return out;
}

std::vector<OpenFolder::Identity> OpenFolder::lineage() const {
  std::vector<Identity> out;
  if (fd_ < 0) return out;
  walkUp(fd_, out);
  // The folders bind mounts show lie elsewhere: where one of them is on the way, so are
  // the folders above it in its own file system. Each mount is gone through once.
  std::vector<ShownFolder> shown = shownByBindMounts();
  for (bool grew = true; grew;) {
    grew = false;
    for (ShownFolder& f : shown) {
      if (f.place.empty() || std::find(out.begin(), out.end(), f.identity) == out.end()) continue;
      const int fd = ::open(f.place.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      f.place.clear();
      if (fd < 0) continue;
      struct stat st {};
      // Only where the path reaches the very folder the mount shows.
      if (::fstat(fd, &st) == 0 && Identity{st.st_dev, st.st_ino} == f.identity) {
        const std::size_t before = out.size();
        walkUp(fd, out);
        if (out.size() > before) grew = true;
      }
      ::close(fd);
    }
  }
  return out;
}

std::optional<OpenFolder::Identity> OpenFolder::identity() const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return std::nullopt;
  return Identity{st.st_dev, st.st_ino};
}

std::optional<OpenFolder::Identity> OpenFolder::identityOf(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return Identity{st.st_dev, st.st_ino};
}

std::optional<OpenFolder::Identity> OpenFolder::liesIn(const std::set<Identity>& folders) const {
  if (folders.empty()) return std::nullopt;
  for (const Identity& at : lineage())
    if (folders.count(at)) return at;
  return std::nullopt;
}

std::optional<fs::path> OpenFolder::pathNow() const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0 || st.st_nlink == 0) return std::nullopt;
  std::error_code ec;
  const fs::path now = fs::read_symlink("/proc/self/fd/" + std::to_string(fd_), ec);
  if (ec || !now.is_absolute()) return std::nullopt;
  return now;
}

std::optional<struct stat> OpenFolder::statOf(const std::string& name) const {
  struct stat st {};
  if (::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return st;
}

std::optional<std::string> OpenFolder::notAFile(const std::string& name) const {
  struct stat st {};
  if (::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return std::nullopt;
    return errnoText(errno);
  }
  if (S_ISREG(st.st_mode)) return std::nullopt;
  if (S_ISLNK(st.st_mode)) return std::string("it is a symbolic link: name the file itself");
  if (S_ISDIR(st.st_mode)) return std::string("it is a folder");
  if (S_ISFIFO(st.st_mode)) return std::string("it is a pipe, not a regular file");
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return std::string("it is a device, not a regular file");
  return std::string("it is not a regular file");
}

std::vector<std::string> OpenFolder::names() const {
  std::vector<std::string> out;
  const int fd = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return out;
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return out;
  }
  ::rewinddir(dir);  // the copy shares the place of every walk before
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view n = e->d_name;
    if (n != "." && n != "..") out.emplace_back(n);
  }
  ::closedir(dir);
  return out;
}

bool OpenFolder::removeFile(const std::string& name) const {
  const std::optional<struct stat> st = statOf(name);
  if (!st || !(S_ISREG(st->st_mode) || S_ISLNK(st->st_mode))) return false;
  return ::unlinkat(fd_, name.c_str(), 0) == 0;
}

bool OpenFolder::sameBytes(const std::string& one, const std::string& other) const {
  const auto openFile = [&](const std::string& name) {
    return ::openat(fd_, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  };
  const int a = openFile(one), b = openFile(other);
  bool same = a >= 0 && b >= 0;
  struct stat sa {
  }, sb{};
  same = same && ::fstat(a, &sa) == 0 && ::fstat(b, &sb) == 0 && S_ISREG(sa.st_mode) && S_ISREG(sb.st_mode) &&
         sa.st_size == sb.st_size;
  // Read in pieces: a file set aside may be past what a save may hold.
  char pa[65536], pb[65536];
  while (same) {
    const ssize_t na = ::read(a, pa, sizeof pa);
    if (na <= 0) {
      same = na == 0;
      break;
    }
    ssize_t nb = 0;
    while (nb < na) {
      const ssize_t n = ::read(b, pb + nb, static_cast<std::size_t>(na - nb));
      if (n <= 0) break;
      nb += n;
    }
    same = nb == na && std::memcmp(pa, pb, static_cast<std::size_t>(na)) == 0;
  }
  if (a >= 0) ::close(a);
  if (b >= 0) ::close(b);
  return same;
}

std::optional<long> OpenFolder::temporaryOf(std::string_view name, std::string_view stem) {
  if (name.size() < stem.size() + 4 || name.substr(0, stem.size()) != stem || name.substr(stem.size(), 4) != ".tmp")
    return std::nullopt;
  const std::string_view rest = name.substr(stem.size() + 4);
  if (rest.empty()) return 0;
  if (rest.size() < 2 || rest[0] != '-') return std::nullopt;
  long pid = 0;
  const auto r = std::from_chars(rest.data() + 1, rest.data() + rest.size(), pid);
  if (r.ec != std::errc() || r.ptr == rest.data() + rest.size() || *r.ptr != '-' || pid <= 0) return std::nullopt;
  return pid;
}

bool OpenFolder::taggedAsOurs(const std::string& name, const std::string& stem, long process) const {
  const std::optional<struct stat> st = statOf(name);
  if (!st || !S_ISREG(st->st_mode)) return false;
  for (int attempt = 0; attempt < kTemporaryNames; ++attempt)
    if (name == temporaryName(stem, process, attempt)) return true;
  return false;
}

void OpenFolder::clearLeftovers(const std::string& name, Target target) const {
  const std::string stem = temporaryStem(name);
  for (const std::string& n : names()) {
    const std::optional<long> process = temporaryOf(n, stem);
    if (!process) continue;
    // A save's: the fixed name older builds used, or ours of a process that is gone.
    // A named file's: only those this program made, by their tag, and never the one
    // a running process still writes.
    const bool leftover = target == Target::Save
                              ? *process == 0 || processGone(*process)
                              : *process > 0 && processGone(*process) && taggedAsOurs(n, stem, *process);
    if (leftover) removeFile(n);
  }
}

std::pair<int, std::string> OpenFolder::makeTemporary(const std::string& name) const {
  // Made afresh under a name of its own: whatever stands at a name tried (a leftover,
  // a folder, a link) is never opened, followed or written through. Told by the file,
  // not by the temporary name, so that the same failure is told once.
  const std::string stem = temporaryStem(name);
  const long self = static_cast<long>(::getpid());
  for (int attempt = 0; attempt < kTemporaryNames; ++attempt) {
    std::string temp = temporaryName(stem, self, attempt);
    const int fd = ::openat(fd_, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) return {fd, std::move(temp)};
    if (errno != EEXIST)
      throw FileError("cannot write a temporary file beside " + (path_ / name).string() + ": " + errnoText(errno));
  }
  throw FileError("cannot write beside " + (path_ / name).string() + ": every temporary name tried is taken");
}

void OpenFolder::fillTemporary(int fd, const std::string& temp, const std::string& name, const std::string& bytes,
                               const std::optional<struct stat>& replaced) const {
  const auto fail = [&](const std::string& what, int err) {
    if (fd >= 0) ::close(fd);
    dropTemporary(temp, name, what, err);
  };
  // A file the user had kept to themselves stays so.
  if (replaced && ::fchmod(fd, replaced->st_mode & 07777) != 0) fail("cannot set the permissions of", errno);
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
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0) fail("cannot close", errno);
}

void OpenFolder::dropTemporary(const std::string& temp, const std::string& name, const std::string& what,
                               int err) const {
  ::unlinkat(fd_, temp.c_str(), 0);
  throw FileError(what + " a temporary file beside " + (path_ / name).string() + ": " + errnoText(err));
}

void OpenFolder::replace(const std::string& name, const std::string& bytes, Target target) const {
  const bool named = target == Target::Named;
  std::optional<struct stat> replaced;
  if (named) {
    if (std::optional<std::string> why = notAFile(name)) throw FileError(*why);
    replaced = statOf(name);
  }
  const auto [fd, temp] = makeTemporary(name);
  fillTemporary(fd, temp, name, bytes, replaced);
  if (beforeRename) {
    try {
      beforeRename(path_ / temp);
    } catch (...) {
      ::unlinkat(fd_, temp.c_str(), 0);
      throw;
    }
  }
  if (named)
    if (std::optional<std::string> why = notAFile(name)) {  // it changed while the file was written
      ::unlinkat(fd_, temp.c_str(), 0);
      throw FileError(*why);
    }
  if (::renameat(fd_, temp.c_str(), fd_, name.c_str()) != 0) dropTemporary(temp, name, "cannot rename", errno);
  ::fsync(fd_);  // best effort: some file systems refuse folder syncs
  clearLeftovers(name, target);
}

}  // namespace platform::files
