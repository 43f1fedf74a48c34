// Values of classes that take no part in reflection themselves (a physics world, a
// display sprite, a scratch rectangle), carried as objects so that by-name reads,
// writes and calls can hand them out and take them back.
//
// A handle refers to the value where it lives; made from a shared pointer it also
// keeps the value alive. Its class is named after the value's own class
// ("box2D.dynamics.B2World"), derived from runtime.Handle.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "runtime/Object.h"

namespace runtime {

class Handle final : public Object {
 public:
  static const ClassInfo& staticClass();
  const ClassInfo& getClass() const override { return *class_; }

  // The handle of a value; null for a null pointer. While a handle of the value is
  // held, a new read gives that same handle, so two reads compare as the same object.
  template <class T>
  static Dynamic of(T* value, std::shared_ptr<void> keep = nullptr) {
    using U = std::remove_cv_t<T>;
    if (!value) return Dynamic();
    U* p = const_cast<U*>(value);
    Identity id{p, &typeid(U)};
    if constexpr (std::is_polymorphic_v<U>) id = Identity{dynamic_cast<void*>(p), &typeid(*p)};
    return obtain(id, p, typeid(U), &rethrow<U>, std::move(keep));
  }
  template <class T>
  static Dynamic of(const std::shared_ptr<T>& value) {
    return of(value.get(), std::const_pointer_cast<std::remove_cv_t<T>>(value));
  }

  // The value a handle refers to, as a T: its own class or a public base of it;
  // null for null, for any other value and for a handle of another class.
  template <class T>
  static T* get(const Dynamic& v) {
    using U = std::remove_cv_t<T>;
    const Handle* h = from(v);
    if (!h) return nullptr;
    if (*h->type_ == typeid(U)) return static_cast<U*>(h->address_);
    if (*h->id_.type == typeid(U)) return static_cast<U*>(h->id_.address);
    // A base class: the value's pointer converts as an exception handler matches it.
    try {
      h->rethrow_(h->address_);
    } catch (U* base) {
      return base;
    } catch (...) {
    }
    return nullptr;
  }
  // As get, sharing ownership with the handle when it keeps the value alive.
  template <class T>
  static std::shared_ptr<T> share(const Dynamic& v) {
    T* p = get<T>(v);
    if (!p) return nullptr;
    return std::shared_ptr<T>(from(v)->keep_, p);
  }

 private:
  // The complete object: its address and its class.
  struct Identity {
    void* address;
    const std::type_info* type;
  };
  using Rethrow = void (*)(void*);
  template <class U>
  static void rethrow(void* p) {
    throw static_cast<U*>(p);
  }

  Handle(const ClassInfo& cls, Identity id, void* address, const std::type_info& type, Rethrow rethrow,
         std::shared_ptr<void> keep)
      : class_(&cls), id_(id), address_(address), type_(&type), rethrow_(rethrow), keep_(std::move(keep)) {}
  static Dynamic obtain(Identity id, void* address, const std::type_info& type, Rethrow rethrow,
                        std::shared_ptr<void> keep);
  static const Handle* from(const Dynamic& v);

  const ClassInfo* class_;
  Identity id_;
  void* address_;
  const std::type_info* type_;
  Rethrow rethrow_;
  std::shared_ptr<void> keep_;
};

namespace detail {

template <class T>
T* fromHandle(const Dynamic& v) {
  return Handle::get<T>(v);
}
template <class T>
std::shared_ptr<T> sharedFromHandle(const Dynamic& v) {
  return Handle::share<T>(v);
}
template <class T>
Dynamic toHandle(T* value) {
  return Handle::of(value);
}
template <class T>
Dynamic toHandle(const std::shared_ptr<T>& value) {
  return Handle::of(value);
}

}  // namespace detail
}  // namespace runtime
