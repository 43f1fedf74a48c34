// Reflection: every reflectable class declares its members once, next to their
// definitions, and a table built from those declarations answers reads, writes,
// calls and listing by name.
//
// The table lists the members in declaration order.
//
//   class Jumper : public runtime::Object {
//     SKV_CLASS(Jumper, runtime::Object, "scripts.Jumper")   // leaves access public
//    public:
//     double _JumpHeight = 0;  SKV_ATTRIBUTE("Jump Height", _JumpHeight);
//     int count = 0;           SKV_FIELD(count);
//     void _customEvent_jump() { ... }  SKV_METHOD(_customEvent_jump);
//     static int made;         SKV_STATIC(made);
//     SKV_CONSTRUCTOR(int)     // optional: creation by name with these argument types
//     explicit Jumper(int n = 0);
//     explicit Jumper(runtime::Unconstructed);  // optional: creation by name, empty
//   };
//
// The table is built on first use; the registry (Registry.h) learns of a class only
// through an explicit call at start-up. A class with a long table whose header many
// files include opens with SKV_CLASS_EXTERN and builds its table once, in its .cpp:
//
//   SKV_CLASS_DEFINE(Jumper)   // in Jumper.cpp, in the class's namespace
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/Convert.h"
#include "runtime/Dynamic.h"
#include "runtime/Errors.h"

namespace runtime {

class ClassInfo;

// The argument of a class's empty constructor, which creation by name takes when it
// asks for an instance without running the class's constructor: the fields keep
// their declared initial values and nothing else happens.
struct Unconstructed {};

// What a field holds, as far as writes by name convert differently per kind.
enum class FieldKind : std::uint8_t { Other, Bool, Int, Float, Text };

struct FieldInfo {
  std::string name;
  std::string displayName;  // the attribute's display name, empty for plain fields
  FieldKind kind = FieldKind::Other;
  bool isAttribute() const { return !displayName.empty(); }
  std::function<Dynamic(Object&)> get;
  std::function<void(Object&, const Dynamic&)> set;  // empty for a read-only field
};

struct MethodInfo {
  std::string name;
  int arity = 0;
  std::function<Dynamic(Object&, const Args&)> invoke;
};

struct StaticInfo {
  std::string name;
  int arity = -1;                            // functions only
  std::function<Dynamic()> get;              // variables only
  std::function<void(const Dynamic&)> set;   // writable variables only
  std::function<Dynamic(const Args&)> call;  // functions only
};

// The root of every reflectable class.
class Object {
 public:
  virtual ~Object() = default;

  static const ClassInfo& staticClass();
  virtual const ClassInfo& getClass() const { return staticClass(); }
  // The text form of an object; the short class name unless a class says otherwise.
  virtual std::string toString() const;

  // A field's value, or a declared method as a function value bound to this object;
  // null for any name no class of the chain declares.
  virtual Dynamic getFieldByName(std::string_view name);
  // Writes a field, converting the value to the field's type (an object field gets
  // null for an object of another class). Unknown names raise InvalidField.
  virtual void setFieldByName(std::string_view name, const Dynamic& value);
  // Appends instance field names in declaration order, own class first, then its base.
  virtual void listFieldNames(std::vector<std::string>& out) const;
  std::vector<std::string> fieldNames() const;

  bool hasMethod(std::string_view name) const;
  // Calls a declared method, or a function value held in a field, with the arguments
  // converted to its parameter types (missing ones as null, surplus ones ignored).
  // Nothing callable under the name raises NullObjectReference.
  Dynamic callMethod(std::string_view name, const Args& args = {});

  // Writes an attribute by its display name: the field declared with that display
  // name, else the attribute field named by fieldNameForDisplayName. Data reaches
  // attribute fields only: any other name raises InvalidField.
  void setAttribute(std::string_view displayName, const Dynamic& value);
  Dynamic getAttribute(std::string_view displayName);
};

// "Jump Key" -> "_JumpKey": an underscore, then the display name without spaces.
std::string fieldNameForDisplayName(std::string_view displayName);

class ClassInfo {
 public:
  using Factory = ObjectRef (*)(const Args&);

