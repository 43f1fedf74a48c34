#pragma once
#include <cstdint>

#include "runtime/Object.h"
#include "vrk/core/VrkType.h"

namespace vrk::core {

// Base of every record view and list view: an IO and an address, nothing read ahead.
// Views are runtime objects, so a record or list can travel in a runtime::Dynamic.
class VrkObject : public runtime::Object {
  SKV_CLASS(VrkObject, runtime::Object, "vrk.core.VrkObject")
 public:
  explicit VrkObject(io::VrkIO* vrk) : data(vrk) {}
  virtual ~VrkObject() = default;
  VrkObject(const VrkObject&) = delete;
  VrkObject& operator=(const VrkObject&) = delete;

  io::VrkIO* getVrk() const { return data; }
  int getAddress() const { return address; }

  virtual void setAddress(int a) { address = a; }
  // setAddress for a list's element view, without the virtual call when this view
  // keeps nothing but its address.
  void moveTo(int a) {
    if (addressOnly) address = a;
    else setAddress(a);
  }
  virtual const VrkType* getVrkType() const;

  // By name: "data", "address", "getVrk", "getAddress", "setAddress", "getVrkType"
  // (the type's name); record classes add their members and operations.
  runtime::Dynamic getFieldByName(std::string_view name) override;
  void listFieldNames(std::vector<std::string>& out) const override;

  // A function value bound to `self` under `name`, as reads by name hand out.
  static runtime::Dynamic boundFunction(const void* self, const char* name, int arity,
                                        std::function<runtime::Dynamic(const runtime::Args&)> fn);

  // Roots of the generated record classes: no parent type, no fields.
  static void initializeType() {}
  static const ComposedType* staticType() { return nullptr; }
  static constexpr int kVrkSize = 0;
  struct Values {};

 protected:
  template <class V>
  static void loadValues(V&, const uint8_t*) {}
  template <class V>
  void fetchValuesInto(V&) {}
  io::VrkIO* data;
  int address = 0;
  // Cleared by every view class that does more in setAddress than keep the address.
  bool addressOnly = true;
};

}  // namespace vrk::core
