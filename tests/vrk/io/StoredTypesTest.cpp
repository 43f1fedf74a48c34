/*
 * Checks how a reader takes its types from a table stored in the image, and how it then reads
 * records whose fields lie elsewhere than in the compiled layout. imageWithTypes turns a list of
 * StoredType into such an image, and a VrkReader with its second argument true builds its type
 * table from it. Primitives are matched by name, the rest become SubstituteType objects. After
 * reconfigureComposition that reader alone uses the stored field addresses.
 */
#include <gtest/gtest.h>

#include "../Bytes.h"
#include "vrk/core/header/VrkHeader.h"
#include "vrk/core/reflect/SubstituteType.h"
#include "vrk/io/VrkDynamicHelper.h"
#include "vrk/io/VrkError.h"
#include "vrk/io/VrkReader.h"

using namespace vrk::core;
using namespace vrk::io;
using vrktest::Bytes;
using vrktest::kEngineHash;

namespace {

struct EngineHashSet : VrkTypedefSet {
  int32_t getHash() const override { return static_cast<int32_t>(kEngineHash); }
};

struct StoredType {
  std::string name, parent;
  // Written as given, not worked out from the fields, so a test can store a size that doesn't fit
  // them.
  int size;
  // False stores the field list pointer 0, while true with no fields stores a pointer to a list of
  // count 0.
  bool hasFields;
  // Each field's name, type name and address.
  std::vector<std::tuple<std::string, std::string, int>> fields;
};

// An image whose stored type table describes `types`; the string table holds every
// name. The root slot is a record of typecode `rootCode` at address 24.
Bytes imageWithTypes(const std::vector<StoredType>& types, int rootCode) {
  std::vector<std::string> strings;
  // Returns the index of a string, adding it on first use. The string table can therefore be
  // written only after all the types have been gone through.
  auto idx = [&](const std::string& s) {
    for (std::size_t i = 0; i < strings.size(); ++i)
      if (strings[i] == s) return static_cast<int>(i);
    strings.push_back(s);
    return static_cast<int>(strings.size()) - 1;
  };
  Bytes b = vrktest::header(2, kEngineHash, 0, 0, rootCode, 24);
  const int table = b.size();
  b.set32(8, table);
  b.i32(static_cast<int64_t>(types.size()));
  const int slots = b.size();
  // Holds the place for one record address per type; each is filled in below, once the record's
  // place behind its field list is known.
  b.zeros(4 * static_cast<int>(types.size()));
  for (std::size_t k = 0; k < types.size(); ++k) {
    const auto& t = types[k];
    int fieldList = 0;
    if (t.hasFields) {
      fieldList = b.size();
      b.i32(static_cast<int64_t>(t.fields.size()));
      for (const auto& [n, ty, a] : t.fields) b.i32(idx(n)).i32(idx(ty)).i32(a);
    }
    b.set32(slots + 4 * static_cast<int>(k), b.size());
    b.i32(idx(t.name)).i32(idx(t.parent)).i32(fieldList).i32(t.size);
  }
  const int st = b.size();
  b.set32(12, st);
  b.i32(static_cast<int64_t>(strings.size()));
  // The first string starts behind the count and one address per string: with the table at 100 and
  // 3 strings, at 116. Each takes 4 bytes of length and its own bytes.
  int next = st + 4 + 4 * static_cast<int>(strings.size());
  for (const auto& s : strings) {
    b.i32(next);
    next += 4 + static_cast<int>(s.size());
  }
  for (const auto& s : strings) b.str(s);
  return b;
}

}  // namespace