  ClassInfo(std::string name, const ClassInfo* base);

  const std::string& name() const { return name_; }
  // The part after the last dot.
  std::string shortName() const;
  const ClassInfo* base() const { return base_; }
  // This class or one of its bases.
  bool isSubclassOf(const ClassInfo& other) const;

  const std::vector<FieldInfo>& fields() const { return fields_; }
  const std::vector<MethodInfo>& methods() const { return methods_; }
  const std::vector<StaticInfo>& statics() const { return statics_; }

  // Lookups through the chain, own class first; null when nothing matches.
  const FieldInfo* findField(std::string_view name) const;
  // The field declared with exactly that display name.
  const FieldInfo* findFieldByDisplayName(std::string_view displayName) const;
  // The attribute field of that display name, else the attribute field that
  // fieldNameForDisplayName names.
  const FieldInfo* findAttribute(std::string_view displayName) const;
  const MethodInfo* findMethod(std::string_view name) const;
  const StaticInfo* findStatic(std::string_view name) const;  // own class only

  // Own fields, then the base's.
  void listFieldNames(std::vector<std::string>& out) const;

  bool canCreate() const { return factory_ != nullptr; }
  // A new instance from an argument list, null when the class cannot be created.
  ObjectRef create(const Args& args = {}) const;
  bool canCreateEmpty() const { return emptyFactory_ != nullptr; }
  // A new instance whose constructor has not run (see Unconstructed), null when the
  // class has no empty constructor.
  ObjectRef createEmpty() const;

  // Statics by name: an unknown name reads as null and a write to it changes nothing
  // (the result says whether anything was written).
  Dynamic getStatic(std::string_view name) const;
  bool setStatic(std::string_view name, const Dynamic& value) const;
  Dynamic callStatic(std::string_view name, const Args& args = {}) const;

  // Used while the table is built.
  void addField(FieldInfo f);
  void addMethod(MethodInfo m);
  void addStatic(StaticInfo s);
  void setFactory(Factory f) { factory_ = f; }
  void setEmptyFactory(ObjectRef (*f)()) { emptyFactory_ = f; }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Index = std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>>;

