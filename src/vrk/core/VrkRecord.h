/*
 * Expands one field list into a whole record class: compile-time layout, descriptors, accessors,
 * by-name access and a bulk read of the scalars. VRK_RECORD_CLASS goes in a header and
 * VRK_RECORD_IMPL in one source file, and both must be given the same list. A record object is a
 * movable view: it holds an address and reads and writes the image through data, so moving it to
 * another address makes the same getters serve another record. initializeType builds the base's
 * type first, then its own, and must have run before allocateNew, which takes the record's size
 * from that type.
 */
#pragma once
// The one pattern every record class follows, generated from a field list.
//
// A field list is a macro taking a callback F and calling it once per own field,
// in file order:  F(C, KIND, name, Capitalised, Extra), C being the record class.
//   KIND: BOOL, INT, FLOAT, STRING, DYNAMIC, LIST_REC (Extra = element class),
//         LIST_INT, LIST_DYN, EMBED (Extra = embedded class); Extra is _ otherwise.
// Offsets are never written down: each class lays its fields out at compile time,
// packed in file order after its base's (VrkLayout), so a getter reads at a
// constant; createField checks that the type it builds has them at the same places.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vrk/core/VrkObject.h"
#include "vrk/core/VrkType.h"
#include "vrk/io/VrkDynamicHelper.h"
#include "vrk/io/VrkError.h"
#include "vrk/io/VrkIO.h"
#include "vrk/io/VrkList.h"
#include "vrk/io/VrkValue.h"

// A field's offset in its record: its place in the class's layout, which starts
// with one byte more than the base's fields so that no array is empty.
#define VRK_OFFSET(field) (static_cast<int>(offsetof(VrkLayout, field)) - 1)
// Inside a record class the field's name means two things here: the static descriptor handed to
// fieldAddress, and the layout member that VRK_OFFSET measures. The setters, the dynamic accessors
// and the embedded getter go through this address, while the scalar, string and list getters pass
// record address, offset and descriptor to data separately.
#define VRK_AT(field) ::vrk::io::addr(this->address, this->data->fieldAddress(field, VRK_OFFSET(field)))

// ---- the layout: one byte array per field, of the size the field takes
#define VRK_LSIZE_BOOL(Extra) ::vrk::core::VrkSizes::BOOLEAN
// These sizes come from the same VrkSizes constants as the primitive VrkTypes, so the compile-time
// layout and the run-time type agree as long as both keep using them.
#define VRK_LSIZE_INT(Extra) ::vrk::core::VrkSizes::INTEGER
#define VRK_LSIZE_FLOAT(Extra) ::vrk::core::VrkSizes::FLOAT
#define VRK_LSIZE_STRING(Extra) ::vrk::core::VrkSizes::STRING
#define VRK_LSIZE_DYNAMIC(Extra) ::vrk::core::VrkSizes::DYNAMIC
// The three list kinds take the same four bytes, since the record holds just the list's address;
// the elements lie elsewhere, and their number does not change the record's size.
#define VRK_LSIZE_LIST_REC(Extra) ::vrk::core::VrkSizes::LIST
#define VRK_LSIZE_LIST_INT(Extra) ::vrk::core::VrkSizes::LIST
#define VRK_LSIZE_LIST_DYN(Extra) ::vrk::core::VrkSizes::LIST
// An embedded record is stored inline, so it takes the full size of its class, inherited fields
// included. That class must therefore be fully declared before the class that embeds it, and a
// change to its fields shifts what follows it in each owner.
#define VRK_LSIZE_EMBED(Extra) Extra::kVrkSize
// Arrays of char have alignment 1, so the compiler puts no padding between fields. With an empty
// base, a BOOL followed by an INT gives a 1-byte vrkBase_, the BOOL at 1 and the INT at 2;
// VRK_OFFSET turns these into 0 and 1, and kVrkSize is 6 - 1 = 5. A subclass then starts with 6
// base bytes, so its first field gets offset 5.
#define VRK_DECL_LAYOUT(C, KIND, name, Cap, Extra) char name[VRK_LSIZE_##KIND(Extra)];

