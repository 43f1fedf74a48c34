// Checked access for game scripts: a handle that may be empty, and a text that may
// be null. Reaching through an empty handle raises "Null Object Reference", which the
// guard around every listener, message, task and `init` logs before the game goes on;
// a raw pointer would crash the process instead.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "runtime/Convert.h"
#include "runtime/Dynamic.h"
#include "runtime/Errors.h"
#include "runtime/Object.h"

namespace scripts {

// A looked-up actor, group, region or behaviour script, or nothing. `->` and `*`
// raise NullObjectReference when empty; `get()` (or the explicit conversion to a
// plain pointer) passes null on to engine calls that accept it, so that every place
// where an unchecked pointer leaves the handle is written out. A handle tests as
// true when it holds an object. Written by name, a handle takes an object of its
// class and becomes empty for anything else.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : p_(p) {}
  Ref(T& r) : p_(&r) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const std::shared_ptr<U>& p) : p_(p.get()) {}
  template <class U>
  requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other) : p_(other.get()) {}

  T* operator->() const { return &runtime::notNull(p_); }
  T& operator*() const { return runtime::notNull(p_); }
  T* get() const { return p_; }
  explicit operator T*() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.p_ == b.p_; }

  static Ref fromDynamic(const runtime::Dynamic& v) {
    return Ref(v.isObject() ? dynamic_cast<T*>(v.getObject()) : nullptr);
  }
  runtime::Dynamic toDynamic() const { return runtime::toDynamic(p_); }

 private:
  T* p_ = nullptr;
};

// A text field that can hold null, as the scripts' String fields do. It reads as its
// text where a std::string is wanted (null as the empty text) and compares with texts;
// written by name it takes any value's text form, and null stays null.
class Text {
 public:
  static constexpr runtime::FieldKind fieldKind = runtime::FieldKind::Text;

  Text() = default;
  Text(std::nullptr_t) {}
  Text(const char* s) : null_(s == nullptr), text_(s ? s : "") {}
  Text(std::string s) : null_(false), text_(std::move(s)) {}

  bool isNull() const { return null_; }
  const std::string& str() const { return text_; }
  operator const std::string&() const { return text_; }

  bool operator==(const Text& o) const { return null_ == o.null_ && text_ == o.text_; }
  bool operator==(const char* s) const { return s ? !null_ && text_ == s : null_; }
  bool operator==(const std::string& s) const { return !null_ && text_ == s; }

  static Text fromDynamic(const runtime::Dynamic& v) { return v.isNull() ? Text() : Text(runtime::toText(v)); }
  runtime::Dynamic toDynamic() const { return null_ ? runtime::Dynamic() : runtime::Dynamic(text_); }

 private:
  bool null_ = true;
  std::string text_;
};

}  // namespace scripts