  std::string name_;
  const ClassInfo* base_;
  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;
  std::vector<StaticInfo> statics_;
  Index fieldIndex_, displayIndex_, methodIndex_, staticIndex_;
  Factory factory_ = nullptr;
  ObjectRef (*emptyFactory_)() = nullptr;
};

// Whether v is an object of class c or of a class derived from it.
bool instanceOf(const Dynamic& v, const ClassInfo& c);

// "SceneEvents_14._event_Updating" for a method read from an object by name (or
// wrapping one), the member alone when its class is unknown, "" for an anonymous
// function or any other value. For error reports.
std::string functionName(const Dynamic& f);

// The object a pointer names; a null pointer raises NullObjectReference.
template <class T>
T& notNull(T* p) {
  if (!p) throw NullObjectReference();
  return *p;
}

// A checked cast: null stays null; an object of another class, or a value that is
// no object, raises InvalidCast.
template <class T>
T* castObject(Object* o) {
  if (!o) return nullptr;
  if (auto* t = dynamic_cast<T*>(o)) return t;
  throw InvalidCast();
}
template <class T>
T* castObject(const Dynamic& v) {
  if (v.isNull()) return nullptr;
  if (!v.isObject()) throw InvalidCast();
  return castObject<T>(v.getObject());
}

// ---- typed <-> untyped, as every by-name write and call converts ----
//
// A class of its own (a handle, a nullable text) takes part by declaring
//   static T fromDynamic(const Dynamic&);   and   Dynamic toDynamic() const;

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
// A shared pointer to a value of a class outside reflection.
template <class T>
struct IsForeignShared : std::false_type {};
template <class T>
struct IsForeignShared<std::shared_ptr<T>>
    : std::bool_constant<!std::is_base_of_v<Object, T> && !std::is_constructible_v<Dynamic, std::shared_ptr<T>>> {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Values of classes outside reflection travel as handles (Handle.h).
namespace detail {
template <class T>
T* fromHandle(const Dynamic& v);
template <class T>
std::shared_ptr<T> sharedFromHandle(const Dynamic& v);
template <class T>
Dynamic toHandle(T* value);
template <class T>
Dynamic toHandle(const std::shared_ptr<T>& value);
}  // namespace detail

// Parameters taken by reference are converted to a value first.
template <class T>
std::remove_cvref_t<T> fromDynamic(const Dynamic& v) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, Dynamic>) {
    return v;
  } else if constexpr (std::is_same_v<U, bool>) {
    return toBool(v);
  } else if constexpr (std::is_integral_v<U>) {
    return static_cast<U>(toInt(v));
  } else if constexpr (std::is_enum_v<U>) {
    return static_cast<U>(toInt(v));
  } else if constexpr (std::is_floating_point_v<U>) {
    return static_cast<U>(toNumber(v));
  } else if constexpr (std::is_same_v<U, std::string>) {
    // Typed text holds no null: a null value writes the empty text.
    return v.isNull() ? std::string() : toText(v);
  } else if constexpr (std::is_same_v<U, ArrayRef>) {
    return v.isArray() ? v.getArray() : nullptr;
  } else if constexpr (std::is_same_v<U, MapRef>) {
    return v.isMap() ? v.getMap() : nullptr;
  } else if constexpr (std::is_same_v<U, FunctionRef>) {
    return v.isFunction() ? v.getFunction() : nullptr;
  } else if constexpr (std::is_pointer_v<U> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<U>>>) {
    return v.isObject() ? dynamic_cast<U>(v.getObject()) : nullptr;
  } else if constexpr (std::is_pointer_v<U> && std::is_class_v<std::remove_pointer_t<U>>) {
    return detail::fromHandle<std::remove_pointer_t<U>>(v);
  } else if constexpr (IsSharedPtr<U>::value) {
    using E = typename U::element_type;
    if constexpr (std::is_base_of_v<Object, E>) {
      return v.isObject() ? std::dynamic_pointer_cast<E>(v.getObjectRef()) : nullptr;
    } else {
      return detail::sharedFromHandle<E>(v);
    }
  } else if constexpr (IsOptional<U>::value) {
    // Null leaves the value out.
    return v.isNull() ? U() : U(fromDynamic<typename U::value_type>(v));
  } else if constexpr (IsVector<U>::value) {
    // A list from an array's items; anything else gives an empty list.
    U out;
    if (v.isArray() && v.getArray()) {
      for (const Dynamic& item : *v.getArray()) out.push_back(fromDynamic<typename U::value_type>(item));
    }
    return out;
  } else if constexpr (requires {
                         { U::fromDynamic(v) } -> std::same_as<U>;
                       }) {
    return U::fromDynamic(v);
  } else {
    static_assert(sizeof(U) == 0, "no conversion from Dynamic to this type");
  }
}

template <class T>
Dynamic toDynamic(const T& value) {
  using U = std::remove_cvref_t<T>;
  if constexpr (requires {
                  { value.toDynamic() } -> std::same_as<Dynamic>;
                }) {
    return value.toDynamic();
  } else if constexpr (std::is_enum_v<U>) {
    return Dynamic(static_cast<std::int32_t>(value));
  } else if constexpr (std::is_pointer_v<U> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<U>>>) {
    return Dynamic(const_cast<Object*>(static_cast<const Object*>(value)));
  } else if constexpr (std::is_pointer_v<U> && std::is_class_v<std::remove_pointer_t<U>>) {
    return detail::toHandle(value);
  } else if constexpr (IsForeignShared<U>::value) {
    return detail::toHandle(value);
  } else if constexpr (IsOptional<U>::value) {
    return value ? toDynamic(*value) : Dynamic();
  } else if constexpr (IsVector<U>::value) {
    auto out = std::make_shared<Array>();
    for (const auto& item : value) out->push_back(toDynamic(item));
    return Dynamic(std::move(out));
  } else {
    return Dynamic(value);
  }
}