// ---- static descriptors
#define VRK_DECL_STATIC(C, KIND, name, Cap, Extra) static ::vrk::core::VrkField* name;
// Descriptors stay null until initializeType has run. The getters and setters hand them to data
// along with the constant offset.
#define VRK_DEF_STATIC(C, KIND, name, Cap, Extra) ::vrk::core::VrkField* C::name = nullptr;

// ---- member views
#define VRK_MEMBER_BOOL(name, Extra)
#define VRK_MEMBER_INT(name, Extra)
#define VRK_MEMBER_FLOAT(name, Extra)
#define VRK_MEMBER_STRING(name, Extra)
#define VRK_MEMBER_DYNAMIC(name, Extra)
// The record owns one reusable view per list field, so reading a list through its getter moves
// this view instead of creating a new one. The leading underscore keeps the member apart from the
// static descriptor of the same name.
#define VRK_MEMBER_LIST_REC(name, Extra) std::unique_ptr<::vrk::io::VrkRecordList<Extra>> _##name;
#define VRK_MEMBER_LIST_INT(name, Extra) std::unique_ptr<::vrk::io::VrkIntList> _##name;
#define VRK_MEMBER_LIST_DYN(name, Extra) std::unique_ptr<::vrk::io::VrkDynamicList> _##name;
// The view of an embedded record is a separate object, though the bytes it looks at lie inside the
// owner's own record.
#define VRK_MEMBER_EMBED(name, Extra) std::unique_ptr<Extra> _##name;
#define VRK_DECL_MEMBER(C, KIND, name, Cap, Extra) VRK_MEMBER_##KIND(name, Extra)

// ---- constructor: member views in field order
#define VRK_INIT_BOOL(name, Extra)
#define VRK_INIT_INT(name, Extra)
#define VRK_INIT_FLOAT(name, Extra)
#define VRK_INIT_STRING(name, Extra)
#define VRK_INIT_DYNAMIC(name, Extra)
// The constructor creates the list view without giving it a list: the record itself has no address
// yet. The getter or the creator points it at one later.
#define VRK_INIT_LIST_REC(name, Extra) _##name = std::make_unique<::vrk::io::VrkRecordList<Extra>>(vrk);
#define VRK_INIT_LIST_INT(name, Extra) _##name = std::make_unique<::vrk::io::VrkIntList>(vrk);
#define VRK_INIT_LIST_DYN(name, Extra) _##name = std::make_unique<::vrk::io::VrkDynamicList>(vrk);
// Building a record also builds the views of its embedded records, and theirs in turn, so the cost
// of one instance grows with the depth of embedding. They all share the same VrkIO.
#define VRK_INIT_EMBED(name, Extra) _##name = std::make_unique<Extra>(vrk);
#define VRK_INIT_MEMBER(C, KIND, name, Cap, Extra) VRK_INIT_##KIND(name, Extra)

// ---- building the type
#define VRK_FTYPE_BOOL(Extra) &::vrk::core::VrkTypes::BOOLEAN
#define VRK_FTYPE_INT(Extra) &::vrk::core::VrkTypes::INTEGER
#define VRK_FTYPE_FLOAT(Extra) &::vrk::core::VrkTypes::FLOAT
#define VRK_FTYPE_STRING(Extra) &::vrk::core::VrkTypes::STRING
#define VRK_FTYPE_DYNAMIC(Extra) &::vrk::core::VrkTypes::DYNAMIC
// The type system has a single LIST type whatever the elements are; what the list holds is
// recorded separately through VRK_ELEM_.
#define VRK_FTYPE_LIST_REC(Extra) &::vrk::core::VrkTypes::LIST
#define VRK_FTYPE_LIST_INT(Extra) &::vrk::core::VrkTypes::LIST
#define VRK_FTYPE_LIST_DYN(Extra) &::vrk::core::VrkTypes::LIST
// The embedded class's initializeType must have run before its owner's, because staticType()
// returns null until then. createField counts a null type as zero bytes, so a field following the
// embedded one would come out too early and be refused by the offset check.
#define VRK_FTYPE_EMBED(Extra) Extra::staticType()
#define VRK_ELEM_BOOL(name, Extra)
#define VRK_ELEM_INT(name, Extra)
#define VRK_ELEM_FLOAT(name, Extra)
#define VRK_ELEM_STRING(name, Extra)
#define VRK_ELEM_DYNAMIC(name, Extra)
#define VRK_ELEM_EMBED(name, Extra)
// The lambda captures nothing, which lets it convert to the plain function pointer
// setElementTypeFn takes. Calling staticType() right here would fail for a list of the class's own
// records, since the class's type pointer is set as the last step of initializeType.
#define VRK_ELEM_LIST_REC(name, Extra) \
  name->setElementTypeFn([]() -> const ::vrk::core::VrkType* { return Extra::staticType(); });
