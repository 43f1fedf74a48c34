// The copies kept beside a file of the store, in its folder: set aside unread
// ("<name>.corrupt-<date>-<time>[-<n>]", the system's time in UTC) or kept as it was
// read before values were put right ("<name>.damaged-<hash of the bytes>[-<n>]"). Of
// each kind only the first copy made, most likely the progress from before the damage,
// and the newest stay, and the same bytes are kept once, whichever kind keeps them.
// Which came first is told by the number each copy takes, one past the highest of its
// kind there (none for the first), never by a clock, which may have been ahead when a
// copy was made; among copies of older builds, which bear no number, by their time.
// Only regular files are copies: a folder or a link set aside in the file's place is
// kept, never counted, and never removed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/OpenFolder.h"

namespace platform::store {

// A copy of a file kept beside it, and the older copies of its kind that went to make
// room: of each kind, only the first copy kept (most likely the progress from before
// the damage) and the newest stay, the same bytes once.
struct KeptCopy {
  std::filesystem::path path;
  std::vector<std::filesystem::path> gone;
  // An empty folder stood in the file's place: it held nothing and went, and there
  // is no copy (no path).
  bool emptyFolderGone = false;
  // The copy's path, and what went, as the line that tells of the damage says them.
  std::string told() const;
};

class KeptCopies {
 public:
  KeptCopies(const files::OpenFolder& folder, std::filesystem::path file);

  // StoreFiles::setAside in the folder.
  std::optional<KeptCopy> setAside() const;
  // StoreFiles::keepCopy in the folder.
  std::optional<KeptCopy> keep(const std::string& bytes) const;

  // The most a copy's number may be: nine digits.
  static constexpr long kMostNumber = 999999999;

 private:
  enum class Kind { SetAside, Damaged };
  // A name of the kind in the folder, and what orders it.
  struct Copy {
    std::string name;
    long number = 0;
    std::string stamp;         // set aside: the time its name gives
    std::string hash;          // damaged: the hash of its bytes
    std::int64_t written = 0;  // ns
    bool regular = false;
    bool operator<(const Copy& o) const;
  };
  // The name's copy of the kind, or none for a name that is not one.
  std::optional<Copy> copyNamed(const std::string& name, Kind kind) const;
  // Every name of the kind (copies, and what else was set aside), the first made first.
  std::vector<Copy> namesOf(Kind kind) const;
  // The number the next copy of the kind takes; none past the most.
  std::optional<long> nextNumber(Kind kind) const;
  // The name of a copy of either kind that holds the same bytes as the file of the name
  // does, or as `bytes`, when given.
  std::optional<std::string> holdingTheSame(const std::string& name, const std::string* bytes) const;
  // The first name of the base and its numbers from `first` on (base, base-1, ...) that
  // nothing stands at; none within the names tried.
  std::optional<std::string> freeName(const std::string& base, long first) const;
  // The copy of the name, with the copies of its kind removed but the first and it.
  KeptCopy keptAs(const std::string& name, Kind kind) const;
  // The path of a name in the folder, as the file's is written.
  std::filesystem::path pathOf(const std::string& name) const;

  const files::OpenFolder& folder_;
  std::filesystem::path file_;
  std::string name_;
};

}  // namespace platform::store
