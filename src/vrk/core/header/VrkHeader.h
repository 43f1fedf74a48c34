/*
 * Declares three plain records, each from one field list that VRK_RECORD_CLASS here and
 * VRK_RECORD_IMPL in the source file both expand, so a field is changed in one place.
 */
#pragma once
#include "vrk/core/VrkRecord.h"

namespace vrk::core::header {

// The root is a dynamic field, so its stored typecode, not this list, decides which type it holds.
#define VRK_FIELDS_VrkHeader(F, C)                     \
  F(C, INT, version, Version, _)                       \
  F(C, INT, typeTableHash, TypeTableHash, _)           \
  F(C, INT, typeTablePointer, TypeTablePointer, _)     \
  F(C, INT, stringTablePointer, StringTablePointer, _) \
  F(C, DYNAMIC, root, Root, _)

// The parent is stored as a type name, not as a typecode.
#define VRK_FIELDS_VrkTypeInfo(F, C)         \
  F(C, STRING, name, Name, _)                \
  F(C, STRING, parent, Parent, _)            \
  F(C, INT, fieldsPointer, FieldsPointer, _) \
  F(C, INT, size, Size, _)

#define VRK_FIELDS_VrkFieldInfo(F, C) \
  F(C, STRING, name, Name, _)         \
  F(C, STRING, type, Type, _)         \
  F(C, INT, fieldAddress, FieldAddress, _)

VRK_RECORD_CLASS(VrkHeader, VRK_HEADER, ::vrk::core::VrkObject, plain, VRK_FIELDS_VrkHeader)
VRK_RECORD_CLASS(VrkTypeInfo, VRK_TYPE_INFO, ::vrk::core::VrkObject, plain, VRK_FIELDS_VrkTypeInfo)
VRK_RECORD_CLASS(VrkFieldInfo, VRK_FIELD_INFO, ::vrk::core::VrkObject, plain, VRK_FIELDS_VrkFieldInfo)

}  // namespace vrk::core::header
