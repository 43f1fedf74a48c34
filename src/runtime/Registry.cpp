/*
 * Maps a class name to the function that returns its table; both ways of creating go through find,
 * so an unknown name ends in null.
 */
#include "runtime/Registry.h"

namespace runtime {

Registry& Registry::global() {
  static Registry r;
  return r;
}

// Adding a name again replaces its function.
void Registry::add(std::string_view name, const ClassInfo& (*table)()) { classes_[std::string(name)] = table; }

const ClassInfo* Registry::find(std::string_view name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : &it->second();
}

ObjectRef Registry::create(std::string_view name, const Args& args) const {
  const ClassInfo* c = find(name);
  return c ? c->create(args) : nullptr;
}

ObjectRef Registry::createEmpty(std::string_view name) const {
  const ClassInfo* c = find(name);
  return c ? c->createEmpty() : nullptr;
}

}  // namespace runtime
