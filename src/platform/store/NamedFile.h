// A file the user named (a screenshot), its folder opened when it is named: what is
// written later goes into that folder, whatever its path names by then.
#pragma once

#include <filesystem>
#include <string>

#include "platform/store/OpenFolder.h"

namespace platform::store {

class NamedFile {
 public:
  // Throws StoreError saying why the file could not be written: an empty name, a
  // folder that is not there or cannot be written, something in its place that is not
  // a regular file, a name too long, or a folder that lies in a saved data folder this
  // game does not hold (StoreFiles::whyNotWritableIn).
  explicit NamedFile(const std::filesystem::path& file);

  // Written as a save is, through a temporary file beside it (OpenFolder::replace), in
  // place of nothing or of a regular file only. Throws StoreError.
  void write(const std::string& bytes) const;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  OpenFolder folder_;
  std::string name_;
};

}  // namespace platform::store
