// A file the user named (a screenshot), its folder opened when it is named: what is
// written later goes into that folder, whatever its path names by then.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/files/OpenFolder.h"

namespace platform::files {

class NamedFile {
 public:
  // Why no file the user names may go into the folder (it lies in one kept for
  // something else); nothing when one may.
  using Guard = std::function<std::optional<std::string>(const OpenFolder& folder)>;

  // Throws FileError saying why the file could not be written: an empty name, a folder
  // that is not there or cannot be written, something in its place that is not a
  // regular file, a name too long, or the guard's reason.
  explicit NamedFile(const std::filesystem::path& file, Guard guard = {});

  // Written as a save is, through a temporary file beside it (OpenFolder::replace), in
  // place of nothing or of a regular file only, once the guard has let the folder take
  // it again. Throws FileError.
  void write(const std::string& bytes) const;

  const std::filesystem::path& path() const { return path_; }

 private:
  // Throws FileError with the guard's reason, when it gives one.
  void askGuard() const;

  std::filesystem::path path_;
  OpenFolder folder_;
  std::string name_;
  Guard guard_;
};

}  // namespace platform::files
