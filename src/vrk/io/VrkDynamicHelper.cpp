/*
 * Converts between stored dynamic slots, VrkValue and the engine's runtime::Dynamic. A read goes
 * by the slot's typecode: scalars come straight from the payload, while lists and records become
 * views pointed at the address the payload holds. Those views are reused, from the caller's pool
 * or from the spares the IO keeps. A write stores the typecode and then the payload, and a view is
 * stored as its address, without copying its contents.
 */
#include "vrk/io/VrkDynamicHelper.h"

#include "vrk/io/VrkError.h"
#include "vrk/io/VrkIO.h"
#include "vrk/io/VrkList.h"

namespace vrk::io {

using core::VrkTypes;

VrkValue VrkDynamicHelper::read(VrkIO* vrk, int address, VrkObjectPool* pool) {
  const int intSize = VrkTypes::INTEGER.getSize();
  const core::VrkType* type = vrk->fetchTypecode(address);
  if (!type) throw VrkError("Can't read vrk. Dynamic value of unknown type.");
  // The payload follows the 4-byte typecode: a slot at 100 has its payload at 104.
  const int payload = addr(address, intSize);
  if (type == &VrkTypes::NULL_) return {};
  if (type == &VrkTypes::BOOLEAN) return VrkValue::ofBool(vrk->fetchBool(payload));
  if (type == &VrkTypes::FLOAT) return VrkValue::ofFloat(vrk->fetchFloat(payload));
  if (type == &VrkTypes::INTEGER) return VrkValue::ofInt(vrk->fetchInt(payload));
  if (type == &VrkTypes::STRING) return VrkValue::ofString(vrk->readString(payload));
  if (type == &VrkTypes::LIST) {
    const int listAddress = vrk->fetchInt(payload);
    // Address 0 is the null list and reads as a null value, not as an empty list view.
    if (listAddress == 0) return {};
    // The element typecode sits after the length, so for a list at 200 it is read at 204. It is
    // needed before the view, because it selects the view's class.
    const core::VrkType* element = vrk->fetchTypecode(addr(listAddress, intSize));
    if (!element) throw VrkError("Can't read vrk. List element type unknown.");
    // A spare is idle only when the IO is its sole holder, so a list the caller still holds is
    // never re-pointed; a new view is made and kept instead.
    std::shared_ptr<VrkListBase> list = vrk->spareListViews.idle(element);
    if (!list) {
      if (element == &VrkTypes::BOOLEAN) list = std::make_shared<VrkBoolList>(vrk);
      else if (element == &VrkTypes::FLOAT) list = std::make_shared<VrkFloatList>(vrk);
      else if (element == &VrkTypes::INTEGER) list = std::make_shared<VrkIntList>(vrk);
      else if (element == &VrkTypes::STRING) list = std::make_shared<VrkStringList>(vrk);
      else if (element == &VrkTypes::DYNAMIC) list = std::make_shared<VrkDynamicList>(vrk);
      else list = std::make_shared<VrkList>(vrk, element, element->createInstance(vrk));
      vrk->spareListViews.keep(element, list);
    }
    // A reused view still has the length and position of its last list; this loads those of the
    // new one.
    list->pointAt(listAddress);
    return VrkValue::ofView(list);
  }
  // A record type (and "dynamic", whose createInstance fails with its message).
  // Without a pool of the caller's, a view nobody holds any more is reused.
  std::shared_ptr<core::VrkObject> view;
  if (pool) {
    // The slot is a reference into the pool, so filling it below stores the view for later reads.
    // The pool has one view per type: a second read of that type moves the view an earlier value
    // still refers to.
    auto& slot = pool->slot(type);
    if (!slot) {
      // Checked before it is stored, so a failed creation leaves the slot empty and the next read
      // tries again.
      auto made = type->createInstance(vrk);
      if (!made) throw VrkError("Can't create an instance of type " + type->getName());
      slot = std::move(made);
    }
    view = slot;
  } else {
    view = vrk->spareRecordViews.idle(type);
    if (!view) {
      view = type->createInstance(vrk);
      if (!view) throw VrkError("Can't create an instance of type " + type->getName());
      vrk->spareRecordViews.keep(type, view);
    }
  }
  view->moveTo(vrk->fetchInt(payload));
  return VrkValue::ofView(std::move(view));
}

runtime::Dynamic VrkDynamicHelper::toDynamic(const VrkValue& value) {
  switch (value.getKind()) {
    case VrkValue::Kind::Null: return {};
    case VrkValue::Kind::Bool: return runtime::Dynamic(value.asBool());
    case VrkValue::Kind::Int: return runtime::Dynamic(value.asInt());
    case VrkValue::Kind::Float: return runtime::Dynamic(value.asFloat());
    case VrkValue::Kind::String: return runtime::Dynamic(value.asString());
    case VrkValue::Kind::View: return runtime::Dynamic(runtime::ObjectRef(value.asView()));
  }
  return {};
}

VrkValue VrkDynamicHelper::fromDynamic(const runtime::Dynamic& value) {
  switch (value.kind()) {
    case runtime::Kind::Null: return {};
    case runtime::Kind::Bool: return VrkValue::ofBool(value.getBool());
    case runtime::Kind::Int: return VrkValue::ofInt(value.getInt());
    case runtime::Kind::Float: return VrkValue::ofFloat(value.getFloat());
    case runtime::Kind::String: return VrkValue::ofString(value.getString());
    case runtime::Kind::Object:
      // An object with a shared owner is tried first, so the value keeps the view alive.
      if (auto view = std::dynamic_pointer_cast<core::VrkObject>(value.getObjectRef())) return VrkValue::ofView(view);
      // Without a shared owner, the aliasing constructor wraps the bare pointer with an empty
      // owner: nothing is counted or deleted, and the object must outlive the value.
      if (auto* raw = dynamic_cast<core::VrkObject*>(value.getObject()))
        return VrkValue::ofView(std::shared_ptr<core::VrkObject>(std::shared_ptr<core::VrkObject>{}, raw));
      break;
    default: break;
  }
  throw VrkError("Can't write this value as a dynamic value");
}

void VrkDynamicHelper::writeDynamic(VrkIO* vrk, int address, const VrkValue& value) {
  const int payload = addr(address, VrkTypes::INTEGER.getSize());
  switch (value.getKind()) {
    // Only the typecode is written; the payload keeps its old bytes, which read ignores for a
    // null.
    case VrkValue::Kind::Null: vrk->writeTypecode(address, &VrkTypes::NULL_); return;
    case VrkValue::Kind::Bool:
      vrk->writeTypecode(address, &VrkTypes::BOOLEAN);
      vrk->writeBool(payload, value.asBool());
      return;
    case VrkValue::Kind::Int:
      vrk->writeTypecode(address, &VrkTypes::INTEGER);
      vrk->writeInt(payload, value.asInt());
      return;
    case VrkValue::Kind::Float:
      vrk->writeTypecode(address, &VrkTypes::FLOAT);
      vrk->writeFloat(payload, value.asFloat());
      return;
    case VrkValue::Kind::String:
      vrk->writeTypecode(address, &VrkTypes::STRING);
      vrk->writeString(payload, value.asString());
      return;
    // A list view reports LIST as its type, so the slot reads back through the list branch. For a
    // list at 200 and a slot at 100, the LIST typecode goes to 100 and the number 200 to 104. The
    // address means something only within the same image.
    case VrkValue::Kind::View: {
      const core::VrkObject* v = value.asView().get();
      vrk->writeTypecode(address, v->getVrkType());
      vrk->writeInt(payload, v->getAddress());
      return;
    }
  }
  throw VrkError("Can't write this value as a dynamic value");
}

}  // namespace vrk::io
