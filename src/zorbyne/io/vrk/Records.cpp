/*
 * Expands VRK_ENGINE_RECORDS through VRK_RECORD_IMPL, once per record the schema lists.
 */
#include "zorbyne/io/vrk/Records.h"

namespace zorbyne::io::vrk {

#define VRK_DEFINE_RECORD(Class, CONST, Base, ALLOC) VRK_RECORD_IMPL(Class, CONST, Base, VRK_FIELDS_##Class)
VRK_ENGINE_RECORDS(VRK_DEFINE_RECORD)
#undef VRK_DEFINE_RECORD

}  // namespace zorbyne::io::vrk
