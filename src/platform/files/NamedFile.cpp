/*
 * Refuses a file name early, when the user gives it, and later writes through the folder
 * descriptor opened at that moment. Every refusal is a FileError, so an object that was
 * constructed has passed all the checks once; write repeats those whose answer may have changed.
 */
#include "platform/files/NamedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/files/FileError.h"

namespace platform::files {

namespace fs = std::filesystem;

NamedFile::NamedFile(const fs::path& file, FileKind kind, Guard guard)
    : path_(file), kind_(std::move(kind)), guard_(std::move(guard)) {
  if (file.empty()) throw FileError("an empty name names no file");
  if (!file.has_filename()) throw FileError("it names a folder, not a file");
  // A bare name such as "shot.png" has no parent path and means the current folder.
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  int err = 0;
  folder_ = OpenFolder::open(folder, &err);
  if (!folder_.isOpen()) {
    if (err == ENOENT) throw FileError("there is no folder " + folder.string() + " to write it in");
    if (err == ENOTDIR) throw FileError("a part of its folder is not a folder");
    throw FileError("its folder cannot be opened: " + errnoText(err));
  }
  name_ = file.filename().string();
  // Where it would go first, then what stands at the name.
  askGuard();
  if (std::optional<std::string> why = folder_.notReplaceable(name_, kind_)) throw FileError(*why);
  // Asked of the open descriptor, not the path; making and renaming entries needs both write and
  // search rights.
  if (::faccessat(folder_.fd(), ".", W_OK | X_OK, 0) != 0)
    throw FileError("its folder cannot be written: " + errnoText(errno));
}

void NamedFile::write(const std::string& bytes) const {
  // The guard runs once the temporary file is filled, just before the rename; if it throws,
  // replaceOnly removes that file and the name is left untouched.
  folder_.replaceOnly(name_, bytes, kind_, [this] { askGuard(); });
}

void NamedFile::askGuard() const {
  if (guard_)
    if (std::optional<std::string> why = guard_(folder_)) throw FileError(*why);
}

}  // namespace platform::files
