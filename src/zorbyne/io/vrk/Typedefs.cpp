/*
 * Registers the record types, in schema list order, in one shared schema object.
 */
#include "zorbyne/io/vrk/Typedefs.h"

#include "zorbyne/io/vrk/Records.h"

namespace zorbyne::io::vrk {

// build() runs here because a virtual call made in the base constructor would not reach addTypes.
Typedefs::Typedefs() : VrkTypedefSet(Deferred{}) { build(); }

Typedefs* Typedefs::get() {
  static Typedefs* instance = new Typedefs();  // lives for the run, like the types
  return instance;
}

void Typedefs::addTypes() {
#define VRK_ADD_RECORD(Class, CONST, Base, ALLOC) \
  Class::initializeType();                        \
  types.push_back(Class::CONST);
  VRK_ENGINE_RECORDS(VRK_ADD_RECORD)
#undef VRK_ADD_RECORD
}

}  // namespace zorbyne::io::vrk