#define VRK_ELEM_LIST_INT(name, Extra) \
  name->setElementTypeFn([]() -> const ::vrk::core::VrkType* { return &::vrk::core::VrkTypes::INTEGER; });
#define VRK_ELEM_LIST_DYN(name, Extra) \
  name->setElementTypeFn([]() -> const ::vrk::core::VrkType* { return &::vrk::core::VrkTypes::DYNAMIC; });
// Expanded inside initializeType, where vrkT_ is the type being built. The calls must run in list
// order and after inherit, because each field is placed at the size reached so far. For a BOOL and
// then an INT on an empty base, the sizes reached are 0 and 1, which match the expected offsets; a
// mismatch throws and leaves the class's type pointer unset.
#define VRK_CREATE_FIELD(C, KIND, name, Cap, Extra)                            \
  name = vrkT_->createField(#name, VRK_FTYPE_##KIND(Extra), VRK_OFFSET(name)); \
  VRK_ELEM_##KIND(name, Extra)

// ---- the scalar fields (booleans, integers, floats) read in one go: one check that
// the whole record lies inside the image, then a load per field; anything else
// reads them through the getters, with their checks and messages.
#define VRK_VALUE_BOOL(name) bool name;
#define VRK_VALUE_INT(name) int name;
// Held as a double to match what the getter returns, although the stored field takes four bytes.
#define VRK_VALUE_FLOAT(name) double name;
// Kinds with an empty expansion have no member in Values. The scalars inside an embedded record
// are left out too, and have to be read through that record's own view.
#define VRK_VALUE_STRING(name)
#define VRK_VALUE_DYNAMIC(name)
#define VRK_VALUE_LIST_REC(name)
#define VRK_VALUE_LIST_INT(name)
#define VRK_VALUE_LIST_DYN(name)
#define VRK_VALUE_EMBED(name)
#define VRK_DECL_VALUE(C, KIND, name, Cap, Extra) VRK_VALUE_##KIND(name)
// Here record is the pointer that recordAt returned for kVrkSize bytes, and these loads make no
// check of their own. That one request covers the base's fields too, because kVrkSize includes
// them; loadValues fills those first through Base::loadValues.
#define VRK_LOAD_BOOL(name, Cap) v.name = ::vrk::io::VrkIO::boolAt(record + VRK_OFFSET(name));
#define VRK_LOAD_INT(name, Cap) v.name = ::vrk::io::VrkIO::intAt(record + VRK_OFFSET(name));
#define VRK_LOAD_FLOAT(name, Cap) v.name = ::vrk::io::VrkIO::floatAt(record + VRK_OFFSET(name));
#define VRK_LOAD_STRING(name, Cap)
#define VRK_LOAD_DYNAMIC(name, Cap)
#define VRK_LOAD_LIST_REC(name, Cap)
#define VRK_LOAD_LIST_INT(name, Cap)
#define VRK_LOAD_LIST_DYN(name, Cap)
#define VRK_LOAD_EMBED(name, Cap)
#define VRK_LOAD_VALUE(C, KIND, name, Cap, Extra) VRK_LOAD_##KIND(name, Cap)
// Used when recordAt gives no pointer. Going through the ordinary getters keeps their error
// behaviour, so a new scalar kind needs a matching VALUE, LOAD and FETCH macro, or the two paths
// would fill different members.
#define VRK_FETCH_BOOL(name, Cap) v.name = get##Cap();
#define VRK_FETCH_INT(name, Cap) v.name = get##Cap();
#define VRK_FETCH_FLOAT(name, Cap) v.name = get##Cap();
#define VRK_FETCH_STRING(name, Cap)
#define VRK_FETCH_DYNAMIC(name, Cap)
#define VRK_FETCH_LIST_REC(name, Cap)
#define VRK_FETCH_LIST_INT(name, Cap)
#define VRK_FETCH_LIST_DYN(name, Cap)
#define VRK_FETCH_EMBED(name, Cap)
#define VRK_FETCH_VALUE(C, KIND, name, Cap, Extra) VRK_FETCH_##KIND(name, Cap)

// ---- accessors (declarations). The getters are defined here, in the class: a walk
// over records calls them for every field it reads.
#define VRK_ACC_BOOL(name, Cap, Extra)                                                    \
  bool get##Cap() { return data->fetchBoolField(this->address, VRK_OFFSET(name), name); } \
  void set##Cap(bool v);
#define VRK_ACC_INT(name, Cap, Extra)                                                   \
  int get##Cap() { return data->fetchIntField(this->address, VRK_OFFSET(name), name); } \
  void set##Cap(int v);
#define VRK_ACC_FLOAT(name, Cap, Extra)                                                      \
  double get##Cap() { return data->fetchFloatField(this->address, VRK_OFFSET(name), name); } \
  void set##Cap(double v);
#define VRK_ACC_STRING(name, Cap, Extra)                                                                  \
  const std::string& get##Cap() { return data->fetchStringField(this->address, VRK_OFFSET(name), name); } \
  void set##Cap(const std::string& v);
// A dynamic is returned by value as a VrkValue, with no cached member in the record. Its eight
// bytes are decoded by VrkDynamicHelper rather than by one of the fetch calls.
#define VRK_ACC_DYNAMIC(name, Cap, Extra)                                                                 \
  ::vrk::io::VrkValue get##Cap() { return ::vrk::io::VrkDynamicHelper::readDynamic(data, VRK_AT(name)); } \
  void set##Cap(const ::vrk::io::VrkValue& v);
// The field holds the list's address as an integer. It is read again on each call, so the view
// follows both a move of the record and a change of the field. Repeated calls return the same
// object: a list reference kept from one record shows another list once the record view is moved
// and the getter is called again. Finish with the first list, or copy its values, before doing
// that.
#define VRK_ACC_LISTLIKE(name, Cap, ListT)                                        \
  ListT& get##Cap() {                                                             \
    _##name->pointAt(data->fetchIntField(this->address, VRK_OFFSET(name), name)); \
    return *_##name;                                                              \
  }                                                                               \
  ListT& create##Cap(int n);
