/*
 * Feeds VrkReader images built byte by byte and checks what it returns or how it fails, from the
 * header and the string table up to lists and dynamic slots. An image starts as a header, mostly
 * with an empty string table behind it, and a test appends its data and notes the address before
 * each piece. The reader gets the bytes through readData, and list views, record views and
 * VrkDynamicHelper then read through that reader. The writer is checked the other way round,
 * against bytes laid out by hand.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>

#include "../Bytes.h"
#include "support/files/TempFolder.h"
#include "vrk/core/header/VrkHeader.h"
#include "vrk/io/VrkDynamicHelper.h"
#include "vrk/io/VrkError.h"
#include "vrk/io/VrkList.h"
#include "vrk/io/VrkReader.h"
#include "vrk/io/VrkWriter.h"

using namespace vrk::core;
using namespace vrk::io;
using vrktest::Bytes;
using vrktest::kEngineHash;

namespace {

// The reader compares the image's hash with that of its set, so this set answers with the one that
// the test images carry. The cast keeps the low 32 bits, the same four bytes that header() writes.
struct EngineHashSet : VrkTypedefSet {
  int32_t getHash() const override { return static_cast<int32_t>(kEngineHash); }
};

// One set for all readers here; being static, it outlives every reader that holds its address.
const EngineHashSet& engineSet() {
  static EngineHashSet s;
  return s;
}

// Gives the message of the VrkError that `f` throws, or a fixed text that fails the comparison
// when nothing is thrown.
std::string errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const VrkError& e) {
    return e.what();
  }
  return "(no error)";
}

// The 28-byte minimal image: header with a null root, then an empty string table.
Bytes minimal() {
  // Root code 6 is null, and 24 points just behind the header's six words, where the count 0
  // follows. What a test appends therefore starts at 28.
  Bytes b = vrktest::header(2, kEngineHash, 0, 24, 6, 0);
  b.i32(0);
  return b;
}

}  // namespace

TEST(VrkReader, MinimalImageReadsInBothStringModes) {
  for (bool eager : {true, false}) {
    VrkReader r(&engineSet(), false, eager);
    r.readData(minimal().b);
    EXPECT_TRUE(r.getRoot().isNull());
    // The image stores no type table, so the reader uses the ten types of its set.
    EXPECT_EQ(r.getTypeTable().size(), 10u);
    EXPECT_TRUE(r.isReader());
    EXPECT_FALSE(r.isWriter());
  }
}

TEST(VrkReader, BytesOutsideTheImageReadAsZero) {
  Bytes b = minimal();
  b.u8(0x12).u8(0x34);  // length 30
  VrkReader r(&engineSet(), false, true);
  r.readData(b.b);
  // Bytes 30 and 31 lie past the end and count as zero, which leaves 12 34 00 00.
  EXPECT_EQ(r.readInt(28), 0x12340000);
  EXPECT_EQ(r.readInt(-1), 0x000000);  // bytes 0..2 of the version, 00 00 00
  // The last bytes of this word would have addresses beyond the range of a 32-bit int, so the
  // bounds check must not wrap round.
  EXPECT_EQ(r.readInt(0x7ffffffe), 0);
  EXPECT_FALSE(r.readBool(30));
  EXPECT_TRUE(r.readBool(28));
  EXPECT_EQ(r.readFloat(1000), 0.0);
}

TEST(VrkReader, FloatsWidenExactly) {
  Bytes b = minimal();
  b.f32(1.5f).f32(0.1f);
  VrkReader r(&engineSet(), false, true);
  r.readData(b.b);
  EXPECT_EQ(r.readFloat(28), 1.5);
  // The expected value is the float widened, not the double 0.1, which differs from it.
  EXPECT_EQ(r.readFloat(32), static_cast<double>(0.1f));
}

TEST(VrkReader, VersionAndFingerprintAreChecked) {
  VrkReader r(&engineSet(), false, true);
  // Both version and hash are wrong here; the version is checked first and gives the message.
  EXPECT_EQ(errorOf([&] { r.readData(vrktest::header(1, 0, 0, 24, 6, 0).i32(0).b); }),
            "Can't read vrk. Wrong version.");
  EXPECT_EQ(errorOf([&] { r.readData(vrktest::header(2, 0, 0, 24, 6, 0).i32(0).b); }),
            "Can't read vrk. Wrong typedef info.");
  // Once a source name is set, the message carries it in brackets at the end.
  r.setSourceName("assets/data/game.vrk");
  EXPECT_EQ(errorOf([&] { r.readData(vrktest::header(2, 0, 0, 24, 6, 0).i32(0).b); }),
            "Can't read vrk. Wrong typedef info. (assets/data/game.vrk)");
}

TEST(VrkReader, CanReadMessages) {
  // The cut takes the last header word away, so 20 bytes count as no header at all.
  Bytes twenty = vrktest::header(2, kEngineHash, 0, 0, 0, 0);
  twenty.b.resize(20);
  Bytes v3 = vrktest::header(3, kEngineHash, 0, 24, 6, 0).i32(0);
  // The type table pointer 28 is the very end of the image, with no table behind it: canRead asks
  // only whether the header names one.
  Bytes withTypes = vrktest::header(2, kEngineHash, 28, 24, 6, 0).i32(0);
  const std::vector<uint8_t> empty;
  // canRead answers with a message, or with nothing when the image will do; it does not throw. An
  // empty vector is told apart from a null pointer: it gets the answer about the types, not the
  // one about the header.
  struct Case {
    const char* what;
    const std::vector<uint8_t>* bytes;
    bool stored;
    std::optional<std::string> message;
  } cases[] = {
      {"no image", nullptr, false, "Missing header"},
      {"20 bytes", &twenty.b, false, "Missing header"},
      {"empty", &empty, false, "Mismatched typetable"},
      {"empty, stored types wanted", &empty, true, "Missing required type information"},
      {"version 3", &v3.b, false, "Mismatched version -- 3"},
      {"correct", nullptr, false, std::nullopt},
      {"correct, stored types wanted", nullptr, true, "Missing required type information"},
      {"with type table", &withTypes.b, true, std::nullopt},
  };
  Bytes keep = minimal();
  // Rows 5 and 6 get their bytes here by index, so a row put in above them has to move these
  // numbers too.
  cases[5].bytes = &keep.b;
  cases[6].bytes = &keep.b;
  for (const auto& c : cases) {
    VrkReader r(&engineSet(), c.stored, true);
    EXPECT_EQ(r.canRead(c.bytes), c.message) << c.what;
  }
}

TEST(VrkReader, CanReadFileReadsTheHead) {
  const testsupport::TempFolder folder;
  const std::string path = (folder.path / "canread.vrk").string();
  {
    // The block closes the stream, so the bytes are in the file before canReadFile opens it.
    std::ofstream out(path, std::ios::binary);
    Bytes b = minimal();
    out.write(reinterpret_cast<const char*>(b.b.data()), b.size());
  }
  VrkReader r(&engineSet(), false, true);
  EXPECT_EQ(r.canReadFile(path), std::nullopt);
  std::remove(path.c_str());
  // A file that can't be opened throws, unlike an unfit header, which is answered with a message.
  EXPECT_THROW(r.canReadFile(path), VrkError);
}

TEST(VrkReader, StringsEagerAndLazy) {
  Bytes b = vrktest::header(2, kEngineHash, 0, 0, 6, 0);
  const int idx = b.size();
  // Four string indices, not addresses, at 24 to 39; index 1 occurs twice. The string table
  // follows at 40, and its pointer in the header is set once that address is known.
  b.i32(0).i32(1).i32(2).i32(1);
  // Lengths count UTF-8 bytes, not characters: the last string has 7 characters and the length 11.
  const int table = vrktest::stringTable(b, {"plain", "", "Grüße ✓"});
  b.set32(12, table);
  for (bool eager : {true, false}) {
    VrkReader r(&engineSet(), false, eager);
    r.readData(b.b);
    EXPECT_EQ(r.readString(idx), "plain");
    EXPECT_EQ(r.readString(idx + 4), "");
    EXPECT_EQ(r.readString(idx + 8), "Grüße ✓");
    EXPECT_EQ(r.readString(idx + 12), "");
    // The first string is read again after the others, so a lazily decoded string must stay the
    // same on later reads.
    EXPECT_EQ(r.readString(idx), "plain");
  }
}

TEST(VrkReader, BadStringTablesFailWithAMessageNamingTheFile) {
  // The three words lie at 24, 28 and 32. With a count of 1 the entry at 28 is the string's
  // address, and 32 is a string made of its length word alone, as the image ends at 36.
  auto image = [](int count, int firstAddress, int firstLength) {
    Bytes b = vrktest::header(2, kEngineHash, 0, 24, 6, 0);
    b.i32(count).i32(firstAddress).i32(firstLength);
    return b.b;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool eager;
  } cases[] = {
      {"negative count", image(-1, 0, 0), true},
      {"count beyond the image", image(0x3fffffff, 32, 0), false},
      {"string beyond the image", image(1, 32, 100), true},
      {"negative length", image(1, 32, -5), true},
      {"negative address", image(1, -8, 0), true},
  };
  // The huge count must fail even in lazy mode, before a string is asked for. Its 0x3fffffff
  // entries of 4 bytes and the count word make 2^32 bytes, which a 32-bit sum would turn into 0.
  for (auto& c : cases) {
    VrkReader r(&engineSet(), false, c.eager);
    r.setSourceName("bad.vrk");
    const std::string e = errorOf([&] { r.readData(c.bytes); });
    // rfind from position 0 tests for a prefix: the name of the file is fixed, the rest of the
    // message is free.
    EXPECT_EQ(e.rfind("Can't read vrk bad.vrk: ", 0), 0u) << c.what << ": " << e;
  }
  // Ten entries sharing one 100-byte string would decode to more text than the file.
  Bytes shared = vrktest::header(2, kEngineHash, 0, 24, 6, 0);
  shared.i32(10);
  // The count word at 24 and ten entries of 4 bytes put the string at 68. Decoded, the entries
  // would give 1000 characters from an image of 172 bytes.
  for (int k = 0; k < 10; ++k) shared.i32(24 + 4 + 40);
  shared.str(std::string(100, 'x'));
  VrkReader overlap(&engineSet(), false, true);
  EXPECT_NE(errorOf([&] { overlap.readData(shared.b); }).find("overlap"), std::string::npos);

  // Lazy mode finds the bad string on first use.
  VrkReader lazy(&engineSet(), false, false);
  Bytes b = vrktest::header(2, kEngineHash, 0, 24, 6, 0);
  // Count 1, the string's address 32 and its length 100, then two string indices at 36 and 40.
  // readData accepts this, since lazy mode leaves the string itself unread.
  b.i32(1).i32(32).i32(100).i32(0).i32(1);
  lazy.readData(b.b);
  EXPECT_THROW(lazy.readString(36), VrkError);  // index 0: its bytes lie outside
  EXPECT_THROW(lazy.readString(40), VrkError);  // index 1: no such string
}

TEST(VrkReader, WritesFail) {
  VrkReader r(&engineSet(), false, true);
  r.readData(minimal().b);
  EXPECT_EQ(errorOf([&] { r.writeInt(0, 1); }), "Can't write on an VRK reader");
  EXPECT_EQ(errorOf([&] { r.writeBool(0, true); }), "Can't write on an VRK reader");
  EXPECT_EQ(errorOf([&] { r.writeFloat(0, 1); }), "Can't write on an VRK reader");
  EXPECT_EQ(errorOf([&] { r.writeString(0, "x"); }), "Can't write on an VRK reader");
  EXPECT_EQ(errorOf([&] { r.writeTypecode(0, &VrkTypes::NULL_); }), "Can't write on an VRK reader");
  EXPECT_EQ(errorOf([&] { r.allocate(4); }), "Can't allocate on an VRK reader");
  VrkIntList list(&r);
  // The list refuses with its own message, which differs from that of the reader's allocate.
  EXPECT_EQ(errorOf([&] { list.allocateNew(3); }), "Can't allocate new objects when reading");
  EXPECT_EQ(errorOf([&] { VrkDynamicHelper::writeDynamic(&r, 16, VrkValue::ofInt(1)); }),
            "Can't write on an VRK reader");
}

TEST(VrkReader, TypecodesOutsideTheTableFail) {
  Bytes b = minimal();
  b.i32(10).i32(-1);
  VrkReader r(&engineSet(), false, true);
  r.readData(b.b);
  // readTypecode reads a word at the address and looks it up in the type table, so any word will
  // serve as a typecode here. The 10 at address 28 is one past the last entry.
  EXPECT_EQ(r.readTypecode(0), &VrkTypes::FLOAT);  // the version, 2
  EXPECT_THROW(r.readTypecode(28), VrkError);
  EXPECT_THROW(r.readTypecode(32), VrkError);
}

TEST(VrkLists, HeadsCursorAndBounds) {
  Bytes b = minimal();
  // A list is a head of 8 bytes, the count and the element typecode, with the elements packed
  // behind it.
  const int bools = b.size();
  b.i32(3).i32(0).u8(0).u8(7).u8(1);  // 3 booleans: 11 bytes
  const int empty = b.size();
  b.i32(0).i32(1);  // stored empty list of integers
  const int ints = b.size();
  b.i32(2).i32(1).i32(-5).i32(9);
  const int tooLong = b.size();
  b.i32(1000).i32(1).i32(1);
  const int negative = b.size();
  b.i32(-1).i32(1);
  const int zeroSize = b.size();
  b.i32(0x7fffffff).i32(6);  // a huge list of null elements
  VrkReader r(&engineSet(), false, true);
  r.setSourceName("lists.vrk");
  r.readData(b.b);

  VrkBoolList bl(&r);
  bl.setAddress(bools);
  EXPECT_EQ(bl.length(), 3);
  EXPECT_EQ(bl.elementSize, 1);
  EXPECT_FALSE(bl.readBool());
  // Any nonzero byte is true, here the 7.
  EXPECT_TRUE(bl.readBool());
  // The cursor stands behind the head and the two bytes read so far: 8 + 2.
  EXPECT_EQ(bl.elementAddress, bools + 10);
  EXPECT_TRUE(bl.readBool());

  VrkIntList il(&r);
  // Address 0 is the null list, which has no element type; a stored empty list has length 0 too
  // but keeps the type from its head.
  il.setAddress(0);
  EXPECT_EQ(il.length(), 0);
  EXPECT_EQ(il.getType(), nullptr);
  il.setAddress(empty);
  EXPECT_EQ(il.length(), 0);
  EXPECT_EQ(il.getType(), &VrkTypes::INTEGER);
  il.setAddress(ints);
  EXPECT_EQ(il.readInt(), -5);
  EXPECT_EQ(il.readInt(), 9);
  il.setAddress(ints);  // a new pass
  EXPECT_EQ(il.readInt(), -5);
  // The null list empties the view; on a writer, pointing a view moves only its address.
  il.setAddress(0);
  EXPECT_EQ(il.length(), 0);
  EXPECT_EQ(il.getType(), nullptr);
  EXPECT_EQ(il.elementSize, 0);
  EXPECT_EQ(il.elementAddress, 0);
  VrkWriter w(&engineSet());
  VrkIntList wl(&w);
  const int written = wl.allocateNew(2);
  wl.setAddress(0);
  EXPECT_EQ(wl.getAddress(), 0);
  // The length and the cursor stay as allocateNew left them, the cursor just behind the 8-byte
  // head.
  EXPECT_EQ(wl.length(), 2);
  EXPECT_EQ(wl.elementAddress, written + 8);
  EXPECT_EQ(il.getVrkType(), &VrkTypes::LIST);

  // A head naming booleans makes an int list step by one byte.
  il.setAddress(bools);
  // The step comes from the typecode in the stored head, not from the class of the view.
  EXPECT_EQ(il.elementSize, 1);

  EXPECT_THROW(il.setAddress(tooLong), VrkError);
  EXPECT_THROW(il.setAddress(negative), VrkError);
  // Null elements take 0 bytes, so even 0x7fffffff of them would fit into any image; comparing
  // bytes alone would let a loop over this length run on almost without end.
  EXPECT_THROW(il.setAddress(zeroSize), VrkError);
}

TEST(VrkLists, RecordListSharesOneElementView) {
  Bytes b = minimal();
  const int list = b.size();
  b.i32(2).i32(9);  // two VrkFieldInfo records of 12 bytes
  b.i32(0).i32(0).i32(4);
  b.i32(0).i32(0).i32(8);
  VrkReader r(&engineSet(), false, true);
  r.readData(b.b);
  header::VrkFieldInfo::initializeType();
  auto l = header::VrkFieldInfo::new_VrkFieldInfo_list(&r);
  l->setAddress(list);
  const int first = l->elementAddress;
  // next points the list's one element view at the current record and moves the cursor on by 12
  // bytes. After the second call `a` therefore shows the second record: take the values out before
  // calling next again.
  auto* a = l->next<header::VrkFieldInfo>();
  EXPECT_EQ(a->getAddress(), first);
  EXPECT_EQ(a->getFieldAddress(), 4);
  auto* c = l->next<header::VrkFieldInfo>();
  EXPECT_EQ(a, c);
  EXPECT_EQ(a->getFieldAddress(), 8);
  // The null third argument leaves the list without an element view, so it can be pointed at the
  // data but can't hand out objects.
  VrkList bare(&r, header::VrkFieldInfo::VRK_FIELD_INFO, nullptr);
  bare.setAddress(list);
  EXPECT_THROW(bare.getNextObject(), VrkError);
}

TEST(VrkDynamic, SlotsByTypecode) {
  Bytes b = minimal();
  // Appends a slot of 8 bytes, typecode and payload, and returns its address. Arguments are worked
  // out before the slot is appended, so b.size() + 8 in a call means the address just behind the
  // slot.
  auto slot = [&](int code, int payload) {
    const int at = b.size();
    b.i32(code).i32(payload);
    return at;
  };
  // The payload of a null is ignored.
  const int nul = slot(6, 12345);
  const int t = b.size();
  // A boolean is the first payload byte alone. The next slot has 0 there and 1 in the other three,
  // and must read as false.
  b.i32(0).u8(1).u8(0).u8(0).u8(0);
  const int f = b.size();
  b.i32(0).u8(0).u8(1).u8(1).u8(1);
  const int i = slot(1, -7);
  const int fl = b.size();
  b.i32(2).f32(2.5f);
  const int noList = slot(4, 0);
  const int intList = b.size() + 8;
  const int li = slot(4, intList);
  b.i32(3).i32(1).i32(1).i32(2).i32(3);
  const int recs = slot(4, b.size() + 8);
  b.i32(1).i32(9).i32(0).i32(0).i32(16);
  const int rec1 = slot(9, 100);
  // The image is 180 bytes long, so 200 and 300 lie outside it. Pointing a record view there reads
  // nothing, and the test compares only addresses.
  const int rec2 = slot(9, 200);
  const int rec3 = slot(8, 300);
  const int dyn = slot(5, 0);
  const int nullList = slot(4, b.size() + 8);
  b.i32(0).i32(6);
  VrkReader r(&engineSet(), false, true);
  r.readData(b.b);

  EXPECT_TRUE(VrkDynamicHelper::readDynamic(&r, nul).isNull());
  EXPECT_TRUE(VrkDynamicHelper::readDynamic(&r, t).asBool());
  EXPECT_EQ(VrkDynamicHelper::readDynamic(&r, f).getKind(), VrkValue::Kind::Bool);
  EXPECT_FALSE(VrkDynamicHelper::readDynamic(&r, f).asBool());
  EXPECT_EQ(VrkDynamicHelper::readDynamic(&r, i).asInt(), -7);
  EXPECT_EQ(VrkDynamicHelper::readDynamic(&r, fl).getKind(), VrkValue::Kind::Float);
  EXPECT_EQ(VrkDynamicHelper::readDynamic(&r, fl).asFloat(), 2.5);
  // A list slot with address 0 gives null, not an empty list.
  EXPECT_TRUE(VrkDynamicHelper::readDynamic(&r, noList).isNull());
  auto lv = VrkDynamicHelper::readDynamic(&r, li);
  auto* il = lv.as<VrkIntList>();
  ASSERT_NE(il, nullptr);
  EXPECT_EQ(il->length(), 3);
  EXPECT_EQ(il->elementAddress, intList + 8);
  auto recsValue = VrkDynamicHelper::readDynamic(&r, recs);
  auto* rl = recsValue.as<VrkList>();
  ASSERT_NE(rl, nullptr);
  EXPECT_EQ(rl->getElementView()->getVrkType(), header::VrkFieldInfo::VRK_FIELD_INFO);
  EXPECT_EQ(rl->next<header::VrkFieldInfo>()->getFieldAddress(), 16);

  auto v1 = VrkDynamicHelper::readDynamic(&r, rec1);
  auto v2 = VrkDynamicHelper::readDynamic(&r, rec2);
  // Without a pool each read makes a new view, so both values stay usable side by side.
  EXPECT_NE(v1.asView(), v2.asView());
  EXPECT_EQ(v1.asView()->getAddress(), 100);

  auto pool = VrkDynamicHelper::createObjectPool();
  auto p1 = VrkDynamicHelper::readDynamicUsingPool(&r, rec1, pool);
  // A pool keeps one view per record type. This read moves the view that p1 holds as well, so p1
  // now stands at 200.
  auto p2 = VrkDynamicHelper::readDynamicUsingPool(&r, rec2, pool);
  EXPECT_EQ(p1.asView(), p2.asView());
  EXPECT_EQ(p1.asView()->getAddress(), 200);
  VrkDynamicHelper::readDynamicUsingPool(&r, rec3, pool);
  VrkDynamicHelper::readDynamicUsingPool(&r, li, pool);
  // The pool holds a view for VrkFieldInfo and one for VrkHeader; the list read through it adds
  // none.
  EXPECT_EQ(pool.size(), 2u);

  EXPECT_EQ(errorOf([&] { VrkDynamicHelper::readDynamic(&r, dyn); }), "Can't create an instance of type dynamic");
  EXPECT_EQ(errorOf([&] { VrkDynamicHelper::readDynamic(&r, nullList); }), "Can't create an instance of type null");
}

TEST(VrkWriter, DynamicValuesAndListsAreWrittenAsLaidOut) {
  VrkWriter w(&engineSet());
  const int slots = w.allocate(32);
  VrkDynamicHelper::writeDynamic(&w, slots, VrkValue());
  VrkDynamicHelper::writeDynamic(&w, slots + 8, VrkValue::ofInt(7));
  VrkDynamicHelper::writeDynamic(&w, slots + 16, VrkValue::ofFloat(2.5));
  VrkIntList il(&w);
  // Allocating 0 bytes returns the current end without moving it, which serves to measure what the
  // list takes: 8 bytes of head and 3 times 4 make 20.
  const int before = w.allocate(0);
  const int at = il.allocateNew(3);
  EXPECT_EQ(at, before);
  EXPECT_EQ(w.allocate(0) - at, 20);
  EXPECT_EQ(il.elementAddress, at + 8);
  // Only the first element is written; the expected bytes show the other two as zeros.
  il.writeInt(4);
  auto list = std::make_shared<VrkIntList>(&w);
  // A list of no elements still gets a head, so its address is not 0 and it reads back as an empty
  // list, not as null.
  list->allocateNew(0);
  VrkDynamicHelper::writeDynamic(&w, slots + 24, VrkValue::ofView(list));
  // The root is stored as typecode 3 with the string's index 0 as payload; the text goes into a
  // string table that toBytes puts behind all that was allocated.
  w.setRoot(VrkValue::ofString("root"));

  Bytes expect = vrktest::header(2, kEngineHash, 0, 0, 3, 0);
  expect.i32(6).i32(0).i32(1).i32(7).i32(2).f32(2.5f).i32(4).i32(list->getAddress());
  expect.i32(3).i32(1).i32(4).i32(0).i32(0);
  expect.i32(0).i32(1);
  const int table = vrktest::stringTable(expect, {"root"});
  expect.set32(12, table);
  EXPECT_EQ(w.toBytes(), expect.b);

  VrkReader r(&engineSet(), false, false);
  r.readData(w.toBytes());
  EXPECT_EQ(r.getRoot().asString(), "root");
}

TEST(VrkDynamic, ValuesBecomeEngineValues) {
  Bytes b = minimal();
  const int list = b.size();
  b.i32(1).i32(1).i32(42);
  VrkReader r(&engineSet(), false, true);
  r.readData(b.b);
  auto view = std::make_shared<VrkIntList>(&r);
  view->setAddress(list);
  const runtime::Dynamic i = VrkDynamicHelper::toDynamic(VrkValue::ofInt(3));
  // The kind decides, not the value: 3.0 stays a float though it is a whole number.
  const runtime::Dynamic f = VrkDynamicHelper::toDynamic(VrkValue::ofFloat(3.0));
  EXPECT_TRUE(i.isInt());
  EXPECT_TRUE(f.isFloat());
  EXPECT_EQ(VrkDynamicHelper::toDynamic(VrkValue::ofString("x")).getString(), "x");
  EXPECT_TRUE(VrkDynamicHelper::toDynamic(VrkValue()).isNull());
  EXPECT_FALSE(VrkDynamicHelper::toDynamic(VrkValue::ofBool(false)).getBool());
  const runtime::Dynamic v = VrkDynamicHelper::toDynamic(VrkValue::ofView(view));
  ASSERT_TRUE(v.isObject());
  auto* back = dynamic_cast<VrkIntList*>(v.getObject());
  // The engine value holds the same view object, not a copy, so reading through it moves the
  // cursor of `view` too.
  ASSERT_EQ(back, view.get());
  EXPECT_EQ(back->readInt(), 42);
}
