#include "platform/store/StoreFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "platform/files/HashTag.h"
#include "platform/files/OpenFolder.h"
#include "platform/store/KeptCopies.h"

namespace platform::store {

namespace fs = std::filesystem;
using files::errnoText;
using files::OpenFolder;

namespace {

fs::path& folderOverride() {
  static fs::path folder;
  return folder;
}

// Whether the process runs this very program, as another game would: its executable
// is the file of this one's, or one of the same name (another build of the game).
bool runsThisProgram(long process) {
  const std::string theirs = "/proc/" + std::to_string(process) + "/exe";
  struct stat a {};
  struct stat b {};
  if (::stat("/proc/self/exe", &a) == 0 && ::stat(theirs.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
      a.st_ino == b.st_ino)
    return true;
  std::error_code mine, other;
  const fs::path self = fs::read_symlink("/proc/self/exe", mine), them = fs::read_symlink(theirs, other);
  return !mine && !other && self.filename() == them.filename();
}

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
  OpenFolder open;              // the data folder, locked when held
  OpenFolder::Identity held{};  // what it is, when held
};

FolderLock& folderLock() {
  static FolderLock lock;
  return lock;
}

// The file a name is that of a temporary file of: any store file ("<name>.json") or a
// copy kept of one. None for a name that is not one.
std::optional<std::string_view> savedByTemporary(const std::string& name) {
  const std::size_t at = name.rfind(".tmp");
  if (at == std::string::npos) return std::nullopt;
  const std::string_view file(name.data(), at);
  if (file.find(".json") == std::string_view::npos || !OpenFolder::namesASaveTemporary(name, file)) return std::nullopt;
  return file;
}

// Once this game holds the data folder, no other game writes there: the temporary
// files of saves in it, or in a folder in it (a local path's, or another game's data
// folder inside this one), that their writers left are leftovers, as a save's own
// clean-up tells them (a game whose data folder lies inside this one may be saving).
void clearAllLeftovers(const OpenFolder& folder) {
  for (const std::string& name : folder.names()) {
    if (const std::optional<std::string_view> file = savedByTemporary(name)) {
      folder.removeIfLeftOfASave(name, *file);
      continue;
    }
    const std::optional<struct stat> st = folder.statOf(name);
    if (!st || !S_ISDIR(st->st_mode)) continue;
    try {
      const OpenFolder inside = folder.child(name, false);
      if (inside.isOpen())
        for (const std::string& n : inside.names())
          if (const std::optional<std::string_view> file = savedByTemporary(n)) inside.removeIfLeftOfASave(n, *file);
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
  lock.open = OpenFolder::open(lock.folder, &err, OpenFolder::Use::ToLock);
  if (!lock.open.isOpen() && err == ENOENT) {
    std::error_code ec;
    fs::create_directories(lock.folder, ec);
    if (ec) {
      lock.hold.why = "it cannot be made: " + ec.message();
      return;
    }
    lock.open = OpenFolder::open(lock.folder, &err, OpenFolder::Use::ToLock);
  }
  if (!lock.open.isOpen()) {
    struct stat st {};
    if (err != ENOTDIR) lock.hold.why = "it cannot be opened: " + errnoText(err);
    else
      lock.hold.why =
          ::stat(lock.folder.c_str(), &st) == 0 ? "it is not a folder" : "a part of its path is not a folder";
    return;
  }
  const OpenFolder::Identity identity = lock.open.identity().value_or(OpenFolder::Identity{});
  if (::flock(lock.open.fd(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) {
      lock.hold.why = "it cannot be locked: " + errnoText(errno);
      return;
    }
    lock.hold.elsewhere = true;
    const auto holders = OpenFolder::lockHolders();
    if (const auto holder = holders.find(identity); holder != holders.end()) {
      lock.hold.holder = holder->second;
      lock.hold.byGame = runsThisProgram(holder->second);
    }
    return;
  }
  lock.hold.held = true;
  lock.held = identity;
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
  return StoreFiles::notHeldWords(lock.hold, lock.folder.string()).refusal;
}

// Whether the folder holds a store's files: a regular file named as the store names
// them ("<name>.json"). One that cannot be read may, as far as can be told.
bool holdsSaves(const OpenFolder& folder) {
  if (!folder.isOpen()) return true;
  for (const std::string& name : folder.names())
    if (name.size() > 5 && name.ends_with(".json"))
      if (const std::optional<struct stat> st = folder.statOf(name); st && S_ISREG(st->st_mode)) return true;
  return false;
}

// What is done in the folder of a store file: read, written (a file in it replaced or
// moved), or written once made when it is missing.
enum class Access { Read, Write, Make };

// A folder by its path, for a store file elsewhere than in the data folder: written
// only where it lies in no folder kept out (whyNotWritableIn), and made, when it is
// missing, only below one that may be written.
OpenFolder folderElsewhere(const fs::path& folder, Access access) {
  const auto refuseKeptOut = [](const OpenFolder& at) {
    if (at.isOpen())
      if (std::optional<std::string> why = StoreFiles::whyNotWritableIn(at)) throw StoreError(*why);
  };
  OpenFolder at = OpenFolder::open(folder);
  if (!at.isOpen() && access == Access::Make) {
    // The nearest folder on the way that is there ("" opens the working folder).
    for (fs::path there = folder;
         !(at = OpenFolder::open(there)).isOpen() && !there.empty() && there != there.root_path();)
      there = there.parent_path();
    refuseKeptOut(at);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw StoreError("cannot create " + folder.string() + ": " + ec.message());
    at = OpenFolder::open(folder);
  }
  if (access != Access::Read) refuseKeptOut(at);
  return at;
}

// The folder of a store file, opened for what is done in it: in the data folder, from
// the data folder's own descriptor down, never through a link, and written only when
// this game holds it; elsewhere, by its path (folderElsewhere). None when it is
// missing and not made.
OpenFolder folderOf(const fs::path& file, Access access) {
  const std::optional<fs::path> place = placeInDataFolder(file);
  if (!place) return folderElsewhere(file.parent_path().empty() ? fs::path(".") : file.parent_path(), access);
  if (access != Access::Read)
    if (std::optional<std::string> why = whyNotHeld()) throw StoreError(*why);
  OpenFolder at = dataFolderLock().open.duplicate();
  for (const fs::path& part : *place) {
    if (!at.isOpen()) break;
    if (part != "." && !part.empty()) at = at.child(part.string(), access == Access::Make);
  }
  return at;
}

}  // namespace

const StoreFiles::Hold& StoreFiles::dataFolderHold() { return dataFolderLock().hold; }

std::string StoreFiles::holderText(long process, bool game) {
  return std::string(game ? "another game running on it" : "another program") +
         (process > 0 ? " (process " + std::to_string(process) + ")" : "");
}

StoreFiles::NotHeldWords StoreFiles::notHeldWords(const Hold& hold, const std::string& folder) {
  const std::string playsOn = ": this game plays on without saving, so as not to overwrite ";
  if (hold.elsewhere && hold.byGame)
    return {"another game running on " + folder + " saves there",
            "Saved data folder " + folder +
                " is in use by another game running on it: this one plays on without saving, so as not to "
                "overwrite what that one saves"};
  if (hold.elsewhere) {
    const std::string locked = " is locked by " + holderText(hold.holder, false);
    return {"the saved data folder " + folder + locked,
            "Saved data folder " + folder + locked + playsOn + "what may be written there"};
  }
  const std::string unlockable = " cannot be locked (" + hold.why + ")";
  return {"the saved data folder " + folder + unlockable,
          "Saved data folder " + folder + unlockable + playsOn + "what another game may save there"};
}

void StoreFiles::letGoOfDataFolder() {
  FolderLock& lock = folderLock();
  lock = FolderLock{};
  lock.folder = dataFolder();
  lock.tried = true;
  lock.hold.why = "this game has let go of it";
}

std::optional<StoreFiles::Moved> StoreFiles::heldFolderMoved() {
  const FolderLock& lock = folderLock();
  if (!lock.hold.held) return std::nullopt;
  if (OpenFolder::identityOf(lock.folder) == lock.held) return std::nullopt;
  if (lock.open.removed()) return Moved{true, std::nullopt};
  return Moved{false, lock.open.pathNow()};
}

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
    folder = folderOf(file, Access::Read);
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
  const OpenFolder folder = folderOf(file, Access::Make);
  if (!folder.isOpen()) throw StoreError("cannot open " + file.parent_path().string() + ": " + errnoText(errno));
  folder.replace(file.filename().string(), bytes);
}

std::optional<std::string> StoreFiles::whyNotWritableIn(const OpenFolder& folder) {
  // Kept out, by who holds each: this game's data folder (0), as its path names it now
  // and as this game holds it, and every folder a running program holds a lock of that
  // holds a game's saves. A lock of a folder that holds none (a shell's flock of the
  // root) keeps nothing out: it is no data folder, and no file of a game is replaced
  // in it anyway (files::OpenFolder::replaceOnly).
  std::map<OpenFolder::Identity, long> keptOut;
  // A file at the path matches no folder.
  if (const auto named = OpenFolder::identityOf(dataFolder())) keptOut.emplace(*named, 0);
  if (const FolderLock& lock = folderLock(); lock.hold.held) keptOut.emplace(lock.held, 0);
  for (const auto& [what, holder] : OpenFolder::lockHolders()) keptOut.emplace(what, holder);
  std::set<OpenFolder::Identity> folders;
  for (const auto& [what, holder] : keptOut) folders.insert(what);
  const auto savesThere = [&](const OpenFolder::Identity& at, const OpenFolder& there) {
    const long holder = keptOut.at(at);
    return holder == 0 || runsThisProgram(holder) || holdsSaves(there);
  };
  const std::optional<OpenFolder::Identity> at = folder.liesIn(folders, savesThere);
  if (!at) return std::nullopt;
  if (const long holder = keptOut.at(*at); holder != 0)
    return runsThisProgram(holder)
               ? "it is in the saved data folder of " + holderText(holder, true) + ": nothing is written there"
               : "it is in a folder locked by " + holderText(holder, false) + ": nothing is written there";
  return "it is in the saved data folder " + dataFolder().string() + ": nothing but the game's saves is written there";
}

std::optional<KeptCopy> StoreFiles::keepCopy(const fs::path& file, const std::string& bytes) {
  try {
    const OpenFolder folder = folderOf(file, Access::Make);
    if (!folder.isOpen()) return std::nullopt;
    return KeptCopies(folder, file).keep(bytes);
  } catch (const files::FileError&) {
    return std::nullopt;
  }
}

std::optional<KeptCopy> StoreFiles::setAside(const fs::path& file) {
  try {
    const OpenFolder folder = folderOf(file, Access::Write);
    if (!folder.isOpen()) return std::nullopt;
    return KeptCopies(folder, file).setAside();
  } catch (const files::FileError&) {
    return std::nullopt;
  }
}

}  // namespace platform::store
