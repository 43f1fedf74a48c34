/*
 * Reads the copies beside a file back from the names in its folder, and from them decides what a
 * new copy is called and which older ones go. Both setAside and keep look first for a copy with
 * the same bytes, then take the next number, find a free name, put the file or the bytes there,
 * and prune last. Nothing is cached: the folder is listed anew for each step, through a reference
 * that must stay valid as long as the object is used.
 */
#include "platform/store/KeptCopies.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/files/HashTag.h"

namespace platform::store {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSetAside = ".corrupt-";
constexpr const char* kDamaged = ".damaged-";
// What names a copy before its number: set aside, "20240101-000000"; kept as read, the
// 16 hex digits of the hash of its bytes.
constexpr std::size_t kStampLength = 15, kHashLength = 16;
// The names tried past the number a copy takes, while something else stands at one.
constexpr int kNamesTried = 100;

bool digitsOf(std::string_view text, const char* of) {
  return !text.empty() && text.find_first_not_of(of) == std::string_view::npos;
}

// The time now, as a copy set aside is named by it.
std::string stampNow() {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  // Eight digits, a dash and six digits: the 15 characters that copyNamed looks for. A change of
  // format here alone would leave new copies unrecognised.
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  return stamp;
}

}  // namespace

std::string KeptCopy::told() const {
  std::string text = path.string();
  if (gone.empty()) return text;
  text += gone.size() == 1 ? " (the older copy " : " (the older copies ";
  constexpr std::size_t kNamed = 3;
  // At most three paths are written out: with five gone, the text names three and ends in "and 2
  // more".
  for (std::size_t i = 0; i < gone.size() && i < kNamed; ++i) text += (i > 0 ? ", " : "") + gone[i].string();
  if (gone.size() > kNamed) text += " and " + std::to_string(gone.size() - kNamed) + " more";
  return text + (gone.size() == 1 ? " goes" : " go") + ": only the first copy and the newest are kept)";
}

// The name is taken from file_, as the parameter has been moved from by then; this needs file_
// declared before name_.
KeptCopies::KeptCopies(const files::OpenFolder& folder, fs::path file)
    : folder_(folder), file_(std::move(file)), name_(file_.filename().string()) {}

// The number decides first. Names without one all have 0, so among them the stamp decides, then
// the time written, then the name; damaged copies have no stamp and go straight to the time
// written.
bool KeptCopies::Copy::operator<(const Copy& o) const {
  return std::tie(number, stamp, written, name) < std::tie(o.number, o.stamp, o.written, o.name);
}

std::optional<KeptCopies::Copy> KeptCopies::copyNamed(const std::string& name, Kind kind) const {
  const std::string lead = name_ + (kind == Kind::SetAside ? kSetAside : kDamaged);
  if (name.size() <= lead.size() || name.compare(0, lead.size(), lead) != 0) return std::nullopt;
  const std::string_view tail = std::string_view(name).substr(lead.size());
  const std::size_t head = kind == Kind::SetAside ? kStampLength : kHashLength;
  if (tail.size() < head) return std::nullopt;
  const std::string_view first = tail.substr(0, head);
  Copy copy;
  copy.name = name;
  if (kind == Kind::SetAside) {
    if (!digitsOf(first.substr(0, 8), "0123456789") || first[8] != '-' || !digitsOf(first.substr(9), "0123456789"))
      return std::nullopt;
    copy.stamp = std::string(first);
  } else {
    if (!digitsOf(first, "0123456789abcdef")) return std::nullopt;
    copy.hash = std::string(first);
  }
  // "-<n>" after it for all but the first copy.
  const std::string_view number = tail.substr(head);
  if (!number.empty()) {
    // Nine digits at most keep stol from overflowing and the number within kMostNumber. "-12"
    // gives 12, while a lone "-" is refused because digitsOf is false for empty text.
    if (number[0] != '-' || number.size() > 1 + 9 || !digitsOf(number.substr(1), "0123456789")) return std::nullopt;
    copy.number = std::stol(std::string(number.substr(1)));
  }
  // When nothing can be read about the name, it stays in the list as not regular: its number still
  // counts, but it is neither compared nor removed.
  if (const std::optional<struct stat> st = folder_.statOf(name)) {
    copy.written = std::int64_t{st->st_mtim.tv_sec} * 1000000000 + st->st_mtim.tv_nsec;
    copy.regular = S_ISREG(st->st_mode);
  }
  return copy;
}

