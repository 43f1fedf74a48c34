#include "platform/assets/AssetPath.h"

#include <system_error>

#include "runtime/Trace.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

bool fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

// True when `p` is `root` or lies below it, compared component by component.
bool isWithin(const fs::path& root, const fs::path& p) {
  auto r = root.begin();
  auto q = p.begin();
  for (; r != root.end(); ++r, ++q) {
    if (r->empty()) continue;  // trailing separator of the root
    if (q == p.end() || *r != *q) return false;
  }
  return true;
}

bool checkSyntax(std::string_view relative, std::string* error) {
  if (relative.empty()) return fail(error, "empty path");
  if (relative.find('\0') != std::string_view::npos) return fail(error, "NUL byte in path");
  if (relative.front() == '/') return fail(error, "absolute path");
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    if (relative.substr(start, end - start) == "..") return fail(error, "\"..\" in path");
    start = end + 1;
  }
  return true;
}

}  // namespace

std::string printableName(std::string_view name) { return runtime::printableText(name); }

std::optional<fs::path> resolveInsideFolder(const fs::path& root, std::string_view relative, std::string* error) {
  if (!checkSyntax(relative, error)) return std::nullopt;
  fs::path joined = root / fs::path(std::string(relative));
  std::error_code ec;
  // Follows every link that exists, so a link pointing out of the folder shows.
  fs::path resolved = fs::weakly_canonical(joined, ec);
  if (ec) {
    fail(error, "cannot resolve path: " + ec.message());
    return std::nullopt;
  }
  if (!isWithin(root, resolved)) {
    fail(error, "path leads out of the asset folder");
    return std::nullopt;
  }
  return resolved;
}

std::optional<fs::path> FolderConfinement::resolve(std::string_view relative, std::string* error) {
  if (!checkSyntax(relative, error)) return std::nullopt;
  const size_t slash = relative.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? relative : relative.substr(slash + 1);
  // A trailing separator or a last "." is left to the full resolve.
  if (name.empty() || name == ".") return resolveInsideFolder(root_, relative, error);
  const fs::path* folder = &root_;
  if (slash != std::string_view::npos) {
    const std::string parent(relative.substr(0, slash));
    auto it = folders_.find(parent);
    if (it == folders_.end()) {
      if (folders_.size() >= kMaxFolders) folders_.clear();
      Folder f;
      f.resolved = resolveInsideFolder(root_, parent, &f.error);
      it = folders_.emplace(parent, std::move(f)).first;
    }
    if (!it->second.resolved) {
      fail(error, it->second.error);
      return std::nullopt;
    }
    folder = &*it->second.resolved;
  }
  fs::path joined = *folder / fs::path(std::string(name));
  std::error_code ec;
  // The folder is inside and `name` is one plain component: only a link can lead out.
  if (fs::is_symlink(fs::symlink_status(joined, ec))) return resolveInsideFolder(root_, relative, error);
  return joined;
}

}  // namespace platform
