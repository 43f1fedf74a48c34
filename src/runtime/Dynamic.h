// The one untyped value of the system, and the shared containers it can hold.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/PlaceIndex.h"

namespace runtime {

class Object;
class ClassInfo;
class Dynamic;
class Map;
struct Function;

using Array = std::vector<Dynamic>;
using ArrayRef = std::shared_ptr<Array>;
using MapRef = std::shared_ptr<Map>;
using FunctionRef = std::shared_ptr<const Function>;
// An object reference. Made from a raw pointer it does not own the object (scene
// objects are owned by the engine); made from a shared_ptr it keeps it alive.
using ObjectRef = std::shared_ptr<Object>;
// Arguments of a call by name; a missing argument counts as null.
using Args = std::vector<Dynamic>;

enum class Kind : std::uint8_t { Null, Bool, Int, Float, String, Array, Map, Object, Function };

class Dynamic {
 public:
  Dynamic() = default;
  Dynamic(std::nullptr_t) {}
  // Exactly bool: keeps pointers and integers from landing here.
  template <class B, std::enable_if_t<std::is_same_v<B, bool>, int> = 0>
  Dynamic(B b) : v_(b) {}
  template <class I,
            std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>, int> = 0>
  Dynamic(I i) : v_(static_cast<std::int32_t>(i)) {}
  template <class F, std::enable_if_t<std::is_floating_point_v<F>, int> = 0>
  Dynamic(F f) : v_(static_cast<double>(f)) {}
  Dynamic(const char* s);  // null pointer gives null
  Dynamic(std::string s) : v_(std::make_shared<const std::string>(std::move(s))) {}
  Dynamic(std::string_view s) : v_(std::make_shared<const std::string>(s)) {}
  Dynamic(ArrayRef a);
  Dynamic(MapRef m);
  Dynamic(FunctionRef f);
  Dynamic(Object* o);  // not owning
  template <class T, std::enable_if_t<std::is_base_of_v<Object, T>, int> = 0>
  Dynamic(const std::shared_ptr<T>& o) : Dynamic(ObjectRef(o)) {}
  Dynamic(ObjectRef o);

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool isNull() const { return kind() == Kind::Null; }
  bool isBool() const { return kind() == Kind::Bool; }
  bool isInt() const { return kind() == Kind::Int; }
  bool isFloat() const { return kind() == Kind::Float; }
  bool isNumber() const { return isInt() || isFloat(); }
  bool isString() const { return kind() == Kind::String; }
  bool isArray() const { return kind() == Kind::Array; }
  bool isMap() const { return kind() == Kind::Map; }
  bool isObject() const { return kind() == Kind::Object; }
  bool isFunction() const { return kind() == Kind::Function; }

  // Typed access without conversion: the wrong kind raises InvalidCast.
  bool getBool() const;
  std::int32_t getInt() const;
  double getFloat() const;  // an Int is widened, as every number reads as a Float
  const std::string& getString() const;
  const ArrayRef& getArray() const;
  const MapRef& getMap() const;
  Object* getObject() const;
  const ObjectRef& getObjectRef() const;
  const FunctionRef& getFunction() const;

  // Calls a function value with the given arguments; null raises NullObjectReference
  // and any other kind InvalidCast.
  Dynamic call(const Args& args = {}) const;

 private:
  // Texts are immutable and shared, so copying a value never copies characters.
  using Text = std::shared_ptr<const std::string>;
  using Storage =
      std::variant<std::monostate, bool, std::int32_t, double, Text, ArrayRef, MapRef, ObjectRef, FunctionRef>;
  Storage v_;
};

// A text-keyed map that walks its entries in the order they were first set. A map of
// a few keys is searched in order; past kIndexFrom keys it keeps an index from the
// keys' hashes to their places, so that the many small maps of a big save take only
// their entries (PlaceIndex).
class Map {
 public:
  using Entry = std::pair<std::string, Dynamic>;

  Map() = default;
  Map(std::initializer_list<Entry> entries);
  Map(const Map& other);
  Map& operator=(const Map& other);
  Map(Map&&) noexcept = default;
  Map& operator=(Map&&) noexcept = default;

  // The value under key, null when the key is absent.
  Dynamic get(std::string_view key) const;
  // A key already present keeps its place.
  void set(std::string_view key, Dynamic value);
  bool exists(std::string_view key) const;
  // One key: the entries after it move up, so a walk that removes many keys one at a
  // time takes the square of the map's size; removeWhere takes them all in one pass.
  bool remove(std::string_view key);
  // Removes every entry the test holds for, the rest keeping their order; how many. The
  // test sees each entry once, in order.
  std::size_t removeWhere(const std::function<bool(const Entry&)>& test);
  void clear();
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  std::vector<std::string> keys() const;
  // Room for n entries in all, so that a map built at a known size takes no more.
  void reserve(std::size_t n);

  const std::vector<Entry>& entries() const { return entries_; }
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }

  static constexpr std::size_t kIndexFrom = 8;

 private:
  static constexpr std::size_t kAbsent = PlaceIndex::npos;
  std::size_t find(std::string_view key) const;
  // An index of the entries, with room for that many.
  void buildIndex(std::size_t room);
  // Puts the entry at `place` into the index, growing it when full.
  void indexEntry(std::size_t place, std::size_t hash);

  std::vector<Entry> entries_;
  std::unique_ptr<PlaceIndex> index_;
};

// A callable value. A function value read from an object by name keeps that object
// and the member's name, so two reads of one member compare equal.
struct Function {
  std::function<Dynamic(const Args&)> fn;
  const void* target = nullptr;  // bound object, null for a free function
  std::string member;            // member name, empty for an anonymous function
  int arity = -1;                // declared parameter count, -1 when unknown
  // The class of the object the member was read from, kept by wrappers too; it only
  // names the function in error reports (equality goes by target and member).
  const ClassInfo* ownerClass = nullptr;
  // The object whose code handed the function over to be called later (a script
  // adding a listener); a call through it runs for that object (RunningFor).
  mutable const Object* madeBy = nullptr;
};

// The object whose code is running, as far as the calls into it tell: a call through
// a function with a maker, and the engine's own calls into scripts, name it; null
// when unknown. What is made to be called later (a timed task) remembers it, so that
// the engine keeps an object while something it made may still call it.
const Object* runningFor();
// Names `object` as the running one while it lasts, then the one before again.
class RunningFor {
 public:
  explicit RunningFor(const Object* object);
  ~RunningFor();
  RunningFor(const RunningFor&) = delete;
  RunningFor& operator=(const RunningFor&) = delete;

 private:
  const Object* previous_;
};

ArrayRef makeArray(std::initializer_list<Dynamic> items = {});
ArrayRef makeArray(Array items);
MapRef makeMap(std::initializer_list<Map::Entry> entries = {});
FunctionRef makeFunction(std::function<Dynamic(const Args&)> fn, int arity = -1);
// An argument list read as the caller gave it: a missing index reads as null.
const Dynamic& argAt(const Args& args, std::size_t i);

// General equality (see Convert.h): numbers by value, texts by content, Bools by
// truth, everything else by identity.
bool operator==(const Dynamic& a, const Dynamic& b);

}  // namespace runtime
