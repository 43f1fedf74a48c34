#pragma once
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "vrk/core/VrkObject.h"
#include "vrk/io/VrkError.h"
#include "vrk/io/VrkIO.h"
#include "vrk/io/VrkValue.h"

namespace vrk::io {

class VrkIO;
class VrkDynamicHelper;
class VrkObjectPool;

// A cursor over one stored list: length, element typecode, packed elements.
class VrkListBase : public core::VrkObject {
 public:
  VrkListBase(VrkIO* vrk, const core::VrkType* type);

  void setAddress(int a) override { pointAt(a); }
  // setAddress without the virtual call, for the record accessors that know the view.
  [[gnu::always_inline]] void pointAt(int a) {
    if (declared) pointAtKnown(a, declared, declaredSize);
    else if (!pointAtNull(a)) pointAtChecked(a);
  }
  // pointAt for an element type (not null) and its size (more than 0) that the
  // caller knows, at compile time for the typed lists: not loaded from the view.
  [[gnu::always_inline]] void pointAtKnown(int a, const core::VrkType* known, int knownSize) {
    if (pointAtNull(a)) return;
    if (a != 0 && data->fetchListLength(a, known, knownSize, _length)) {
      type = known;
      elementSize = knownSize;
      elementAddress = addr(a, 2 * kIntSize);
      return;
    }
    pointAtChecked(a);
  }
  // Sets the address; true for the null list of a reader holding its image, then
  // empty as pointAtChecked has it.
  [[gnu::always_inline]] bool pointAtNull(int a) {
    address = a;
    if (a != 0 || !data->holdsImage()) return false;
    clear();
    return true;
  }
  // pointAt for every list fetchListLength leaves: the null list off an image, lists
  // on a writer, lists of another element type than the view's, and any list whose
  // head or body the reader has to check.
  void pointAtChecked(int a);
  int allocateNew(int length);
  int length() const { return _length; }
  const core::VrkType* getVrkType() const override;
  const core::VrkType* getType() const { return type; }

  const core::VrkType* type;
  int elementAddress = 0;
  int elementSize = 0;
  int _length = 0;

 private:
  // The element type the view was made for, when it has a size (null otherwise),
  // and that size: a list of that type is read inline.
  const core::VrkType* declared = nullptr;
  int declaredSize = 0;

 protected:
  // The size of a stored integer (the length and the typecode before the elements).
  static constexpr int kIntSize = 4;
  void step() { elementAddress = addrStep(elementAddress, elementSize); }
  void clear() {
    type = nullptr;
    _length = 0;
    elementSize = 0;
    elementAddress = 0;
  }
  static VrkError unknownElementType();
  static int addrStep(int a, int s) { return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(s)); }
};

// Records of one type, inline; one element view re-pointed at each element.
class VrkList : public VrkListBase {
 public:
  VrkList(VrkIO* vrk, const core::VrkType* type, std::shared_ptr<core::VrkObject> obj);

  [[gnu::always_inline]] core::VrkObject* getNextObject() {
    if (!obj) throw noElementView();
    obj->moveTo(elementAddress);
    step();
    return obj.get();
  }
  // The next element as a given view class. A list read from a dynamic value gets
  // its element view from the file's typecode, so the class is checked.
  template <class T>
  T* next() {
    core::VrkObject* e = getNextObject();
    // The element view is nearly always of the very class asked for (one
    // type_info object per class).
    if (&typeid(*e) == &typeid(T)) return static_cast<T*>(e);
    auto* t = dynamic_cast<T*>(e);
    if (!t) throw wrongElement();
    return t;
  }
  core::VrkObject* getElementView() const { return obj.get(); }

  std::shared_ptr<core::VrkObject> obj;

 private:
  VrkError wrongElement() const;
  static VrkError noElementView();
};

// A record's own list of records of one class: its element view is made of that
// class with the list and never replaced, so next() of that class neither looks
// for the view nor checks its class; any other class is asked as VrkList asks it.
template <class T>
class VrkRecordList : public VrkList {
 public:
  explicit VrkRecordList(VrkIO* vrk) : VrkList(vrk, T::staticType(), std::make_shared<T>(vrk)) {
    element = static_cast<T*>(obj.get());
  }
  // pointAt with the element class's type and size.
  [[gnu::always_inline]] void pointAt(int a) {
    if constexpr (T::kVrkSize > 0) pointAtKnown(a, T::staticType(), T::kVrkSize);
    else VrkListBase::pointAt(a);
  }
  template <class U = T>
  [[gnu::always_inline]] U* next() {
    if constexpr (std::is_same_v<U, T>) {
      // A record view keeps nothing but its address (T::setAddress, without the
      // virtual call).
      element->T::setAddress(elementAddress);
      step();
      return element;
    } else {
      return VrkList::next<U>();
    }
  }

 private:
  T* element;
};

class VrkBoolList : public VrkListBase {
 public:
  explicit VrkBoolList(VrkIO* vrk);
  bool readBool() {
    bool v = data->fetchBool(elementAddress);
    step();
    return v;
  }
  void writeBool(bool v);
};

class VrkIntList : public VrkListBase {
 public:
  explicit VrkIntList(VrkIO* vrk);
  [[gnu::always_inline]] void pointAt(int a) { pointAtKnown(a, &core::VrkTypes::INTEGER, core::VrkSizes::INTEGER); }
  int readInt() {
    int v = data->fetchInt(elementAddress);
    step();
    return v;
  }
  void writeInt(int v);
};

class VrkFloatList : public VrkListBase {
 public:
  explicit VrkFloatList(VrkIO* vrk);
  double readFloat() {
    double v = data->fetchFloat(elementAddress);
    step();
    return v;
  }
  void writeFloat(double v);
};

class VrkStringList : public VrkListBase {
 public:
  explicit VrkStringList(VrkIO* vrk);
  std::string readString();
  void writeString(const std::string& v);
};

class VrkDynamicList : public VrkListBase {
 public:
  explicit VrkDynamicList(VrkIO* vrk);
  VrkValue readObject();
  VrkValue readObjectUsingPool(VrkObjectPool& pool);
  void writeObject(const VrkValue& v);
};

}  // namespace vrk::io
