/*
 * Positions list cursors and moves them through a stored list: length first, typecode 4 bytes on,
 * elements from 8 bytes on. pointAtChecked reads that head and allocateNew writes it. The typed
 * reads and writes act at elementAddress and then step by one element size. They do not compare
 * the position with the length, so the caller must count.
 */
#include "vrk/io/VrkList.h"

#include "vrk/io/VrkDynamicHelper.h"
#include "vrk/io/VrkError.h"
#include "vrk/io/VrkIO.h"

namespace vrk::io {

using core::VrkTypes;

VrkListBase::VrkListBase(VrkIO* vrk, const core::VrkType* t) : VrkObject(vrk), type(t) {
  addressOnly = false;
  if (type) elementSize = type->getSize();
  // Without a positive size there is no declared type, and pointAt then leaves every list that is
  // not null to pointAtChecked.
  if (elementSize > 0) {
    declared = type;
    declaredSize = elementSize;
  }
}

void VrkListBase::pointAtChecked(int a) {
  // On a writer only the address changes; length, type and position stay as allocateNew or earlier
  // writes left them.
  if (!data->holdsImage() && !data->isReader()) return;
  if (a == 0) {
    clear();
    return;
  }
  _length = data->fetchInt(a);
  // The stored type replaces the view's own, so stepping follows the element size of the list
  // actually found.
  type = data->fetchTypecode(addr(a, kIntSize));
  if (!type) throw unknownElementType();
  elementSize = type->getSize();
  elementAddress = addr(a, 2 * kIntSize);
  // Needs the element size set above. Three 8-byte elements at 200 need an image of at least 200 +
  // 8 + 24 = 232 bytes.
  data->checkListInline(a, _length, elementSize);
}

const core::VrkType* VrkListBase::getVrkType() const { return &VrkTypes::LIST; }

VrkError VrkListBase::unknownElementType() { return VrkError("Can't read vrk. List element type unknown."); }

int VrkListBase::allocateNew(int len) {
  if (!data->isWriter()) throw VrkError("Can't allocate new objects when reading");
  if (len < 0) throw VrkError("Can't allocate a list of negative length");
  const int intSize = VrkTypes::INTEGER.getSize();
  _length = len;
  // Summed in 64 bits so that the limit test sees the true size: 300,000,000 elements of 8 bytes
  // give 2,400,000,008, which is refused, where 32 bits would overflow.
  const long long bytes = 2LL * intSize + static_cast<long long>(elementSize) * len;
  if (bytes > 0x7fffffffLL) throw VrkError("List too large for a record file");
  address = data->allocate(static_cast<int>(bytes));
  data->writeInt(address, len);
  data->writeTypecode(address + intSize, type);
  // Leaves the cursor on the first element, ready for writing; the elements themselves are not
  // filled here.
  elementAddress = address + 2 * intSize;
  return address;
}

VrkList::VrkList(VrkIO* vrk, const core::VrkType* t, std::shared_ptr<core::VrkObject> o)
    : VrkListBase(vrk, t), obj(std::move(o)) {}

VrkError VrkList::noElementView() { return VrkError("VrkList has no element view"); }

// The type is null after the view was pointed at a null list, hence the fallback name.
VrkError VrkList::wrongElement() const {
  return VrkError("Can't read vrk. List of " + (type ? type->getName() : std::string("nothing")) +
                  " where another kind of record was expected.");
}

VrkBoolList::VrkBoolList(VrkIO* vrk) : VrkListBase(vrk, &VrkTypes::BOOLEAN) {}
void VrkBoolList::writeBool(bool v) {
  data->writeBool(elementAddress, v);
  step();
}

VrkIntList::VrkIntList(VrkIO* vrk) : VrkListBase(vrk, &VrkTypes::INTEGER) {}
void VrkIntList::writeInt(int v) {
  data->writeInt(elementAddress, v);
  step();
}

VrkFloatList::VrkFloatList(VrkIO* vrk) : VrkListBase(vrk, &VrkTypes::FLOAT) {}
void VrkFloatList::writeFloat(double v) {
  data->writeFloat(elementAddress, v);
  step();
}

VrkStringList::VrkStringList(VrkIO* vrk) : VrkListBase(vrk, &VrkTypes::STRING) {}
std::string VrkStringList::readString() {
  std::string v = data->readString(elementAddress);
  step();
  return v;
}
void VrkStringList::writeString(const std::string& v) {
  data->writeString(elementAddress, v);
  step();
}

VrkDynamicList::VrkDynamicList(VrkIO* vrk) : VrkListBase(vrk, &VrkTypes::DYNAMIC) {}
VrkValue VrkDynamicList::readObject() {
  VrkValue v = VrkDynamicHelper::readDynamic(data, elementAddress);
  step();
  return v;
}
// Record elements of one type share the pool's view, so use each before reading the next;
// readObject instead leaves held views alone.
VrkValue VrkDynamicList::readObjectUsingPool(VrkObjectPool& pool) {
  VrkValue v = VrkDynamicHelper::readDynamicUsingPool(data, elementAddress, pool);
  step();
  return v;
}
void VrkDynamicList::writeObject(const VrkValue& v) {
  VrkDynamicHelper::writeDynamic(data, elementAddress, v);
  step();
}

}  // namespace vrk::io