TEST(StoredTypes, TableBecomesPrimitivesAndSubstitutes) {
  const std::vector<StoredType> types{
      {"integer", "x", 99, true, {{"junk", "float", 0}}},
      {"VrkFieldInfo", "", 12, true, {{"fieldAddress", "integer", 0}, {"name", "string", 4}, {"type", "string", 8}}},
      {"null", "VrkFieldInfo", 3, true, {}},
      {"Odd", "integer", 40, true, {{"x", "float", 4}, {"y", "Nowhere", 8}}},
      {"Odd", "Odd", 7, true, {}},
  };
  Bytes b = imageWithTypes(types, 1);
  EngineHashSet set;
  VrkReader r(&set, true, true);
  r.readData(b.b);
  const auto& table = r.getTypeTable();
  ASSERT_EQ(table.size(), 5u);
  // The stored size 99 and the junk field count for nothing: a primitive's name gives the built-in
  // type.
  EXPECT_EQ(table[0], &VrkTypes::INTEGER);
  auto* fi = dynamic_cast<const reflect::SubstituteType*>(table[1]);
  ASSERT_NE(fi, nullptr);
  EXPECT_EQ(fi->getSize(), 12);
  EXPECT_EQ(fi->getFields()[0]->getName(), "fieldAddress");
  EXPECT_EQ(fi->getFields()[0]->getType(), &VrkTypes::INTEGER);
  auto* nul = dynamic_cast<const reflect::SubstituteType*>(table[2]);
  ASSERT_NE(nul, nullptr);  // "null" is not looked up among the primitives
  EXPECT_EQ(nul->getParent(), fi);
  EXPECT_EQ(nul->getSize(), 3);
  auto* odd = dynamic_cast<const reflect::SubstituteType*>(table[3]);
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->getParent(), nullptr);  // names a primitive
  EXPECT_EQ(odd->getSize(), 40);         // stored, not summed
  // A field whose type name is not in the table gets no type, and the read doesn't fail.
  EXPECT_EQ(odd->getFields()[1]->getType(), nullptr);
  EXPECT_EQ(r.getSubTypeMap().at("Odd"), table[4]);  // the later one of the name
  // Parents are looked up by name once the later type has taken over the name, so this one, stored
  // with the parent name Odd, finds itself.
  EXPECT_EQ(dynamic_cast<const reflect::SubstituteType*>(table[4])->getParent(), table[4]);

  // The root names a substitute type, which makes no views.
  EXPECT_THROW(r.getRoot(), VrkError);
  EXPECT_EQ(reflect::SubstituteField("x", "float", 4).toString(), "VrkField [name=x, typeName=float, address=4]");
}

TEST(StoredTypes, RelocationStaysWithItsReader) {
  // The image stores VrkFieldInfo with its fields in another order.
  const std::vector<StoredType> types{
      {"integer", "", 4, false, {}},
      {"VrkFieldInfo", "", 12, true, {{"fieldAddress", "integer", 0}, {"name", "string", 4}, {"type", "string", 8}}},
  };
  Bytes b = imageWithTypes(types, 1);
  EngineHashSet set;
  header::VrkFieldInfo::initializeType();
  // A record laid out as fieldAddress, name, type.
  Bytes rec = b;
  const int at = rec.size();
  // The 77 is at offset 0, where the stored layout has fieldAddress; the compiled layout looks at
  // offset 8 and finds 0. The result shows which layout was used.
  rec.i32(77).i32(0).i32(0);
  VrkReader moved2(&set, true, true);
  moved2.readData(rec.b);
  // Must come before the record is read: it finds the stored type of the same name and makes this
  // reader use its addresses.
  moved2.reconfigureComposition(header::VrkFieldInfo::VRK_FIELD_INFO);
  moved2.reconfigureComposition(header::VrkTypeInfo::VRK_TYPE_INFO);  // not described: no change
  EXPECT_EQ(header::VrkFieldInfo::VRK_FIELD_INFO->getSize(), 12);
  header::VrkFieldInfo v(&moved2);
  v.setAddress(at);
  EXPECT_EQ(v.getFieldAddress(), 77);
  // values() reads the fields on a way of its own and has to follow the stored addresses as well.
  EXPECT_EQ(v.values().fieldAddress, 77);

  // Another reader of the same record keeps the compiled layout.
  VrkReader plain(&set, false, true);
  // With the second argument false the stored table is left aside, though the bytes are the same.
  plain.readData(rec.b);
  header::VrkFieldInfo p(&plain);
  p.setAddress(at);
  // The shared static field still says 8, so the other reader's relocation has not touched it.
  EXPECT_EQ(header::VrkFieldInfo::fieldAddress->getAddress(), 8);
  EXPECT_EQ(p.getFieldAddress(), 0);
  EXPECT_EQ(p.values().fieldAddress, 0);
}
