// A folder held open by its descriptor. What is read, written, renamed or removed in
// it goes through that descriptor, so that it lands in the folder the path named when
// it was opened, whatever the path names by then (a link put in place of a folder on
// it, the folder moved away). Nothing in it is ever followed through a link.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace platform::files {

// What a file the user names holds, told by the bytes every file of its kind begins
// with (a PNG picture's eight): such a file takes the place of nothing but an empty
// file or an earlier one of its kind.
struct FileKind {
  std::string name;  // as the messages say it: "PNG picture"
  std::string signature;
};

class OpenFolder {
 public:
  OpenFolder() = default;
  ~OpenFolder();
  OpenFolder(OpenFolder&& other) noexcept;
  OpenFolder& operator=(OpenFolder&& other) noexcept;
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;

  // What an open folder is for: files written and read in it by name, which a folder
  // the user may write in but not list takes all the same; or also a lock of it, which
  // only a folder that can be read takes.
  enum class Use { ByName, ToLock };
  // The folder a path names, through the links on the path (they are the user's own);
  // none when it cannot be opened as a folder for the use, the errno in `error` when
  // given.
  static OpenFolder open(const std::filesystem::path& folder, int* error = nullptr, Use use = Use::ByName);
  // The same folder, held by a descriptor of its own.
  OpenFolder duplicate() const;
  // A folder in this one, never through a link: made first when it is missing and
  // `make` is set. None when it is missing (or something else stands there) and not
  // made. Throws FileError for a link ("folder ... is a symbolic link") and for one
  // that cannot be made or opened.
  OpenFolder child(const std::string& name, bool make) const;

  bool isOpen() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  // The path it was opened by, for messages.
  const std::filesystem::path& path() const { return path_; }
  // Whether it was removed: no name of it is left.
  bool removed() const;
  // Where it is now: moved since, it is there. As the system names it, or, where that
  // cannot be read (no /proc), as found by going up from it a name at a time; none when
  // it was removed, or where it is cannot be told (a folder above it cannot be read).
  std::optional<std::filesystem::path> pathNow() const;

  // A folder's device and inode: what it is, whatever path names it.
  using Identity = std::pair<dev_t, ino_t>;
  // What this folder is; none when it cannot be told.
  std::optional<Identity> identity() const;
  // What stands at a path, through the links on it; none when nothing does.
  static std::optional<Identity> identityOf(const std::filesystem::path& path);
  // Its lineage: this folder and every folder it lies in, those above it up to the
  // root, and where a folder on the way is the top of a bind mount of a folder (mount
  // --bind), the folder it shows and those above that, as they lie in their own file
  // system. Whether a folder of the lineage that is one of those asked about counts, looked at
  // as it is opened to be read (not open when it cannot be).
  using Counts = std::function<bool(const Identity& identity, const OpenFolder& folder)>;
  // The first folder of its lineage that is one of `folders` (and that counts, when
  // `counts` is given): the one it lies in, or is; none when it lies in none of them.
  // What may be written where is told by it.
  std::optional<Identity> liesIn(const std::set<Identity>& folders, const Counts& counts = {}) const;
  // The processes that hold a lock (flock) of a file or folder, by what they hold, as
  // the system's list of locks tells them.
  static std::multimap<Identity, long> lockHolders();

  // What stands at a name in it, never followed; none when nothing does.
  std::optional<struct stat> statOf(const std::string& name) const;
  // Why a file of the kind may not take the place of what stands at the name: it is not
  // a regular file, it cannot be read to tell what it holds, or it holds something that
  // is not of the kind; nothing when it may (nothing stands there, an empty file, or an
  // earlier file of the kind). Read as a file is, never through a link.
  std::optional<std::string> notReplaceable(const std::string& name, const FileKind& kind) const;
  // The names in it.
  std::vector<std::string> names() const;
  // Removes the file or link of the name (never a folder); false when it did not.
  bool removeFile(const std::string& name) const;
  // Whether the two names stand for regular files that hold the same bytes; read as a
  // file is, never through a link.
  bool sameBytes(const std::string& one, const std::string& other) const;
  // Whether the name stands for a regular file that holds these bytes, read the same way.
  bool holds(const std::string& name, std::string_view bytes) const;

  // A save: writes a temporary file of a new name in the folder, syncs it, renames it
  // over the name and syncs the folder. It takes the place of whatever stands there (a
  // link is replaced, never followed), and the temporary files that earlier saves of
  // it left behind, which no write holds any more (removeLeftover), go. Throws
  // FileError, naming the file; the file is then as it was.
  void replace(const std::string& name, const std::string& bytes) const;
  // A file the user named, of the kind, written the same way: it takes the place of
  // nothing but what notReplaceable lets it, and keeps the permissions of the one it
  // replaces where the file system keeps permissions. That is told on the very file the
  // rename would take the place of, as it is made, however the name is reached and
  // whatever comes to it meanwhile (see putInPlace; on a file system that cannot rename
  // so, just before, see putByLooking). `lastLook` is asked just before, and may throw
  // to stop the write. The temporary files that earlier writes of it left, which no
  // write holds any more, go when they hold nothing or a file of the kind. Throws
  // FileError.
  void replaceOnly(const std::string& name, const std::string& bytes, const FileKind& kind,
                   const std::function<void()>& lastLook = {}) const;

