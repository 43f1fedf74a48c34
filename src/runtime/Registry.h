// The class registry: classes found and created by their full dotted name. A class
// is known only after an explicit add at start-up; nothing registers itself. A
// class's table is built when it is first found or used, not when it is added: a
// run uses few of the classes the game registers, and the tables take memory.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "runtime/Object.h"

namespace runtime {

class Registry {
 public:
  // The program's registry.
  static Registry& global();

  template <class T>
  void add() {
    add(T::skvName, &T::staticClass);
  }
  // `table` builds the class's table on its first call and returns it.
  void add(std::string_view name, const ClassInfo& (*table)());
  template <class... Ts>
  void addAll() {
    (add<Ts>(), ...);
  }

  // Null when no class has that name.
  const ClassInfo* find(std::string_view name) const;
  // A new instance; null when the class is unknown or cannot be created.
  ObjectRef create(std::string_view name, const Args& args = {}) const;
  // A new instance whose constructor has not run; null when the class is unknown or
  // has no empty constructor.
  ObjectRef createEmpty(std::string_view name) const;
  std::size_t size() const { return classes_.size(); }
  void clear() { classes_.clear(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, const ClassInfo& (*)(), Hash, std::equal_to<>> classes_;
};

}  // namespace runtime
