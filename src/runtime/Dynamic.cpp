/*
 * Holds the untyped value, the calling of function values, and the insertion-ordered map behind
 * script objects. Getters check the kind held and throw InvalidCast on a mismatch; apart from Int
 * read as Float, they convert nothing. A call marks the object the function was made by as running
 * for as long as it lasts. The map keeps its entries in a vector and, once it has grown enough, an
 * index of places into that vector, so whatever moves entries must also renew the index.
 */
#include "runtime/Dynamic.h"

#include <algorithm>

#include "runtime/Convert.h"
#include "runtime/Errors.h"
#include "runtime/RunningWatch.h"

namespace runtime {

// A null pointer stores nothing, here and in the constructors below, so the value stays as
// default-made instead of holding an empty pointer.
Dynamic::Dynamic(const char* s) {
  if (s) v_ = std::make_shared<const std::string>(s);
}
Dynamic::Dynamic(ArrayRef a) {
  if (a) v_ = std::move(a);
}
Dynamic::Dynamic(MapRef m) {
  if (m) v_ = std::move(m);
}
Dynamic::Dynamic(FunctionRef f) {
  if (f) v_ = std::move(f);
}
Dynamic::Dynamic(Object* o) {
  // No control block: the reference does not keep the object alive.
  if (o) v_ = ObjectRef(ObjectRef(), o);
}
Dynamic::Dynamic(ObjectRef o) {
  if (o) v_ = std::move(o);
}

bool Dynamic::getBool() const {
  if (auto* p = std::get_if<bool>(&v_)) return *p;
  throw InvalidCast();
}
std::int32_t Dynamic::getInt() const {
  if (auto* p = std::get_if<std::int32_t>(&v_)) return *p;
  throw InvalidCast();
}
double Dynamic::getFloat() const {
  if (auto* p = std::get_if<double>(&v_)) return *p;
  if (auto* p = std::get_if<std::int32_t>(&v_)) return *p;
  throw InvalidCast();
}
const std::string& Dynamic::getString() const {
  if (auto* p = std::get_if<Text>(&v_)) return **p;
  throw InvalidCast();
}
const ArrayRef& Dynamic::getArray() const {
  if (auto* p = std::get_if<ArrayRef>(&v_)) return *p;
  throw InvalidCast();
}
const MapRef& Dynamic::getMap() const {
  if (auto* p = std::get_if<MapRef>(&v_)) return *p;
  throw InvalidCast();
}
Object* Dynamic::getObject() const { return getObjectRef().get(); }
const ObjectRef& Dynamic::getObjectRef() const {
  if (auto* p = std::get_if<ObjectRef>(&v_)) return *p;
  throw InvalidCast();
}
const FunctionRef& Dynamic::getFunction() const {
  if (auto* p = std::get_if<FunctionRef>(&v_)) return *p;
  throw InvalidCast();
}

Dynamic Dynamic::call(const Args& args) const {
  if (isNull()) throw NullObjectReference();
  // Keep the function alive even if the call replaces this value.
  FunctionRef f = getFunction();
  if (!f->fn) throw NullObjectReference();
  // A function with no maker leaves runningFor() as it was, so it still reports the caller's
  // object.
  if (!f->madeBy) return f->fn(args);
  RunningFor running(f->madeBy);
  return f->fn(args);
}

namespace {
// One game thread runs every script.
const Object* gRunningFor = nullptr;
RunningWatch gWatch = nullptr;
}  // namespace

void setRunningWatch(RunningWatch watch) { gWatch = watch; }

const Object* runningFor() { return gRunningFor; }

// Keeps the object that was running, so nested calls unwind in order. The current object is set
// before the watch is told, so runningFor() already gives it there.
RunningFor::RunningFor(const Object* object) : previous_(gRunningFor) {
  gRunningFor = object;
  if (gWatch) gWatch(object, true);
}

// Also runs when the called function throws. The watch hears of the end while the ending object is
// still current; only then does the outer one return.
RunningFor::~RunningFor() {
  if (gWatch) gWatch(gRunningFor, false);
  gRunningFor = previous_;
}

// Goes through set, so a key given twice keeps its first place and takes the last value.
Map::Map(std::initializer_list<Entry> entries) {
  for (const auto& e : entries) set(e.first, e.second);
}

// The index holds places, not addresses, so a copy of it fits the copied entries.
Map::Map(const Map& other)
    : entries_(other.entries_), index_(other.index_ ? std::make_unique<PlaceIndex>(*other.index_) : nullptr) {}

Map& Map::operator=(const Map& other) {
  // The copy is made in full before this map changes, so a failed copy leaves it as it was.
  if (this != &other) *this = Map(other);
  return *this;
}

std::size_t Map::find(std::string_view key) const {
  if (!index_) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].first == key) return i;
    return kAbsent;
  }
  // The index stores places only; the callback gives it the key at a place to compare with.
  return index_->find(key, [this](std::size_t place) -> const std::string& { return entries_[place].first; });
}