namespace detail {

// A class's members are numbered from 1 in declaration order, below this bound.
inline constexpr int kMaxMembers = 256;
template <int N>
struct Tag {};

// What a table entry calls: one small function per member, so that the by-name
// wrappers around them are built once, in Object.cpp.
using Getter = Dynamic (*)(Object&);
using Setter = void (*)(Object&, const Dynamic&);
using Invoker = Dynamic (*)(Object&, const Args&);
using StaticGetter = Dynamic (*)();
using StaticSetter = void (*)(const Dynamic&);
using StaticCaller = Dynamic (*)(const Args&);

// The stated defaults of a call, each made a value first: a lone number in braces would
// otherwise pick the list's size constructor.
inline Args defaultsOf(std::initializer_list<Dynamic> values) { return Args(values); }

void addField(ClassInfo& info, const char* name, const char* displayName, FieldKind kind, Getter get, Setter set);
// With defaults, the missing or null last arguments are filled in before the call.
void addMethod(ClassInfo& info, const char* name, int arity, Invoker invoke, Args defaults);
void addStaticFunction(ClassInfo& info, const char* name, int arity, StaticCaller call, Args defaults);
void addStaticVariable(ClassInfo& info, const char* name, StaticGetter get, StaticSetter set);

template <class MemberFn>
struct MethodTraits;
#define SKV_DETAIL_METHOD_TRAITS(QUALS)                                                       \
  template <class C, class R, class... P>                                                     \
  struct MethodTraits<R (C::*)(P...) QUALS> {                                                 \
    static constexpr int arity = sizeof...(P);                                                \
    template <class T, auto Fn, std::size_t... I>                                             \
    static Dynamic call(T& self, [[maybe_unused]] const Args& a, std::index_sequence<I...>) { \
      if constexpr (std::is_void_v<R>) {                                                      \
        (self.*Fn)(fromDynamic<P>(argAt(a, I))...);                                           \
        return Dynamic();                                                                     \
      } else {                                                                                \
        return toDynamic((self.*Fn)(fromDynamic<P>(argAt(a, I))...));                         \
      }                                                                                       \
    }                                                                                         \
    template <class T, std::size_t... I>                                                      \
    static Dynamic callWith(R (C::*fn)(P...) QUALS, T& self, [[maybe_unused]] const Args& a,  \
                            std::index_sequence<I...>) {                                      \
      if constexpr (std::is_void_v<R>) {                                                      \
        (self.*fn)(fromDynamic<P>(argAt(a, I))...);                                           \
        return Dynamic();                                                                     \
      } else {                                                                                \
        return toDynamic((self.*fn)(fromDynamic<P>(argAt(a, I))...));                         \
      }                                                                                       \
    }                                                                                         \
  };
SKV_DETAIL_METHOD_TRAITS()
SKV_DETAIL_METHOD_TRAITS(const)
SKV_DETAIL_METHOD_TRAITS(noexcept)
SKV_DETAIL_METHOD_TRAITS(const noexcept)
#undef SKV_DETAIL_METHOD_TRAITS

template <class Fn>
struct FunctionTraits;
template <class R, class... P>
struct FunctionTraits<R (*)(P...)> {
  static constexpr int arity = sizeof...(P);
  template <auto Fn, std::size_t... I>
  static Dynamic call([[maybe_unused]] const Args& a, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
      Fn(fromDynamic<P>(argAt(a, I))...);
      return Dynamic();
    } else {
      return toDynamic(Fn(fromDynamic<P>(argAt(a, I))...));
    }
  }
  template <std::size_t... I>
  static Dynamic callWith(R (*fn)(P...), [[maybe_unused]] const Args& a, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
      fn(fromDynamic<P>(argAt(a, I))...);
      return Dynamic();
    } else {
      return toDynamic(fn(fromDynamic<P>(argAt(a, I))...));
    }
  }
};
template <class R, class... P>
struct FunctionTraits<R (*)(P...) noexcept> : FunctionTraits<R (*)(P...)> {};

