/*
 * Checks the type descriptions that reading and writing rest on: the order of typecodes, the
 * packing of fields, the making of instances and the layout of the format's own records. The tests
 * build their own sets and composed types, but the primitives and the record types are static and
 * shared, so pointers to them are compared directly. Building a VrkTypedefSet or calling
 * initializeType fills the static record types, and one of the two has to come before they are
 * used.
 */
#include <gtest/gtest.h>

#include "vrk/core/VrkObject.h"
#include "vrk/core/VrkTypedefSet.h"
#include "vrk/core/header/VrkHeader.h"
#include "vrk/io/VrkError.h"

using namespace vrk::core;
using vrk::io::VrkError;

namespace {
// Gives the message of the VrkError that `f` throws; the fixed text for no error makes a missing
// throw show up as a readable mismatch. Other exceptions pass through.
std::string errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const VrkError& e) {
    return e.what();
  }
  return "(no error)";
}
}  // namespace

TEST(VrkTypes, PrimitivesHaveTheirNamesAndSizesInTypecodeOrder) {
  VrkTypedefSet set;
  const std::vector<std::pair<std::string, int>> expected{
      {"boolean", 1}, {"integer", 4}, {"float", 4},      {"string", 4},       {"list", 4},
      {"dynamic", 8}, {"null", 0},    {"VrkHeader", 24}, {"VrkTypeInfo", 16}, {"VrkFieldInfo", 12}};
  ASSERT_EQ(set.getTypes().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(set.getTypes()[i]->getName(), expected[i].first);
    EXPECT_EQ(set.getTypes()[i]->getSize(), expected[i].second);
  }
  EXPECT_EQ(set.getHash(), 0);
  // A typecode is the position in the table: null is entry 6, VrkFieldInfo entry 9. Outside 0 to 9
  // there is no type, and a type the set does not hold has the code -1.
  EXPECT_EQ(set.getTypecode(&VrkTypes::NULL_), 6);
  EXPECT_EQ(set.getTypecode(header::VrkFieldInfo::VRK_FIELD_INFO), 9);
  EXPECT_EQ(set.getType(-1), nullptr);
  EXPECT_EQ(set.getType(10), nullptr);
  ComposedType stranger("Stranger");
  EXPECT_EQ(set.getTypecode(&stranger), -1);

  VrkTypedefSet other;
  // Each set has its own table, yet both point to the same type objects.
  EXPECT_EQ(other.getType(7), set.getType(7));
  EXPECT_NE(&other.getTypes(), &set.getTypes());
}

TEST(VrkTypes, FieldsArePackedWithoutPadding) {
  ComposedType t("T");
  EXPECT_EQ(t.createField("a", &VrkTypes::BOOLEAN)->getAddress(), 0);
  // The boolean takes one byte, so the integer starts at 1, the list at 5, and the whole is 5 + 4
  // = 9 bytes.
  EXPECT_EQ(t.createField("b", &VrkTypes::INTEGER)->getAddress(), 1);
  EXPECT_EQ(t.createField("c", &VrkTypes::LIST)->getAddress(), 5);
  EXPECT_EQ(t.getSize(), 9);

  ComposedType empty("Empty");
  EXPECT_EQ(empty.getSize(), 0);
  ComposedType sub("Sub");
  // The parent's 9 bytes come first, so the subtype's own field starts at 9; getFields lists only
  // its own.
  sub.inherit(&t);
  EXPECT_EQ(sub.getSize(), 9);
  EXPECT_EQ(sub.createField("d", &VrkTypes::DYNAMIC)->getAddress(), 9);
  EXPECT_EQ(sub.getFields().size(), 1u);
  EXPECT_EQ(sub.getParent(), &t);
  ComposedType holder("Holder");
  holder.createField("embedded", &sub);
  // An embedded record lies inline with its full size, here 9 + 8 = 17 bytes.
  EXPECT_EQ(holder.createField("after", &VrkTypes::FLOAT)->getAddress(), 17);
}

TEST(VrkTypes, AFieldLaidOutBeforehandIsMadeOnlyWhereThePackingPutsIt) {
  ComposedType t("T");
  EXPECT_EQ(t.createField("a", &VrkTypes::BOOLEAN, 0)->getAddress(), 0);
  // The third argument is the address the caller expects. A mismatch throws before the field is
  // added, so the same name can be made again at 1.
  EXPECT_EQ(errorOf([&] { t.createField("b", &VrkTypes::INTEGER, 4); }), "Field T.b would lie at 1, laid out at 4");
  EXPECT_EQ(t.getFields().size(), 1u);
  EXPECT_EQ(t.createField("b", &VrkTypes::INTEGER, 1)->getAddress(), 1);
}

TEST(VrkTypes, InstancesAndTheirFailures) {
  EXPECT_EQ(errorOf([] { VrkTypes::DYNAMIC.createInstance(nullptr); }), "Can't create an instance of type dynamic");
  ComposedType noInst("VrkPoint");
  EXPECT_EQ(noInst.toString(), "VrkType [name=VrkPoint]");
  EXPECT_EQ(errorOf([&] { noInst.createInstance(nullptr); }), "Can't create an instance of type VrkPoint");
  header::VrkHeader::initializeType();
  auto a = header::VrkHeader::VRK_HEADER->createInstance(nullptr);
  auto b = header::VrkHeader::VRK_HEADER->createInstance(nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->getVrkType(), header::VrkHeader::VRK_HEADER);
  VrkObject bare(nullptr);
  EXPECT_EQ(errorOf([&] { bare.getVrkType(); }), "Must override getVrkType in VrkObject subclasses");
}

TEST(VrkTypes, FormatRecordsHaveTheirLayout) {
  VrkTypedefSet set;  // builds them
  using namespace header;
  // A second initializeType must keep the object, because sets already hold pointers to it.
  const ComposedType* before = VrkHeader::VRK_HEADER;
  VrkHeader::initializeType();
  EXPECT_EQ(VrkHeader::VRK_HEADER, before);
  EXPECT_EQ(VrkHeader::version->getAddress(), 0);
  EXPECT_EQ(VrkHeader::typeTableHash->getAddress(), 4);
  EXPECT_EQ(VrkHeader::typeTablePointer->getAddress(), 8);
  EXPECT_EQ(VrkHeader::stringTablePointer->getAddress(), 12);
  EXPECT_EQ(VrkHeader::root->getAddress(), 16);
  EXPECT_EQ(VrkHeader::root->getType(), &VrkTypes::DYNAMIC);
  EXPECT_EQ(VrkTypeInfo::name->getAddress(), 0);
  EXPECT_EQ(VrkTypeInfo::parent->getAddress(), 4);
  EXPECT_EQ(VrkTypeInfo::fieldsPointer->getAddress(), 8);
  EXPECT_EQ(VrkTypeInfo::size->getAddress(), 12);
  EXPECT_EQ(VrkFieldInfo::name->getAddress(), 0);
  EXPECT_EQ(VrkFieldInfo::type->getAddress(), 4);
  EXPECT_EQ(VrkFieldInfo::fieldAddress->getAddress(), 8);
}
