#include "platform/files/OpenFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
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

// What a temporary file's name bears after its stem: a save's ".tmp", and a named
// file's ".new", which no save's clean-up takes for one of its own.
constexpr std::string_view kSaveMark = ".tmp", kNamedMark = ".new";
// What follows a stem in a temporary file's name at the most: the mark and '-', a
// process id of up to 10 digits, '-' and the 8 digits of the tag.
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

std::string temporaryName(const std::string& stem, std::string_view mark, long process, int attempt) {
  return stem + std::string(mark) + "-" + std::to_string(process) + "-" + tagOf(process, stem, attempt);
}

// The process a temporary file of the stem ("<stem><mark>-<process>-<tag>") is written
// by: 0 for "<stem><mark>" alone, the fixed name older builds gave a save's; none for a
// name that is not one.
std::optional<long> temporaryOf(std::string_view name, std::string_view stem, std::string_view mark) {
  if (name.size() < stem.size() + mark.size() || name.substr(0, stem.size()) != stem ||
      name.substr(stem.size(), mark.size()) != mark)
    return std::nullopt;
  const std::string_view rest = name.substr(stem.size() + mark.size());
  if (rest.empty()) return 0;
  if (rest.size() < 2 || rest[0] != '-') return std::nullopt;
  long pid = 0;
  const auto r = std::from_chars(rest.data() + 1, rest.data() + rest.size(), pid);
  if (r.ec != std::errc() || r.ptr == rest.data() + rest.size() || *r.ptr != '-' || pid <= 0) return std::nullopt;
  return pid;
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

// Whether the process is this one or is gone, as far as this process sees: one of
// another pid namespace may run all the same (see removeLeftover).
bool processGone(long process) {
  if (process == static_cast<long>(::getpid())) return true;
  return ::kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH;
}

// Whether a call failed because the file system, or the system under it, does not make
// it at all: FAT, exFAT, NTFS and network folders lack renameat2's flags (EINVAL, or
// EXDEV from one that cannot rename so), hard links (EPERM) or permissions (ENOSYS,
// EPERM); an older kernel or a sandbox lacks the call itself (ENOSYS).
bool lacksTheCall(int err) {
  return err == EINVAL || err == ENOSYS || err == EOPNOTSUPP || err == EPERM || err == EXDEV;
}

// Writes all the bytes: 0, or the errno of the write that failed.
int writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Adds the folder and every folder above it, up to the root, to `out`, but those it
// holds already; above one it held before the folder itself, all are there already.
// Each one added is shown to `added` through a descriptor of it, and the walk stops
// where that says so. Walked up by "..", which no link can lead astray; a path-only
// descriptor needs no right to read a folder on the way. False when it was stopped.
bool walkUp(int fd, std::vector<OpenFolder::Identity>& out,
            const std::function<bool(const OpenFolder::Identity&, int)>& added) {
  int at = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  std::optional<OpenFolder::Identity> child;
  bool stopped = false;
  for (std::size_t depth = 0; at >= 0 && depth < PATH_MAX / 2 && !stopped; ++depth) {
    struct stat st {};
    if (::fstat(at, &st) != 0) break;
    const OpenFolder::Identity here{st.st_dev, st.st_ino};
    if (here == child) break;  // the root is its own parent
    const bool known = std::find(out.begin(), out.end(), here) != out.end();
    if (known && child) break;
    if (!known) {
      out.push_back(here);
      stopped = added && added(here, at);
    }
    child = here;
    const int up = ::openat(at, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
    ::close(at);
    at = up;
  }
  if (at >= 0) ::close(at);
  return !stopped;
}

// The name in the folder above of the folder held by `fd`, looked for as the system's
// own getcwd does, among the names there; none when that cannot be read or holds none.
std::optional<std::string> nameAbove(int fd, int above) {
  struct stat me {};
  if (::fstat(fd, &me) != 0) return std::nullopt;
  const int list = ::openat(above, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (list < 0) return std::nullopt;
  DIR* dir = ::fdopendir(list);
  if (!dir) {
    ::close(list);
    return std::nullopt;
  }
  std::optional<std::string> found;
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view n = e->d_name;
    struct stat st {};
    if (n == "." || n == ".." || ::fstatat(above, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (st.st_dev == me.st_dev && st.st_ino == me.st_ino) {
      found = std::string(n);
      break;
    }
  }
  ::closedir(dir);
  return found;
}

// Where the folder held by `fd` is, found a name at a time going up by "..".
std::optional<fs::path> pathGoingUp(int fd) {
  std::vector<std::string> names;
  int at = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  bool known = false;
  for (std::size_t depth = 0; at >= 0 && depth < PATH_MAX / 2; ++depth) {
    const int up = ::openat(at, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat here {
    }, above{};
    if (up < 0 || ::fstat(at, &here) != 0 || ::fstat(up, &above) != 0) {
      if (up >= 0) ::close(up);
      break;
    }
    if (here.st_dev == above.st_dev && here.st_ino == above.st_ino) {  // the root
      ::close(up);
      known = true;
      break;
    }
    const std::optional<std::string> name = nameAbove(at, up);
    ::close(at);
    at = up;
    if (!name) break;
    names.push_back(*name);
  }
  if (at >= 0) ::close(at);
  if (!known) return std::nullopt;
  fs::path out = "/";
  for (auto n = names.rbegin(); n != names.rend(); ++n) out /= *n;
  return out;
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

// A regular file of the folder opened to be read, never through a link and never
// waiting on a pipe put in its place; its size in `size`. -1 (errno set) for anything
// else.
int openToRead(int folder, const std::string& name, off_t* size) {
  const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  *size = st.st_size;
  return fd;
}

// Up to `most` bytes read into `into`, fewer only at the end or on an error.
std::size_t readUpTo(int fd, char* into, std::size_t most) {
  std::size_t got = 0;
  while (got < most) {
    const ssize_t n = ::read(fd, into + got, most - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

// Whether what is read from the descriptor to its end is what `other` gives, piece by
// piece: `other` fills up to that many bytes and says how many (fewer at its end).
bool readsAs(int fd, const std::function<std::size_t(char*, std::size_t)>& other) {
  std::vector<char> mine(65536), theirs(65536);
  for (;;) {
    const std::size_t n = readUpTo(fd, mine.data(), mine.size());
    if (other(theirs.data(), n) != n || std::memcmp(mine.data(), theirs.data(), n) != 0) return false;
    if (n < mine.size()) return other(theirs.data(), 1) == 0;
  }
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

bool OpenFolder::walkLineage(std::vector<Identity>& out,
                             const std::function<bool(const Identity&, int fd)>& added) const {
  if (fd_ < 0) return true;
  if (!walkUp(fd_, out, added)) return false;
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
      bool walked = true;
      if (::fstat(fd, &st) == 0 && Identity{st.st_dev, st.st_ino} == f.identity) {
        const std::size_t before = out.size();
        walked = walkUp(fd, out, added);
        if (out.size() > before) grew = true;
      }
      ::close(fd);
      if (!walked) return false;
    }
  }
  return true;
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

std::optional<OpenFolder::Identity> OpenFolder::liesIn(const std::set<Identity>& folders, const Counts& counts) const {
  if (folders.empty()) return std::nullopt;
  std::optional<Identity> found;
  std::vector<Identity> walked;
  walkLineage(walked, [&](const Identity& at, int fd) {
    if (!folders.count(at)) return false;
    if (counts) {
      const OpenFolder read(::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC), {});
      if (!counts(at, read)) return false;
    }
    found = at;
    return true;
  });
  return found;
}

bool OpenFolder::removed() const {
  struct stat st {};
  return fd_ >= 0 && ::fstat(fd_, &st) == 0 && st.st_nlink == 0;
}

std::optional<fs::path> OpenFolder::pathNow() const {
  if (fd_ < 0 || removed()) return std::nullopt;
  std::error_code ec;
  const fs::path now = fs::read_symlink("/proc/self/fd/" + std::to_string(fd_), ec);
  if (!ec && now.is_absolute()) return now;
  return pathGoingUp(fd_);
}

std::optional<struct stat> OpenFolder::statOf(const std::string& name) const {
  struct stat st {};
  if (::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return st;
}

std::optional<std::string> OpenFolder::notReplaceable(const std::string& name, const FileKind& kind) const {
  // What it is, before it is opened: opening a device may do something of its own.
  const std::optional<struct stat> st = statOf(name);
  if (!st) {
    if (errno == ENOENT) return std::nullopt;
    return errnoText(errno);
  }
  if (S_ISLNK(st->st_mode)) return std::string("it is a symbolic link: name the file itself");
  if (S_ISDIR(st->st_mode)) return std::string("it is a folder");
  if (S_ISFIFO(st->st_mode)) return std::string("it is a pipe, not a regular file");
  if (S_ISCHR(st->st_mode) || S_ISBLK(st->st_mode)) return std::string("it is a device, not a regular file");
  if (!S_ISREG(st->st_mode)) return std::string("it is not a regular file");
  // What it holds, read from the file itself.
  off_t size = 0;
  const int fd = openToRead(fd_, name, &size);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    return "it cannot be read to tell what it holds: " + errnoText(errno);
  }
  std::string start(kind.signature.size(), '\0');
  const std::size_t got = readUpTo(fd, start.data(), start.size());
  ::close(fd);
  if ((size == 0 && got == 0) || start.substr(0, got) == kind.signature) return std::nullopt;
  return "it is not a " + kind.name + ": only an empty file or an earlier " + kind.name + " is replaced";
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
  off_t sizeOne = 0, sizeOther = 0;
  const int a = openToRead(fd_, one, &sizeOne), b = openToRead(fd_, other, &sizeOther);
  // Read in pieces: a file set aside may be past what a save may hold.
  const bool same = a >= 0 && b >= 0 && sizeOne == sizeOther &&
                    readsAs(a, [b](char* into, std::size_t most) { return readUpTo(b, into, most); });
  if (a >= 0) ::close(a);
  if (b >= 0) ::close(b);
  return same;
}

bool OpenFolder::holds(const std::string& name, std::string_view bytes) const {
  off_t size = 0;
  const int fd = openToRead(fd_, name, &size);
  if (fd < 0) return false;
  std::size_t at = 0;
  const bool same = static_cast<std::size_t>(size) == bytes.size() && readsAs(fd, [&](char* into, std::size_t most) {
                      const std::size_t n = std::min(most, bytes.size() - at);
                      std::memcpy(into, bytes.data() + at, n);
                      at += n;
                      return n;
                    });
  ::close(fd);
  return same;
}

bool OpenFolder::namesASaveTemporary(std::string_view name, std::string_view stem) {
  return temporaryOf(name, stem, kSaveMark).has_value();
}

bool OpenFolder::removeIfLeftOfASave(const std::string& name, std::string_view stem) const {
  const std::optional<long> process = temporaryOf(name, stem, kSaveMark);
  return process && removeLeftover(name, *process);
}

bool OpenFolder::removeLeftover(const std::string& name, long process, const std::function<bool()>& mayGo) const {
  const std::optional<struct stat> st = statOf(name);
  if (!st || (process != 0 && !processGone(process))) return false;
  // A link is no write's file: nothing writes through it.
  if (S_ISLNK(st->st_mode)) return (!mayGo || mayGo()) && ::unlinkat(fd_, name.c_str(), 0) == 0;
  if (!S_ISREG(st->st_mode)) return false;
  const int fd = ::openat(fd_, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  // Shared, which a writer's own lock keeps out and which keeps out a writer: one that
  // made the file a moment ago and holds it only now finds it gone (holdWhileWritten).
  bool removed = false;
  struct stat held {};
  if (::flock(fd, LOCK_SH | LOCK_NB) == 0 && ::fstat(fd, &held) == 0)
    if (const std::optional<struct stat> now = statOf(name); now && sameFile(*now, held) && (!mayGo || mayGo()))
      removed = ::unlinkat(fd_, name.c_str(), 0) == 0;
  ::close(fd);
  return removed;
}

bool OpenFolder::taggedAsOurs(const std::string& name, const std::string& stem, long process) const {
  const std::optional<struct stat> st = statOf(name);
  if (!st || !S_ISREG(st->st_mode)) return false;
  for (int attempt = 0; attempt < kTemporaryNames; ++attempt)
    if (name == temporaryName(stem, kNamedMark, process, attempt)) return true;
  return false;
}

void OpenFolder::clearLeftovers(const std::string& name, Target target, const FileKind* kind) const {
  const std::string stem = temporaryStem(name);
  for (const std::string& n : names()) {
    if (target == Target::Save) {
      removeIfLeftOfASave(n, stem);
      continue;
    }
    // A named file's: only those this program made, by their tag, and never one that
    // holds what a write of it may not replace (what stood at the name, kept there as a
    // swap was undone).
    const std::optional<long> process = temporaryOf(n, stem, kNamedMark);
    if (process && *process > 0)
      removeLeftover(n, *process, [&] { return taggedAsOurs(n, stem, *process) && !notReplaceable(n, *kind); });
  }
}

OpenFolder::Temporary OpenFolder::makeTemporary(const std::string& name, Target target) const {
  // Made afresh under a name of its own: whatever stands at a name tried (a leftover,
  // a folder, a link) is never opened, followed or written through. Told by the file,
  // not by the temporary name, so that the same failure is told once.
  const std::string stem = temporaryStem(name);
  const long self = static_cast<long>(::getpid());
  for (int attempt = 0; attempt < kTemporaryNames; ++attempt) {
    Temporary made{temporaryName(stem, target == Target::Save ? kSaveMark : kNamedMark, self, attempt)};
    made.fd = ::openat(fd_, made.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (made.fd < 0 && errno != EEXIST)
      throw FileError("cannot write a temporary file beside " + (path_ / name).string() + ": " + errnoText(errno));
    if (made.fd >= 0 && holdWhileWritten(made)) return made;
  }
  throw FileError("cannot write beside " + (path_ / name).string() + ": every temporary name tried is taken");
}

bool OpenFolder::holdWhileWritten(Temporary& made) const {
  struct stat mine {};
  const bool locked = ::flock(made.fd, LOCK_EX | LOCK_NB) == 0;
  const bool lockless = !locked && errno != EWOULDBLOCK;
  // Still at its name, or taken for a leftover in the moment before the lock: then
  // another name. A file system that takes no lock lets no clean-up tell the file
  // gone either.
  const std::optional<struct stat> named = statOf(made.name);
  if (::fstat(made.fd, &mine) == 0 && named && sameFile(*named, mine) && (locked || lockless)) {
    made.held = ::fcntl(made.fd, F_DUPFD_CLOEXEC, 0);
    if (made.held >= 0 || lockless) return true;
  }
  if (named && sameFile(*named, mine)) ::unlinkat(fd_, made.name.c_str(), 0);
  ::close(made.fd);
  made.fd = -1;
  return false;
}

void OpenFolder::fillTemporary(Temporary& temp, const std::string& name, const std::string& bytes,
                               std::optional<mode_t> mode) const {
  // A file the user had kept to themselves stays so, where the file system keeps modes.
  if (mode && ::fchmod(temp.fd, *mode & 07777) != 0 && !lacksTheCall(errno))
    dropTemporary(temp, name, "cannot set the permissions of", errno);
  if (const int err = writeAll(temp.fd, bytes)) dropTemporary(temp, name, "cannot write", err);
  if (::fsync(temp.fd) != 0) dropTemporary(temp, name, "cannot sync", errno);
  // Its lock stays held through the other descriptor.
  const int closed = ::close(std::exchange(temp.fd, -1));
  if (closed != 0) dropTemporary(temp, name, "cannot close", errno);
}

void OpenFolder::dropTemporary(Temporary& temp, const std::string& name, const std::string& what, int err) const {
  ::unlinkat(fd_, temp.name.c_str(), 0);
  release(temp);
  throw FileError(what + " a temporary file beside " + (path_ / name).string() + ": " + errnoText(err));
}

void OpenFolder::release(Temporary& temp) {
  for (int* fd : {&temp.fd, &temp.held})
    if (*fd >= 0) ::close(std::exchange(*fd, -1));
}

void OpenFolder::lookBeforeRenaming(Temporary& temp, const std::function<void()>& lastLook) const {
  try {
    if (beforeRename) beforeRename(path_ / temp.name);
    if (lastLook) lastLook();
  } catch (...) {
    ::unlinkat(fd_, temp.name.c_str(), 0);
    release(temp);
    throw;
  }
}

void OpenFolder::replace(const std::string& name, const std::string& bytes) const {
  Temporary temp = makeTemporary(name, Target::Save);
  fillTemporary(temp, name, bytes, std::nullopt);
  lookBeforeRenaming(temp, {});
  if (::renameat(fd_, temp.name.c_str(), fd_, name.c_str()) != 0) dropTemporary(temp, name, "cannot rename", errno);
  release(temp);
  ::fsync(fd_);  // best effort: some file systems refuse folder syncs
  clearLeftovers(name, Target::Save);
}

void OpenFolder::replaceOnly(const std::string& name, const std::string& bytes, const FileKind& kind,
                             const std::function<void()>& lastLook) const {
  // Told before the work where it can be; what decides is the look at the rename.
  if (std::optional<std::string> why = notReplaceable(name, kind)) throw FileError(*why);
  const std::optional<struct stat> replaced = statOf(name);
  Temporary temp = makeTemporary(name, Target::Named);
  struct stat made {};
  if (::fstat(temp.fd, &made) != 0) dropTemporary(temp, name, "cannot look at", errno);
  fillTemporary(temp, name, bytes, replaced ? std::optional<mode_t>(replaced->st_mode) : std::nullopt);
  lookBeforeRenaming(temp, lastLook);
  putInPlace(temp, {made.st_dev, made.st_ino}, name, bytes, kind);
  release(temp);
  ::fsync(fd_);  // best effort: some file systems refuse folder syncs
  clearLeftovers(name, Target::Named, &kind);
}

void OpenFolder::putInPlace(Temporary& temp, const Identity& ours, const std::string& name, const std::string& bytes,
                            const FileKind& kind) const {
  const char* from = temp.name.c_str();
  const char* to = name.c_str();
  // Where nothing stands, only while nothing does; where the file system cannot rename
  // so, a link is made the same way, only where none stands.
  if (::renameat2(fd_, from, fd_, to, RENAME_NOREPLACE) == 0) return;
  int err = errno;
  if (lacksTheCall(err)) {
    if (::linkat(fd_, from, fd_, to, 0) == 0) {
      ::unlinkat(fd_, from, 0);
      return;
    }
    err = errno;
    if (lacksTheCall(err)) return putByLooking(temp, name, bytes, kind);
  }
  if (err != EEXIST) dropTemporary(temp, name, "cannot rename", err);
  // Something stands there. Swapped in one step: what the name held at that moment,
  // however it came there, is now under the temporary name, whole, and nothing of it
  // is gone; it is looked at there.
  if (::renameat2(fd_, from, fd_, to, RENAME_EXCHANGE) != 0) {
    err = errno;
    if (lacksTheCall(err)) return putByLooking(temp, name, bytes, kind);
    dropTemporary(temp, name, "cannot rename", err);
  }
  const std::optional<std::string> why = notReplaceable(temp.name, kind);
  if (!why) {
    ::unlinkat(fd_, from, 0);  // the earlier file of the kind, or an empty one
    return;
  }
  // Not one to replace: swapped back the same way, or, where the name was emptied
  // meanwhile, put back only while it stays so.
  std::string said = *why;
  if (::renameat2(fd_, from, fd_, to, RENAME_EXCHANGE) == 0) said += dropWhatCameBack(temp.name, ours);
  else if (::renameat2(fd_, from, fd_, to, RENAME_NOREPLACE) != 0)
    said += "; it is kept as " + (path_ / temp.name).string();
  release(temp);
  throw FileError(said);
}

void OpenFolder::putByLooking(Temporary& temp, const std::string& name, const std::string& bytes,
                              const FileKind& kind) const {
  const int fd = ::openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd >= 0) return writeNew(fd, temp, name, bytes);
  if (const int err = errno; err != EEXIST)
    refuse(temp, "cannot write " + (path_ / name).string() + ": " + errnoText(err));
  if (const std::optional<std::string> why = notReplaceable(name, kind)) refuse(temp, *why);
  if (::renameat(fd_, temp.name.c_str(), fd_, name.c_str()) != 0) dropTemporary(temp, name, "cannot rename", errno);
}

void OpenFolder::refuse(Temporary& temp, const std::string& why) const {
  ::unlinkat(fd_, temp.name.c_str(), 0);
  release(temp);
  throw FileError(why);
}

void OpenFolder::writeNew(int fd, Temporary& temp, const std::string& name, const std::string& bytes) const {
  int err = writeAll(fd, bytes);
  if (!err && ::fsync(fd) != 0) err = errno;
  struct stat mine {};
  const bool looked = ::fstat(fd, &mine) == 0;
  if (::close(fd) != 0 && !err) err = errno;
  if (!err) {
    ::unlinkat(fd_, temp.name.c_str(), 0);
    release(temp);
    return;
  }
  // Half written: it goes, while it is the one made here.
  if (const std::optional<struct stat> now = statOf(name); looked && now && sameFile(*now, mine))
    ::unlinkat(fd_, name.c_str(), 0);
  refuse(temp, "cannot write " + (path_ / name).string() + ": " + errnoText(err));
}

std::string OpenFolder::dropWhatCameBack(const std::string& temp, const Identity& ours) const {
  const std::optional<struct stat> st = statOf(temp);
  if (!st) return "";
  if (Identity{st->st_dev, st->st_ino} == ours) {
    ::unlinkat(fd_, temp.c_str(), 0);
    return "";
  }
  return "; what came to stand at the name meanwhile is kept as " + (path_ / temp).string();
}

}  // namespace platform::files
