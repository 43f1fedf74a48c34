#pragma once
// Keeps paths that come from data inside the asset folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Resolves `relative` below `root` (which must be canonical). Refused, with a
// reason in `error`: empty paths, absolute paths, any ".." component, NUL
// bytes, and paths that a symbolic link leads out of the folder. A path that
// does not exist yet is checked through its existing parents.
std::optional<std::filesystem::path> resolveInsideFolder(const std::filesystem::path& root, std::string_view relative,
                                                         std::string* error = nullptr);

}  // namespace platform