std::vector<KeptCopies::Copy> KeptCopies::namesOf(Kind kind) const {
  std::vector<Copy> out;
  for (const std::string& name : folder_.names())
    if (std::optional<Copy> copy = copyNamed(name, kind)) out.push_back(std::move(*copy));
  std::sort(out.begin(), out.end());
  return out;
}

std::optional<long> KeptCopies::nextNumber(Kind kind) const {
  const std::vector<Copy> names = namesOf(kind);
  if (names.empty()) return 0;
  // The list is sorted by number, so its last entry has the highest, regular file or not. After 0,
  // 3 and 7 comes 8: gaps are not refilled, or a new copy would sort before older ones.
  const long next = names.back().number + 1;
  if (next > kMostNumber) return std::nullopt;
  return next;
}

std::optional<std::string> KeptCopies::holdingTheSame(const std::string& name, const std::string* bytes) const {
  for (const Kind kind : {Kind::Damaged, Kind::SetAside})
    for (const Copy& copy : namesOf(kind)) {
      if (!copy.regular || copy.name == name) continue;
      if (bytes ? folder_.holds(copy.name, *bytes) : folder_.sameBytes(name, copy.name)) return copy.name;
    }
  return std::nullopt;
}

std::optional<std::string> KeptCopies::freeName(const std::string& base, long first) const {
  // From 0, this tries the bare base and then base-1 to base-99.
  for (long n = first; n <= kMostNumber && n < first + kNamesTried; ++n) {
    std::string name = n == 0 ? base : base + "-" + std::to_string(n);
    if (!folder_.statOf(name)) return name;  // a link or a folder takes a name too
  }
  return std::nullopt;
}

KeptCopy KeptCopies::keptAs(const std::string& name, Kind kind) const {
  KeptCopy kept{pathOf(name), {}};
  bool first = true;
  for (const Copy& copy : namesOf(kind)) {
    if (!copy.regular) continue;
    // Passes over the first regular copy, which stays. With copies 0, 1 and 2, where 2 is new,
    // only 1 goes; one that cannot be removed is not listed as gone.
    if (std::exchange(first, false)) continue;
    if (copy.name != name && folder_.removeFile(copy.name)) kept.gone.push_back(pathOf(copy.name));
  }
  return kept;
}

fs::path KeptCopies::pathOf(const std::string& name) const { return file_.parent_path() / name; }

std::optional<KeptCopy> KeptCopies::setAside() const {
  const std::optional<struct stat> st = folder_.statOf(name_);
  if (!st) return std::nullopt;
  // An empty folder holds nothing to keep: it goes, only while it is empty.
  if (S_ISDIR(st->st_mode) && ::unlinkat(folder_.fd(), name_.c_str(), AT_REMOVEDIR) == 0) {
    KeptCopy gone;
    gone.emptyFolderGone = true;
    return gone;
  }
  // A folder that still holds something makes unlinkat fail, and is renamed below like a link
  // would be.
  const bool regular = S_ISREG(st->st_mode);
  // Bytes kept before are kept once: the file goes, the copy keeps them.
  if (regular)
    if (const std::optional<std::string> same = holdingTheSame(name_, nullptr)) {
      if (!folder_.removeFile(name_)) return std::nullopt;
      return KeptCopy{pathOf(*same), {}};
    }
  const std::optional<long> first = nextNumber(Kind::SetAside);
  if (!first) return std::nullopt;
  const std::optional<std::string> target = freeName(name_ + kSetAside + stampNow(), *first);
  // Both names are relative to the open folder, so the rename stays inside it even if its path has
  // since come to name another.
  if (!target || ::renameat(folder_.fd(), name_.c_str(), folder_.fd(), target->c_str()) != 0) return std::nullopt;
  // Something other than a regular file is no copy, so no older copy goes on its account.
  if (!regular) return KeptCopy{pathOf(*target), {}};
  return keptAs(*target, Kind::SetAside);
}

std::optional<KeptCopy> KeptCopies::keep(const std::string& bytes) const {
  if (const std::optional<std::string> same = holdingTheSame("", &bytes)) return KeptCopy{pathOf(*same), {}};
  const std::optional<long> first = nextNumber(Kind::Damaged);
  if (!first) return std::nullopt;
  const std::optional<std::string> target = freeName(name_ + kDamaged + files::hashTag(bytes), *first);
  if (!target) return std::nullopt;
  // Pruning waits until this returns: should the write throw, the older copies are all still
  // there.
  folder_.replace(*target, bytes);
  return keptAs(*target, Kind::Damaged);
}

}  // namespace platform::store
