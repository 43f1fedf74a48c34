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
  // Where it is now, as the system names it: moved since, it is there; none when it
  // was removed, or cannot be told.
  std::optional<std::filesystem::path> pathNow() const;

  // A folder's device and inode: what it is, whatever path names it.
  using Identity = std::pair<dev_t, ino_t>;
  // What this folder is; none when it cannot be told.
  std::optional<Identity> identity() const;
  // What stands at a path, through the links on it; none when nothing does.
  static std::optional<Identity> identityOf(const std::filesystem::path& path);
  // This folder and every folder it lies in: those above it, up to the root, and where
  // a folder on the way is the top of a bind mount of a folder (mount --bind), the
  // folder it shows and those above that, as they lie in their own file system.
  std::vector<Identity> lineage() const;
  // The first folder of its lineage that is one of `folders`: the one it lies in, or
  // is; none when it lies in none of them. What may be written where is told by it.
  std::optional<Identity> liesIn(const std::set<Identity>& folders) const;
  // The processes that hold a lock (flock) of a file or folder, by what they hold, as
  // the system's list of locks tells them.
  static std::multimap<Identity, long> lockHolders();

  // What stands at a name in it, never followed; none when nothing does.
  std::optional<struct stat> statOf(const std::string& name) const;
  // Why a file the user named may not take this name (what stands there is not a
  // regular file, or the name cannot be looked up); nothing when it may.
  std::optional<std::string> notAFile(const std::string& name) const;
  // The names in it.
  std::vector<std::string> names() const;
  // Removes the file or link of the name (never a folder); false when it did not.
  bool removeFile(const std::string& name) const;
  // Whether the two names stand for regular files that hold the same bytes; read as a
  // file is, never through a link.
  bool sameBytes(const std::string& one, const std::string& other) const;

  // How `replace` treats what stands at the name and what earlier writes left beside it.
  enum class Target {
    // A save: it takes the place of whatever stands there (a link is replaced, never
    // followed), and the temporary files earlier saves of it left behind go.
    Save,
    // A file the user named: it takes only the place of nothing or of a regular file,
    // whose permissions it keeps; the temporary files of earlier writes of it whose
    // process is gone go, told from the user's own by their tag.
    Named,
  };
  // Writes a temporary file of a new name in the folder, syncs it, renames it over the
  // name and syncs the folder. Throws FileError, naming the file; the file is then as
  // it was.
  void replace(const std::string& name, const std::string& bytes, Target target) const;

  // Test seam: called after the temporary file of `replace` is written and synced and
  // before the rename. May throw to stand for a crash at that moment.
  static inline std::function<void(const std::filesystem::path& temp)> beforeRename;

  // The process a temporary file of the stem ("<stem>.tmp-<process>-<tag>") is
  // written by: 0 for "<stem>.tmp", the fixed name older builds used; none for a name
  // that is not one.
  static std::optional<long> temporaryOf(std::string_view name, std::string_view stem);

 private:
  OpenFolder(int fd, std::filesystem::path path);
  // Whether the temporary file of the stem is one this program made, by its tag.
  bool taggedAsOurs(const std::string& name, const std::string& stem, long process) const;
  // Removes what earlier writes of the name left beside it.
  void clearLeftovers(const std::string& name, Target target) const;
  // The steps of `replace`: a temporary file for the name made under a name of its own
  // (its descriptor and name); the bytes written into it, with the permissions of the
  // file it replaces when given, synced and closed; and, when a step fails, the
  // temporary file removed and the failure thrown as a FileError naming the file.
  std::pair<int, std::string> makeTemporary(const std::string& name) const;
  void fillTemporary(int fd, const std::string& temp, const std::string& name, const std::string& bytes,
                     const std::optional<struct stat>& replaced) const;
  [[noreturn]] void dropTemporary(const std::string& temp, const std::string& name, const std::string& what,
                                  int err) const;

  int fd_ = -1;
  std::filesystem::path path_;
};

}  // namespace platform::files
