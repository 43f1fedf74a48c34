/*
 * Gives record and list views their access by name: a lookup compares the name with the view's own
 * members, then falls back to runtime::Object. Methods come back as function values made by
 * boundFunction, which act on the view when called.
 */
#include "vrk/core/VrkObject.h"

#include "vrk/io/VrkError.h"
#include "vrk/io/VrkIO.h"

namespace vrk::core {

// Reading "getVrkType" by name still succeeds on a class without an override; the error comes when
// the function is called.
const VrkType* VrkObject::getVrkType() const { throw io::VrkError("Must override getVrkType in VrkObject subclasses"); }

runtime::Dynamic VrkObject::boundFunction(const void* self, const char* name, int arity,
                                          std::function<runtime::Dynamic(const runtime::Args&)> fn) {
  // Only the raw `self` pointer is stored, so the function does not keep the view alive and must
  // not be called after it is gone.
  return runtime::Dynamic(
      std::make_shared<const runtime::Function>(runtime::Function{std::move(fn), self, std::string(name), arity}));
}

runtime::Dynamic VrkObject::getFieldByName(std::string_view n) {
  if (n == "address") return runtime::Dynamic(address);
  if (n == "data") return runtime::Dynamic(static_cast<runtime::Object*>(data));
  // The address is read at the call, not at the lookup: after moveTo(64) a function fetched
  // earlier returns 64.
  if (n == "getAddress")
    return boundFunction(this, "getAddress", 0, [this](const runtime::Args&) { return runtime::Dynamic(address); });
  if (n == "setAddress")
    return boundFunction(this, "setAddress", 1, [this](const runtime::Args& args) {
      // Goes through the virtual setAddress, so a view class that does more than keep the address
      // still does it.
      setAddress(runtime::argAt(args, 0).getInt());
      return runtime::Dynamic();
    });
  if (n == "getVrk")
    return boundFunction(this, "getVrk", 0, [this](const runtime::Args&) {
      return runtime::Dynamic(static_cast<runtime::Object*>(data));
    });
  if (n == "getVrkType")
    return boundFunction(this, "getVrkType", 0,
                         [this](const runtime::Args&) { return runtime::Dynamic(getVrkType()->getName()); });
  return runtime::Object::getFieldByName(n);
}

void VrkObject::listFieldNames(std::vector<std::string>& out) const {
  // Only the two data fields are listed; the methods can be read by name but do not show up here.
  out.push_back("data");
  out.push_back("address");
  runtime::Object::listFieldNames(out);
}

}  // namespace vrk::core