#define VRK_ACC_LIST_REC(name, Cap, Extra) VRK_ACC_LISTLIKE(name, Cap, ::vrk::io::VrkRecordList<Extra>)
#define VRK_ACC_LIST_INT(name, Cap, Extra) VRK_ACC_LISTLIKE(name, Cap, ::vrk::io::VrkIntList)
#define VRK_ACC_LIST_DYN(name, Cap, Extra) VRK_ACC_LISTLIKE(name, Cap, ::vrk::io::VrkDynamicList)
// There is no setter or creator for an embedded record: its storage comes with the owner's, so
// callers get the view and change its fields in place.
#define VRK_ACC_EMBED(name, Cap, Extra) Extra& get##Cap();
#define VRK_DECL_ACCESSORS(C, KIND, name, Cap, Extra) VRK_ACC_##KIND(name, Cap, Extra)

// ---- accessors (definitions); C is the class being defined
#define VRK_IMPL_BOOL(C, name, Cap, Extra) \
  void C::set##Cap(bool v) { data->writeBool(VRK_AT(name), v); }
#define VRK_IMPL_INT(C, name, Cap, Extra) \
  void C::set##Cap(int v) { data->writeInt(VRK_AT(name), v); }
// The parameter is a double but the field has four bytes, so a value need not read back exactly as
// it was set.
#define VRK_IMPL_FLOAT(C, name, Cap, Extra) \
  void C::set##Cap(double v) { data->writeFloat(VRK_AT(name), v); }
#define VRK_IMPL_STRING(C, name, Cap, Extra) \
  void C::set##Cap(const std::string& v) { data->writeString(VRK_AT(name), v); }
// Counterpart of readDynamic in the getter; both go through VrkDynamicHelper so that the eight
// stored bytes are written and read by the same rules.
#define VRK_IMPL_DYNAMIC(C, name, Cap, Extra) \
  void C::set##Cap(const ::vrk::io::VrkValue& v) { ::vrk::io::VrkDynamicHelper::writeDynamic(data, VRK_AT(name), v); }
