#include "platform/store/StoreFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "platform/files/HashTag.h"
#include "platform/files/OpenFolder.h"

namespace platform::store {

namespace fs = std::filesystem;
using files::OpenFolder;

namespace {

fs::path& folderOverride() {
  static fs::path folder;
  return folder;
}

std::string errnoText(int err) { return std::strerror(err); }

// Where the folder of a file of the store lies in the data folder, as the paths are
// written: the store reaches its files from there down. None for a file elsewhere.
std::optional<fs::path> placeInDataFolder(const fs::path& file) {
  const fs::path rel =
      file.parent_path().lexically_normal().lexically_relative(StoreFiles::dataFolder().lexically_normal());
  if (rel.empty() || *rel.begin() == "..") return std::nullopt;
  return rel;
}

struct FolderLock {
  fs::path folder;
  bool tried = false;
  StoreFiles::Hold hold;
  OpenFolder open;  // the data folder, locked when held
};

FolderLock& folderLock() {
  static FolderLock lock;
  return lock;
}

// Whether a name is that of a temporary file of any store file ("<name>.json") or of a
// copy kept of one.
bool isAnyLeftover(const std::string& name) {
  const std::size_t at = name.rfind(".tmp");
  if (at == std::string::npos) return false;
  const std::string_view file(name.data(), at);
  return file.find(".json") != std::string_view::npos && OpenFolder::temporaryOf(name, file);
}

// Once this game holds the data folder, no other writes there: every temporary file
// of a save in it, or in a folder in it (a local path's), is a leftover.
void clearAllLeftovers(const OpenFolder& folder) {
  for (const std::string& name : folder.names()) {
    if (isAnyLeftover(name)) {
      folder.removeFile(name);
      continue;
    }
    const std::optional<struct stat> st = folder.statOf(name);
    if (!st || !S_ISDIR(st->st_mode)) continue;
    try {
      const OpenFolder inside = folder.child(name, false);
      if (inside.isOpen())
        for (const std::string& n : inside.names())
          if (isAnyLeftover(n)) inside.removeFile(n);
    } catch (const files::FileError&) {
      // Not a folder of the store's to clear.
    }
  }
}

// The data folder opened (made first when it is not there) and locked; what is not
// to be had is said in the hold.
void takeDataFolder(FolderLock& lock) {
  lock.tried = true;
  int err = 0;
  lock.open = OpenFolder::open(lock.folder, &err);
  if (!lock.open.isOpen() && err == ENOENT) {
    std::error_code ec;
    fs::create_directories(lock.folder, ec);
    if (ec) {
      lock.hold.why = "it cannot be made: " + ec.message();
      return;
    }
    lock.open = OpenFolder::open(lock.folder, &err);
  }
  if (!lock.open.isOpen()) {
    struct stat st {};
    if (err != ENOTDIR) lock.hold.why = "it cannot be opened: " + errnoText(err);
    else
      lock.hold.why =
          ::stat(lock.folder.c_str(), &st) == 0 ? "it is not a folder" : "a part of its path is not a folder";
    return;
  }
  if (::flock(lock.open.fd(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) lock.hold.elsewhere = true;
    else lock.hold.why = "it cannot be locked: " + errnoText(errno);
    return;
  }
  lock.hold.held = true;
  clearAllLeftovers(lock.open);
}

// The lock of the data folder, taken when this game has not tried it for that folder.
FolderLock& dataFolderLock() {
  FolderLock& lock = folderLock();
  const fs::path folder = StoreFiles::dataFolder();
  if (lock.folder != folder || !lock.tried) {
    lock = FolderLock{};
    lock.folder = folder;
    takeDataFolder(lock);
  }
  return lock;
}

// Why this game writes nothing in its data folder; nothing when it holds it.
std::optional<std::string> whyNotHeld() {
  const FolderLock& lock = dataFolderLock();
  if (lock.hold.held) return std::nullopt;
  if (lock.hold.elsewhere) return "another game running on " + lock.folder.string() + " saves there";
  return "the saved data folder " + lock.folder.string() + " cannot be locked (" + lock.hold.why + ")";
}

// What is done in the folder of a store file: read, written (a file in it replaced or
// moved), or written once made when it is missing.
enum class Use { Read, Write, Make };

// The folder of a store file, opened for the use: in the data folder, from the data
// folder's own descriptor down, never through a link, and written only when this game
// holds it; elsewhere, by its path, and written only when it lies in no folder kept
// out (whyNotWritableIn). None when it is missing and not made.
OpenFolder folderOf(const fs::path& file, Use use) {
  const std::optional<fs::path> place = placeInDataFolder(file);
  if (!place) {
    const fs::path parent = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    if (use == Use::Make) {
      std::error_code ec;
      fs::create_directories(parent, ec);
      if (ec) throw StoreError("cannot create " + parent.string() + ": " + ec.message());
    }
    OpenFolder at = OpenFolder::open(parent);
    if (use != Use::Read && at.isOpen())
      if (std::optional<std::string> why = StoreFiles::whyNotWritableIn(at)) throw StoreError(*why);
    return at;
  }
  if (use != Use::Read)
    if (std::optional<std::string> why = whyNotHeld()) throw StoreError(*why);
  OpenFolder at = dataFolderLock().open.duplicate();
  for (const fs::path& part : *place) {
    if (!at.isOpen()) break;
    if (part != "." && !part.empty()) at = at.child(part.string(), use == Use::Make);
  }
  return at;
}

}  // namespace

const StoreFiles::Hold& StoreFiles::dataFolderHold() { return dataFolderLock().hold; }

fs::path StoreFiles::dataFolder() {
  if (!folderOverride().empty()) return folderOverride();
  if (const char* d = std::getenv("SKARNVEIL_DATA_DIR"); d && *d) return fs::path(d);
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x && fs::path(x).is_absolute())
    return fs::path(x) / "skarnveil";
  if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local" / "share" / "skarnveil";
  return fs::path(".skarnveil");
}

void StoreFiles::setDataFolder(const fs::path& folder) {
  folderOverride() = folder;
  // The folder chosen is tried anew; one held stays held.
  FolderLock& lock = folderLock();
  if (lock.hold.held && lock.folder == dataFolder()) return;
  lock = FolderLock{};
}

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
    out = out.substr(0, keep) + "~" + files::hashTag(storeName);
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
  OpenFolder folder;
  try {
    folder = folderOf(file, Use::Read);
  } catch (const files::FileError& e) {
    r.status = ReadStatus::Unreadable;
    r.error = e.what();
    return r;
  }
  if (!folder.isOpen()) return r;  // no such folder
  // Never through a link, and never waiting on a pipe put in the file's place.
  int fd = ::openat(folder.fd(), file.filename().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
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

void StoreFiles::writeAtomic(const fs::path& file, const std::string& bytes) {
  const OpenFolder folder = folderOf(file, Use::Make);
  if (!folder.isOpen()) throw StoreError("cannot open " + file.parent_path().string() + ": " + errnoText(errno));
  folder.replace(file.filename().string(), bytes, OpenFolder::Target::Save);
}

files::NamedFile StoreFiles::namedFile(const fs::path& file) { return files::NamedFile(file, whyNotWritableIn); }

void StoreFiles::writeNamed(const fs::path& file, const std::string& bytes) { namedFile(file).write(bytes); }

std::optional<std::string> StoreFiles::whyNotWritable(const fs::path& file) {
  try {
    namedFile(file);
  } catch (const files::FileError& e) {
    return std::string(e.what());
  }
  return std::nullopt;
}

std::optional<std::string> StoreFiles::whyNotWritableIn(const OpenFolder& folder) {
  // Kept out, by who holds each: this game's data folder (0), as its path names it now
  // and as this game holds it, and every folder a running program holds a lock of.
  std::map<OpenFolder::Identity, long> keptOut;
  if (struct stat st{}; ::stat(dataFolder().c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    keptOut.emplace(OpenFolder::Identity{st.st_dev, st.st_ino}, 0);
  if (const FolderLock& lock = folderLock(); lock.hold.held)
    if (struct stat st{}; ::fstat(lock.open.fd(), &st) == 0)
      keptOut.emplace(OpenFolder::Identity{st.st_dev, st.st_ino}, 0);
  for (const auto& [what, holder] : OpenFolder::lockHolders()) keptOut.emplace(what, holder);
  std::set<OpenFolder::Identity> folders;
  for (const auto& [what, holder] : keptOut) folders.insert(what);
  const std::optional<OpenFolder::Identity> at = folder.liesIn(folders);
  if (!at) return std::nullopt;
  if (const long holder = keptOut.at(*at); holder != 0)
    return "it is in a folder that process " + std::to_string(holder) +
           " holds, as a running game holds its saved data folder: nothing is written there";
  return "it is in the saved data folder " + dataFolder().string() + ": nothing but the game's saves is written there";
}

std::optional<fs::path> StoreFiles::keepCopy(const fs::path& file, const std::string& bytes) {
  const fs::path copy = file.string() + ".damaged-" + files::hashTag(bytes);
  try {
    const OpenFolder folder = folderOf(copy, Use::Make);
    if (!folder.isOpen()) return std::nullopt;
    const std::string name = copy.filename().string();
    if (const std::optional<struct stat> st = folder.statOf(name); st && S_ISREG(st->st_mode)) return copy;
    folder.replace(name, bytes, OpenFolder::Target::Save);
  } catch (const files::FileError&) {
    return std::nullopt;
  }
  return copy;
}

std::optional<fs::path> StoreFiles::setAside(const fs::path& file) {
  OpenFolder folder;
  try {
    folder = folderOf(file, Use::Write);
  } catch (const files::FileError&) {
    return std::nullopt;
  }
  if (!folder.isOpen()) return std::nullopt;
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  const std::string name = file.filename().string();
  const std::string base = name + ".corrupt-" + stamp;
  for (int n = 0; n < 100; ++n) {
    const std::string target = n == 0 ? base : base + "-" + std::to_string(n);
    if (folder.statOf(target)) continue;  // taken, a link too
    if (::renameat(folder.fd(), name.c_str(), folder.fd(), target.c_str()) == 0) return file.parent_path() / target;
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace platform::store
