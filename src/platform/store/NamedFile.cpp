/*
 * Checks a file name when it is given and keeps its folder open, so that a later write needs only
 * the name inside it. The checks run from the name to the folder to what stands there, and the
 * first to fail throws.
 */
#include "platform/store/NamedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/store/StoreFiles.h"

namespace platform::store {

namespace fs = std::filesystem;

NamedFile::NamedFile(const fs::path& file) : path_(file) {
  if (file.empty()) throw StoreError("an empty name names no file");
  if (!file.has_filename()) throw StoreError("it names a folder, not a file");
  // A bare name such as "shot.png" has no parent path and means the current folder.
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  int err = 0;
  folder_ = OpenFolder::open(folder, &err);
  if (!folder_.isOpen()) {
    if (err == ENOENT) throw StoreError("there is no folder " + folder.string() + " to write it in");
    if (err == ENOTDIR) throw StoreError("a part of its folder is not a folder");
    throw StoreError("its folder cannot be opened: " + std::string(std::strerror(err)));
  }
  name_ = file.filename().string();
  if (std::optional<std::string> why = folder_.notAFile(name_)) throw StoreError(*why);
  // Asks about the opened folder itself; making a file in it takes both write and search
  // permission.
  if (::faccessat(folder_.fd(), ".", W_OK | X_OK, 0) != 0)
    throw StoreError("its folder cannot be written: " + std::string(std::strerror(errno)));
  if (std::optional<std::string> why = StoreFiles::whyNotWritableIn(folder_)) throw StoreError(*why);
}

void NamedFile::write(const std::string& bytes) const { folder_.replace(name_, bytes, OpenFolder::Target::Named); }

}  // namespace platform::store
