#pragma once
#include <memory>
#include <typeinfo>

#include "vrk/core/VrkObject.h"
#include "vrk/io/VrkError.h"
#include "vrk/io/VrkValue.h"

namespace vrk::io {

class VrkIO;
class VrkDynamicHelper;
class VrkObjectPool;

// A cursor over one stored list: length, element typecode, packed elements.
class VrkListBase : public core::VrkObject {
 public:
  VrkListBase(VrkIO* vrk, const core::VrkType* type);

  void setAddress(int a) override;
  int allocateNew(int length);
  int length() const { return _length; }
  const core::VrkType* getVrkType() const override;
  const core::VrkType* getType() const { return type; }

  const core::VrkType* type;
  int elementAddress = 0;
  int elementSize = 0;
  int _length = 0;

 protected:
  void step() { elementAddress = addrStep(elementAddress, elementSize); }
  static int addrStep(int a, int s) { return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(s)); }
};

// Records of one type, inline; one element view re-pointed at each element.
class VrkList : public VrkListBase {
 public:
  VrkList(VrkIO* vrk, const core::VrkType* type, std::shared_ptr<core::VrkObject> obj);

  core::VrkObject* getNextObject();
  // The next element as a given view class. A list read from a dynamic value gets
  // its element view from the file's typecode, so the class is checked.
  template <class T>
  T* next() {
    core::VrkObject* e = getNextObject();
    // The element view is nearly always of the very class asked for.
    if (typeid(*e) == typeid(T)) return static_cast<T*>(e);
    auto* t = dynamic_cast<T*>(e);
    if (!t) throw wrongElement();
    return t;
  }
  core::VrkObject* getElementView() const { return obj.get(); }

  std::shared_ptr<core::VrkObject> obj;

 private:
  VrkError wrongElement() const;
};

class VrkBoolList : public VrkListBase {
 public:
  explicit VrkBoolList(VrkIO* vrk);
  bool readBool();
  void writeBool(bool v);
};

class VrkIntList : public VrkListBase {
 public:
  explicit VrkIntList(VrkIO* vrk);
  int readInt();
  void writeInt(int v);
};

class VrkFloatList : public VrkListBase {
 public:
  explicit VrkFloatList(VrkIO* vrk);
  double readFloat();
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
