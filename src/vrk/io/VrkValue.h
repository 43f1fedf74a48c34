#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

#include "vrk/core/VrkObject.h"

namespace vrk::io {

class VrkListBase;

// What a dynamic slot holds: null, a boolean, an integer, a float, a string, or a
// view (a list view or a record view). Integers and floats stay apart.
class VrkValue {
 public:
  enum class Kind { Null, Bool, Int, Float, String, View };

  VrkValue() = default;
  static VrkValue ofBool(bool v) {
    VrkValue r;
    r.kind = Kind::Bool;
    r.b = v;
    return r;
  }
  static VrkValue ofInt(int v) {
    VrkValue r;
    r.kind = Kind::Int;
    r.i = v;
    return r;
  }
  static VrkValue ofFloat(double v) {
    VrkValue r;
    r.kind = Kind::Float;
    r.f = v;
    return r;
  }
  static VrkValue ofString(std::string v) {
    VrkValue r;
    r.kind = Kind::String;
    r.s = std::move(v);
    return r;
  }
  static VrkValue ofView(std::shared_ptr<core::VrkObject> v) {
    VrkValue r;
    if (v) {
      r.kind = Kind::View;
      r.view = std::move(v);
    }
    return r;
  }

  Kind getKind() const { return kind; }
  bool isNull() const { return kind == Kind::Null; }
  bool asBool() const { return b; }
  int asInt() const { return i; }
  double asFloat() const { return f; }
  const std::string& asString() const { return s; }
  const std::shared_ptr<core::VrkObject>& asView() const { return view; }
  // The view as a given class, or null when it is none or another class.
  template <class T>
  T* as() const& {
    core::VrkObject* v = view.get();
    if (!v) return nullptr;
    const std::type_info& actual = typeid(*v);
    // One type_info object per class: the same object is the same class.
    if (&actual == &typeid(T)) return static_cast<T*>(v);
    return castView<T>(v, actual);
  }
  // A temporary value would take its view with it: keep the value first.
  template <class T>
  T* as() && = delete;

 private:
  // dynamic_cast, skipped for the class whose cast to T failed last: a walk that
  // asks each record whether it is a T mostly asks the same few other classes.
  template <class T>
  static T* castView(core::VrkObject* v, const std::type_info& actual) {
    static std::atomic<const std::type_info*> lastMiss{nullptr};
    if (lastMiss.load(std::memory_order_relaxed) == &actual) return nullptr;
    T* t = dynamic_cast<T*>(v);
    if (!t) lastMiss.store(&actual, std::memory_order_relaxed);
    return t;
  }

  Kind kind = Kind::Null;
  bool b = false;
  int i = 0;
  double f = 0.0;
  std::string s;
  std::shared_ptr<core::VrkObject> view;
};

}  // namespace vrk::io
