#include "runtime/Dynamic.h"

#include "runtime/Convert.h"
#include "runtime/Errors.h"

namespace runtime {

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
  if (!f->madeBy) return f->fn(args);
  RunningFor running(f->madeBy);
  return f->fn(args);
}

namespace {
// One game thread runs every script.
const Object* gRunningFor = nullptr;
}  // namespace

const Object* runningFor() { return gRunningFor; }

RunningFor::RunningFor(const Object* object) : previous_(gRunningFor) { gRunningFor = object; }

RunningFor::~RunningFor() { gRunningFor = previous_; }

Map::Map(std::initializer_list<Entry> entries) {
  for (const auto& e : entries) set(e.first, e.second);
}

Dynamic Map::get(std::string_view key) const {
  auto it = index_.find(key);
  return it == index_.end() ? Dynamic() : entries_[it->second].second;
}

void Map::set(std::string_view key, Dynamic value) {
  auto it = index_.find(key);
  if (it != index_.end()) {
    entries_[it->second].second = std::move(value);
    return;
  }
  index_.emplace(std::string(key), entries_.size());
  entries_.emplace_back(std::string(key), std::move(value));
}

bool Map::exists(std::string_view key) const { return index_.find(key) != index_.end(); }

bool Map::remove(std::string_view key) {
  auto it = index_.find(key);
  if (it == index_.end()) return false;
  std::size_t pos = it->second;
  index_.erase(it);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
  for (auto& [k, i] : index_) {
    if (i > pos) --i;
  }
  return true;
}

void Map::clear() {
  entries_.clear();
  index_.clear();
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

const Dynamic& argAt(const Args& args, std::size_t i) {
  static const Dynamic kNull;
  return i < args.size() ? args[i] : kNull;
}

bool operator==(const Dynamic& a, const Dynamic& b) { return equals(a, b); }

}  // namespace runtime
