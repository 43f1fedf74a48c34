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

  // A file of the kind. Throws FileError saying why it could not be written: an empty
  // name, a folder that is not there or cannot be written, something at the name that
  // a file of the kind may not replace (OpenFolder::notReplaceable), a name too long,
  // or the guard's reason.
  NamedFile(const std::filesystem::path& file, FileKind kind, Guard guard = {});

  // Written as a save is, through a temporary file beside it, in place of nothing, an
  // empty file or an earlier file of its kind only, told on the file the rename would
  // replace as it is made (OpenFolder::replaceOnly); the guard is asked again just
  // before, since what the folder lies in may have changed since it was named. Throws
  // FileError.
  void write(const std::string& bytes) const;

  const std::filesystem::path& path() const { return path_; }

 private:
  // Throws FileError with the guard's reason, when it gives one.
  void askGuard() const;

  std::filesystem::path path_;
  OpenFolder folder_;
  std::string name_;
  FileKind kind_;
  Guard guard_;
};

}  // namespace platform::files