void Map::buildIndex(std::size_t room) {
  index_ = std::make_unique<PlaceIndex>(std::max(room, entries_.size()));
  for (std::size_t i = 0; i < entries_.size(); ++i) index_->add(i, PlaceIndex::hashOf(entries_[i].first));
}

// When the index has no room left, it is remade for twice the entries: place 63 asks for room for
// 128.
void Map::indexEntry(std::size_t place, std::size_t hash) {
  if (!index_->add(place, hash)) buildIndex(2 * (place + 1));  // takes this entry too
}

Dynamic Map::get(std::string_view key) const {
  const std::size_t at = find(key);
  return at == kAbsent ? Dynamic() : entries_[at].second;
}

void Map::set(std::string_view key, Dynamic value) {
  const std::size_t at = find(key);
  if (at != kAbsent) {
    entries_[at].second = std::move(value);
    return;
  }
  // Appended before any indexing, because buildIndex reads the keys from entries_.
  entries_.emplace_back(std::string(key), std::move(value));
  // A small map is searched in order and gets its index only on passing kIndexFrom, with room for
  // what the vector can already hold.
  if (index_) indexEntry(entries_.size() - 1, PlaceIndex::hashOf(key));
  else if (entries_.size() > kIndexFrom) buildIndex(entries_.capacity());
}

bool Map::exists(std::string_view key) const { return find(key) != kAbsent; }

// The remaining entries keep their order. Each removal shifts entries and may remake the index, so
// removeWhere suits removing many.
bool Map::remove(std::string_view key) {
  const std::size_t pos = find(key);
  if (pos == kAbsent) return false;
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
  // The places after it moved: the index is made anew, at the room it had.
  if (index_) buildIndex(index_->room());
  return true;
}

// Closes the gaps in one pass and keeps the order: with b removed from a, b, c, the entry c moves
// to place 1. The test must not use this map, since entries before the current one may already
// have moved.
std::size_t Map::removeWhere(const std::function<bool(const Entry&)>& test) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (test(entries_[i])) continue;
    if (kept != i) entries_[kept] = std::move(entries_[i]);
    ++kept;
  }
  const std::size_t removed = entries_.size() - kept;
  // With nothing removed, no entry has moved and the index still holds.
  if (removed == 0) return 0;
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
  // The index of what is left, at its size: the room the entries had is not wanted back.
  if (index_) {
    index_.reset();
    if (entries_.size() > kIndexFrom) buildIndex(entries_.size());
  }
  return removed;
}

void Map::clear() {
  entries_.clear();
  index_.reset();
}

void Map::reserve(std::size_t n) {
  entries_.reserve(n);
  // Only enlarges an index that exists; reserving does not create one for a small map.
  if (index_ && n > index_->room()) buildIndex(n);
}

std::vector<std::string> Map::keys() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& e : entries_) out.push_back(e.first);
  return out;
}

ArrayRef makeArray(std::initializer_list<Dynamic> items) { return std::make_shared<Array>(items); }

ArrayRef makeArray(Array items) { return std::make_shared<Array>(std::move(items)); }

MapRef makeMap(std::initializer_list<Map::Entry> entries) { return std::make_shared<Map>(entries); }

FunctionRef makeFunction(std::function<Dynamic(const Args&)> fn, int arity) {
  auto f = std::make_shared<Function>();
  f->fn = std::move(fn);
  f->arity = arity;
  return f;
}

// The shared null outlives the call, so the reference returned for a missing argument stays valid.
const Dynamic& argAt(const Args& args, std::size_t i) {
  static const Dynamic kNull;
  return i < args.size() ? args[i] : kNull;
}

bool operator==(const Dynamic& a, const Dynamic& b) { return equals(a, b); }

}  // namespace runtime