// The list has to be allocated first, because its address is known only afterwards and is what the
// record's field stores. The write replaces the earlier address, so the field no longer leads to a
// list it held before. The returned reference is the same view the getter uses, already placed on
// the new list and ready to be filled.
#define VRK_IMPL_LISTLIKE(C, name, Cap, ListT)           \
  ListT& C::create##Cap(int n) {                         \
    _##name->allocateNew(n);                             \
    data->writeInt(VRK_AT(name), _##name->getAddress()); \
    return *_##name;                                     \
  }
#define VRK_IMPL_LIST_REC(C, name, Cap, Extra) VRK_IMPL_LISTLIKE(C, name, Cap, ::vrk::io::VrkRecordList<Extra>)
#define VRK_IMPL_LIST_INT(C, name, Cap, Extra) VRK_IMPL_LISTLIKE(C, name, Cap, ::vrk::io::VrkIntList)
#define VRK_IMPL_LIST_DYN(C, name, Cap, Extra) VRK_IMPL_LISTLIKE(C, name, Cap, ::vrk::io::VrkDynamicList)
// The address is set again on each call because the owner may have been moved since the last one.
// As with lists, the same view is returned every time, so a reference kept from an earlier call
// moves along with the next.
#define VRK_IMPL_EMBED(C, name, Cap, Extra) \
  Extra& C::get##Cap() {                    \
    _##name->setAddress(VRK_AT(name));      \
    return *_##name;                        \
  }

#define VRK_DEFINE_ACCESSORS(C, KIND, name, Cap, Extra) VRK_IMPL_##KIND(C, name, Cap, Extra)

// allocateNew: virtual in the families with parents or subtypes.
#define VRK_ALLOC_root virtual void allocateNew();
// Overriding matters because each class allocates the size of its own type. Called through a
// reference to the base, allocateNew then still reserves room for the subtype's extra fields.
#define VRK_ALLOC_sub void allocateNew() override;
// Without virtual, the static type of the caller's expression decides which size is allocated. Use
// it for a class that nothing derives from and whose base has no virtual allocateNew.
#define VRK_ALLOC_plain void allocateNew();

// ---- by name: member views, getters, setters and list creators as function values
#define VRK_FN(Name, Arity, ...)                                                                                       \
  ::vrk::core::VrkObject::boundFunction(this, Name, Arity, [this](const ::runtime::Args& args) -> ::runtime::Dynamic { \
    (void)args;                                                                                                        \
    __VA_ARGS__                                                                                                        \
  })
