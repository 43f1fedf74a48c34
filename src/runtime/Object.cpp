/*
 * Answers reads, writes and calls by name from the ClassInfo tables. Object's methods look a name
 * up through the class chain, own class first, and run the closure stored in the entry found; the
 * detail functions fill those entries while a class's table is built. Lookups return pointers into
 * the tables' vectors, so a table must be complete before it is searched: a later add may move the
 * entries.
 */
#include "runtime/Object.h"

#include <algorithm>

namespace runtime {

const ClassInfo& Object::staticClass() {
  static const ClassInfo info("Object", nullptr);
  return info;
}

std::string Object::toString() const { return getClass().shortName(); }

Dynamic Object::getFieldByName(std::string_view name) {
  const ClassInfo& c = getClass();
  // The whole chain is searched for a field first, so a field of a base class hides a method of
  // the same name in a derived one.
  if (const FieldInfo* f = c.findField(name)) return f->get(*this);
  if (const MethodInfo* m = c.findMethod(name)) {
    auto fn = std::make_shared<Function>();
    // The closure holds a bare pointer and does not keep the object alive, so the function value
    // must not be called after the object is gone.
    Object* self = this;
    fn->fn = [self, m](const Args& a) { return m->invoke(*self, a); };
    fn->target = self;
    fn->member = m->name;
    fn->arity = m->arity;
    // The object's actual class, not the one declaring the method: a method inherited by Jumper is
    // reported under Jumper.
    fn->ownerClass = &c;
    return Dynamic(FunctionRef(std::move(fn)));
  }
  return Dynamic();
}

std::string functionName(const Dynamic& f) {
  if (!f.isFunction() || !f.getFunction()) return "";
  const Function& fn = *f.getFunction();
  if (fn.member.empty()) return "";
  return fn.ownerClass ? fn.ownerClass->shortName() + "." + fn.member : fn.member;
}

void Object::setFieldByName(std::string_view name, const Dynamic& value) {
  const FieldInfo* f = getClass().findField(name);
  // A read-only field has no setter and raises the same error as an unknown name.
  if (!f || !f->set) throw InvalidField(std::string(name));
  f->set(*this, value);
}

void Object::listFieldNames(std::vector<std::string>& out) const { getClass().listFieldNames(out); }

std::vector<std::string> Object::fieldNames() const {
  std::vector<std::string> out;
  listFieldNames(out);
  return out;
}

bool Object::hasMethod(std::string_view name) const { return getClass().findMethod(name) != nullptr; }

Dynamic Object::callMethod(std::string_view name, const Args& args) {
  // Here a declared method wins over a field of the same name, the reverse of getFieldByName. The
  // fallback goes through the virtual read, so an override can supply callables that no table
  // declares.
  if (const MethodInfo* m = getClass().findMethod(name)) return m->invoke(*this, args);
  Dynamic member = getFieldByName(name);
  if (!member.isFunction()) throw NullObjectReference();
  return member.call(args);
}

void Object::setAttribute(std::string_view displayName, const Dynamic& value) {
  const FieldInfo* f = getClass().findAttribute(displayName);
  if (!f) throw InvalidField(fieldNameForDisplayName(displayName));
  // Writes by name rather than through f->set, so that a class overriding setFieldByName also sees
  // its attribute writes.
  setFieldByName(f->name, value);
}

Dynamic Object::getAttribute(std::string_view displayName) {
  const FieldInfo* f = getClass().findAttribute(displayName);
  return f ? getFieldByName(f->name) : Dynamic();
}

std::string fieldNameForDisplayName(std::string_view displayName) {
  std::string out = "_";
  for (char c : displayName) {
    if (c != ' ') out += c;
  }
  return out;
}

ClassInfo::ClassInfo(std::string name, const ClassInfo* base) : name_(std::move(name)), base_(base) {}

std::string ClassInfo::shortName() const {
  auto dot = name_.rfind('.');
  return dot == std::string::npos ? name_ : name_.substr(dot + 1);
}

bool ClassInfo::isSubclassOf(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c; c = c->base_) {
    // Classes are compared by address, so this relies on one ClassInfo per class.
    if (c == &other) return true;
  }
  return false;
}

const FieldInfo* ClassInfo::findField(std::string_view name) const {
  for (const ClassInfo* c = this; c; c = c->base_) {
    auto it = c->fieldIndex_.find(name);
    if (it != c->fieldIndex_.end()) return &c->fields_[it->second];
  }
  return nullptr;
}

const FieldInfo* ClassInfo::findFieldByDisplayName(std::string_view displayName) const {
  for (const ClassInfo* c = this; c; c = c->base_) {
    auto it = c->displayIndex_.find(displayName);
    if (it != c->displayIndex_.end()) return &c->fields_[it->second];
  }
  return nullptr;
}

const FieldInfo* ClassInfo::findAttribute(std::string_view displayName) const {
  if (const FieldInfo* f = findFieldByDisplayName(displayName)) return f;
  // Reached only when no class of the chain declares the exact display name. "Jump Key" then finds
  // the field _JumpKey even if that was declared with another display name, but a plain field so
  // named is refused.
  const FieldInfo* f = findField(fieldNameForDisplayName(displayName));
  return f && f->isAttribute() ? f : nullptr;
}

const MethodInfo* ClassInfo::findMethod(std::string_view name) const {
  for (const ClassInfo* c = this; c; c = c->base_) {
    auto it = c->methodIndex_.find(name);
    if (it != c->methodIndex_.end()) return &c->methods_[it->second];
  }
  return nullptr;
}