// The arguments with the last defaults.size() of `arity` parameters filled in where
// the caller gave null or nothing.
Args withDefaults(const Args& given, int arity, const Args& defaults);

template <class M>
constexpr FieldKind kindOf() {
  if constexpr (std::is_same_v<M, bool>) return FieldKind::Bool;
  else if constexpr (std::is_integral_v<M> || std::is_enum_v<M>) return FieldKind::Int;
  else if constexpr (std::is_floating_point_v<M>) return FieldKind::Float;
  else if constexpr (std::is_same_v<M, std::string>) return FieldKind::Text;
  else if constexpr (requires { M::fieldKind; }) return M::fieldKind;
  else return FieldKind::Other;
}

template <class P>
struct DataMember;
template <class C, class M>
struct DataMember<M C::*> {
  using Type = M;
};

template <class T>
class Builder {
 public:
  explicit Builder(ClassInfo& info) : info_(info) {}

  template <auto P>
  void field(const char* name, const char* displayName = "") {
    using M = typename DataMember<decltype(P)>::Type;
    static_assert(!std::is_function_v<M>, "SKV_FIELD names a data member");
    Setter set = nullptr;
    if constexpr (!std::is_const_v<M>) set = &setField<P>;
    addField(info_, name, displayName, kindOf<std::remove_cv_t<M>>(), &getField<P>, set);
  }

  template <auto P>
  void method(const char* name, Args defaults = {}) {
    static_assert(std::is_member_function_pointer_v<decltype(P)>, "SKV_METHOD names a member function");
    addMethod(info_, name, MethodTraits<decltype(P)>::arity, &invoke<P>, std::move(defaults));
  }

  // The same three with the member given as an argument, for tables declared in a
  // function of their class (a by-name table of names that are not members, say):
  // each entry keeps the pointer in a closure.
  template <class M>
  void field(const char* name, M T::*member, const char* displayName = "") {
    static_assert(!std::is_function_v<M>, "SKV_FIELD names a data member");
    FieldInfo f;
    f.name = name;
    f.displayName = displayName;
    f.kind = kindOf<std::remove_cv_t<M>>();
    f.get = [member](Object& o) { return toDynamic(static_cast<T&>(o).*member); };
    if constexpr (!std::is_const_v<M>) {
      f.set = [member](Object& o, const Dynamic& v) { static_cast<T&>(o).*member = fromDynamic<M>(v); };
    }
    info_.addField(std::move(f));
  }
  template <class Fn>
  void method(const char* name, Fn fn, Args defaults = {}) {
    static_assert(std::is_member_function_pointer_v<Fn>, "SKV_METHOD names a member function");
    using Tr = MethodTraits<Fn>;
    MethodInfo m;
    m.name = name;
    m.arity = Tr::arity;
    m.invoke = [fn, defaults = std::move(defaults)](Object& o, const Args& a) {
      return Tr::callWith(fn, static_cast<T&>(o), defaults.empty() ? a : withDefaults(a, Tr::arity, defaults),
                          std::make_index_sequence<Tr::arity>{});
    };
    info_.addMethod(std::move(m));
  }
  template <class Ptr>
  void staticMember(const char* name, Ptr ptr, Args defaults = {}) {
    StaticInfo s;
    s.name = name;
    if constexpr (std::is_pointer_v<Ptr> && std::is_function_v<std::remove_pointer_t<Ptr>>) {
      using Tr = FunctionTraits<Ptr>;
      s.arity = Tr::arity;
      s.call = [ptr, defaults = std::move(defaults)](const Args& a) {
        return Tr::callWith(ptr, defaults.empty() ? a : withDefaults(a, Tr::arity, defaults),
                            std::make_index_sequence<Tr::arity>{});
      };
    } else {
      static_assert(std::is_pointer_v<Ptr>, "SKV_STATIC names a static member");
      using V = std::remove_pointer_t<Ptr>;
      s.get = [ptr] { return toDynamic(*ptr); };
      if constexpr (!std::is_const_v<V>) s.set = [ptr](const Dynamic& v) { *ptr = fromDynamic<V>(v); };
    }
    info_.addStatic(std::move(s));
  }