// Usable only within the body passed to VRK_FN, where the lambda's parameter is called args.
#define VRK_ARG0 ::runtime::argAt(args, 0)
// Looking up a name yields a bound function, not the field's value. For an INT field with the
// capitalised name Count, "getCount" gives a function of no arguments, and "setCount" one that
// calls setCount with the first argument's getInt(). Read is the name of that conversion method,
// and a setter's function returns an empty Dynamic. The field's own bare name is not matched here
// and goes on to Base::getFieldByName.
#define VRK_BYNAME_SCALAR(name, Cap, Read, Write)                                            \
  if (n == "get" #Cap) return VRK_FN("get" #Cap, 0, return ::runtime::Dynamic(get##Cap());); \
  if (n == "set" #Cap) return VRK_FN("set" #Cap, 1, set##Cap(VRK_ARG0.Read()); return {};);
#define VRK_BYNAME_BOOL(name, Cap, Extra) VRK_BYNAME_SCALAR(name, Cap, getBool, _)
#define VRK_BYNAME_INT(name, Cap, Extra) VRK_BYNAME_SCALAR(name, Cap, getInt, _)
#define VRK_BYNAME_FLOAT(name, Cap, Extra) VRK_BYNAME_SCALAR(name, Cap, getFloat, _)
#define VRK_BYNAME_STRING(name, Cap, Extra) VRK_BYNAME_SCALAR(name, Cap, getString, _)
// Dynamics need a conversion in both directions, since the image side works with VrkValue and
// by-name callers with runtime::Dynamic.
#define VRK_BYNAME_DYNAMIC(name, Cap, Extra)                                                                     \
  if (n == "get" #Cap) return VRK_FN("get" #Cap, 0, return ::vrk::io::VrkDynamicHelper::toDynamic(get##Cap());); \
  if (n == "set" #Cap)                                                                                           \
    return VRK_FN("set" #Cap, 1, set##Cap(::vrk::io::VrkDynamicHelper::fromDynamic(VRK_ARG0)); return {};);
// Hands out the member view as it stands, without reading the record first, so it shows whatever
// the last getter or creator call pointed it at. The unique_ptr keeps ownership; the cast makes
// the Dynamic hold the view as a runtime object.
#define VRK_BYNAME_VIEW(name) \
  if (n == "_" #name) return ::runtime::Dynamic(static_cast<::runtime::Object*>(_##name.get()));
// Unlike the underscore name, the getter function goes through the C++ getter and so points the
// view at the record's current list before returning it. The creator function takes the number of
// elements as its one argument.
#define VRK_BYNAME_LIST(name, Cap)                                                                          \
  VRK_BYNAME_VIEW(name)                                                                                     \
  if (n == "get" #Cap)                                                                                      \
    return VRK_FN("get" #Cap, 0, return ::runtime::Dynamic(static_cast<::runtime::Object*>(&get##Cap()));); \
  if (n == "create" #Cap)                                                                                   \
    return VRK_FN("create" #Cap, 1,                                                                         \
                  return ::runtime::Dynamic(static_cast<::runtime::Object*>(&create##Cap(VRK_ARG0.getInt()))););
#define VRK_BYNAME_LIST_REC(name, Cap, Extra) VRK_BYNAME_LIST(name, Cap)
#define VRK_BYNAME_LIST_INT(name, Cap, Extra) VRK_BYNAME_LIST(name, Cap)
#define VRK_BYNAME_LIST_DYN(name, Cap, Extra) VRK_BYNAME_LIST(name, Cap)
// Has no creator or setter name, in line with the C++ accessors of an embedded field.
#define VRK_BYNAME_EMBED(name, Cap, Extra) \
  VRK_BYNAME_VIEW(name)                    \
  if (n == "get" #Cap)                     \
    return VRK_FN("get" #Cap, 0, return ::runtime::Dynamic(static_cast<::runtime::Object*>(&get##Cap())););
#define VRK_BYNAME(C, KIND, name, Cap, Extra) VRK_BYNAME_##KIND(name, Cap, Extra)
// Kinds without a member view add nothing to listFieldNames, although getFieldByName still answers
// to their getter and setter names.
#define VRK_NAMES_BOOL(name)
#define VRK_NAMES_INT(name)
#define VRK_NAMES_FLOAT(name)
#define VRK_NAMES_STRING(name)
#define VRK_NAMES_DYNAMIC(name)
// The string must match the one VRK_BYNAME_VIEW tests, or a listed name could not be looked up. A
// class's own views are listed before those of its base.
#define VRK_NAMES_LIST_REC(name) out.push_back("_" #name);
#define VRK_NAMES_LIST_INT(name) out.push_back("_" #name);
#define VRK_NAMES_LIST_DYN(name) out.push_back("_" #name);
#define VRK_NAMES_EMBED(name) out.push_back("_" #name);
#define VRK_NAMES(C, KIND, name, Cap, Extra) VRK_NAMES_##KIND(name)

// ---- the class declaration
#define VRK_RECORD_CLASS(Class, CONST, Base, ALLOC, FIELDS)                                                            \
  class Class : public Base {                                                                                          \
   public:                                                                                                             \
    FIELDS(VRK_DECL_STATIC, Class)                                                                                     \
    struct VrkLayout {                                                                                                 \
      char vrkBase_[Base::kVrkSize + 1];                                                                               \
      FIELDS(VRK_DECL_LAYOUT, Class)                                                                                   \
    };                                                                                                                 \
    static constexpr int kVrkSize = static_cast<int>(sizeof(VrkLayout)) - 1;                                           \
    static ::vrk::core::ComposedType* CONST;                                                                           \
    static void initializeType();                                                                                      \
    static std::unique_ptr<::vrk::io::VrkList> new_##Class##_list(::vrk::io::VrkIO* vrk);                              \
    static const ::vrk::core::ComposedType* staticType() { return CONST; }                                             \
    explicit Class(::vrk::io::VrkIO* vrk);                                                                             \
    ~Class() override;                                                                                                 \
    const ::vrk::core::VrkType* getVrkType() const override;                                                           \
    FIELDS(VRK_DECL_MEMBER, Class)                                                                                     \
    VRK_ALLOC_##ALLOC FIELDS(VRK_DECL_ACCESSORS, Class)::runtime::Dynamic getFieldByName(std::string_view n) override; \
    void listFieldNames(std::vector<std::string>& out) const override;                                                 \
    struct Values : Base::Values {                                                                                     \
      FIELDS(VRK_DECL_VALUE, Class)                                                                                    \
    };                                                                                                                 \
    /* Every scalar field, this class's and its bases', as the getters return them. */                                 \
    [[gnu::always_inline]] Values values() {                                                                           \
      Values v;                                                                                                        \
      /* The checked path fills a copy, so that this one can stay in registers. */                                     \
      if (const uint8_t* record = data->recordAt(this->address, kVrkSize)) loadValues(v, record);                      \
      else v = fetchValues();                                                                                          \
      return v;                                                                                                        \
    }                                                                                                                  \
                                                                                                                       \
   protected:                                                                                                          \
    [[gnu::always_inline]] static void loadValues(Values& v, const uint8_t* record) {                                  \
      Base::loadValues(v, record);                                                                                     \
      FIELDS(VRK_LOAD_VALUE, Class)                                                                                    \
    }                                                                                                                  \
    [[gnu::noinline]] Values fetchValues() {                                                                           \
      Values v;                                                                                                        \
      fetchValuesInto(v);                                                                                              \
      return v;                                                                                                        \
    }                                                                                                                  \
    void fetchValuesInto(Values& v) {                                                                                  \
      Base::fetchValuesInto(v);                                                                                        \
      FIELDS(VRK_FETCH_VALUE, Class)                                                                                   \
    }                                                                                                                  \
  };

// ---- the class definition (one .cpp)
#define VRK_RECORD_IMPL(Class, CONST, Base, FIELDS)                                                                   \
  FIELDS(VRK_DEF_STATIC, Class)                                                                                       \
  ::vrk::core::ComposedType* Class::CONST = nullptr;                                                                  \
  void Class::initializeType() {                                                                                      \
    if (CONST) return;                                                                                                \
    Base::initializeType();                                                                                           \
    static ::vrk::core::ComposedType vrkType_(#Class);                                                                \
    ::vrk::core::ComposedType* vrkT_ = &vrkType_;                                                                     \
    vrkT_->setInstantiator(                                                                                           \
        [](::vrk::io::VrkIO* io) -> std::shared_ptr<::vrk::core::VrkObject> { return std::make_shared<Class>(io); }); \
    if (Base::staticType()) vrkT_->inherit(Base::staticType());                                                       \
    FIELDS(VRK_CREATE_FIELD, Class)                                                                                   \
    CONST = vrkT_;                                                                                                    \
  }                                                                                                                   \
  std::unique_ptr<::vrk::io::VrkList> Class::new_##Class##_list(::vrk::io::VrkIO* io) {                               \
    return std::make_unique<::vrk::io::VrkList>(io, CONST, std::make_shared<Class>(io));                              \
  }                                                                                                                   \
  Class::Class(::vrk::io::VrkIO* vrk) : Base(vrk) {                                                                   \
    (void)vrk;                                                                                                        \
    FIELDS(VRK_INIT_MEMBER, Class)                                                                                    \
  }                                                                                                                   \
  Class::~Class() = default;                                                                                          \
  const ::vrk::core::VrkType* Class::getVrkType() const { return CONST; }                                             \
  void Class::allocateNew() { setAddress(data->allocate(CONST->getSize())); }                                         \
  FIELDS(VRK_DEFINE_ACCESSORS, Class)                                                                                 \
  ::runtime::Dynamic Class::getFieldByName(std::string_view n) {                                                      \
    FIELDS(VRK_BYNAME, Class)                                                                                         \
    if (n == "allocateNew") return VRK_FN("allocateNew", 0, allocateNew(); return {};);                               \
    return Base::getFieldByName(n);                                                                                   \
  }                                                                                                                   \
  void Class::listFieldNames(std::vector<std::string>& out) const {                                                   \
    FIELDS(VRK_NAMES, Class)                                                                                          \
    Base::listFieldNames(out);                                                                                        \
  }
