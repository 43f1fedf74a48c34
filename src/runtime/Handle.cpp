/*
 * Wraps values of classes outside reflection in Handle objects and gives each wrapped type a
 * ClassInfo of its own. obtain looks for a living handle under the value's address and type, and
 * otherwise makes one and notes it in the table. The handle table and the class table are shared
 * statics without a lock, so calls to obtain must not overlap between threads.
 */
#include "runtime/Handle.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <typeindex>
#include <utility>

namespace runtime {

namespace {

// "box2D::dynamics::B2World" -> "box2D.dynamics.B2World"; the engine's own classes
// carry the "com." of their dotted names.
std::string dottedName(const std::type_info& type) {
  int status = 0;
  char* plain = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string cpp = status == 0 && plain ? plain : type.name();
  std::free(plain);
  std::string out;
  for (std::size_t i = 0; i < cpp.size(); ++i) {
    if (cpp.compare(i, 2, "::") == 0) {
      out += '.';
      // Steps over the second colon; the loop's own increment passes the first.
      ++i;
    } else {
      out += cpp[i];
    }
  }
  if (out.rfind("zorbyne.", 0) == 0) out = "com." + out;
  return out;
}

const ClassInfo& classOf(const std::type_info& type) {
  // Handles keep a pointer to their ClassInfo, so the records are held by unique_ptr and are not
  // removed: their addresses must stay fixed.
  static std::map<std::type_index, std::unique_ptr<ClassInfo>> classes;
  auto& c = classes[std::type_index(type)];
  if (!c) c = std::make_unique<ClassInfo>(dottedName(type), &Handle::staticClass());
  return *c;
}

using Key = std::pair<const void*, std::type_index>;
// Weak references: the table finds a handle that someone holds but does not keep it alive.
std::map<Key, std::weak_ptr<Handle>>& liveHandles() {
  static std::map<Key, std::weak_ptr<Handle>> handles;
  return handles;
}

}  // namespace

const ClassInfo& Handle::staticClass() {
  static const ClassInfo info("runtime.Handle", &Object::staticClass());
  return info;
}

Dynamic Handle::obtain(Identity id, void* address, const std::type_info& type, Rethrow rethrow,
                       std::shared_ptr<void> keep) {
  auto& handles = liveHandles();
  // The type belongs to the key because an object and its first member can share one address.
  Key key{id.address, std::type_index(*id.type)};
  if (auto it = handles.find(key); it != handles.end()) {
    if (std::shared_ptr<Handle> held = it->second.lock()) {
      // A handle first made from a raw pointer takes on ownership when a later read brings it; an
      // owner already kept is not replaced.
      if (!held->keep_) held->keep_ = std::move(keep);
      return Dynamic(ObjectRef(std::move(held)));
    }
  }
  // Handles no longer held leave the table now and then, so it stays small.
  static std::size_t pruneAt = 64;
  if (handles.size() >= pruneAt) {
    std::erase_if(handles, [](const auto& entry) { return entry.second.expired(); });
    // The next sweep waits until the table has doubled, so its cost spreads over many insertions:
    // 50 entries left set the mark at 100, 10 left set it at 64.
    pruneAt = std::max<std::size_t>(64, handles.size() * 2);
  }
  std::shared_ptr<Handle> h(new Handle(classOf(*id.type), id, address, type, rethrow, std::move(keep)));
  // Also overwrites an expired entry under the same key.
  handles[key] = h;
  return Dynamic(ObjectRef(std::move(h)));
}

const Handle* Handle::from(const Dynamic& v) { return v.isObject() ? dynamic_cast<Handle*>(v.getObject()) : nullptr; }

}  // namespace runtime