const StaticInfo* ClassInfo::findStatic(std::string_view name) const {
  auto it = staticIndex_.find(name);
  return it == staticIndex_.end() ? nullptr : &statics_[it->second];
}

void ClassInfo::listFieldNames(std::vector<std::string>& out) const {
  for (const ClassInfo* c = this; c; c = c->base_) {
    // Names are not merged: one declared in both a class and its base is listed twice.
    for (const FieldInfo& f : c->fields_) out.push_back(f.name);
  }
}

ObjectRef ClassInfo::create(const Args& args) const { return factory_ ? factory_(args) : nullptr; }

ObjectRef ClassInfo::createEmpty() const { return emptyFactory_ ? emptyFactory_() : nullptr; }

Dynamic ClassInfo::getStatic(std::string_view name) const {
  const StaticInfo* s = findStatic(name);
  if (!s) return Dynamic();
  // A getter marks a variable; an entry without one is a function and is wrapped as a value below.
  if (s->get) return s->get();
  auto fn = std::make_shared<Function>();
  fn->fn = s->call;
  // The class stands in as the bound object, so two reads of one static function compare equal.
  // ownerClass stays null, so functionName gives the member alone.
  fn->target = this;
  fn->member = s->name;
  fn->arity = s->arity;
  return Dynamic(FunctionRef(std::move(fn)));
}

bool ClassInfo::setStatic(std::string_view name, const Dynamic& value) const {
  const StaticInfo* s = findStatic(name);
  if (!s || !s->set) return false;
  s->set(value);
  return true;
}

Dynamic ClassInfo::callStatic(std::string_view name, const Args& args) const {
  const StaticInfo* s = findStatic(name);
  if (s && s->call) return s->call(args);
  // Reached for a variable, which may hold a function value, and for an unknown name, which reads
  // as null and raises the error.
  Dynamic v = getStatic(name);
  if (!v.isFunction()) throw NullObjectReference();
  return v.call(args);
}

// Member lists are small; a later declaration of a name replaces the earlier one.
void ClassInfo::addField(FieldInfo f) {
  // The size before the push is the place the new entry will take, and the names must be read
  // before f is moved from. A replaced declaration stays in fields_, so listing still shows it
  // while lookups reach the later one.
  if (!f.displayName.empty()) displayIndex_[f.displayName] = fields_.size();
  fieldIndex_[f.name] = fields_.size();
  fields_.push_back(std::move(f));
}

void ClassInfo::addMethod(MethodInfo m) {
  methodIndex_[m.name] = methods_.size();
  methods_.push_back(std::move(m));
}

void ClassInfo::addStatic(StaticInfo s) {
  staticIndex_[s.name] = statics_.size();
  statics_.push_back(std::move(s));
}

namespace detail {

void addField(ClassInfo& info, const char* name, const char* displayName, FieldKind kind, Getter get, Setter set) {
  FieldInfo f;
  f.name = name;
  f.displayName = displayName;
  f.kind = kind;
  f.get = get;
  if (set) f.set = set;
  info.addField(std::move(f));
}

void addMethod(ClassInfo& info, const char* name, int arity, Invoker invoke, Args defaults) {
  MethodInfo m;
  m.name = name;
  m.arity = arity;
  if (defaults.empty()) {
    m.invoke = invoke;
  } else {
    // Only a method with defaults pays for a fresh argument list on each call; the others get the
    // caller's list directly.
    m.invoke = [invoke, arity, defaults = std::move(defaults)](Object& o, const Args& a) {
      return invoke(o, withDefaults(a, arity, defaults));
    };
  }
  info.addMethod(std::move(m));
}

void addStaticFunction(ClassInfo& info, const char* name, int arity, StaticCaller call, Args defaults) {
  StaticInfo s;
  s.name = name;
  s.arity = arity;
  if (defaults.empty()) {
    s.call = call;
  } else {
    s.call = [call, arity, defaults = std::move(defaults)](const Args& a) {
      return call(withDefaults(a, arity, defaults));
    };
  }
  info.addStatic(std::move(s));
}

void addStaticVariable(ClassInfo& info, const char* name, StaticGetter get, StaticSetter set) {
  StaticInfo s;
  s.name = name;
  s.get = get;
  if (set) s.set = set;
  info.addStatic(std::move(s));
}

Args withDefaults(const Args& given, int arity, const Args& defaults) {
  // More defaults than parameters is a declaration fault; the surplus is dropped.
  if (defaults.size() > static_cast<std::size_t>(arity)) {
    // Keeps the last defaults: with arity 1 and defaults {a, b}, only b remains. The tail is
    // exactly arity long, so the recursion goes one level deep.
    Args tail(defaults.end() - arity, defaults.end());
    return withDefaults(given, arity, tail);
  }
  // With arity 3, defaults {5, 6} and one argument {1}, the list is padded to {1, null, null},
  // first is 1, and the result is {1, 5, 6}. Arguments beyond the arity are cut off.
  Args full(given.begin(), given.begin() + std::min<std::ptrdiff_t>(given.size(), arity));
  full.resize(static_cast<std::size_t>(arity));
  std::size_t first = static_cast<std::size_t>(arity) - defaults.size();
  for (std::size_t i = 0; i < defaults.size(); ++i) {
    // An explicit null counts as missing, so a caller cannot pass null where a non-null default is
    // stated: {1, null, 9} becomes {1, 5, 9}.
    if (full[first + i].isNull()) full[first + i] = defaults[i];
  }
  return full;
}

}  // namespace detail

bool instanceOf(const Dynamic& v, const ClassInfo& c) {
  return v.isObject() && v.getObject()->getClass().isSubclassOf(c);
}

}  // namespace runtime