  // A field whose value lives elsewhere, read (and written, when `set` is given)
  // through the class's own functions.
  void computedField(const char* name, std::function<Dynamic(T&)> get,
                     std::function<void(T&, const Dynamic&)> set = nullptr) {
    FieldInfo f;
    f.name = name;
    f.get = [get = std::move(get)](Object& o) { return get(static_cast<T&>(o)); };
    if (set) f.set = [set = std::move(set)](Object& o, const Dynamic& v) { set(static_cast<T&>(o), v); };
    info_.addField(std::move(f));
  }
  // The same for a static.
  void computedStatic(const char* name, std::function<Dynamic()> get,
                      std::function<void(const Dynamic&)> set = nullptr) {
    StaticInfo s;
    s.name = name;
    s.get = std::move(get);
    s.set = std::move(set);
    info_.addStatic(std::move(s));
  }

  template <auto P>
  void staticMember(const char* name, Args defaults = {}) {
    using Ptr = decltype(P);
    if constexpr (std::is_pointer_v<Ptr> && std::is_function_v<std::remove_pointer_t<Ptr>>) {
      addStaticFunction(info_, name, FunctionTraits<Ptr>::arity, &callStatic<P>, std::move(defaults));
    } else {
      static_assert(std::is_pointer_v<Ptr>, "SKV_STATIC names a static member");
      StaticSetter set = nullptr;
      if constexpr (!std::is_const_v<std::remove_pointer_t<Ptr>>) set = &setStatic<P>;
      addStaticVariable(info_, name, &getStatic<P>, set);
    }
  }

 private:
  template <auto P>
  static Dynamic getField(Object& o) {
    return toDynamic(static_cast<T&>(o).*P);
  }
  template <auto P>
  static void setField(Object& o, const Dynamic& v) {
    static_cast<T&>(o).*P = fromDynamic<typename DataMember<decltype(P)>::Type>(v);
  }
  template <auto P>
  static Dynamic invoke(Object& o, const Args& a) {
    using Tr = MethodTraits<decltype(P)>;
    return Tr::template call<T, P>(static_cast<T&>(o), a, std::make_index_sequence<Tr::arity>{});
  }
  template <auto P>
  static Dynamic callStatic(const Args& a) {
    using Tr = FunctionTraits<decltype(P)>;
    return Tr::template call<P>(a, std::make_index_sequence<Tr::arity>{});
  }
  template <auto P>
  static Dynamic getStatic() {
    return toDynamic(*P);
  }
  template <auto P>
  static void setStatic(const Dynamic& v) {
    *P = fromDynamic<std::remove_pointer_t<decltype(P)>>(v);
  }

  ClassInfo& info_;
};

template <class T, class... P, std::size_t... I>
ObjectRef constructWith(const Args& a, std::index_sequence<I...>) {
  return std::make_shared<T>(fromDynamic<P>(argAt(a, I))...);
}
template <class T, class... P>
ObjectRef construct(const Args& a) {
  return constructWith<T, P...>(a, std::index_sequence_for<P...>{});
}

// Friend of every reflectable class, so members may be declared in any section.
struct Access {
  // Whether a member of T took number I.
  template <class T, int I>
  static constexpr bool kTaken = sizeof(T::skvTaken(static_cast<char (*)[I]>(nullptr))) == sizeof(char);
  // How many members T declares, found by halving [Lo, Hi): the members take the
  // numbers from 1 without a gap (each one checks its predecessor); Lo is taken (or 0)
  // and Hi is not.
  template <class T, int Lo = 0, int Hi = kMaxMembers>
  static constexpr int count() {
    if constexpr (Hi - Lo <= 1) {
      return Lo;
    } else if constexpr (kTaken<T, (Lo + Hi) / 2>) {
      return count<T, (Lo + Hi) / 2, Hi>();
    } else {
      return count<T, Lo, (Lo + Hi) / 2>();
    }
  }

