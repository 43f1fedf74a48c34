#pragma once
// Keeps paths that come from data inside the asset folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "runtime/TextHash.h"

namespace platform {

// Resolves `relative` below `root` (which must be canonical). Refused, with a
// reason in `error`: empty paths, absolute paths, any ".." component, NUL
// bytes, and paths that a symbolic link leads out of the folder. A path that
// does not exist yet is checked through its existing parents.
std::optional<std::filesystem::path> resolveInsideFolder(const std::filesystem::path& root, std::string_view relative,
                                                         std::string* error = nullptr);

// A name from data as a log line may show it (runtime::printableText).
std::string printableName(std::string_view name);

// Resolves many paths below one folder as resolveInsideFolder does, resolving each
// parent folder once: of a file in an already resolved folder only the file itself
// is looked at, and followed in full when it is a link. For the many entries of a
// manifest, where a resolve per file walks every link of every folder again.
class FolderConfinement {
 public:
  explicit FolderConfinement(std::filesystem::path root) : root_(std::move(root)) {}
  std::optional<std::filesystem::path> resolve(std::string_view relative, std::string* error = nullptr);

  // The folders it keeps resolved at most (the game's manifest names a few dozen): past
  // them it starts afresh, so that a manifest of a million folders costs time, not memory.
  static constexpr std::size_t kMaxFolders = 1024;

 private:
  struct Folder {
    std::optional<std::filesystem::path> resolved;
    std::string error;  // why it was refused
  };
  std::filesystem::path root_;        // canonical
  runtime::TextMap<Folder> folders_;  // by relative path
};

}  // namespace platform