  // Test seam: called after the temporary file of a write is written and synced and
  // just before the rename. May throw to stand for a crash at that moment.
  static inline std::function<void(const std::filesystem::path& temp)> beforeRename;

  // Whether the name is that of a temporary file of a save of the stem
  // ("<stem>.tmp-<process>-<tag>"; "<stem>.tmp", the fixed name older builds used).
  static bool namesASaveTemporary(std::string_view name, std::string_view stem);
  // Removes the file of the name when it is a temporary file of a save of the stem that
  // its writer left (removeLeftover); true when it went.
  bool removeIfLeftOfASave(const std::string& name, std::string_view stem) const;

 private:
  OpenFolder(int fd, std::filesystem::path path);
  // What is written: a save, or a file the user named.
  enum class Target { Save, Named };
  // A temporary file of a write: its name; the descriptor it is written through, until
  // it is filled; and one that holds its lock until it is renamed or removed, by which
  // every clean-up tells it is being written (removeLeftover). -1 for none.
  struct Temporary {
    std::string name;
    int fd = -1, held = -1;
  };
  // Adds the folders of the lineage to `out`, in its order, each one shown to `added`
  // through a descriptor of it as it comes; stops, false, where that says so.
  bool walkLineage(std::vector<Identity>& out, const std::function<bool(const Identity&, int fd)>& added) const;
  // Whether the temporary file of the stem is one this program made, by its tag.
  bool taggedAsOurs(const std::string& name, const std::string& stem, long process) const;
  // Removes the temporary file of a write of the process (0: of none, older builds'
  // fixed name) that its writer left: one no writer holds the lock of any more, which
  // every process tells alike, whatever pid namespace it or the writer runs in, and of
  // a process that no longer runs as far as this one sees (older builds held no lock).
  // It is held while it goes, and `mayGo`, when given, is asked then. One whose lock
  // cannot be had is not told gone, and stays; so does anything else but a link. True
  // when it went.
  bool removeLeftover(const std::string& name, long process, const std::function<bool()>& mayGo = {}) const;
  // Removes what earlier writes of the name left beside it: for a file the user named,
  // only what holds nothing or a file of the kind.
  void clearLeftovers(const std::string& name, Target target, const FileKind* kind = nullptr) const;
  // The steps of a write: a temporary file for the name made under a name of its own and
  // held while it is written (holdWhileWritten); the bytes written into it, with the
  // permissions of the file it replaces when given, synced and closed; the test seam and
  // the last look before the rename; and, when a step fails, the temporary file removed
  // and the failure thrown as a FileError naming the file.
  Temporary makeTemporary(const std::string& name, Target target) const;
  // Holds the lock of a temporary file just made. False, the file closed, where a
  // clean-up took it for a leftover in the moment before (it is gone or going), or
  // another program holds it: another name is tried.
  bool holdWhileWritten(Temporary& made) const;
  void fillTemporary(Temporary& temp, const std::string& name, const std::string& bytes,
                     std::optional<mode_t> mode) const;
  void lookBeforeRenaming(Temporary& temp, const std::function<void()>& lastLook) const;
  [[noreturn]] void dropTemporary(Temporary& temp, const std::string& name, const std::string& what, int err) const;
  // The temporary file removed, and the write refused for the reason given.
  [[noreturn]] void refuse(Temporary& temp, const std::string& why) const;
  static void release(Temporary& temp);
  // The rename of a file the user named: put at the name while nothing stands there; or
  // swapped with what stands there in one step, so that what the name held at that
  // moment is kept beside it under the temporary name, and looked at there: an empty
  // file or one of the kind goes, anything else is swapped back. Where the file system
  // can do neither (nor link), putByLooking.
  void putInPlace(Temporary& temp, const Identity& ours, const std::string& name, const std::string& bytes,
                  const FileKind& kind) const;
  // The next best way that keeps the rule: a name nothing stands at is taken only while
  // nothing does, by a file made there and written with the bytes (writeNew), which
  // replaces nothing; what stands there is looked at, and renamed over only when it may
  // be replaced. What comes to the name in the moment between the look and the rename
  // is the one thing this way cannot keep.
  void putByLooking(Temporary& temp, const std::string& name, const std::string& bytes, const FileKind& kind) const;
  // The bytes written into the file made at the name, synced and closed, the temporary
  // file removed; when that fails, the file made goes too, and the failure is thrown.
  void writeNew(int fd, Temporary& temp, const std::string& name, const std::string& bytes) const;
  // What came back to the temporary name when a swap was undone: the file written goes;
  // anything else (what came to the name meanwhile) stays, and the text says where.
  std::string dropWhatCameBack(const std::string& temp, const Identity& ours) const;

  int fd_ = -1;
  std::filesystem::path path_;
};

}  // namespace platform::files