  template <class T, int... I>
  static void walk(Builder<T>& b, std::integer_sequence<int, I...>) {
    // A braced list rather than a fold: compilers limit fold nesting.
    [[maybe_unused]] int order[] = {0, (T::skvMember(Tag<I + 1>{}, b), 0)...};
  }

  template <class T>
  static ClassInfo build(const char* name) {
    const ClassInfo* base = nullptr;
    if constexpr (!std::is_void_v<typename T::SkvBase>) base = &T::SkvBase::staticClass();
    ClassInfo info(name, base);
    Builder<T> b(info);
    walk<T>(b, std::make_integer_sequence<int, count<T>()>{});
    if constexpr (requires { typename T::SkvCreateOwner; }) {
      if constexpr (std::is_same_v<typename T::SkvCreateOwner, T>) {
        info.setFactory(&T::skvCreate);
      } else if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info.setFactory([](const Args&) -> ObjectRef { return std::make_shared<T>(); });
      }
    } else if constexpr (std::is_base_of_v<Object, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      info.setFactory([](const Args&) -> ObjectRef { return std::make_shared<T>(); });
    }
    if constexpr (std::is_constructible_v<T, Unconstructed> && !std::is_abstract_v<T>)
      info.setEmptyFactory([]() -> ObjectRef { return std::make_shared<T>(Unconstructed{}); });
    return info;
  }
};

}  // namespace detail
}  // namespace runtime

#define SKV_DETAIL_HEAD(Self_, Base_, Name_)    \
 public:                                        \
  using SkvSelf = Self_;                        \
  using SkvBase = Base_;                        \
  friend struct ::runtime::detail::Access;      \
  static constexpr const char* skvName = Name_; \
  static long skvTaken(...);                    \
  static constexpr int skvFirst = __COUNTER__;

// The table is built by the first call of staticClass. An inline staticClass makes
// every unit that includes the class build the table (the compiler instantiates what
// an inline function calls even where it is never emitted), so a class with a long
// table that many units include declares it with the _EXTERN form and builds it once
// in its own .cpp with SKV_CLASS_DEFINE.
#define SKV_DETAIL_INLINE_TABLE(Self_)                                                                \
  static const ::runtime::ClassInfo& staticClass() {                                                  \
    static const ::runtime::ClassInfo info = ::runtime::detail::Access::build<Self_>(Self_::skvName); \
    return info;                                                                                      \
  }

// Opens a reflectable class derived (directly or not) from runtime::Object, under its
// full dotted name. Leaves the access public.
#define SKV_CLASS(Self_, Base_, Name_) \
  SKV_DETAIL_HEAD(Self_, Base_, Name_) \
  SKV_DETAIL_INLINE_TABLE(Self_)       \
  const ::runtime::ClassInfo& getClass() const override { return staticClass(); }

// A class with statics only (no instances); it has no base in the table.
#define SKV_STATIC_CLASS(Self_, Name_) \
  SKV_DETAIL_HEAD(Self_, void, Name_)  \
  SKV_DETAIL_INLINE_TABLE(Self_)

// The same, with the table built in the class's .cpp by SKV_CLASS_DEFINE(Self) or
// SKV_STATIC_CLASS_DEFINE(Self), written in the class's namespace.
#define SKV_CLASS_EXTERN(Self_, Base_, Name_)       \
  SKV_DETAIL_HEAD(Self_, Base_, Name_)              \
  static const ::runtime::ClassInfo& staticClass(); \
  const ::runtime::ClassInfo& getClass() const override;
#define SKV_STATIC_CLASS_EXTERN(Self_, Name_) \
  SKV_DETAIL_HEAD(Self_, void, Name_)         \
  static const ::runtime::ClassInfo& staticClass();
#define SKV_STATIC_CLASS_DEFINE(Self_)                                                                \
  const ::runtime::ClassInfo& Self_::staticClass() {                                                  \
    static const ::runtime::ClassInfo info = ::runtime::detail::Access::build<Self_>(Self_::skvName); \
    return info;                                                                                      \
  }
