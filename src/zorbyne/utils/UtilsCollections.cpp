/*
 * List, map and value helpers over the runtime's dynamic types. Most entry points pass their
 * argument through need, which turns a null list or map into a NullObjectReference before anything
 * is read. Searching rests on indexOf and runtime::equals, and next and prev build on the index it
 * returns, including -1 for a missing value. Deep copying runs through a Cloner that lives for one
 * clone call.
 */
#include "zorbyne/utils/Utils.h"

#include <unordered_map>

#include "runtime/Convert.h"
#include "runtime/Errors.h"

namespace zorbyne::utils {

using runtime::ArrayRef;
using runtime::Dynamic;
using runtime::MapRef;

namespace {

const runtime::Array& need(const ArrayRef& list) {
  if (!list) throw runtime::NullObjectReference();
  return *list;
}

const runtime::Map& need(const MapRef& map) {
  if (!map) throw runtime::NullObjectReference();
  return *map;
}

// A read past either end yields null.
Dynamic at(const runtime::Array& a, int64_t i) {
  if (i < 0 || i >= static_cast<int64_t>(a.size())) return Dynamic();
  return a[static_cast<size_t>(i)];
}

// Recursive copier; done maps the address of each source container to its copy, so a second
// meeting returns the same copy.
struct Cloner {
  std::unordered_map<const void*, Dynamic> done;

  Dynamic copy(const Dynamic& v) {
    if (v.isArray()) {
      const ArrayRef& src = v.getArray();
      if (auto it = done.find(src.get()); it != done.end()) return it->second;
      auto out = runtime::makeArray();
      // Registered before the elements are copied: a list that contains itself then finds this
      // entry instead of recursing without end.
      done[src.get()] = Dynamic(out);
      // By index and re-reading the size: the source is not ours to hold still.
      for (size_t i = 0; i < src->size(); ++i) out->push_back(copy((*src)[i]));
      return Dynamic(out);
    }
    if (v.isMap()) {
      const MapRef& src = v.getMap();
      if (auto it = done.find(src.get()); it != done.end()) return it->second;
      auto out = runtime::makeMap();
      done[src.get()] = Dynamic(out);
      for (size_t i = 0; i < src->entries().size(); ++i) {
        const auto& e = src->entries()[i];
        out->set(e.first, copy(e.second));
      }
      return Dynamic(out);
    }
    return v;  // null, numbers, Bools, immutable texts, objects, functions
  }
};

}  // namespace

bool Utils::contains(const ArrayRef& list, const Dynamic& value) {
  // Tested here because indexOf throws on a null list.
  if (!list) return false;
  return indexOf(list, value) >= 0;
}

int32_t Utils::indexOf(const ArrayRef& list, const Dynamic& value) {
  const runtime::Array& a = need(list);
  for (size_t i = 0; i < a.size(); ++i)
    if (runtime::equals(a[i], value)) return static_cast<int32_t>(i);
  return -1;
}

void Utils::removeValueFromArray(const ArrayRef& list, const Dynamic& value) {
  // Called only for its null check, since the reference it returns is const and the list must be
  // changed.
  need(list);
  // Walks backwards so that an erase shifts only elements already examined. Removing 2 from [1, 2,
  // 2, 3] erases index 2, then index 1. The bound is tested again in case the list has become
  // shorter.
  for (size_t i = list->size(); i-- > 0;) {
    if (i < list->size() && runtime::equals((*list)[i], value)) list->erase(list->begin() + static_cast<long>(i));
  }
}

void Utils::clear(const ArrayRef& list) {
  need(list);
  list->clear();
}

Dynamic Utils::next(const Dynamic& current, const ArrayRef& options, bool loop) {
  const runtime::Array& a = need(options);
  // A value not in the list gives i = -1, so the step forward lands on the first option.
  int64_t i = indexOf(options, current), n = static_cast<int64_t>(a.size());
  if (loop) {
    // Integer remainder by zero is undefined in C++, so an empty list must stop here.
    if (n == 0) throw runtime::ModByZero();
    return at(a, (i + 1) % n);
  }
  // Stays on the last option at the end. For an empty list the index is -1, which at turns into
  // null.
  return at(a, std::min(i + 1, n - 1));
}

Dynamic Utils::prev(const Dynamic& current, const ArrayRef& options, bool loop) {
  const runtime::Array& a = need(options);
  int64_t i = indexOf(options, current), n = static_cast<int64_t>(a.size());
  if (loop) {
    if (n == 0) throw runtime::ModByZero();
    // Adding n keeps the dividend from going negative at the start: with n = 3 and i = 0, 2 % 3
    // selects the last option.
    return at(a, (i + n - 1) % n);  // remainder keeps the dividend's sign
  }
  return at(a, std::max<int64_t>(i - 1, 0));
}

// A current value equal to neither a nor b yields a.
Dynamic Utils::swap(const Dynamic& current, const Dynamic& a, const Dynamic& b) {
  return runtime::equals(current, a) ? b : a;
}

ArrayRef Utils::frames(int32_t from, int32_t to, int32_t skip) {
  // A negative skip would never reach the end; it counts as 0.
  int64_t step = skip < 0 ? 1 : int64_t(skip) + 1;
  auto out = runtime::makeArray();
  // Counting in 64 bits lets the loop pass a limit of INT32_MAX and end. From 0 to 5 with skip 1
  // gives 0, 2, 4; equal ends take the else branch and give one frame.
  int64_t f = from;
  if (from < to) {
    for (; f <= to; f += step) out->push_back(Dynamic(static_cast<int32_t>(f)));
  } else {
    for (; f >= to; f -= step) out->push_back(Dynamic(static_cast<int32_t>(f)));
  }
  return out;
}

int32_t Utils::mapCount(const MapRef& map) { return static_cast<int32_t>(need(map).size()); }

bool Utils::mapContainsValue(const MapRef& map, const Dynamic& value) {
  for (const auto& e : need(map).entries())
    if (runtime::equals(e.second, value)) return true;
  return false;
}

ArrayRef Utils::mapToList(const MapRef& map, const Dynamic& kind) {
  const runtime::Map& m = need(map);
  bool keys = kind.isString() && kind.getString() == "keys";
  auto out = runtime::makeArray();
  out->reserve(m.size());
  // Follows entry order, so key and value lists taken from an unchanged map match index by index.
  for (const auto& e : m.entries()) out->push_back(keys ? Dynamic(e.first) : e.second);
  return out;
}

MapRef Utils::copyMap(const MapRef& map) {
  const runtime::Map& m = need(map);
  auto out = runtime::makeMap();
  for (const auto& e : m.entries()) out->set(e.first, e.second);
  return out;
}

Dynamic Utils::clone(const Dynamic& value) {
  Cloner c;
  return c.copy(value);
}

bool Utils::toBoolean(const Dynamic& text) { return text.isString() && text.getString() == "true"; }

}  // namespace zorbyne::utils
