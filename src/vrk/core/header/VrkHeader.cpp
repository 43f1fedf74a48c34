/*
 * Expands the out-of-line half of three record types, from the same field lists that declare their
 * classes.
 */
#include "vrk/core/header/VrkHeader.h"

namespace vrk::core::header {

VRK_RECORD_IMPL(VrkHeader, VRK_HEADER, ::vrk::core::VrkObject, VRK_FIELDS_VrkHeader)
VRK_RECORD_IMPL(VrkTypeInfo, VRK_TYPE_INFO, ::vrk::core::VrkObject, VRK_FIELDS_VrkTypeInfo)
VRK_RECORD_IMPL(VrkFieldInfo, VRK_FIELD_INFO, ::vrk::core::VrkObject, VRK_FIELDS_VrkFieldInfo)

}  // namespace vrk::core::header