#define SKV_CLASS_DEFINE(Self_)  \
  SKV_STATIC_CLASS_DEFINE(Self_) \
  const ::runtime::ClassInfo& Self_::getClass() const { return staticClass(); }

// Each member declaration takes the next number of its class: the translation unit's
// counter less its value at the class head, so the numbers are the same in every unit
// and cost nothing to find. The body is a template: a unit that never builds the
// table does not instantiate what the body calls.
#define SKV_DETAIL_MEMBER(...) SKV_DETAIL_MEMBER_AT(__COUNTER__ - skvFirst, __VA_ARGS__)
#define SKV_DETAIL_MEMBER_AT(N_, ...)                                                                \
  static_assert(N_ < ::runtime::detail::kMaxMembers, "too many reflected members in one class");     \
  static_assert(N_ == 1 || sizeof(skvTaken(static_cast<char(*)[N_ - 1 + (N_ == 1)]>(nullptr))) == 1, \
                "a reflectable class is declared inside another: declare it outside");               \
  static char skvTaken(char(*)[N_]);                                                                 \
  template <class SkvBuilder>                                                                        \
  static void skvMember(::runtime::detail::Tag<N_>, [[maybe_unused]] SkvBuilder& b) {                \
    __VA_ARGS__;                                                                                     \
  }

// An instance field, readable and writable by its own name.
#define SKV_FIELD(name_) SKV_DETAIL_MEMBER(b.template field<&SkvSelf::name_>(#name_))
// An attribute field, also written by its display name.
#define SKV_ATTRIBUTE(display_, name_) SKV_DETAIL_MEMBER(b.template field<&SkvSelf::name_>(#name_, display_))
// A member function, callable by name and readable as a bound function value.
#define SKV_METHOD(name_) SKV_DETAIL_MEMBER(b.template method<&SkvSelf::name_>(#name_))
// A member function whose last parameters are optional: the given values (as many
// as there are optional parameters) stand in for missing or null arguments.
#define SKV_METHOD_DEFAULTS(name_, ...) \
  SKV_DETAIL_MEMBER(b.template method<&SkvSelf::name_>(#name_, ::runtime::detail::defaultsOf({__VA_ARGS__})))
// A static variable or static function, by name on the class.
#define SKV_STATIC(name_) SKV_DETAIL_MEMBER(b.template staticMember<&SkvSelf::name_>(#name_))
// A static variable or function under another name than its own.
#define SKV_STATIC_NAMED(byName_, name_) SKV_DETAIL_MEMBER(b.template staticMember<&SkvSelf::name_>(byName_))
// A static function with optional last parameters, as SKV_METHOD_DEFAULTS.
#define SKV_STATIC_DEFAULTS(name_, ...) \
  SKV_DETAIL_MEMBER(b.template staticMember<&SkvSelf::name_>(#name_, ::runtime::detail::defaultsOf({__VA_ARGS__})))
// Creation by name: the constructor taking these types, converted from the arguments.
#define SKV_CONSTRUCTOR(...)                                                    \
  using SkvCreateOwner = SkvSelf;                                               \
  static ::runtime::ObjectRef skvCreate(const ::runtime::Args& a) {             \
    return ::runtime::detail::construct<SkvSelf __VA_OPT__(, ) __VA_ARGS__>(a); \
  }
// The same for a class whose header does not see its argument types whole: the
// header declares it, and its .cpp defines it with the types, in the class's namespace.
#define SKV_CONSTRUCTOR_EXTERN    \
  using SkvCreateOwner = SkvSelf; \
  static ::runtime::ObjectRef skvCreate(const ::runtime::Args& a);
#define SKV_CONSTRUCTOR_DEFINE(Self_, ...)                                    \
  ::runtime::ObjectRef Self_::skvCreate(const ::runtime::Args& a) {           \
    return ::runtime::detail::construct<Self_ __VA_OPT__(, ) __VA_ARGS__>(a); \
  }

#include "runtime/Handle.h"  // IWYU pragma: export
